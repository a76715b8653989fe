#include "LoopbackHttpServer.h"

#include "UniqueTestFolder.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>

namespace
{
// OpenSSL works out "hash" from the certificate's public key and "keyid" from the issuer's subject
// key identifier, so both must be in place before the call. Returns false when the value cannot be
// turned into an extension.
bool addExtension (X509* certificate, X509* issuer, int id, const char* value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb (&context);
    X509V3_set_ctx (&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid (nullptr, &context, id, value);

    if (extension == nullptr)
        return false;

    // X509_add_ext stores a copy, so the extension is freed here whether or not it was added.
    const bool added = X509_add_ext (certificate, extension, -1) == 1;
    X509_EXTENSION_free (extension);
    return added;
}

/** A certificate for the key, signed by the issuer (itself when null). */
X509* makeCertificate (const char* commonName, EVP_PKEY* key, X509* issuer, EVP_PKEY* issuerKey, long serial)
{
    X509* certificate = X509_new();
    // The field counts from zero: 2 means X.509 version 3, the version that carries extensions.
    X509_set_version (certificate, 2);
    ASN1_INTEGER_set (X509_get_serialNumber (certificate), serial);
    // Valid from an hour ago for clocks that differ a little: made at 12:00, it holds from 11:00
    // until 12:00 the next day.
    X509_gmtime_adj (X509_getm_notBefore (certificate), -3600);
    X509_gmtime_adj (X509_getm_notAfter (certificate), 24 * 3600);
    X509_set_pubkey (certificate, key);

    X509_NAME* name = X509_get_subject_name (certificate);
    X509_NAME_add_entry_by_txt (name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*> (commonName),
                                -1, -1, 0);
    // The name is copied, so the common name must be added first; otherwise a self-signed
    // certificate would have an empty issuer.
    X509_set_issuer_name (certificate, issuer != nullptr ? X509_get_subject_name (issuer) : name);

    const bool isAuthority = issuer == nullptr;
    auto* signer = isAuthority ? certificate : issuer;
    bool ok = addExtension (certificate, signer, NID_subject_key_identifier, "hash");

    if (isAuthority)
    {
        ok = ok && addExtension (certificate, signer, NID_basic_constraints, "critical,CA:TRUE");
        ok = ok && addExtension (certificate, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    }
    else
    {
        ok = ok && addExtension (certificate, signer, NID_authority_key_identifier, "keyid");
        ok = ok && addExtension (certificate, signer, NID_basic_constraints, "critical,CA:FALSE");
        ok = ok && addExtension (certificate, signer, NID_key_usage, "critical,digitalSignature");
        ok = ok && addExtension (certificate, signer, NID_ext_key_usage, "serverAuth");
        // Clients connect by IP address, which is matched against this entry and not against the
        // common name.
        ok = ok && addExtension (certificate, signer, NID_subject_alt_name, "IP:127.0.0.1");
    }

    // Signing comes last because the signature covers every field and extension set above.
    // X509_sign returns the signature's size, or 0 on failure.
    if (! ok || X509_sign (certificate, isAuthority ? key : issuerKey, EVP_sha256()) == 0)
    {
        X509_free (certificate);
        return nullptr;
    }

    return certificate;
}

bool writeCertificate (X509* certificate, const juce::File& file)
{
    FILE* out = std::fopen (file.getFullPathName().toRawUTF8(), "w");

    if (out == nullptr)
        return false;

    const bool written = PEM_write_X509 (out, certificate) == 1;
    // fclose stands first so the file is closed even after a failed write, and its result counts
    // because buffered data may reach the disk only then.
    return std::fclose (out) == 0 && written;
}

juce::String statusText (int status)
{
    switch (status)
    {
        case 200:
            return "OK";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 303:
            return "See Other";
        case 307:
            return "Temporary Redirect";
        case 308:
            return "Permanent Redirect";
        default:
            return "Status";
    }
}
} // namespace

namespace ovftest
{

// A step that fails leaves null for the ones after it, and serverContext is assigned only once the
// certificate and key are loaded and match.
TestCertificates::TestCertificates()
{
    folder = createUniqueTestFolder ("tls");
    authorityFile = folder.getChildFile ("authority.pem");

    EVP_PKEY* authorityKey = EVP_EC_gen ("P-256");
    EVP_PKEY* serverKey = EVP_EC_gen ("P-256");
    X509* authority = authorityKey != nullptr
                          ? makeCertificate ("Test Authority", authorityKey, nullptr, nullptr, 1)
                          : nullptr;
    X509* server = authority != nullptr && serverKey != nullptr
                       ? makeCertificate ("127.0.0.1", serverKey, authority, authorityKey, 2)
                       : nullptr;

    if (server != nullptr && writeCertificate (authority, authorityFile))
    {
        SSL_CTX* context = SSL_CTX_new (TLS_server_method());

        if (context != nullptr && SSL_CTX_use_certificate (context, server) == 1 &&
            SSL_CTX_use_PrivateKey (context, serverKey) == 1 && SSL_CTX_check_private_key (context) == 1)
            serverContext = context;
        else
            SSL_CTX_free (context);
    }

    // The context holds its own references to the certificate and key, and these functions accept
    // null, so success and failure share this clean-up.
    X509_free (server);
    X509_free (authority);
    EVP_PKEY_free (serverKey);
    EVP_PKEY_free (authorityKey);
}

TestCertificates::~TestCertificates()
{
    SSL_CTX_free (static_cast<SSL_CTX*> (serverContext));
    folder.deleteRecursively();
}

/** One accepted connection, plain or TLS. */
struct LoopbackHttpServer::Connection
{
    // Takes ownership of the socket and, with a context, runs the TLS handshake at once. The time
    // limits are set first, so a client that connects and stays silent cannot block the handshake
    // for ever.
    Connection (int socketToUse, SSL_CTX* context) : socket (socketToUse)
    {
        // Nothing in a test waits long for a client.
        const timeval limit {3, 0};
        setsockopt (socket, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof (limit));
        setsockopt (socket, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof (limit));

        if (context != nullptr)
        {
            tls = SSL_new (context);
            SSL_set_fd (tls, socket);
            handshakeDone = SSL_accept (tls) == 1;
        }
    }

    ~Connection()
    {
        if (tls != nullptr)
        {
            // OpenSSL does not allow a shutdown on a connection whose handshake failed.
            if (handshakeDone)
                SSL_shutdown (tls);

            SSL_free (tls);
        }

        ::close (socket);
    }

    bool isUsable() const { return tls == nullptr || handshakeDone; }

    int read (char* buffer, int size)
    {
        return tls != nullptr ? SSL_read (tls, buffer, size)
                              : (int) ::recv (socket, buffer, (size_t) size, 0);
    }

    bool write (const juce::String& text)
    {
        const auto* data = text.toRawUTF8();
        const auto size = (int) text.getNumBytesAsUTF8();
        // True only if one call took the whole text. MSG_NOSIGNAL makes a plain send to a departed
        // client return an error instead of raising SIGPIPE, which would end the test process.
        return (tls != nullptr ? SSL_write (tls, data, size)
                               : (int) ::send (socket, data, (size_t) size, MSG_NOSIGNAL)) == size;
    }

    int socket;
    SSL* tls = nullptr;
    bool handshakeDone = false;
};

LoopbackHttpServer::LoopbackHttpServer (const TestCertificates* certificatesToUse)
    : certificates (certificatesToUse)
{
    const int fd = ::socket (AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The port stays 0, so the system picks a free one and getsockname reads it back; servers
    // running side by side do not collide.
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl (INADDR_LOOPBACK);
    socklen_t length = sizeof (address);

    if (fd < 0 || ::bind (fd, reinterpret_cast<sockaddr*> (&address), sizeof (address)) != 0 ||
        ::listen (fd, 8) != 0 || ::getsockname (fd, reinterpret_cast<sockaddr*> (&address), &length) != 0)
    {
        if (fd >= 0)
            ::close (fd);

        return;
    }

    // Set before the thread starts, because serve() polls the listener straight away.
    listener = fd;
    port = ntohs (address.sin_port);
    thread = std::thread ([this] { serve(); });
}

// The thread is joined before the listener closes, so it never polls a closed or reused
// descriptor. When idle it notices the flag within about 50 ms.
LoopbackHttpServer::~LoopbackHttpServer()
{
    stopping = true;

    if (thread.joinable())
        thread.join();

    if (listener >= 0)
        ::close (listener);
}

juce::String LoopbackHttpServer::getAddress (const juce::String& path) const
{
    return (certificates != nullptr ? "https" : "http") + juce::String ("://127.0.0.1:") +
           juce::String (port) + path;
}

void LoopbackHttpServer::redirect (const juce::String& path, int status, const juce::String& location)
{
    const juce::ScopedLock sl (lock);
    // Kept as one string such as "302 /next"; handle() takes the leading number as the status and
    // the text after the first space as the location.
    redirects.set (path, juce::String (status) + " " + location);
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::getRequests() const
{
    const juce::ScopedLock sl (lock);
    return requests;
}

bool LoopbackHttpServer::waitForRequests (size_t count, int limitMs) const
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) limitMs;

    // A signal may belong to an earlier request, so the count is tested again after each wake. The
    // check of now against end also keeps the unsigned subtraction from wrapping.
    while (getRequests().size() < count)
    {
        const auto now = juce::Time::getMillisecondCounter();

        // Each request that arrives signals the event, one that came before
        // the wait included, so none is missed between the count and the wait.
        if (now >= end || ! requestArrived.wait ((int) (end - now)))
            return getRequests().size() >= count;
    }

    return true;
}

void LoopbackHttpServer::serve()
{
    auto* context =
        certificates != nullptr ? static_cast<SSL_CTX*> (certificates->getServerContext()) : nullptr;

    while (! stopping)
    {
        pollfd waiting {listener, POLLIN, 0};

        // The short timeout lets the loop look at the stopping flag even when no client connects.
        if (::poll (&waiting, 1, 50) <= 0)
            continue;

        const int socket = ::accept4 (listener, nullptr, nullptr, SOCK_CLOEXEC);

        if (socket >= 0)
            handle (std::make_unique<Connection> (socket, context));
    }

    // Connections held open for silent mode are closed here, before the destructor's join returns.
    const juce::ScopedLock sl (lock);
    heldOpen.clear();
}

// A failed handshake, or a client that leaves or times out before its request is complete, is
// dropped unrecorded. Returning destroys the connection and so closes its socket.
void LoopbackHttpServer::handle (std::unique_ptr<Connection> connection)
{
    if (! connection->isUsable())
        return;

    juce::MemoryBlock received;
    char buffer[4096];
    int headerEnd = -1;
    int contentLength = 0;

    // The head, then as much of the body as it announces.
    for (;;)
    {
        const auto text = received.toString();

        // The position counts characters but serves below as a byte offset, which agree because
        // the head is ASCII.
        if (headerEnd < 0 && (headerEnd = text.indexOf ("\r\n\r\n")) >= 0)
        {
            for (const auto& line : juce::StringArray::fromLines (text.substring (0, headerEnd)))
                if (line.startsWithIgnoreCase ("Content-Length:"))
                    contentLength = line.fromFirstOccurrenceOf (":", false, false).trim().getIntValue();
        }

        // The 4 is the blank line's length: a head ending at 120 with a Content-Length of 10 needs
        // 134 bytes. Without that header the request ends with the head.
        if (headerEnd >= 0 && (int) received.getSize() >= headerEnd + 4 + contentLength)
            break;

        const int n = connection->read (buffer, (int) sizeof (buffer));

        if (n <= 0)
            return;

        received.append (buffer, (size_t) n);
    }

    const auto text = received.toString();
    const auto lines = juce::StringArray::fromLines (text.substring (0, headerEnd));
    Request request;
    // "GET /a HTTP/1.1" gives the method "GET" and the path "/a".
    request.method = lines[0].upToFirstOccurrenceOf (" ", false, false);
    request.path =
        lines[0].fromFirstOccurrenceOf (" ", false, false).upToFirstOccurrenceOf (" ", false, false);
    request.body =
        juce::String::fromUTF8 (static_cast<const char*> (received.getData()) + headerEnd + 4, contentLength);

    for (int i = 1; i < lines.size(); ++i)
        request.headers.set (lines[i].upToFirstOccurrenceOf (":", false, false).trim(),
                             lines[i].fromFirstOccurrenceOf (":", false, false).trim());

    juce::String redirection;

    {
        // The lock ends with this block, before the answer is sent, so a slow client does not hold
        // up getRequests().
        const juce::ScopedLock sl (lock);
        requests.push_back (request);
        // Signalled after the request is stored, so a woken waiter finds it in the count.
        requestArrived.signal();
        redirection = redirects[request.path];

        if (silent)
        {
            // Keeping the connection alive leaves the client waiting with neither an answer nor a
            // close, though its request is recorded.
            heldOpen.push_back (std::move (connection));
            return;
        }
    }

    const auto status = redirection.isEmpty() ? 200 : redirection.getIntValue();
    juce::String answer;
    answer << "HTTP/1.1 " << status << " " << statusText (status) << "\r\n";

    if (redirection.isNotEmpty())
        answer << "Location: " << redirection.fromFirstOccurrenceOf (" ", false, false) << "\r\n";

    // The length matches the two bytes of "ok", and the close header tells the client not to send
    // a second request here.
    answer << "Content-Length: 2\r\nConnection: close\r\n\r\nok";
    connection->write (answer);
}

// The socket is bound but never listens, so it accepts no connection even while open. Returns 0
// when no port could be had.
int findClosedLoopbackPort()
{
    // A port that was just bound and released: nothing else takes it in the
    // moment a test needs.
    const int fd = ::socket (AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl (INADDR_LOOPBACK);
    socklen_t length = sizeof (address);
    int port = 0;

    if (fd >= 0 && ::bind (fd, reinterpret_cast<sockaddr*> (&address), sizeof (address)) == 0 &&
        ::getsockname (fd, reinterpret_cast<sockaddr*> (&address), &length) == 0)
        port = ntohs (address.sin_port);

    if (fd >= 0)
        ::close (fd);

    return port;
}

} // namespace ovftest
