#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace ovf
{

/** JUCE's keyboard focus order without the components a user cannot see:
    hidden ones, zero-sized ones, and ones whose whole area lies outside a
    parent (a zero-width strip hides its buttons that way). Keys must never
    reach a control the user does not know has the focus. */
class VisibleFocusTraverser : public juce::ComponentTraverser
{
public:
    /** Whether any of the component's area shows inside all its parents. */
    static bool isVisibleToUser (const juce::Component& component);

    juce::Component* getDefaultComponent (juce::Component* parent) override;
    juce::Component* getNextComponent (juce::Component* current) override;
    juce::Component* getPreviousComponent (juce::Component* current) override;
    std::vector<juce::Component*> getAllComponents (juce::Component* parent) override;

private:
    juce::KeyboardFocusTraverser standard;
};

} // namespace ovf
