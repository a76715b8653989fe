#pragma once

#include "../store/StorePathBinding.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>

namespace ovf
{

/** Functions to run whenever the thing that holds them changes, each with the
    object that registered it. */
class ChangeActionProvider
{
public:
    using Action = std::function<void()>;

    virtual ~ChangeActionProvider() = default;

    /** Appends an action; actions run in order of registration. */
    void addChangeAction (const void* owner, Action action);

    void runChangeActions();

private:
    struct ChangeAction
    {
        const void* owner;
        Action action;
    };

    // A deque keeps a running action in place when another one is appended meanwhile.
    std::deque<ChangeAction> changeActions;
};

/** A plain attribute that a widget type reads from its gui node, with the value
    it takes when the node does not carry it. */
struct AttributeDeclaration
{
    juce::String name;
    juce::var defaultValue;
    juce::String description;
};

/** One widget's node in the editor's definition tree: an "object" node with
    "name" and "type", whose "gui" child holds the layout and the plain
    attributes, whose "attributes" child holds the attributes bound to store
    locations, and whose "children" child holds the nested objects.

    A view over an existing node is what widgets use to read their attributes
    and bind them; the creating constructors are what a product definition uses
    to write the tree. Store paths of bound attributes resolve from the top-most
    ancestor of the node, which is the store root. Any property change of the
    gui node runs the change actions. */
class UiDefinition : public juce::ValueTree::Listener, public ChangeActionProvider
{
public:
    using AttributeHandler = std::function<void (const juce::var& newValue)>;

    /** A view over an existing "object" node; creates nothing. */
    explicit UiDefinition (const juce::ValueTree& objectNode);

    /** Appends a new "object" node to the parent (also when one of that name exists). */
    UiDefinition (const juce::ValueTree& parent, const juce::String& name, const juce::String& type);

    /** The same, placed at a fixed rectangle. */
    UiDefinition (const juce::ValueTree& parent, const juce::String& name, const juce::String& type, float x,
                  float y, float w, float h);

    /** The same, placed by a relative rectangle such as "0, 0, parent.width, parent.height". */
    UiDefinition (const juce::ValueTree& parent, const juce::String& name, const juce::String& type,
                  const juce::String& bounds);

    ~UiDefinition() override;

    juce::ValueTree getObjectTree() const { return objectTree; }
    juce::ValueTree getGuiTree() const { return guiTree; }
    juce::ValueTree getAttributesTree() const { return attributesTree; }
    juce::ValueTree getChildrenTree() const { return childrenTree; }
    juce::ValueTree getParentTree() const { return parentTree; }
    juce::ValueTree getRootTree() const { return rootTree; }

    //==============================================================================
    // Plain attributes

    /** Inserts or replaces the declaration of a plain attribute. */
    void declareAttribute (const juce::String& name, const juce::var& defaultValue,
                           const juce::String& description);

    /** The gui node's property of that name; else the declared default; else void. */
    juce::var getAttribute (const juce::String& name) const;

    /** Writes a plain attribute into the gui node. */
    void setAttribute (const juce::String& name, const juce::var& value);

    juce::String getName() const;

    /** "x", "y", "w", "h" of the gui node as integers; a missing one reads 0. */
    juce::Rectangle<int> getGuiRectangle() const;

    /** The gui node's "bounds" text. */
    juce::RelativeRectangle getRelativeBounds() const;

    /** Sets "x", "y", "w", "h" (as doubles); a "bounds" property stays. */
    static void setGuiRectangle (juce::ValueTree gui, float x, float y, float w, float h);

    /** Replaces a fixed rectangle by a relative one. */
    void setBoundsExpression (const juce::RelativeRectangle& bounds);

    //==============================================================================
    // Bound attributes

    /** Binds the attribute to a store property path such as
        "/current/other/input_routing[enabled]", with the value the store location
        gets by default. */
    void bindAttribute (const juce::String& name, const juce::String& storePath,
                        const juce::var& defaultValue);

    /** The attribute's "binding" text; empty when it has none. */
    juce::String getBinding (const juce::String& name) const;

    /** The attribute's node under "attributes"; invalid when absent. */
    juce::ValueTree getAttributeNode (const juce::String& name) const;

    /** The host parameter the attribute is bound to, or -1. */
    int getParameterIndex (const juce::String& name) const;

    /** Points the value at the bound store property, creating the location when
        missing. False, with nothing created and the value untouched, when the
        binding is not an absolute path ending in a property. */
    bool getAttributeAsValue (juce::Value& value, const juce::String& name) const;

    bool isAttributeBound (const juce::String& name) const;

    /** The bound property's value; void when the attribute is not bound. */
    juce::var getAttributeValue (const juce::String& name) const;

    /** Writes the bound property; no effect when the attribute is not bound. */
    void setAttributeValue (const juce::String& name, const juce::var& value);

    /** Calls the handler with the bound property's new value on every change of
        it, for as long as this definition lives. False, with nothing kept, when
        the binding is empty or its path can be neither found nor created. The
        handler is first called by refreshBindings, not here. */
    bool registerAttributeHandler (const juce::String& name, AttributeHandler handler);

    /** Calls every kept handler, in order of registration, with its property's current value. */
    void refreshBindings();

    //==============================================================================
    // Host parameters

    /** Declares a linear host parameter under "parameter_info", binds the
        attribute to its store value and makes sure its node under
        "/current/params" exists. */
    void addParameter (int index, const juce::String& attributeName, const juce::String& parameterName,
                       float minimum, float maximum, float defaultValue);

    /** Binds the attribute to the store value of a parameter already declared
        under "parameter_info", copying its default and range. */
    void bindParameterAttribute (int index, const juce::String& attributeName);

    //==============================================================================
    /** Runs the change actions, whichever gui property changed. */
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

private:
    struct KeptBinding
    {
        AttributeHandler handler;
        std::unique_ptr<StorePathBinding> binding;
    };

    void createObject (const juce::String& name, const juce::String& type);

    /** The node and property that the attribute's binding names, created when
        missing; false when the binding cannot address a property. */
    bool resolveBoundProperty (const juce::String& name, juce::ValueTree& node,
                               juce::Identifier& property) const;

    juce::ValueTree guiTree, childrenTree, attributesTree, parentTree, objectTree, rootTree;
    std::map<juce::String, AttributeDeclaration> declarations;
    // A deque keeps a running handler in place when another one is registered meanwhile.
    std::deque<KeptBinding> bindings;

    JUCE_DECLARE_NON_COPYABLE (UiDefinition)
};

/** Appends the framework's preset save dialog, preset manager and about window
    as top-level widgets; the last two start hidden. */
void addStandardWindowDefinitions (juce::ValueTree parent, const juce::String& aboutText);

/** Writes every bound attribute's default value of the store's "definition"
    tree into the store location its binding names, creating it when missing. */
void writeDeclaredDefaults (juce::ValueTree storeRoot);

} // namespace ovf
