/*
 * Builds a second edit controller for a hosted VST3 instance and links it to that instance's
 * component. The constructor gets the component through JUCE's extensions visitor and the factory
 * from the library already in the process, asks the factory for the controller's class, then
 * initialises and connects the result. If a step fails, release() takes down what exists, so a
 * caller sees a connected controller or null. The destructor goes through the same release().
 */
#include "Vst3EditController.h"

#include <dlfcn.h>

Steinberg::Vst::IComponent* findVst3Component (juce::AudioPluginInstance& instance)
{
    struct Visitor : juce::ExtensionsVisitor
    {
        void visitVST3Client (const VST3Client& client) override { component = client.getIComponentPtr(); }

        Steinberg::Vst::IComponent* component = nullptr;
    } visitor;

    instance.getExtensions (visitor);
    return visitor.component;
}

namespace
{
template <typename Interface> Interface* queryInterface (Steinberg::FUnknown* object)
{
    Interface* result = nullptr;

    // A null object gives null, so the constructor can ask for both connection points before it
    // knows whether component and controller exist. A non-null result carries a reference that has
    // to be released.
    if (object == nullptr ||
        object->queryInterface (Interface::iid, (void**) &result) != Steinberg::kResultOk)
        return nullptr;

    return result;
}

/** The factory of a bundle whose library the host has loaded already. Counted. */
Steinberg::IPluginFactory* findLoadedFactory (const juce::File& bundle)
{
    const auto library = bundle.getChildFile ("Contents/x86_64-linux")
                             .getChildFile (bundle.getFileNameWithoutExtension() + ".so");
    // With RTLD_NOLOAD, dlopen returns a handle only if the library is in the process already;
    // otherwise it gives null and loads nothing.
    auto* handle = dlopen (library.getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_NOLOAD);

    if (handle == nullptr)
        return nullptr;

    using GetFactory = Steinberg::IPluginFactory* (*) ();
    auto getFactory = reinterpret_cast<GetFactory> (dlsym (handle, "GetPluginFactory"));
    auto* factory = getFactory != nullptr ? getFactory() : nullptr;
    // The host's own reference keeps the library loaded.
    dlclose (handle);
    return factory;
}
} // namespace

Vst3EditController::Vst3EditController (juce::AudioPluginInstance& instance,
                                        const juce::PluginDescription& description)
{
    auto* component = findVst3Component (instance);
    auto* factory = findLoadedFactory (juce::File (description.fileOrIdentifier));
    Steinberg::TUID controllerClass {};

    if (component != nullptr && factory != nullptr &&
        component->getControllerClassId (controllerClass) == Steinberg::kResultOk)
        factory->createInstance (controllerClass, Steinberg::Vst::IEditController::iid, (void**) &controller);

    if (factory != nullptr)
        factory->release();

    componentConnection = queryInterface<Steinberg::Vst::IConnectionPoint> (component);
    controllerConnection = queryInterface<Steinberg::Vst::IConnectionPoint> (controller);

    // The controller finds the plug-in's processor through the component it
    // is connected to; the component keeps talking to the host's controller.
    const bool connected = controller != nullptr && componentConnection != nullptr &&
                           controllerConnection != nullptr &&
                           controller->initialize (nullptr) == Steinberg::kResultOk &&
                           controllerConnection->connect (componentConnection) == Steinberg::kResultOk;

    // The chain above stops at its first failure, so connect() is tried only after initialize()
    // has succeeded.
    if (! connected)
        release();
}

Vst3EditController::~Vst3EditController()
{
    release();
}

void Vst3EditController::release()
{
    if (controllerConnection != nullptr && componentConnection != nullptr)
        controllerConnection->disconnect (componentConnection);

    if (controller != nullptr)
        controller->terminate();

    // The component itself is absent here because it was borrowed from the instance; the
    // connection point queried from it was counted.
    for (Steinberg::FUnknown* counted :
         {(Steinberg::FUnknown*) controllerConnection, (Steinberg::FUnknown*) componentConnection,
          (Steinberg::FUnknown*) controller})
        if (counted != nullptr)
            counted->release();

    // Null pointers make a second call do nothing, as when the destructor follows a constructor
    // that has already released.
    controllerConnection = nullptr;
    componentConnection = nullptr;
    controller = nullptr;
}

// The first match wins. VST3 parameter ids are unsigned 32-bit numbers, so the signed 64-bit
// result holds any id and keeps -1 apart from them.
Steinberg::int64 Vst3EditController::findParameterId (const juce::String& title) const
{
    for (Steinberg::int32 index = 0; controller != nullptr && index < controller->getParameterCount();
         ++index)
    {
        Steinberg::Vst::ParameterInfo info {};

        if (controller->getParameterInfo (index, info) == Steinberg::kResultOk &&
            juce::String (juce::CharPointer_UTF16 ((const juce::CharPointer_UTF16::CharType*) info.title)) ==
                title)
            return info.id;
    }

    return -1;
}
