#include "Serializable.h"

#include "AudioSampleFile.h"

#include <map>

namespace ovf
{

const juce::Identifier Serializable::serializedObjectType ("serialized_object");
const juce::Identifier Serializable::objectTypeProperty ("object_type");
const juce::Identifier Serializable::objectVersionProperty ("object_version");
const juce::Identifier Serializable::objectPropertyNameProperty ("object_property_name");

namespace
{
struct CreatorRegistry
{
    CreatorRegistry()
    {
        // The framework's own types are registered here rather than from static
        // initialisers in their own files: those would be dropped when nothing
        // else in the static shared-code library refers to them.
        creators[AudioSampleFile::typeName] = &AudioSampleFile::createFromSubtree;
    }

    juce::CriticalSection lock;
    std::map<juce::String, Serializable::Creator> creators;
};

CreatorRegistry& getRegistry()
{
    static CreatorRegistry registry;
    return registry;
}

Serializable::Creator findCreator (const juce::String& typeName)
{
    auto& registry = getRegistry();
    const juce::ScopedLock sl (registry.lock);
    const auto found = registry.creators.find (typeName);
    return found != registry.creators.end() ? found->second : Serializable::Creator();
}

void replaceObjectsWithSubtrees (juce::ValueTree node)
{
    for (int i = 0; i < node.getNumChildren(); ++i)
        replaceObjectsWithSubtrees (node.getChild (i));

    juce::Array<juce::Identifier> names;

    for (int i = 0; i < node.getNumProperties(); ++i)
        names.add (node.getPropertyName (i));

    for (const auto& name : names)
    {
        auto* object = dynamic_cast<const Serializable*> (node.getProperty (name).getObject());

        if (object == nullptr)
            continue;

        // Shares the stored form's property values (text is reference counted).
        auto subtree = object->getStoredForm().createCopy();
        subtree.setProperty (Serializable::objectPropertyNameProperty, name.toString(), nullptr);
        node.appendChild (subtree, nullptr);
        node.removeProperty (name, nullptr);
    }
}

bool rebuildObject (const juce::ValueTree& subtree)
{
    auto parent = subtree.getParent();
    const auto propertyName = subtree[Serializable::objectPropertyNameProperty].toString();

    if (! parent.isValid() || propertyName.isEmpty())
        return false;

    auto creator = findCreator (subtree[Serializable::objectTypeProperty].toString());

    if (creator == nullptr)
        return false;

    if (auto object = creator (subtree))
    {
        // The object now stands for its subtree: keeping both would save the
        // object twice at the next save, and once more at every restore after.
        parent.setProperty (propertyName, juce::var (object.get()), nullptr);
        parent.removeChild (subtree, nullptr);
    }

    return true;
}
} // namespace

juce::String Serializable::getDescription() const
{
    return "{" + juce::String (typeid (*this).name()) + "}";
}

void Serializable::registerType (const juce::String& typeName, Creator creator)
{
    auto& registry = getRegistry();
    const juce::ScopedLock sl (registry.lock);
    registry.creators[typeName] = std::move (creator);
}

juce::ValueTree Serializable::getStoredForm() const
{
    if (! storedForm.isValid())
    {
        juce::ValueTree subtree (serializedObjectType);
        const auto info = storeProperties (subtree);
        subtree.setProperty (objectTypeProperty, info.typeName, nullptr);
        subtree.setProperty (objectVersionProperty, info.version, nullptr);
        storedForm = subtree;
    }

    return storedForm;
}

bool Serializable::isTypeRegistered (const juce::String& typeName)
{
    return findCreator (typeName) != nullptr;
}

juce::ValueTree Serializable::toValueTree (const juce::ValueTree& tree)
{
    auto copy = tree.createCopy();

    if (copy.isValid())
        replaceObjectsWithSubtrees (copy);

    return copy;
}

bool Serializable::deserializeValueTree (juce::ValueTree tree)
{
    if (! tree.isValid())
        return true;

    // A failure anywhere below is reported, so that callers never take a state
    // with a silently missing object for a complete one; everything else is
    // rebuilt all the same. Rebuilt subtrees leave their parents, hence the copy.
    bool succeeded = true;
    juce::Array<juce::ValueTree> children;

    for (int i = 0; i < tree.getNumChildren(); ++i)
        children.add (tree.getChild (i));

    for (auto& child : children)
        if (! deserializeValueTree (child))
            succeeded = false;

    if (tree.hasType (serializedObjectType) && ! rebuildObject (tree))
        succeeded = false;

    return succeeded;
}

void Serializable::removeSerializedNodes (juce::ValueTree tree)
{
    juce::Array<juce::ValueTree> serializedChildren;

    for (int i = 0; i < tree.getNumChildren(); ++i)
    {
        auto child = tree.getChild (i);

        if (child.hasType (serializedObjectType))
            serializedChildren.add (child);
        else
            removeSerializedNodes (child);
    }

    for (auto& child : serializedChildren)
        tree.removeChild (child, nullptr);
}

bool Serializable::createFromValueTree (juce::ValueTree tree)
{
    if (! deserializeValueTree (tree))
        return false;

    removeSerializedNodes (tree);
    return true;
}

} // namespace ovf
