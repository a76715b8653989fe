/*
 * Reads and writes the value-tree nodes that describe widgets, and links their attributes to
 * locations in the store. A definition either wraps an existing object node or creates one under a
 * parent; both ways end with this object listening to the gui node. Plain attributes live on that
 * gui node, while bound ones keep a path that is resolved from the root of the tree, mostly
 * through resolveBoundProperty. Writes pass no undo manager, so they cannot be undone. The free
 * functions at the end use the class to add the standard windows and to fill the store with
 * defaults.
 */
#include "UiDefinition.h"

#include "../interthread/parameters.h"
#include "../store/PluginStore.h"
#include "ParameterNodes.h"

namespace ovf
{

void ChangeActionProvider::addChangeAction (const void* owner, Action action)
{
    changeActions.push_back ({owner, std::move (action)});
}

void ChangeActionProvider::runChangeActions()
{
    // The loop goes by index and reads the size anew each time, because an action may append
    // another one. That would invalidate an iterator; here the new action simply runs in the same
    // pass.
    for (size_t i = 0; i < changeActions.size(); ++i)
        if (changeActions[i].action)
            changeActions[i].action();
}

//==============================================================================
UiDefinition::UiDefinition (const juce::ValueTree& objectNode)
{
    // A child that the node lacks leaves its tree invalid, and reads from it then give void. The
    // parent tree is not set for a view.
    objectTree = objectNode;
    guiTree = objectTree.getChildWithName ("gui");
    attributesTree = objectTree.getChildWithName ("attributes");
    childrenTree = objectTree.getChildWithName ("children");
    rootTree = objectTree.getRoot();
    guiTree.addListener (this);
}

UiDefinition::UiDefinition (const juce::ValueTree& parent, const juce::String& name, const juce::String& type)
{
    // The root is taken from the parent, so the parent should already hang in the store when
    // bindings are to be resolved; a root found earlier is not updated later.
    parentTree = parent;
    rootTree = parentTree.getRoot();
    createObject (name, type);
}

UiDefinition::UiDefinition (const juce::ValueTree& parent, const juce::String& name, const juce::String& type,
                            float x, float y, float w, float h)
    : UiDefinition (parent, name, type)
{
    setGuiRectangle (guiTree, x, y, w, h);
}

UiDefinition::UiDefinition (const juce::ValueTree& parent, const juce::String& name, const juce::String& type,
                            const juce::String& bounds)
    : UiDefinition (parent, name, type)
{
    setBoundsExpression (juce::RelativeRectangle (bounds));
}

UiDefinition::~UiDefinition()
{
    guiTree.removeListener (this);
}

void UiDefinition::createObject (const juce::String& name, const juce::String& type)
{
    // The object joins its parent while still bare, so a listener on the parent hears of the empty
    // node first and of its name, children and type afterwards.
    objectTree = juce::ValueTree ("object");
    parentTree.appendChild (objectTree, nullptr);
    objectTree.setProperty ("name", name, nullptr);

    attributesTree = juce::ValueTree ("attributes");
    childrenTree = juce::ValueTree ("children");
    guiTree = juce::ValueTree ("gui");
    objectTree.appendChild (attributesTree, nullptr);
    objectTree.appendChild (childrenTree, nullptr);
    objectTree.appendChild (guiTree, nullptr);
    // A listener belongs to this ValueTree object, not to the shared node, so it is added once
    // guiTree refers to its final node.
    guiTree.addListener (this);

    guiTree.setProperty ("name", name, nullptr);
    objectTree.setProperty ("type", type, nullptr);
    guiTree.setProperty ("component_id", name, nullptr);
}

//==============================================================================
void UiDefinition::declareAttribute (const juce::String& name, const juce::var& defaultValue,
                                     const juce::String& description)
{
    declarations[name] = {name, defaultValue, description};
}

juce::var UiDefinition::getAttribute (const juce::String& name) const
{
    const juce::Identifier id (name);

    // Presence decides, not the value: a "visible" property set to false wins over a declared
    // default of true.
    if (guiTree.hasProperty (id))
        return guiTree.getProperty (id);

    const auto declaration = declarations.find (name);
    return declaration != declarations.end() ? declaration->second.defaultValue : juce::var();
}

void UiDefinition::setAttribute (const juce::String& name, const juce::var& value)
{
    // A value equal to the present one causes no notification, so the change actions run only on a
    // real change.
    guiTree.setProperty (name, value, nullptr);
}

juce::String UiDefinition::getName() const
{
    return objectTree.getProperty ("name").toString();
}

juce::Rectangle<int> UiDefinition::getGuiRectangle() const
{
    // The casts cut off fractions: an "x" of 10.7 reads as 10.
    return {(int) guiTree.getProperty ("x"), (int) guiTree.getProperty ("y"), (int) guiTree.getProperty ("w"),
            (int) guiTree.getProperty ("h")};
}

juce::RelativeRectangle UiDefinition::getRelativeBounds() const
{
    return juce::RelativeRectangle (guiTree.getProperty ("bounds").toString());
}

void UiDefinition::setGuiRectangle (juce::ValueTree gui, float x, float y, float w, float h)
{
    gui.setProperty ("x", (double) x, nullptr);
    gui.setProperty ("y", (double) y, nullptr);
    gui.setProperty ("w", (double) w, nullptr);
    gui.setProperty ("h", (double) h, nullptr);
}

// Each property that is really removed or changed notifies the listeners, so the change actions
// can run up to five times here, and the earlier runs see a half-replaced layout.
void UiDefinition::setBoundsExpression (const juce::RelativeRectangle& bounds)
{
    // The fixed form wins when both are present, so it has to go.
    for (auto* name : {"x", "y", "w", "h"})
        guiTree.removeProperty (name, nullptr);

    guiTree.setProperty ("bounds", bounds.toString(), nullptr);
}

//==============================================================================
void UiDefinition::bindAttribute (const juce::String& name, const juce::String& storePath,
                                  const juce::var& defaultValue)
{
    // Binding the same attribute again reuses its node and overwrites the path and the default.
    auto attribute = attributesTree.getOrCreateChildWithName (name, nullptr);
    attribute.setProperty ("binding", storePath, nullptr);
    attribute.setProperty ("defaultvalue", defaultValue, nullptr);
}

juce::String UiDefinition::getBinding (const juce::String& name) const
{
    return getAttributeNode (name).getProperty ("binding").toString();
}

juce::ValueTree UiDefinition::getAttributeNode (const juce::String& name) const
{
    return attributesTree.getChildWithName (name);
}

int UiDefinition::getParameterIndex (const juce::String& name) const
{
    return (int) getAttributeNode (name).getProperty ("param_id", -1);
}

// The common step behind reading, writing and testing a bound attribute. For
// "/current/other/input_routing[enabled]" it yields the input_routing node and the property
// "enabled". The method is const but may still add nodes, since the tree is shared.
bool UiDefinition::resolveBoundProperty (const juce::String& name, juce::ValueTree& node,
                                         juce::Identifier& property) const
{
    const StorePath path (rootTree, getBinding (name));

    // Tested before findOrCreate, so that an unusable path leaves no nodes behind. An attribute
    // without a binding has an empty path and also ends here.
    if (! path.isAbsolute() || path.getSteps().empty() || path.getPropertyName().isNull())
        return false;

    node = path.findOrCreate();
    property = path.getPropertyName();
    return node.isValid();
}

bool UiDefinition::getAttributeAsValue (juce::Value& value, const juce::String& name) const
{
    juce::ValueTree node;
    juce::Identifier property;

    if (! resolveBoundProperty (name, node, property))
        return false;

    // referTo redirects the caller's Value object, so listeners already added to it stay and
    // follow the store property.
    value.referTo (node.getPropertyAsValue (property, nullptr));
    return true;
}

bool UiDefinition::isAttributeBound (const juce::String& name) const
{
    // Goes through the same resolving step as a read, so asking whether an attribute is bound can
    // create its store location.
    juce::Value scratch;
    return getAttributeAsValue (scratch, name);
}

juce::var UiDefinition::getAttributeValue (const juce::String& name) const
{
    juce::ValueTree node;
    juce::Identifier property;
    // Void has two meanings here: the attribute is not bound, or its location exists but does not
    // carry the property yet.
    return resolveBoundProperty (name, node, property) ? node.getProperty (property) : juce::var();
}

void UiDefinition::setAttributeValue (const juce::String& name, const juce::var& value)
{
    juce::ValueTree node;
    juce::Identifier property;

    if (resolveBoundProperty (name, node, property))
        node.setProperty (property, value, nullptr);
}

bool UiDefinition::registerAttributeHandler (const juce::String& name, AttributeHandler handler)
{
    const auto binding = getBinding (name);

    if (binding.isEmpty())
        return false;

    // The handler is passed on without a move, because it is needed again below, where it is kept
    // for refreshBindings.
    auto storeBinding = std::make_unique<StorePathBinding> (StorePath (rootTree, binding), handler);

    if (! storeBinding->isBound())
        return false;

    bindings.push_back ({std::move (handler), std::move (storeBinding)});
    return true;
}

void UiDefinition::refreshBindings()
{
    // A handler may register another one while this runs; the size is read anew each time, so the
    // new one is called in the same pass.
    for (size_t i = 0; i < bindings.size(); ++i)
    {
        auto& kept = bindings[i];

        // A copy: the handler may write the very property it is given.
        const auto value = kept.binding->getFixation().getBoundProperty();

        if (kept.handler)
            kept.handler (value);
    }
}

//==============================================================================
void UiDefinition::addParameter (int index, const juce::String& attributeName,
                                 const juce::String& parameterName, float minimum, float maximum,
                                 float defaultValue)
{
    // The description is reference-counted. The var stored under "info" shares its ownership and
    // keeps it alive after this local pointer is gone.
    ParameterRepresentation::Ptr representation =
        new ParameterRepresentation (index, parameterName, {}, minimum, maximum, defaultValue, 1.0f);

    auto info = rootTree.getOrCreateChildWithName ("parameter_info", nullptr)
                    .getOrCreateChildWithName (juce::String (index), nullptr);
    info.setProperty ("info", juce::var (representation.get()), nullptr);
    info.setProperty ("name_debug", parameterName, nullptr);

    // This reads the description back from the tree, so it can only follow the "info" write above.
    bindParameterAttribute (index, attributeName);
    ensureParameterStoreNode (rootTree, *representation);
}

void UiDefinition::bindParameterAttribute (int index, const juce::String& attributeName)
{
    auto* representation = getParameterRepresentation (rootTree, index);

    // Only addParameter calls this, after writing the description.
    jassert (representation != nullptr);

    if (representation == nullptr)
        return;

    // For index 3 the binding becomes "/current/params/3/value[value]". The range and default are
    // copies, so a later change of the description does not reach them.
    auto attribute = attributesTree.getOrCreateChildWithName (attributeName, nullptr);
    attribute.setProperty ("binding", "/current/params/" + juce::String (index) + "/value[value]", nullptr);
    attribute.setProperty ("defaultvalue", (double) representation->defaultValue, nullptr);
    attribute.setProperty ("skew", (double) representation->skew, nullptr);
    attribute.setProperty ("max", (double) representation->maximum, nullptr);
    attribute.setProperty ("min", (double) representation->minimum, nullptr);
    attribute.setProperty ("param_id", index, nullptr);
}

//==============================================================================
void UiDefinition::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&)
{
    // Only the gui node and anything below it reports here; writes to the "attributes" or
    // "children" nodes do not run the actions.
    runChangeActions();
}

