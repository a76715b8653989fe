#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ovf
{

class MessageRouterProxy;

/** The small clickable tag over a modulation ring that assigns the source
    being offered to the ring. Dropping a "modchan" drag on it clicks it, and
    shortly after hides every tag again. Created hidden. */
class ModRingLabel : public juce::Button, public juce::DragAndDropTarget, private juce::Timer
{
public:
    explicit ModRingLabel (MessageRouterProxy* router);

    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

    bool isInterestedInDragSource (const SourceDetails& details) override;
    void itemDropped (const SourceDetails& details) override;

    /** Tells every tag to hide, once the drop has been handled. */
    void timerCallback() override;

    juce::Colour colour {0xff555555};
    juce::String text;

private:
    MessageRouterProxy* router;

    JUCE_DECLARE_NON_COPYABLE (ModRingLabel)
};

/** The painted strip behind a slider's caption, optionally reaching to the
    left or right edge. */
class LabelBackground : public juce::Component
{
public:
    LabelBackground (juce::Colour colour, bool extendLeft, bool extendRight);

    void paint (juce::Graphics& g) override;

    juce::Colour colour;
    bool extendLeft, extendRight;
};

} // namespace ovf
