# Our own translation units build without warnings; JUCE's do not take -Werror
# (GCC 12 reports false positives in them).
function(ovf_strict_warnings)
    set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS "-Wall;-Wextra;-Werror")
endfunction()
