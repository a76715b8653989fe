# JUCE's VST3 wrapper reads the sizes inside a component state that the host
# hands back from a project file without checking them against the data, so a
# damaged project can make it read far outside the buffer. It also answers a
# legacy parameter's text at any value with the text of the current value, and
# never converts text to a value. The plug-in compiles a copy of Debian's
# wrapper source with our patches applied in order instead of the original
# (the second lets a processor implementing ovf::HostParameterTexts answer
# both); a wrapper a patch no longer fits stops the configure rather than
# shipping without it.
function(ovf_use_checked_vst3_wrapper)
    get_target_property(module_path juce::juce_audio_plugin_client INTERFACE_JUCE_MODULE_PATH)
    set(client_dir "${module_path}/juce_audio_plugin_client")
    set(original "${client_dir}/VST3/juce_VST3_Wrapper.cpp")
    set(patch_files
        "${CMAKE_CURRENT_SOURCE_DIR}/platform/vst3/juce_VST3_Wrapper-size-checks.patch"
        "${CMAKE_CURRENT_SOURCE_DIR}/platform/vst3/juce_VST3_Wrapper-legacy-texts.patch"
        # Closing one editor leaves the others on the same host run loop running.
        "${CMAKE_CURRENT_SOURCE_DIR}/platform/vst3/juce_VST3_Wrapper-run-loop-per-frame.patch")
    set(work_dir "${CMAKE_CURRENT_BINARY_DIR}/checked_vst3_wrapper")
    set(staging_dir "${work_dir}/staging")
    set(patched "${work_dir}/VST3/juce_VST3_Wrapper.cpp")

    find_program(OVF_PATCH_PROGRAM patch REQUIRED)
    file(REMOVE_RECURSE "${staging_dir}")
    file(COPY "${original}" DESTINATION "${staging_dir}/VST3")
    # Without fuzz: a hunk whose context moved on must stop the configure, not
    # land on whatever lines look close enough.
    foreach(patch_file IN LISTS patch_files)
        execute_process(COMMAND "${OVF_PATCH_PROGRAM}" --batch --forward --silent --fuzz=0 -p1 -i "${patch_file}"
            WORKING_DIRECTORY "${staging_dir}"
            RESULT_VARIABLE patch_result
            OUTPUT_VARIABLE patch_output
            ERROR_VARIABLE patch_output)
        if(NOT patch_result EQUAL 0)
            message(FATAL_ERROR "The VST3 wrapper patch ${patch_file} does not apply to "
                "${original} (after the ones before it); update the patch for this JUCE version.\n${patch_output}")
        endif()
    endforeach()
    # Only a changed result touches the compiled copy, so a configure that
    # runs again rebuilds nothing.
    configure_file("${staging_dir}/VST3/juce_VST3_Wrapper.cpp" "${patched}" COPYONLY)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${original}" ${patch_files})

    # The copy's relative includes ("../utility/...") resolve against the
    # original's folder; the framework's headers against corelib.
    set(OVF_CHECKED_VST3_WRAPPER "${patched}" CACHE INTERNAL "")
    set(OVF_CHECKED_VST3_WRAPPER_INCLUDES "${client_dir}/VST3;${CMAKE_CURRENT_SOURCE_DIR}/corelib" CACHE INTERNAL "")
    ovf_checked_vst3_wrapper_in_this_directory()

    get_target_property(wrapper_sources juce_audio_plugin_client_VST3 INTERFACE_SOURCES)
    list(FIND wrapper_sources "${client_dir}/juce_audio_plugin_client_VST3.cpp" original_index)
    if(original_index EQUAL -1)
        message(FATAL_ERROR "JUCE's VST3 wrapper target no longer compiles "
            "juce_audio_plugin_client_VST3.cpp: the checked wrapper cannot replace it.")
    endif()
    list(REMOVE_AT wrapper_sources ${original_index})
    list(APPEND wrapper_sources "${patched}")
    set_property(TARGET juce_audio_plugin_client_VST3 PROPERTY INTERFACE_SOURCES "${wrapper_sources}")
endfunction()

# Source properties belong to a directory: every directory that defines a
# VST3 plug-in target calls this, since each such target compiles the copy.
function(ovf_checked_vst3_wrapper_in_this_directory)
    set_source_files_properties("${OVF_CHECKED_VST3_WRAPPER}" PROPERTIES INCLUDE_DIRECTORIES
        "${OVF_CHECKED_VST3_WRAPPER_INCLUDES}")
endfunction()
