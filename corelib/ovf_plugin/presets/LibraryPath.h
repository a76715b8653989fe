#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace ovf
{

/** A library folder written with variables ("$USER_LIBRARY_DIR/Presets/main"),
    together with the settings node ("/config" of a store) that says where the
    user library lives. The tree handle keeps that node alive while the path is
    in use; an invalid tree means no settings are available. */
struct LibraryPath
{
    LibraryPath (juce::String pathText, juce::ValueTree configNode = {})
        : text (std::move (pathText)), config (std::move (configNode))
    {
    }

    juce::String text;
    juce::ValueTree config;
};

/** The path with "$USER_LIBRARY_DIR", "$CONFIG_DIR", "$FACTORY_DIR" and
    "$FACTORY_LIBRARY_DIR" replaced, in that order, so a "library_directory"
    setting may itself use the later three. */
juce::File expandLibraryPathVariables (const LibraryPath& path);

/** The "library_directory" setting of the given settings node, as text; when
    it is empty (or there is no settings node), the per-user settings folder's
    "Library". */
juce::String getUserLibraryDirectory (const juce::ValueTree& config);

} // namespace ovf
