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

# The thread-sanitised build runs only the stress suites, so each unit-test
# program that has one is built from the test sources that mention them plus
# the shared support code, instead of every test; those programs make up
# ovf_stress_tests, which that build builds. Sets <has_stress_tests>.
function(ovf_keep_only_stress_tests target has_stress_tests)
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(kept)
    set(found FALSE)
    foreach(source IN LISTS sources)
        set(stress_mentions)
        if(source MATCHES "Test\\.cpp$")
            get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${source_dir}")
            file(STRINGS "${path}" stress_mentions REGEX "Stress")
            if(stress_mentions)
                set(found TRUE)
            endif()
        endif()
        if(stress_mentions OR NOT source MATCHES "Test\\.cpp$")
            list(APPEND kept "${source}")
        endif()
    endforeach()
    if(found)
        set_property(TARGET ${target} PROPERTY SOURCES ${kept})
        add_dependencies(ovf_stress_tests ${target})
    endif()
    set(${has_stress_tests} ${found} PARENT_SCOPE)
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

    # The unit-test programs of the framework's layers are compiled with the
    # same settings and share one, with the test framework in it; their
    # support library is compiled as a library, as the layers are, and takes
    # theirs. The product's tests take the plug-in's settings, and one of
    # their own. A program the thread-sanitised build does not build has none.
    get_property(test_programs GLOBAL PROPERTY OVF_UNIT_TEST_PROGRAMS)
    if(test_programs)
        target_precompile_headers(ovf_test_support REUSE_FROM ${first_layer})
        if(VEXAMOND_SANITIZE STREQUAL "thread")
            add_custom_target(ovf_stress_tests)
        endif()
    endif()
    set(first_layer_program)
    foreach(program IN LISTS test_programs)
        if(VEXAMOND_SANITIZE STREQUAL "thread")
            ovf_keep_only_stress_tests(${program} has_stress_tests)
            if(NOT has_stress_tests)
                continue()
            endif()
        endif()
        get_target_property(program_links ${program} LINK_LIBRARIES)
        if(VexamondSola IN_LIST program_links)
            target_precompile_headers(${program} PRIVATE ${OVF_PRECOMPILED_HEADERS} <gtest/gtest.h>)
        elseif(first_layer_program)
            target_precompile_headers(${program} REUSE_FROM ${first_layer_program})
        else()
            target_precompile_headers(${program} PRIVATE ${OVF_PRECOMPILED_HEADERS} <gtest/gtest.h>)
            set(first_layer_program ${program})
        endif()
    endforeach()
endfunction()

cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL ovf_apply_build_speed)
