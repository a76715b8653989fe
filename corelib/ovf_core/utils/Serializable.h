#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <functional>

namespace ovf
{

/** A live object that a state tree may carry as an object property. When the
    state is saved the object writes itself into a typed "serialized_object"
    subtree; when a state is loaded, the creator registered for its type name
    rebuilds it from that subtree.

    A serialisable object must also be a juce::ReferenceCountedObject, since a
    juce::var can only hold those. */
class Serializable
{
public:
    /** What storeProperties returns: the registered type name and the version of
        the stored form. */
    struct TypeInfo
    {
        juce::String typeName;
        int version = 0;
    };

    using ObjectPtr = juce::ReferenceCountedObjectPtr<juce::ReferenceCountedObject>;

    /** Rebuilds an object from its typed subtree; returns null when it cannot. */
    using Creator = std::function<ObjectPtr (const juce::ValueTree& subtree)>;

    virtual ~Serializable() = default;

    /** Writes the object's properties (and children, if it likes) into tree. */
    virtual TypeInfo storeProperties (juce::ValueTree& tree) const = 0;

    virtual juce::String getDescription() const;

    /** The typed subtree this object writes (without the name of the property
        that holds it). Built on first use and kept: a state that carries a
        large object is saved again and again while the object stays the same.
        Message thread only. */
    juce::ValueTree getStoredForm() const;

    /** Adds or replaces the creator for a type name. */
    static void registerType (const juce::String& typeName, Creator creator);

    static bool isTypeRegistered (const juce::String& typeName);

    /** A deep copy of tree in which every serialisable object property is
        replaced by a typed subtree, appended as the last child of its node. */
    static juce::ValueTree toValueTree (const juce::ValueTree& tree);

    /** Rebuilds the objects of every typed subtree in tree, in place: each object
        becomes a property of its subtree's parent and takes the subtree's place,
        so that it is saved once. Returns false when any typed subtree, however
        deep, names an unregistered type, has no parent or names no property;
        those stay as they were, and the others are still rebuilt. */
    static bool deserializeValueTree (juce::ValueTree tree);

    /** Removes every typed subtree from tree. */
    static void removeSerializedNodes (juce::ValueTree tree);

    /** deserializeValueTree, then removeSerializedNodes when it succeeded. */
    static bool createFromValueTree (juce::ValueTree tree);

    static const juce::Identifier serializedObjectType;       // "serialized_object"
    static const juce::Identifier objectTypeProperty;         // "object_type"
    static const juce::Identifier objectVersionProperty;      // "object_version"
    static const juce::Identifier objectPropertyNameProperty; // "object_property_name"

protected:
    /** Every change of what storeProperties writes must call this. */
    void storedFormChanged() { storedForm = {}; }

    /** Makes getStoredForm answer with a copy of form (an object rebuilt from
        it gives back exactly what it was given) until storedFormChanged. */
    void keepStoredForm (const juce::ValueTree& form) { storedForm = form.createCopy(); }

private:
    mutable juce::ValueTree storedForm;
};

/** Adds or replaces the creator for a type name. */
inline void registerSerializableType (const juce::String& typeName, Serializable::Creator creator)
{
    Serializable::registerType (typeName, std::move (creator));
}

} // namespace ovf
