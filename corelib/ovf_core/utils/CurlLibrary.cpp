#include "CurlLibrary.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <vector>

#include <dlfcn.h>

// The entry points at the end of this file stand in for libcurl's own inside
// this library only: hidden, the host can neither see them nor have them take
// the place of a libcurl that it uses itself.
#pragma GCC visibility push(hidden)
#include <curl/curl.h>
#pragma GCC visibility pop

namespace ovf
{

namespace
{
/** libcurl's own functions, found in the opened library. */
struct Functions
{
    decltype (&::curl_easy_init) easyInit;
    decltype (&::curl_easy_setopt) easySetopt;
    decltype (&::curl_easy_cleanup) easyCleanup;
    decltype (&::curl_easy_getinfo) easyGetinfo;
    decltype (&::curl_multi_add_handle) multiAddHandle;
    decltype (&::curl_multi_cleanup) multiCleanup;
    decltype (&::curl_multi_fdset) multiFdset;
    decltype (&::curl_multi_info_read) multiInfoRead;
    decltype (&::curl_multi_init) multiInit;
    decltype (&::curl_multi_perform) multiPerform;
    decltype (&::curl_multi_remove_handle) multiRemoveHandle;
    decltype (&::curl_multi_timeout) multiTimeout;
    decltype (&::curl_slist_append) slistAppend;
    decltype (&::curl_slist_free_all) slistFreeAll;
    decltype (&::curl_version_info) versionInfo;
};

template <typename Function> bool find (void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function> (dlsym (library, name));
    return function != nullptr;
}

/** Null when no usable libcurl is installed. The library stays open for the
    rest of the process: closing it with the plug-in could pull TLS code out
    from under handlers that its libraries registered. */
const Functions* openLibrary()
{
    // Debian's two builds of the same interface (OpenSSL and GnuTLS).
    for (const auto* name : {"libcurl.so.4", "libcurl-gnutls.so.4"})
    {
        auto* library = dlopen (name, RTLD_NOW | RTLD_LOCAL);

        if (library == nullptr)
            continue;

        static Functions functions;
        auto& f = functions;

        if (find (library, "curl_easy_init", f.easyInit) &&
            find (library, "curl_easy_setopt", f.easySetopt) &&
            find (library, "curl_easy_cleanup", f.easyCleanup) &&
            find (library, "curl_easy_getinfo", f.easyGetinfo) &&
            find (library, "curl_multi_add_handle", f.multiAddHandle) &&
            find (library, "curl_multi_cleanup", f.multiCleanup) &&
            find (library, "curl_multi_fdset", f.multiFdset) &&
            find (library, "curl_multi_info_read", f.multiInfoRead) &&
            find (library, "curl_multi_init", f.multiInit) &&
            find (library, "curl_multi_perform", f.multiPerform) &&
            find (library, "curl_multi_remove_handle", f.multiRemoveHandle) &&
            find (library, "curl_multi_timeout", f.multiTimeout) &&
            find (library, "curl_slist_append", f.slistAppend) &&
            find (library, "curl_slist_free_all", f.slistFreeAll) &&
            find (library, "curl_version_info", f.versionInfo))
            return &functions;

        dlclose (library);
    }

    return nullptr;
}

const Functions* curl()
{
    static const Functions* const functions = openLibrary();
    return functions;
}

thread_local CurlLibrary::TransferScope* currentScope = nullptr;

/** The longest JUCE's request loop waits without asking libcurl again. */
constexpr long longestWaitMs = 50;

/** What a handle carries beside libcurl's own state: the request body as far
    as it has been read, so that libcurl can rewind it and send it again after
    a redirect. JUCE's reader hands out each byte only once. */
struct HandleExtras
{
    curl_read_callback read = nullptr;
    void* readData = nullptr;
    std::vector<char> bodySoFar;
    size_t position = 0;

