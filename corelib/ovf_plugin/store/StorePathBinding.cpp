/*
 * Turns the fixation's two notifications, node re-resolved and property changed, into one handler
 * call that carries the property's value.
 */
#include "StorePathBinding.h"

namespace ovf
{

StorePathBinding::StorePathBinding (const StorePath& path, Handler handlerToCall)
    : handler (std::move (handlerToCall)), property (path.getPropertyName()), fixation (path)
{
    fixation.addParentChangedFunction (
        [this]
        {
            if (handler)
                handler (fixation.readBoundProperty());
        });

    fixation.addPropertyChangedFunction (
        [this] (juce::ValueTree& tree, const juce::Identifier& changed)
        {
            // Nodes below the bound one can have a property of the same name, so both are
            // compared.
            if (handler && tree == fixation.getNode() && changed == property)
                handler (tree.getProperty (changed));
        });
}

} // namespace ovf
