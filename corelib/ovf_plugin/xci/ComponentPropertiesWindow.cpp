#include "ComponentPropertiesWindow.h"

namespace ovf
{

JUCE_IMPLEMENT_SINGLETON (ComponentPropertiesWindow)

ComponentPropertiesWindow::ComponentPropertiesWindow()
    : juce::DocumentWindow ("Properties", juce::Colour (0xff000000), juce::DocumentWindow::closeButton, true)
{
    setResizable (true, true);
    setTitleBarHeight (15);
    setBounds (200, 200, 400, 300);
    setVisible (true);
    toFront (true);
}

ComponentPropertiesWindow::~ComponentPropertiesWindow()
{
    clearSingletonInstance();
}

void ComponentPropertiesWindow::closeButtonPressed()
{
    deleteInstance();
}

} // namespace ovf
