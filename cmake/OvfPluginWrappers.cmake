# JUCE's format wrappers are compiled into the plug-in, and some of what they
# do is ours to mend: the VST3 wrapper reads the sizes inside a component state
# that the host hands back from a project file without checking them, answers a
# legacy parameter's text at any value with the text of the current value and
# never converts text to a value, and hands the processor blocks longer than
# the scratch buffers it prepared; the VST 2.4 wrapper processes into arrays it
# freed when the host suspended the plug-in; both wrappers' message thread
# wakes every millisecond while no editor is open. The plug-in compiles a copy
# of each of Debian's wrapper sources (and of the headers they include that we
# mend) with our patches applied in order instead of the original; a wrapper a
# patch no longer fits stops the configure rather than shipping without it.

# Copies <client_dir>/<source> to <destination> with the patches applied in
# order, and makes the configure depend on them.
function(ovf_copy_with_patches client_dir source destination)
    find_program(OVF_PATCH_PROGRAM patch REQUIRED)
    get_filename_component(source_folder "${source}" DIRECTORY)
    set(staging_dir "${destination}.staging")
    file(REMOVE_RECURSE "${staging_dir}")
    file(COPY "${client_dir}/${source}" DESTINATION "${staging_dir}/${source_folder}")
    # Without fuzz: a hunk whose context moved on must stop the configure, not
    # land on whatever lines look close enough.
    foreach(patch_file IN LISTS ARGN)
        execute_process(COMMAND "${OVF_PATCH_PROGRAM}" --batch --forward --silent --fuzz=0 -p1 -i "${patch_file}"
            WORKING_DIRECTORY "${staging_dir}"
            RESULT_VARIABLE patch_result
            OUTPUT_VARIABLE patch_output
            ERROR_VARIABLE patch_output)
        if(NOT patch_result EQUAL 0)
            message(FATAL_ERROR "The wrapper patch ${patch_file} does not apply to "
                "${client_dir}/${source} (after the ones before it); update the patch for this JUCE version.\n${patch_output}")
        endif()
    endforeach()
    # Only a changed result touches the compiled copy, so a configure that
    # runs again rebuilds nothing.
    configure_file("${staging_dir}/${source}" "${destination}" COPYONLY)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${client_dir}/${source}" ${ARGN})
endfunction()

# Copies <client>/<source> into the build, applies the patches and makes the
# wrapper target compile the copy in place of <entry>, the module source that
# includes the original. The copy's relative includes ("../utility/...")
# resolve against the original's folder unless a checked copy of that header
# sits beside it, the framework's headers against corelib.
function(ovf_use_checked_wrapper wrapper_target entry source)
    get_target_property(module_path juce::juce_audio_plugin_client INTERFACE_JUCE_MODULE_PATH)
    set(client_dir "${module_path}/juce_audio_plugin_client")
    get_filename_component(source_folder "${source}" DIRECTORY)
    set(work_dir "${CMAKE_CURRENT_BINARY_DIR}/checked_wrappers/${source_folder}")
    set(patched "${work_dir}/${source}")
    ovf_copy_with_patches("${client_dir}" "${source}" "${patched}" ${ARGN})

    # One list entry per wrapper: the copy and its include folders, "|" apart.
    set_property(GLOBAL APPEND PROPERTY OVF_CHECKED_WRAPPERS
        "${patched}|${client_dir}/${source_folder}|${CMAKE_CURRENT_SOURCE_DIR}/corelib")

    get_target_property(wrapper_sources ${wrapper_target} INTERFACE_SOURCES)
    list(FIND wrapper_sources "${client_dir}/${entry}" original_index)
    if(original_index EQUAL -1)
        message(FATAL_ERROR "JUCE's ${wrapper_target} no longer compiles ${entry}: "
            "the checked wrapper cannot replace it.")
    endif()
    list(REMOVE_AT wrapper_sources ${original_index})
    list(APPEND wrapper_sources "${patched}")
    set_property(TARGET ${wrapper_target} PROPERTY INTERFACE_SOURCES "${wrapper_sources}")
