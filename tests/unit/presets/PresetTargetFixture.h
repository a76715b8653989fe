#pragma once

#include "LibraryTestFixture.h"

#include <audio/VexamondAudioProcessor.h>
#include <ovf_core/utils/SettingsFolders.h>
#include <ovf_plugin/presets/PresetFile.h>

#include <functional>
#include <map>
#include <memory>

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace ovftest
{

/** A product processor in a fresh profile (see LibraryTestFixture), with the
    user and factory preset folders at hand and helpers that write preset
    files and read the live state. The processor is made by each test, after
    it has laid out the files it needs. */
class PresetTargetFixture : public LibraryTestFixture
{
protected:
    static constexpr const char* typeTag = "Vexamond Sola_plugin_presets";

    void TearDown() override
    {
        processor.reset();
        LibraryTestFixture::TearDown();
    }

    juce::File userFolder() const
    {
        return ovf::getUserSettingsFolder().getChildFile ("Library/Presets/main");
    }

    juce::File factoryFolder() const { return factory.getChildFile ("Library/Presets/main"); }

    void makeProcessor() { processor = std::make_unique<VexamondAudioProcessor>(); }

    VexamondPresetConfigurationTarget& target() { return processor->getPresetTarget(); }

    /** The target's location folder: 0 the user's, 1 the factory's. */
    ovf::LibraryFile::Ptr location (int index)
    {
        ovf::LibraryFile::List locations;
        target().getSuperRoot()->getChildFolders (locations);
        return locations[index];
    }

    /** A library node for a path below a location, made the way a listing makes it. */
    ovf::LibraryFile::Ptr nodeIn (int locationIndex, const juce::String& relativePath)
    {
        auto node = location (locationIndex);

        for (const auto& step : juce::StringArray::fromTokens (relativePath, "/", {}))
            node = node->getChild (step);

        return node;
    }

    /** A state as a preset would carry it: width in "params", the routing
        under "other"; edit changes it before it is written. */
    static juce::ValueTree makeState (double width, const std::function<void (juce::ValueTree&)>& edit = {})
    {
        juce::ValueTree state ("current");
        auto value = juce::ValueTree ("value");
        value.setProperty ("value", width, nullptr);
        auto parameter = juce::ValueTree ("0");
        parameter.appendChild (value, nullptr);
        auto params = juce::ValueTree ("params");
        params.appendChild (parameter, nullptr);
        state.appendChild (params, nullptr);

        auto routing = juce::ValueTree ("input_routing");
        routing.setProperty ("enabled", 1, nullptr);
        routing.setProperty ("channel_l_on", 1, nullptr);
        routing.setProperty ("channel_r_on", 1, nullptr);
        auto other = juce::ValueTree ("other");
        other.appendChild (routing, nullptr);
        state.appendChild (other, nullptr);

        if (edit)
            edit (state);

        return state;
    }

    static juce::String presetText (const juce::ValueTree& state, const juce::String& tag = typeTag)
    {
        auto copy = state.createCopy();

        if (tag.isNotEmpty())
            ovf::PresetFile::setIdent (copy, tag, "plugin_presets", "Vexamond Sola");

        return ovf::PresetFile::toText (copy);
    }

    static juce::File writePreset (const juce::File& file, double width, const juce::String& tag = typeTag)
    {
        return makeFile (file, presetText (makeState (width), tag));
    }

    juce::ValueTree live() { return processor->getStore().getCurrent(); }

    juce::String liveText() { return live().toXmlString(); }

    double liveWidth()
    {
        return live()
            .getChildWithName ("params")
            .getChildWithName ("0")
            .getChildWithName ("value")
            .getProperty ("value");
    }

    void setLiveWidth (double width)
    {
        StorePath (processor->getStore().getRoot(), "/current/params/0/value")
            .findOrCreate()
            .setProperty ("value", width, nullptr);
    }

    juce::String liveName() { return live().getChildWithName ("__metadata").getProperty ("name").toString(); }

    /** Hands the state to the processor as a host would and lets the message
        thread apply it. */
    void restoreFromHost (const juce::ValueTree& state)
    {
        juce::MemoryBlock chunk;
        juce::AudioProcessor::copyXmlToBinary (*state.createXml(), chunk);
        processor->setStateInformation (chunk.getData(), (int) chunk.getSize());
        processor->handleAsyncUpdate();
    }

    /** Every file below both preset folders with its bytes. */
    std::map<juce::String, juce::MemoryBlock> snapshotLibrary() const
    {
        std::map<juce::String, juce::MemoryBlock> files;

        for (const auto& folder : {userFolder(), factoryFolder()})
        {
            for (const auto& f : folder.findChildFiles (juce::File::findFiles, true))
            {
                juce::MemoryBlock bytes;
                f.loadFileAsData (bytes);
                files[f.getFullPathName()] = bytes;
            }
        }

        return files;
    }

    std::unique_ptr<VexamondAudioProcessor> processor;
};

} // namespace ovftest

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
