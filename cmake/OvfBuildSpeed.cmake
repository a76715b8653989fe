# Build time. JUCE's module headers make up most of what each of our
# translation units parses, so our sources and the unit tests parse them once
# per target from a precompiled header. JUCE's own module sources define
# settings before they include those headers: they never take it.
#
# Included before the targets are defined; the rest is applied once the
# top-level directory has defined every target.

set(OVF_PRECOMPILED_HEADERS
    <juce_audio_processors/juce_audio_processors.h>
    <juce_audio_formats/juce_audio_formats.h>)

# The sanitised builds exist for their reports: -O1 keeps every check and the
# stacks readable, and compiles JUCE markedly faster than -O2.
if(NOT VEXAMOND_SANITIZE STREQUAL "")
    foreach(language C CXX)
        string(REPLACE "-O2" "-O1" CMAKE_${language}_FLAGS_RELWITHDEBINFO "${CMAKE_${language}_FLAGS_RELWITHDEBINFO}")
    endforeach()
endif()

# The thread-sanitised build runs only the stress suites, so its unit-test
# program is built from the test sources that mention them plus the shared
# support code, instead of every test.
function(ovf_keep_only_stress_tests target)
    get_target_property(sources ${target} SOURCES)
    set(kept)
    foreach(source IN LISTS sources)
        set(stress_mentions)
        if(source MATCHES "Test\\.cpp$")
            file(STRINGS "${source}" stress_mentions REGEX "Stress")
        endif()
        if(stress_mentions OR NOT source MATCHES "Test\\.cpp$")
            list(APPEND kept "${source}")
        endif()
    endforeach()
    set_property(TARGET ${target} PROPERTY SOURCES ${kept})
endfunction()

function(ovf_apply_build_speed)
    file(GLOB juce_module_sources "${JUCE_MODULES_DIR}/*/*.cpp")
    set_source_files_properties(${juce_module_sources} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    target_precompile_headers(VexamondSola PRIVATE ${OVF_PRECOMPILED_HEADERS})

    # The framework's layers are compiled with the same settings: they share one.
    get_property(layers GLOBAL PROPERTY OVF_LAYERS)
    list(POP_FRONT layers first_layer)
    target_precompile_headers(${first_layer} PRIVATE ${OVF_PRECOMPILED_HEADERS})
    foreach(layer IN LISTS layers)
        target_precompile_headers(${layer} REUSE_FROM ${first_layer})
    endforeach()

    # The test host ships nowhere and only drives the plug-ins: its own copy
    # of JUCE compiles in half the time at -O1.
    if(TARGET vexamond_test_host)
        set_source_files_properties(${juce_module_sources} DIRECTORY "${CMAKE_SOURCE_DIR}/tests/host"
            PROPERTIES COMPILE_OPTIONS -O1)
    endif()

    if(TARGET ovf_unit_tests)
        target_precompile_headers(ovf_unit_tests PRIVATE ${OVF_PRECOMPILED_HEADERS} <gtest/gtest.h>)
        if(VEXAMOND_SANITIZE STREQUAL "thread")
            ovf_keep_only_stress_tests(ovf_unit_tests)
        endif()
    endif()
endfunction()

cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL ovf_apply_build_speed)
