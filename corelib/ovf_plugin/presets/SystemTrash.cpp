#include "SystemTrash.h"

#include <gio/gio.h>

namespace ovf
{

juce::String SystemTrash::moveToTrash (const juce::File& item)
{
    // GIO's local file system alone: asking for the default one would load
    // every installed GIO extension module into the host's process.
    auto* file = g_vfs_get_file_for_path (g_vfs_get_local(), item.getFullPathName().toRawUTF8());
    GError* error = nullptr;
    const bool trashed = g_file_trash (file, nullptr, &error);
    g_object_unref (file);

    if (trashed)
        return {};

    const auto reason = error != nullptr
                            ? juce::String::fromUTF8 (error->message)
                            : juce::String ("Could not move " + item.getFullPathName() + " to the trash");

    if (error != nullptr)
        g_error_free (error);

    return reason;
}

} // namespace ovf