    static size_t readBody (char* buffer, size_t size, size_t count, void* userData)
    {
        auto& self = *static_cast<HandleExtras*> (userData);
        const auto wanted = size * count;

        if (self.position < self.bodySoFar.size())
        {
            const auto n = std::min (wanted, self.bodySoFar.size() - self.position);
            std::memcpy (buffer, self.bodySoFar.data() + self.position, n);
            self.position += n;
            return n;
        }

        if (self.read == nullptr)
            return 0;

        const auto n = self.read (buffer, size, count, self.readData);

        // Anything else is a request to abort or pause, which is passed on.
        if (n <= wanted)
        {
            self.bodySoFar.insert (self.bodySoFar.end(), buffer, buffer + n);
            self.position += n;
        }

        return n;
    }

    static int seekBody (void* userData, curl_off_t offset, int origin)
    {
        auto& self = *static_cast<HandleExtras*> (userData);

        if (origin != SEEK_SET || offset < 0 || (size_t) offset > self.bodySoFar.size())
            return CURL_SEEKFUNC_CANTSEEK;

        self.position = (size_t) offset;
        return CURL_SEEKFUNC_OK;
    }
};

HandleExtras* getExtras (CURL* handle)
{
    char* extras = nullptr;

    if (handle == nullptr || curl()->easyGetinfo (handle, CURLINFO_PRIVATE, &extras) != CURLE_OK)
        return nullptr;

    return reinterpret_cast<HandleExtras*> (extras);
}

void applyTransferSettings (CURL* handle, HandleExtras& extras)
{
    const auto* f = curl();
    f->easySetopt (handle, CURLOPT_PRIVATE, &extras);
    f->easySetopt (handle, CURLOPT_SEEKFUNCTION, &HandleExtras::seekBody);
    f->easySetopt (handle, CURLOPT_SEEKDATA, &extras);
    f->easySetopt (handle, CURLOPT_POSTREDIR, (long) CURL_REDIR_POST_ALL);
    f->easySetopt (handle, CURLOPT_PROTOCOLS_STR, "http,https");

    if (currentScope == nullptr)
        return;

    if (currentScope->getTimeoutMs() > 0)
        f->easySetopt (handle, CURLOPT_TIMEOUT_MS, (long) currentScope->getTimeoutMs());

    if (currentScope->getTrustedCertificatesPath().isNotEmpty())
        f->easySetopt (handle, CURLOPT_CAINFO, currentScope->getTrustedCertificatesPath().toRawUTF8());
}

CURLcode setOption (CURL* handle, CURLoption option, va_list arguments)
{
    const auto* f = curl();

    if (f == nullptr)
        return CURLE_FAILED_INIT;

    if (option < CURLOPTTYPE_OBJECTPOINT)
        return f->easySetopt (handle, option, va_arg (arguments, long));

    if (option < CURLOPTTYPE_FUNCTIONPOINT)
    {
        auto* pointer = va_arg (arguments, void*);

        // The body is read through HandleExtras, which then calls the reader.
        if (option == CURLOPT_READDATA)
        {
            if (auto* extras = getExtras (handle))
            {
                extras->readData = pointer;
                return CURLE_OK;
            }
        }

        return f->easySetopt (handle, option, pointer);
    }

    if (option < CURLOPTTYPE_OFF_T)
    {
        using AnyFunction = void (*)();
        const auto function = va_arg (arguments, AnyFunction);

        if (option == CURLOPT_READFUNCTION)
        {
            if (auto* extras = getExtras (handle))
            {
                extras->read = reinterpret_cast<curl_read_callback> (function);
                f->easySetopt (handle, CURLOPT_READDATA, extras);
                return f->easySetopt (handle, CURLOPT_READFUNCTION, &HandleExtras::readBody);
            }
        }

        return f->easySetopt (handle, option, function);
    }

    if (option < CURLOPTTYPE_BLOB)
        return f->easySetopt (handle, option, va_arg (arguments, curl_off_t));

    return f->easySetopt (handle, option, va_arg (arguments, void*));
}
} // namespace

bool CurlLibrary::load()
{
    return curl() != nullptr;
}

CurlLibrary::TransferScope::TransferScope (int timeout, const juce::File& trustedCertificates)
    : timeoutMs (timeout),
      certificatesPath (trustedCertificates == juce::File() ? juce::String()
                                                            : trustedCertificates.getFullPathName()),
      previous (currentScope)
{
    currentScope = this;
}

CurlLibrary::TransferScope::~TransferScope()
{
    currentScope = previous;
}

} // namespace ovf

