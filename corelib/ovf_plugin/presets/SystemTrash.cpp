#include "SystemTrash.h"

// For GIO's types only: the library itself is loaded at the first move to the
// trash, so that a host that never trashes anything never loads GLib.
#include <gio/gio.h>

#include <dlfcn.h>

namespace ovf
{

namespace
{
/** The few GIO calls the trash needs, from the library loaded on first use. It
    stays loaded: GLib's type system cannot be unloaded. */
struct GioCalls
{
    decltype (&g_vfs_get_local) getLocalVfs = nullptr;
    decltype (&g_vfs_get_file_for_path) getFileForPath = nullptr;
    decltype (&g_file_trash) trashFile = nullptr;
    decltype (&g_object_unref) unref = nullptr;
    decltype (&g_error_free) freeError = nullptr;

    bool isComplete() const noexcept
    {
        return getLocalVfs != nullptr && getFileForPath != nullptr && trashFile != nullptr &&
               unref != nullptr && freeError != nullptr;
    }
};

template <typename Function> void findFunction (void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function> (dlsym (library, name));
}

const GioCalls& getGioCalls()
{
    static const GioCalls calls = []
    {
        GioCalls found;

        if (void* library = dlopen ("libgio-2.0.so.0", RTLD_NOW | RTLD_LOCAL))
        {
            // GLib's and GObject's calls are found through GIO's own dependencies.
            findFunction (library, "g_vfs_get_local", found.getLocalVfs);
            findFunction (library, "g_vfs_get_file_for_path", found.getFileForPath);
            findFunction (library, "g_file_trash", found.trashFile);
            findFunction (library, "g_object_unref", found.unref);
            findFunction (library, "g_error_free", found.freeError);
        }

        return found;
    }();

    return calls;
}
} // namespace

juce::String SystemTrash::moveToTrash (const juce::File& item)
{
    const auto& gio = getGioCalls();

    if (! gio.isComplete())
        return "The desktop's trash is not available (GIO could not be loaded)";

    // GIO's local file system alone: asking for the default one would load
    // every installed GIO extension module into the host's process.
    auto* file = gio.getFileForPath (gio.getLocalVfs(), item.getFullPathName().toRawUTF8());
    GError* error = nullptr;
    const bool trashed = gio.trashFile (file, nullptr, &error);
    gio.unref (file);

    if (trashed)
        return {};

    const auto reason = error != nullptr
                            ? juce::String::fromUTF8 (error->message)
                            : juce::String ("Could not move " + item.getFullPathName() + " to the trash");

    if (error != nullptr)
        gio.freeError (error);

    return reason;
}

} // namespace ovf