endfunction()

# Puts a patched copy of the client header <header> where the copy of the
# wrapper in <source_folder> finds it first: its relative include
# ("../utility/...") looks beside the including file before the include folders.
function(ovf_use_checked_wrapper_header source_folder header)
    get_target_property(module_path juce::juce_audio_plugin_client INTERFACE_JUCE_MODULE_PATH)
    set(patched "${CMAKE_CURRENT_BINARY_DIR}/checked_wrappers/${source_folder}/${header}")
    ovf_copy_with_patches("${module_path}/juce_audio_plugin_client" "${header}" "${patched}" ${ARGN})
    # A build folder compiled before the copy existed lists the original among
    # the wrapper's dependencies, and would not compile it again.
    set_property(GLOBAL APPEND PROPERTY OVF_CHECKED_WRAPPER_HEADERS "${patched}")
endfunction()

function(ovf_use_checked_plugin_wrappers)
    set(patches "${CMAKE_CURRENT_SOURCE_DIR}/platform")
    ovf_use_checked_wrapper(juce_audio_plugin_client_VST3 juce_audio_plugin_client_VST3.cpp
        VST3/juce_VST3_Wrapper.cpp
        "${patches}/vst3/juce_VST3_Wrapper-size-checks.patch"
        "${patches}/vst3/juce_VST3_Wrapper-legacy-texts.patch"
        "${patches}/vst3/juce_VST3_Wrapper-block-sizes.patch"
        # Closing one editor leaves the others on the same host run loop running.
        "${patches}/vst3/juce_VST3_Wrapper-run-loop-per-frame.patch"
        # The run loop's internal header now comes with the message thread.
        "${patches}/vst3/juce_VST3_Wrapper-idle-message-thread.patch")
    ovf_use_checked_wrapper(juce_audio_plugin_client_VST juce_audio_plugin_client_VST2.cpp
        VST/juce_VST_Wrapper.cpp
        "${patches}/vst2/juce_VST_Wrapper-suspend-and-block-sizes.patch"
        # The editor's first paint leaves the window where the host placed it.
        "${patches}/vst2/juce_VST_Wrapper-first-paint.patch"
        # Pin labels are copied with the sizes of the host's own fields, which
        # are one byte shorter than the limit JUCE assumes.
        "${patches}/vst2/juce_VST_Wrapper-pin-labels.patch")
    # The message thread sleeps until a message, input or a stop comes.
    foreach(source_folder VST3 VST)
        ovf_use_checked_wrapper_header(${source_folder} utility/juce_LinuxMessageThread.h
            "${patches}/utility/juce_LinuxMessageThread-idle-sleep.patch")
    endforeach()
    ovf_checked_wrappers_in_this_directory()
endfunction()

# Source properties belong to a directory: every directory that defines a
# plug-in target calls this, since each such target compiles the copies.
function(ovf_checked_wrappers_in_this_directory)
    get_property(wrappers GLOBAL PROPERTY OVF_CHECKED_WRAPPERS)
    get_property(headers GLOBAL PROPERTY OVF_CHECKED_WRAPPER_HEADERS)
    # A compiler cache that remembers which headers a wrapper included last
    # time does not notice a copy that now comes first in the search, and
    # would hand back the object built with the original: the copies' hash
    # goes into the command line.
    set(headers_hash "")
    foreach(header IN LISTS headers)
        file(SHA1 "${header}" header_hash)
        string(APPEND headers_hash "${header_hash}")
    endforeach()
    string(SHA1 headers_hash "${headers_hash}")
    foreach(wrapper IN LISTS wrappers)
        string(REPLACE "|" ";" parts "${wrapper}")
        list(GET parts 0 file)
        list(SUBLIST parts 1 -1 includes)
        set_source_files_properties("${file}" PROPERTIES
            INCLUDE_DIRECTORIES "${includes}"
            OBJECT_DEPENDS "${headers}"
            COMPILE_DEFINITIONS "OVF_CHECKED_WRAPPER_HEADERS=${headers_hash}")
    endforeach()
endfunction()
