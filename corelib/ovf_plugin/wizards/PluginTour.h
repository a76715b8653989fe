#pragma once

#include "../interthread/AutoMessageHandler.h"
#include "../xci/ObjConfig.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace ovf
{

/** One step of the guided tour, read from a child of the store's "tour" node. */
struct TourStep
{
    enum Kind
    {
        describe = 0,
        reveal = 1,
        hide = 2,
        fullScreenText = 3
    };

    int kind = describe;
    juce::String heading;
    juce::String text;
    juce::Component* target = nullptr;
};

/** The depth-first search the tour finds its widgets with: the component's
    direct children first, then each child's subtree in child order. */
juce::Component* findComponentById (juce::Component& parent, const juce::String& componentId);

/** Reads one step node; false for an action the tour does not know (reported). */
bool parseTourStep (const juce::ValueTree& stepNode, juce::Component& editor, TourStep& step);

/** An overlay over the whole editor that walks the user through the interface
    one step at a time: it frames a widget with a text box beside it, shows a
    text over the whole editor, or shows and hides widgets between steps. The
    steps are the children of the store's "tour" node, read once. Every end of
    the tour adds 1 to the setting "RunTourOnOpen". Message thread only. */
class PluginTour : public juce::Component, private juce::Button::Listener, private juce::Timer
{
public:
    PluginTour (const ObjConfig& buildContext, juce::Component& editor);
    ~PluginTour() override;

    void start();

    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void resized() override;

    bool isRunning() const noexcept { return currentIndex >= 0 && isVisible(); }
    int getCurrentIndex() const noexcept { return currentIndex; }
    const std::vector<TourStep>& getSteps() const noexcept { return steps; }
    float getLevel() const noexcept { return level; }
    bool isHighlighting() const noexcept { return highlight; }
    juce::Rectangle<int> getHighlightArea() const noexcept { return highlightArea; }
    juce::Rectangle<float> getTextBox() const noexcept { return textBox; }
    const juce::AttributedString& getContent() const noexcept { return content; }
    juce::TextButton& getEndButton() noexcept { return endButton; }

    /** One tick of the fade (every 50 ms while running). */
    void timerCallback() override;

private:
    void buttonClicked (juce::Button* button) override;

    void loadSteps (juce::Component& editor);
    void showNextStep();
    void showStep (const TourStep& step);
    void applyVisibilityStep (const TourStep& step, bool undo);
    void positionCallout (const TourStep& step);
    void end();
    bool isVisibilityStep (int index) const;
    const TourStep* getCurrentStep() const;

    const ObjConfig* context;
    std::vector<TourStep> steps;
    int currentIndex = 0;
    bool highlight = false;
    juce::Rectangle<int> highlightArea;
    juce::Rectangle<float> textBox;
    juce::AttributedString content;
    float level = 0.0f;
    juce::TextButton endButton {"End Tour"};
    bool goingBack = false;
    std::unique_ptr<AutoMessageHandler<MessageRouterProxy>> messageHandler;

    JUCE_DECLARE_NON_COPYABLE (PluginTour)
};

} // namespace ovf
