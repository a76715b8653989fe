#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace ovftest
{

/** What a host hears from a processor, in order: "p<index>=<value>",
    "begin<index>", "end<index>". */
class HostRecorder : public juce::AudioProcessorListener
{
public:
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        events.add ("p" + juce::String (index) + "=" + juce::String (value, 4));
    }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
    {
        events.add ("begin" + juce::String (index));
    }

    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override
    {
        events.add ("end" + juce::String (index));
    }

    /** The events with each run of changes of one parameter reduced to one
        "p<index>", for checking how the changes are framed by gestures. */
    juce::StringArray framing() const
    {
        juce::StringArray result;

        for (auto& e : events)
        {
            const auto item = e.startsWithChar ('p') ? e.upToFirstOccurrenceOf ("=", false, false) : e;

            if (result.isEmpty() || result[result.size() - 1] != item || ! item.startsWithChar ('p'))
                result.add (item);
        }

        return result;
    }

    juce::StringArray events;
};

} // namespace ovftest
