#pragma once

#include "../../interthread/AutoMessageHandler.h"
#include "../../lookandfeel/BasicWindowHolder.h"
#include "../XmlComponentInterface.h"

#include <memory>

namespace ovf
{
namespace ovf
{

/** An in-editor window titled "About": the definition's text with the
    version and build information below it, under the two logo drawings.
    "notify/show_about" opens it; its close button hides it. */
class XciAboutWindow : public ::ovf::XmlComponentInterface, public juce::Component
{
public:
    explicit XciAboutWindow (const ObjConfig& config);
    ~XciAboutWindow() override;

    /** The window holder around the about component. */
    juce::Component* getComponent() override { return &holder; }

    /** "text": shown above the version and build lines. */
    void configure() override;

    void resized() override;

    /** The lines below the definition's text: version, three empty lines, the build information. */
    static juce::String getBuildInformation();

    BasicWindowHolder& getHolder() noexcept { return holder; }
    juce::TextEditor& getTextEditor() noexcept { return textEditor; }
    juce::Drawable& getLogo (int index) noexcept { return index == 0 ? *firstLogo : *secondLogo; }

private:
    juce::TextEditor textEditor;
    BasicWindowHolder holder;
    std::unique_ptr<AutoMessageHandler<MessageRouterProxy>> messages;
    std::unique_ptr<juce::Drawable> firstLogo, secondLogo;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XciAboutWindow)
};

} // namespace ovf
} // namespace ovf
