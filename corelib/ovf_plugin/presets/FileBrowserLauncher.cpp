#include "FileBrowserLauncher.h"

#include <cerrno>
#include <sys/wait.h>
#include <unistd.h>

namespace ovf
{

bool revealInFileBrowser (const juce::File& item)
{
    const auto folder = item.isDirectory() ? item : item.getParentDirectory();

    if (! folder.isDirectory())
        return false;

    // Everything the child needs is made before fork: a forked copy of a
    // threaded process may only make async-signal-safe calls.
    const juce::String path = folder.getFullPathName();
    const char* const argv[] = {"xdg-open", path.toRawUTF8(), nullptr};

    const auto child = ::fork();

    if (child < 0)
        return false;

    if (child == 0)
    {
        // The opener is handed to init, so the host never collects a zombie.
        ::setsid();

        if (::fork() == 0)
            ::execvp (argv[0], const_cast<char* const*> (argv));

        ::_exit (0);
    }

    int status = 0;
    while (::waitpid (child, &status, 0) < 0 && errno == EINTR)
    {
    }

    return true;
}

} // namespace ovf
