# JUCE's VST3 wrapper reads the sizes inside a component state that the host
# hands back from a project file without checking them against the data, so a
# damaged project can make it read far outside the buffer. It also answers a
# legacy parameter's text at any value with the text of the current value, and
# never converts text to a value. The plug-in compiles a copy of Debian's
# wrapper source with our patches applied in order instead of the original
# (the second lets a processor implementing ovf::HostParameterTexts answer
# both).
function(ovf_use_checked_vst3_wrapper)
    set(patch_files
        "${CMAKE_CURRENT_SOURCE_DIR}/platform/vst3/juce_VST3_Wrapper-size-checks.patch"
        "${CMAKE_CURRENT_SOURCE_DIR}/platform/vst3/juce_VST3_Wrapper-legacy-texts.patch"
        # Closing one editor leaves the others on the same host run loop running.
        "${CMAKE_CURRENT_SOURCE_DIR}/platform/vst3/juce_VST3_Wrapper-run-loop-per-frame.patch")
    ovf_use_checked_juce_wrapper(VST3 juce_audio_plugin_client_VST3.cpp VST3/juce_VST3_Wrapper.cpp ${patch_files})
endfunction()

# JUCE's VST 2.4 wrapper on Linux lets the editor window's first paint move
# the window back to the top-left corner of the host's window after the host
# has placed it.
function(ovf_use_checked_vst2_wrapper)
    set(patch_files
        "${CMAKE_CURRENT_SOURCE_DIR}/platform/vst2/juce_VST_Wrapper-first-paint.patch")
    ovf_use_checked_juce_wrapper(VST juce_audio_plugin_client_VST2.cpp VST/juce_VST_Wrapper.cpp ${patch_files})
endfunction()

# Makes JUCE's wrapper target of a plug-in format (VST3, VST) compile, in
# place of the format's translation unit of juce_audio_plugin_client, a copy
# of the wrapper source it includes (a path below juce_audio_plugin_client)
# with the patch files that follow applied in order. A wrapper a patch no
# longer fits stops the configure rather than shipping without it.
function(ovf_use_checked_juce_wrapper format unit_name wrapper)
    get_target_property(module_path juce::juce_audio_plugin_client INTERFACE_JUCE_MODULE_PATH)
    set(client_dir "${module_path}/juce_audio_plugin_client")
    set(original "${client_dir}/${wrapper}")
    set(unit "${client_dir}/${unit_name}")
    set(patch_files ${ARGN})
    string(TOLOWER "checked_${format}_wrapper" work_name)
    set(work_dir "${CMAKE_CURRENT_BINARY_DIR}/${work_name}")
    set(staging_dir "${work_dir}/staging")
    set(patched "${work_dir}/${wrapper}")
    get_filename_component(wrapper_folder "${wrapper}" DIRECTORY)

    find_program(OVF_PATCH_PROGRAM patch REQUIRED)
    file(REMOVE_RECURSE "${staging_dir}")
    file(COPY "${original}" DESTINATION "${staging_dir}/${wrapper_folder}")
    # Without fuzz: a hunk whose context moved on must stop the configure, not
    # land on whatever lines look close enough.
    foreach(patch_file IN LISTS patch_files)
        execute_process(COMMAND "${OVF_PATCH_PROGRAM}" --batch --forward --silent --fuzz=0 -p1 -i "${patch_file}"
            WORKING_DIRECTORY "${staging_dir}"
            RESULT_VARIABLE patch_result
            OUTPUT_VARIABLE patch_output
            ERROR_VARIABLE patch_output)
        if(NOT patch_result EQUAL 0)
            message(FATAL_ERROR "The ${format} wrapper patch ${patch_file} does not apply to "
                "${original} (after the ones before it); update the patch for this JUCE version.\n${patch_output}")
        endif()
    endforeach()
    # Only a changed result touches the compiled copy, so a configure that
    # runs again rebuilds nothing.
    configure_file("${staging_dir}/${wrapper}" "${patched}" COPYONLY)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${original}" ${patch_files})

    # The copy's relative includes ("../utility/...") resolve against the
    # original's folder; the framework's headers against corelib.
    set_property(GLOBAL APPEND PROPERTY OVF_CHECKED_WRAPPER_FORMATS ${format})
    set_property(GLOBAL PROPERTY OVF_CHECKED_WRAPPER_${format} "${patched}")
    set_property(GLOBAL PROPERTY OVF_CHECKED_WRAPPER_INCLUDES_${format}
        "${client_dir}/${wrapper_folder}" "${CMAKE_CURRENT_SOURCE_DIR}/corelib")
    ovf_checked_wrappers_in_this_directory()

    set(wrapper_target juce_audio_plugin_client_${format})
    get_target_property(wrapper_sources ${wrapper_target} INTERFACE_SOURCES)
    list(FIND wrapper_sources "${unit}" original_index)
    if(original_index EQUAL -1)
        message(FATAL_ERROR "JUCE's ${format} wrapper target no longer compiles "
            "${unit_name}: the checked wrapper cannot replace it.")
    endif()
    list(REMOVE_AT wrapper_sources ${original_index})
    list(APPEND wrapper_sources "${patched}")
    set_property(TARGET ${wrapper_target} PROPERTY INTERFACE_SOURCES "${wrapper_sources}")
endfunction()

# Source properties belong to a directory: every directory that defines a
# plug-in target calls this, since each such target compiles the copies.
function(ovf_checked_wrappers_in_this_directory)
    get_property(formats GLOBAL PROPERTY OVF_CHECKED_WRAPPER_FORMATS)

    foreach(format IN LISTS formats)
        get_property(patched GLOBAL PROPERTY OVF_CHECKED_WRAPPER_${format})
        get_property(includes GLOBAL PROPERTY OVF_CHECKED_WRAPPER_INCLUDES_${format})
        set_source_files_properties("${patched}" PROPERTIES INCLUDE_DIRECTORIES "${includes}")
    endforeach()
endfunction()
