/*
 * Copies a widget's name, size and position into values that the panel's text rows share, then
 * listens to width and height alone. An edit there reaches valueChanged, which resizes the
 * component if it still exists. The copies are taken once, so a later move or resize of the
 * component does not show in the rows.
 */
#include "ComponentPropertiesEditor.h"

#include "XmlComponentInterface.h"

namespace ovf
{

ComponentPropertiesEditor::ComponentPropertiesEditor (XmlComponentInterface& widgetToShow)
    : widget (widgetToShow), component (widgetToShow.getComponent())
{
    setSize (300, 200);
    panel.setSize (300, 200);

    // A widget without a component leaves the panel empty.
    if (component != nullptr)
    {
        nameValue = component->getName();
        widthValue = component->getWidth();
        heightValue = component->getHeight();
        xValue = component->getX();
        yValue = component->getY();

        juce::Array<juce::PropertyComponent*> rows;
        rows.add (new juce::TextPropertyComponent (nameValue, "Name", 20, false));
        rows.add (new juce::TextPropertyComponent (widthValue, "Width", 6, false));
        rows.add (new juce::TextPropertyComponent (heightValue, "Height", 6, false));
        rows.add (new juce::TextPropertyComponent (xValue, "X", 6, false));
        rows.add (new juce::TextPropertyComponent (yValue, "Y", 6, false));

        for (auto* row : rows)
            row->setPreferredHeight (25);

        // The panel takes ownership of the rows, so nothing here deletes them.
        panel.addProperties (rows);
    }

    addAndMakeVisible (panel);
    widthValue.addListener (this);
    heightValue.addListener (this);
}

ComponentPropertiesEditor::~ComponentPropertiesEditor()
{
    widthValue.removeListener (this);
    heightValue.removeListener (this);
}

void ComponentPropertiesEditor::valueChanged (juce::Value&)
{
    if (component == nullptr)
        return;

    // Position comes from the live component, not the X and Y rows, so a widget dragged since the
    // window opened stays put. Typed text without a leading number converts to 0.
    component->setBounds (component->getX(), component->getY(), (int) widthValue.getValue(),
                          (int) heightValue.getValue());
}

void ComponentPropertiesEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff000000));
}

void ComponentPropertiesEditor::resized()
{
    panel.setBounds (getLocalBounds());
}

} // namespace ovf
