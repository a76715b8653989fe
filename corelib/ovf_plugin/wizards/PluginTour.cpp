/*
 * Loads the steps into a vector once, then moves an index through it: start puts the index before
 * the first step and showNextStep advances it, applying reveal and hide steps until one has
 * something to show. The left key walks back and undoes those steps. showStep sets the content,
 * text box, highlight flag and fade level that paint draws and the timer raises. Running out of
 * steps and pressing the end button both hide the overlay, stop the timer, reset the index to -1
 * and call end.
 */
#include "PluginTour.h"

#include "../../ovf_core/utils/ErrorReporting.h"
#include "../lookandfeel/LookAndFeelOV.h"
#include "../store/PluginStore.h"

#include <algorithm>

namespace ovf
{

namespace
{
const char* const tourSource = "corelib\\ovf_plugin\\wizards\\tour";

// A slash in a stored text marks a line break, so "One/Two" shows as two lines and a literal slash
// cannot be shown.
juce::String withLineBreaks (const juce::String& text)
{
    return text.replace ("/", "\n");
}
} // namespace

juce::Component* findComponentById (juce::Component& parent, const juce::String& componentId)
{
    for (auto* child : parent.getChildren())
        if (child->getComponentID() == componentId)
            return child;

    // Each child's subtree is finished before the next begins, so a match deep inside the first
    // child wins over a grandchild in the second.
    for (auto* child : parent.getChildren())
        if (auto* found = findComponentById (*child, componentId))
            return found;

    return nullptr;
}

bool parseTourStep (const juce::ValueTree& stepNode, juce::Component& editor, TourStep& step)
{
    const auto action = stepNode.getProperty ("action").toString();
    const auto componentId = stepNode.getProperty ("component_id").toString();
    step.text = stepNode.getProperty ("text").toString();
    step.heading = stepNode.getProperty ("heading").toString();
    step.target = nullptr;

    if (action == "describe")
        step.kind = TourStep::describe;
    else if (action == "full_screen_text")
        step.kind = TourStep::fullScreenText;
    else if (action == "hide")
        step.kind = TourStep::hide;
    else if (action == "reveal")
        step.kind = TourStep::reveal;
    else
    {
        // The step is already partly filled at this point; loadSteps discards it, so an unknown
        // action costs only its own node.
        reportSystemError (errorLevelError, tourSource, 68,
                           "Tour configuration error: unknown action: " + action);
        return false;
    }

    // The editor's direct children are searched before anything deeper.
    if (step.kind != TourStep::fullScreenText)
        step.target = findComponentById (editor, componentId);

    // A widget that was not found does not fail the step: the target stays null, and the code that
    // shows or applies steps has to allow for that.
    return true;
}

// Keeps the address of buildContext rather than a copy, so the context must outlive the tour. The
// steps likewise hold plain pointers to components inside the editor, which must still exist when
// a step uses them.
PluginTour::PluginTour (const ObjConfig& buildContext, juce::Component& editor) : context (&buildContext)
{
    setWantsKeyboardFocus (true);

    if (context->messageRouter != nullptr)
        messageHandler = std::make_unique<AutoMessageHandler<MessageRouterProxy>> (*context->messageRouter);

    loadSteps (editor);

    if (messageHandler != nullptr)
        messageHandler->addHandler ("notify/play_tour", [this] (const Msg&) { start(); });
}

PluginTour::~PluginTour()
{
    // The handler's callback captures this, so it is dropped before anything else is taken down.
    messageHandler.reset();
    stopTimer();
    endButton.removeListener (this);
}

void PluginTour::loadSteps (juce::Component& editor)
{
    if (context->store == nullptr || ! context->store->getRoot().isValid())
    {
        reportSystemError (errorLevelInfo, tourSource, 25, "No tour.");
        return;
    }

    // Adds an empty "tour" node when the store has none. No steps are read then, and a later start
    // runs straight through to end.
    const auto tour = context->store->getRoot().getOrCreateChildWithName ("tour", nullptr);

    for (const auto& stepNode : tour)
    {
        TourStep step;

        if (parseTourStep (stepNode, editor, step))
            steps.push_back (step);
    }
}

void PluginTour::start()
{
    if (context->messageRouter != nullptr)
        context->messageRouter->dispatch ("notify/tour_started");

    if (auto* parent = getParentComponent())
        setBounds (0, 0, parent->getWidth(), parent->getHeight());

    endButton.setVisible (true);
    addAndMakeVisible (endButton);
    endButton.setButtonText ("END TOUR");
    // JUCE does not add the same listener twice, so repeated starts still give one buttonClicked
    // per click.
    endButton.addListener (this);
    endButton.setBounds (0, getHeight() - 15, 60, 18);

    setVisible (true);
    startTimer (50);
    // showNextStep increments before it reads, so -1 makes step 0 the first one.
    currentIndex = -1;
    // Focus can only be taken once the overlay is showing; without it the arrow keys would not
    // reach keyPressed.
    grabKeyboardFocus();
    showNextStep();
}

// The index must be within the steps; callers check this, as nothing is checked here.
bool PluginTour::isVisibilityStep (int index) const
{
    return steps[(size_t) index].kind == TourStep::reveal || steps[(size_t) index].kind == TourStep::hide;
}

const TourStep* PluginTour::getCurrentStep() const
{
    if (currentIndex < 0 || currentIndex >= (int) steps.size())
        return nullptr;

    return &steps[(size_t) currentIndex];
}

void PluginTour::showNextStep()
{
    // Reveal and hide steps are passed through at once, always forwards: a
    // click after a step back must not undo what lies ahead.
    for (;;)
    {
        // With the steps describe, hide, reveal, describe, one click on step 0 applies 1 and 2 and
        // stops at 3.
        ++currentIndex;

        if (currentIndex >= (int) steps.size())
        {
            setVisible (false);
            stopTimer();
            currentIndex = -1;
            // Called last, so a handler of "notify/tour_ended" already finds isRunning false.
            end();
            return;
        }

        const auto& step = steps[(size_t) currentIndex];

        if (! isVisibilityStep (currentIndex))
        {
            // A widget to describe that was not found has nothing to frame.
            if (step.kind == TourStep::describe && step.target == nullptr)
                continue;

            showStep (step);
            return;
        }

        applyVisibilityStep (step, false);
    }
}

void PluginTour::applyVisibilityStep (const TourStep& step, bool undo)
{
    if (step.target == nullptr)
        return;

    const bool reveal = step.kind == TourStep::reveal;
    // Undo applies the opposite visibility, not a remembered one: an undone reveal hides the
    // widget, an undone hide shows it.
    step.target->setVisible (reveal != undo);
}

void PluginTour::showStep (const TourStep& step)
{
    content = {};

    if (step.kind == TourStep::describe)
    {
        positionCallout (step);
        content.append (step.heading, getStandardFont (7.0f), juce::Colour (0xffffffff));
        content.append ("\n\n" + withLineBreaks (step.text), getStandardFont (5.0f),
                        juce::Colour (0xffd3d3d3));
        // The text box appears from level 0.7. At 0.12 a tick, a start at 0 takes six ticks (0.72,
        // about 300 ms), while a start at 0.5 takes two (0.74), so stepping back feels quicker.
        level = goingBack ? 0.5f : 0.0f;
        highlight = true;
        repaint();
        return;
    }

    textBox = juce::Rectangle<float> (10.0f, 10.0f, (float) std::max (0, getWidth() - 20),
                                      (float) std::max (0, getHeight() - 20));
    // Already above the 0.7 threshold, so a full-screen text is drawn at the first paint without a
    // fade.
    level = 0.95f;
    content.append ("\n\n" + step.heading, getStandardFont (12.0f).boldened(), juce::Colour (0xffffffff));
    content.append ("\n\n" + withLineBreaks (step.text), getStandardFont (6.0f), juce::Colour (0xffd3d3d3));
    highlight = false;
    repaint();
}

void PluginTour::positionCallout (const TourStep& step)
{
    if (step.target == nullptr)
        return;

    // Converts from the widget's own coordinates to the overlay's, however deeply the widget is
    // nested.
    highlightArea = getLocalArea (step.target, step.target->getLocalBounds()).expanded (2);

    const int width = getWidth();
    const int height = getHeight();
    const int boxWidth = 240;
    const int boxHeight = 170;
    const bool centreInLowerHalf = highlightArea.getY() + highlightArea.getHeight() / 2 >= height / 2;
    // The room is measured on the side facing the middle of the editor. With height 600 and a
    // frame at y 400, 40 high, the centre 420 lies in the lower half and 400 pixels are free
    // above; the box then goes to y 210 and ends at 380, 20 above the frame.
    const int room =
        centreInLowerHalf ? highlightArea.getY() : height - highlightArea.getHeight() - highlightArea.getY();
    juce::Rectangle<int> box (boxWidth, boxHeight);

    if (room <= 190)
    {
        // Beside the widget, on the side with more room; its right edge then
        // lies 20 pixels left of the frame.
        const bool leftHalf = highlightArea.getX() + highlightArea.getWidth() / 2 < width / 2;
        box.setPosition (leftHalf ? highlightArea.getRight() + 10 : highlightArea.getX() - 260,
                         highlightArea.getY());

        if (box.getBottom() > height)
            box.translate (0, height - box.getBottom());
    }
    else
    {
        box.setPosition (highlightArea.getX(),
                         centreInLowerHalf ? highlightArea.getY() - 190 : highlightArea.getBottom() + 10);

        if (box.getRight() > width)
            box.translate (width - box.getRight(), 0);
    }

    // Catches what the shifts above leave over, such as a negative x, and shrinks the box when the
    // overlay is smaller than it.
    textBox = box.constrainedWithin (getLocalBounds().reduced (2)).toFloat();
}

bool PluginTour::keyPressed (const juce::KeyPress& key)
{
    const int code = key.getKeyCode();

    if (code == juce::KeyPress::leftKey)
    {
        goingBack = true;

        if (currentIndex < 0)
            return true;

        // Back to the previous step that shows something, undoing the reveal
        // and hide steps on the way; with none before, the current step shows again.
        int previous = currentIndex - 1;

        while (previous >= 0 && isVisibilityStep (previous))
            --previous;

        while (previous >= 0 && steps[(size_t) previous].kind == TourStep::describe &&
               steps[(size_t) previous].target == nullptr)
            --previous;

        if (previous < 0)
        {
            // Returns before the undo loop, so reveal and hide steps ahead of the first shown step
            // stay applied.
            showStep (steps[(size_t) currentIndex]);
            return true;
        }

        // Undoes in reverse order of application, so when two steps touch the same widget the
        // earlier one has the last word.
        for (int i = currentIndex - 1; i > previous; --i)
            if (isVisibilityStep (i))
                applyVisibilityStep (steps[(size_t) i], true);

        currentIndex = previous;
        showStep (steps[(size_t) currentIndex]);
        return true;
    }

    if (code == juce::KeyPress::rightKey)
    {
        goingBack = false;
        showNextStep();
        return true;
    }

    return false;
}

void PluginTour::mouseUp (const juce::MouseEvent&)
{
    showNextStep();
}

void PluginTour::buttonClicked (juce::Button*)
{
    setVisible (false);
    stopTimer();
    currentIndex = -1;
    goingBack = false;
    end();
}

void PluginTour::resized()
{
    endButton.setBounds (0, getHeight() - 15, 60, 18);

    // Only the geometry is redone; content and level stay, so resizing does not restart the fade.
    if (const auto* step = getCurrentStep())
    {
        if (step->kind == TourStep::fullScreenText)
            textBox = juce::Rectangle<float> (10.0f, 10.0f, (float) std::max (0, getWidth() - 20),
                                              (float) std::max (0, getHeight() - 20));
        else if (step->kind == TourStep::describe)
            positionCallout (*step);
    }
}

void PluginTour::paint (juce::Graphics& g)
{
    // Alpha and saturation rise together, so the frame goes from transparent white to solid
    // yellow.
    const auto colour = juce::Colour (0xffffff00).withAlpha (level).withSaturation (level);

    if (highlight)
    {
        g.setColour (colour);
        g.drawRect (highlightArea, 3);
    }

    if (level >= 0.7f)
    {
        g.setColour (juce::Colour (0xff000000).withAlpha ((juce::uint8) 204));
        g.fillRect (textBox);
        content.draw (g, textBox.reduced (8.0f));
    }
}

void PluginTour::timerCallback()
{
    // From the starting levels 0 and 0.5 the sum peaks at 0.96 and 0.98 before the jump to 1, so
    // it stays within the 0 to 1 that withAlpha accepts.
    if (level < 0.9f)
        level += 0.12f;
    else
        level = 1.0f;

    repaint();
}

void PluginTour::end()
{
    if (context->messageRouter != nullptr)
    {
        const int id = context->messageRouter->getMessageId ("notify/tour_ended");

        if (context->messageRouter->hasHandler (id))
            context->messageRouter->dispatch (Msg {id, {}});
    }

    if (context->store != nullptr)
    {
        auto& config = context->store->getGlobalConfig();
        // A missing setting reads as void, which converts to 0, so the first end stores 1.
        config.set ("RunTourOnOpen", (int) config.getNode().getProperty ("RunTourOnOpen") + 1);
    }
}

} // namespace ovf
