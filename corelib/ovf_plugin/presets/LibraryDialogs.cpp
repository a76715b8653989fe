#include "LibraryDialogs.h"

namespace ovf
{

namespace
{
/** Until the editor's dialogs are at hand nothing can be asked: every
    operation that needs an answer ends without changing anything. */
class UnavailableLibraryDialogs : public LibraryDialogs
{
public:
    std::unique_ptr<juce::Component> askForName (juce::Component&, const juce::String&, const juce::String&,
                                                 const juce::String&, NameAnswer) override
    {
        return nullptr;
    }

    std::unique_ptr<juce::Component> askQuestion (juce::Component&, const juce::String&,
                                                  const juce::StringArray&, int, ButtonAnswer) override
    {
        return nullptr;
    }
};
} // namespace

std::unique_ptr<LibraryDialogs> makeEditorLibraryDialogs()
{
    return std::make_unique<UnavailableLibraryDialogs>();
}

} // namespace ovf
