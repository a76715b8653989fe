#pragma once

#include <juce_core/juce_core.h>

namespace ovf
{

/** libcurl, opened the first time a request is made instead of with the
    plug-in.

    JUCE's URL classes are compiled to call libcurl; the entry points they call
    are defined beside this class and forward to the system's libcurl, which is
    opened on first use. Linked the usual way, libcurl and the libraries it
    needs (TLS, HTTP/2, SSH, Kerberos and more) would load into the host with
    the plug-in, for the sake of a crash report that is rarely sent.

    Every transfer also gets what JUCE's requests lack: a request body can be
    sent again, so a redirect repeats the POST (all redirects keep the POST
    with its form), and only http and https are spoken. */
class CurlLibrary
{
public:
    /** Opens libcurl unless it is open already; false when the system has none.
        Any thread. */
    static bool load();

    /** Settings for the transfers that start on the calling thread while the
        scope lives. */
    class TransferScope
    {
    public:
        /** timeoutMs bounds a whole transfer, redirects included. With a
            certificate file, servers are checked against its certificates
            instead of the system's. */
        explicit TransferScope (int timeoutMs, const juce::File& trustedCertificates = {});
        ~TransferScope();

        TransferScope (const TransferScope&) = delete;
        TransferScope& operator= (const TransferScope&) = delete;

        int getTimeoutMs() const noexcept { return timeoutMs; }
        const juce::String& getTrustedCertificatesPath() const noexcept { return certificatesPath; }

    private:
        int timeoutMs;
        juce::String certificatesPath;
        TransferScope* previous;
    };
};

} // namespace ovf
