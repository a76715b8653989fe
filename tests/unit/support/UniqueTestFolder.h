#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>
#include <string>

namespace ovftest
{

/** Creates a new empty folder for one test below $OVF_TEST_TMP (or the system's
    temporary folder). ctest runs tests as parallel processes: the folder is
    made atomically, so two of them never pick the same one. Invalid on failure. */
inline juce::File createUniqueTestFolder (const char* prefix)
{
    const char* base = std::getenv ("OVF_TEST_TMP");
    const auto parent =
        base != nullptr ? juce::File (base) : juce::File::getSpecialLocation (juce::File::tempDirectory);

    // Another test process may create the parent at the same moment, so the
    // folder existing afterwards is what counts, not who made it.
    parent.createDirectory();

    if (! parent.isDirectory())
        return {};

    auto pattern = parent.getChildFile (juce::String (prefix) + "-XXXXXX").getFullPathName().toStdString();

    if (::mkdtemp (pattern.data()) == nullptr)
        return {};

    return juce::File (juce::String (pattern));
}

} // namespace ovftest