using ovf::curl;

// What JUCE calls. Without libcurl every call fails the way libcurl's own
// would when out of memory, which JUCE's requests already handle.
#pragma GCC visibility push(hidden)
extern "C"
{
    CURL* curl_easy_init()
    {
        const auto* f = curl();
        auto* handle = f != nullptr ? f->easyInit() : nullptr;

        if (handle != nullptr)
            ovf::applyTransferSettings (handle, *new ovf::HandleExtras());

        return handle;
    }

    CURLcode curl_easy_setopt (CURL* handle, CURLoption option, ...)
    {
        va_list arguments;
        va_start (arguments, option);
        const auto result = ovf::setOption (handle, option, arguments);
        va_end (arguments);
        return result;
    }

    void curl_easy_cleanup (CURL* handle)
    {
        if (curl() == nullptr || handle == nullptr)
            return;

        auto* extras = ovf::getExtras (handle);
        curl()->easyCleanup (handle);
        delete extras;
    }

    CURLcode curl_easy_getinfo (CURL* handle, CURLINFO info, ...)
    {
        if (curl() == nullptr)
            return CURLE_FAILED_INIT;

        va_list arguments;
        va_start (arguments, info);
        auto* destination = va_arg (arguments, void*);
        va_end (arguments);
        return curl()->easyGetinfo (handle, info, destination);
    }

    CURLMcode curl_multi_add_handle (CURLM* multi, CURL* handle)
    {
        return curl() != nullptr ? curl()->multiAddHandle (multi, handle) : CURLM_INTERNAL_ERROR;
    }

    CURLMcode curl_multi_cleanup (CURLM* multi)
    {
        return curl() != nullptr ? curl()->multiCleanup (multi) : CURLM_INTERNAL_ERROR;
    }

    CURLMcode curl_multi_fdset (CURLM* multi, fd_set* readable, fd_set* writable, fd_set* exceptions,
                                int* maxFd)
    {
        return curl() != nullptr ? curl()->multiFdset (multi, readable, writable, exceptions, maxFd)
                                 : CURLM_INTERNAL_ERROR;
    }

    CURLMsg* curl_multi_info_read (CURLM* multi, int* messagesInQueue)
    {
        return curl() != nullptr ? curl()->multiInfoRead (multi, messagesInQueue) : nullptr;
    }

    CURLM* curl_multi_init()
    {
        return curl() != nullptr ? curl()->multiInit() : nullptr;
    }

    CURLMcode curl_multi_perform (CURLM* multi, int* runningHandles)
    {
        return curl() != nullptr ? curl()->multiPerform (multi, runningHandles) : CURLM_INTERNAL_ERROR;
    }

    CURLMcode curl_multi_remove_handle (CURLM* multi, CURL* handle)
    {
        return curl() != nullptr ? curl()->multiRemoveHandle (multi, handle) : CURLM_INTERNAL_ERROR;
    }

    CURLMcode curl_multi_timeout (CURLM* multi, long* milliseconds)
    {
        if (curl() == nullptr)
            return CURLM_INTERNAL_ERROR;

        const auto result = curl()->multiTimeout (multi, milliseconds);

        // JUCE waits on the request's sockets for as long as this says, and a
        // request cancelled from another thread cannot cut that wait short: a
        // short one lets the cancelled request end soon.
        if (result == CURLM_OK && (*milliseconds < 0 || *milliseconds > ovf::longestWaitMs))
            *milliseconds = ovf::longestWaitMs;

        return result;
    }

    curl_slist* curl_slist_append (curl_slist* list, const char* text)
    {
        return curl() != nullptr ? curl()->slistAppend (list, text) : nullptr;
    }

    void curl_slist_free_all (curl_slist* list)
    {
        if (curl() != nullptr)
            curl()->slistFreeAll (list);
    }

    curl_version_info_data* curl_version_info (CURLversion version)
    {
        return curl() != nullptr ? curl()->versionInfo (version) : nullptr;
    }
}

#pragma GCC visibility pop