//==============================================================================
void addStandardWindowDefinitions (juce::ValueTree parent, const juce::String& aboutText)
{
    const juce::String fullSize ("0, 0, parent.width, parent.height");

    {
        // Zero-sized, so it can stay visible: it opens its dialog itself when asked to save.
        UiDefinition saver (parent, "Preset Save Dialog", "preset_saver", "0, 0, 0, 0");
    }

    {
        // These definitions are short-lived locals, but the nodes they append stay, because the
        // parent tree holds them.
        UiDefinition manager (parent, "Main Preset Manager", "configuration_manager_view", fullSize);
        manager.setAttribute ("visible", false);
    }

    UiDefinition about (parent, "About Window", "about_window", fullSize);
    about.setAttribute ("text", aboutText);
    about.setAttribute ("visible", false);
}

// Overwrites values already in the store, so it belongs before saved state is loaded. Bindings
// resolve from the top-most ancestor, so the defaults land in storeRoot only if it has no parent.
void writeDeclaredDefaults (juce::ValueTree storeRoot)
{
    walkValueTree (storeRoot.getChildWithName ("definition"),
                   [] (const juce::String&, juce::ValueTree& node)
                   {
                       UiDefinition object (node);
                       const auto attributes = object.getAttributesTree();

                       // The type of each attribute node is the attribute's name. A parameter 3
                       // with default 0.5 thus gets 0.5 written to the "value" property of
                       // /current/params/3/value; an attribute without a usable binding is passed
                       // over.
                       for (int i = 0; i < attributes.getNumChildren(); ++i)
                       {
                           const auto attribute = attributes.getChild (i);
                           object.setAttributeValue (attribute.getType().toString(),
                                                     attribute.getProperty ("defaultvalue"));
                       }
                   },
                   {});
}

} // namespace ovf
