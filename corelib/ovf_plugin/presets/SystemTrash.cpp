#include "SystemTrash.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ovf
{

namespace
{
bool makePrivateFolder (const juce::File& folder)
{
    if (folder.isDirectory())
        return true;

    return ::mkdir (folder.getFullPathName().toRawUTF8(), 0700) == 0 || folder.isDirectory();
}

/** The n-th candidate name: the item's own name, then "stem.2.ext", "stem.3.ext"… */
juce::String candidateName (const juce::File& item, int attempt)
{
    const auto name = item.getFileName();

    if (attempt == 1)
        return name;

    const auto dot = item.isDirectory() ? -1 : name.lastIndexOfChar ('.');

    if (dot <= 0)
        return name + "." + juce::String (attempt);

    return name.substring (0, dot) + "." + juce::String (attempt) + name.substring (dot);
}

bool writeAll (int fd, const juce::String& text)
{
    const char* data = text.toRawUTF8();
    auto remaining = text.getNumBytesAsUTF8();

    while (remaining > 0)
    {
        const auto written = ::write (fd, data, remaining);

        if (written < 0)
        {
            if (errno == EINTR)
                continue;

            return false;
        }

        data += written;
        remaining -= (size_t) written;
    }

    return true;
}

/** rename(), or copy and delete when the trash is on another device. */
bool moveItem (const juce::File& item, const juce::File& target)
{
    if (std::rename (item.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) == 0)
        return true;

    if (errno != EXDEV)
        return false;

    const bool copied = item.isDirectory() ? item.copyDirectoryTo (target) : item.copyFileTo (target);

    if (copied && item.deleteRecursively())
        return true;

    // Keep the original whole; drop a partial copy.
    if (item.exists())
        target.deleteRecursively();

    return false;
}
} // namespace

juce::File SystemTrash::getTrashFolder()
{
    juce::File dataHome;

    if (const char* xdg = std::getenv ("XDG_DATA_HOME"))
    {
        const auto path = juce::String::fromUTF8 (xdg);

        if (path.startsWithChar ('/'))
            dataHome = juce::File (path);
    }

    if (dataHome == juce::File())
        dataHome =
            juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".local/share");

    return dataHome.getChildFile ("Trash");
}

juce::String SystemTrash::encodePath (const juce::String& absolutePath)
{
    static const char* const hex = "0123456789ABCDEF";
    juce::String encoded;

    for (const char* p = absolutePath.toRawUTF8(); *p != 0; ++p)
    {
        const auto c = (unsigned char) *p;

        const bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '_' || c == '.' || c == '~';

        if (unreserved || c == '/')
            encoded << (char) c;
        else
            encoded << '%' << hex[c >> 4] << hex[c & 15];
    }

    return encoded;
}

juce::String SystemTrash::makeTrashInfo (const juce::File& item, juce::Time deletionTime)
{
    return "[Trash Info]\nPath=" + encodePath (item.getFullPathName()) +
           "\nDeletionDate=" + deletionTime.formatted ("%Y-%m-%dT%H:%M:%S") + "\n";
}

bool SystemTrash::moveToTrash (const juce::File& item)
{
    if (! item.exists())
        return false;

    const auto trash = getTrashFolder();
    const auto files = trash.getChildFile ("files");
    const auto info = trash.getChildFile ("info");

    if (! trash.getParentDirectory().isDirectory() && ! trash.getParentDirectory().createDirectory())
        return false;

    if (! makePrivateFolder (trash) || ! makePrivateFolder (files) || ! makePrivateFolder (info))
        return false;

    const auto infoText = makeTrashInfo (item, juce::Time::getCurrentTime());

    for (int attempt = 1; attempt < 10000; ++attempt)
    {
        const auto name = candidateName (item, attempt);
        const auto infoFile = info.getChildFile (name + ".trashinfo");
        const auto target = files.getChildFile (name);

        // Creating the .trashinfo exclusively claims the name against other
        // programs trashing at the same moment.
        const int fd = ::open (infoFile.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL, 0600);

        if (fd < 0)
        {
            if (errno == EEXIST)
                continue;

            return false;
        }

        if (target.exists() || ! writeAll (fd, infoText))
        {
            const bool clash = target.exists();
            ::close (fd);
            infoFile.deleteFile();

            if (clash)
                continue;

            return false;
        }

        ::close (fd);

        if (moveItem (item, target))
            return true;

        infoFile.deleteFile();
        return false;
    }

    return false;
}

} // namespace ovf
