#pragma once

#include <ovf_plugin/interthread/AudioStreamListenerManager.h>
#include <ovf_plugin/xci/XciBuilder.h>

#include <functional>

namespace ovftest
{

/** The engine's two display streams and an editor's listener manager, fed by
    hand, with a definition tree to build display widgets from. */
struct DisplayStreamFeed
{
    AudioStreamFifo input {"input", 65536};
    AudioStreamFifo output {"output", 65536};
    StreamMap streams {{"input", &input}, {"output", &output}};
    ovf::AudioStreamListenerManager manager {streams};

    juce::ValueTree store {"store"};
    juce::ValueTree definition = store.getOrCreateChildWithName ("definition", nullptr);
    juce::Component holder;
    ovf::XciBuilder builder;

    DisplayStreamFeed() { holder.setSize (400, 400); }

    ovf::ObjConfig config()
    {
        ovf::ObjConfig buildContext;
        buildContext.streamListenerManager = &manager;
        return buildContext;
    }

    void build() { builder.buildInterface (config(), holder, definition); }

    template <typename Widget> Widget* widget (int index = 0)
    {
        return dynamic_cast<Widget*> (builder.getWidgets().at ((size_t) index).get());
    }

    /** Writes the signal into the stream in blocks that fit and delivers them. */
    void feed (AudioStreamFifo& stream, int channels, int numSamples, std::function<float (int, int)> sample,
               int blockSize = 500)
    {
        for (int start = 0; start < numSamples; start += blockSize)
        {
            const int n = juce::jmin (blockSize, numSamples - start);
            juce::AudioBuffer<float> block (channels, n);

            for (int c = 0; c < channels; ++c)
                for (int i = 0; i < n; ++i)
                    block.setSample (c, i, sample (c, start + i));

            stream.write (block, n);
            manager.deliverPendingBlocks();
        }
    }
};

/** The component painted on its own into a transparent image of its size. */
inline juce::Image paintToImage (juce::Component& component)
{
    juce::Image image (juce::Image::ARGB, juce::jmax (1, component.getWidth()),
                       juce::jmax (1, component.getHeight()), true);
    juce::Graphics g (image);
    component.paintEntireComponent (g, false);
    return image;
}

} // namespace ovftest
