#pragma once

#include <support/Waiting.h>

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace ovftest
{

/** A certificate authority and a certificate for 127.0.0.1 signed by it, both
    made when the object is: nothing secret is kept anywhere. The authority's
    certificate is written to a file for clients to trust. */
class TestCertificates
{
public:
    TestCertificates();
    ~TestCertificates();

    bool isValid() const noexcept { return serverContext != nullptr; }

    /** The authority's certificate (PEM), for CURLOPT_CAINFO and the like. */
    const juce::File& getAuthorityFile() const noexcept { return authorityFile; }

    /** An OpenSSL server context (SSL_CTX*) holding the server's key and certificate. */
    void* getServerContext() const noexcept { return serverContext; }

private:
    juce::File folder, authorityFile;
    void* serverContext = nullptr;
};

/** An HTTP/1.1 server on the loopback address, on a port of its own, for
    tests of clients. Answers each request after reading it whole (a redirect
    where one is set for the path, else "200 OK"), or, while silent, keeps the
    connection open and never answers. With certificates it speaks HTTPS. It
    serves one connection at a time and stops with the object. */
class LoopbackHttpServer
{
public:
    struct Request
    {
        juce::String method, path, body;
        juce::StringPairArray headers;
    };

    explicit LoopbackHttpServer (const TestCertificates* certificates = nullptr);
    ~LoopbackHttpServer();

    bool isRunning() const noexcept { return listener >= 0; }
    int getPort() const noexcept { return port; }

    /** "http://127.0.0.1:port" (or https) followed by the path. */
    juce::String getAddress (const juce::String& path) const;

    /** Requests for the path are answered with this status and Location. */
    void redirect (const juce::String& path, int status, const juce::String& location);

    void setSilent (bool shouldStaySilent) { silent = shouldStaySilent; }

    std::vector<Request> getRequests() const;

    /** Waits until at least `count` requests have arrived; false when they
        have not within the limit. */
    bool waitForRequests (size_t count, int limitMs = waitLimitMs) const;

    LoopbackHttpServer (const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator= (const LoopbackHttpServer&) = delete;

private:
    struct Connection;

    void serve();
    void handle (std::unique_ptr<Connection> connection);

    const TestCertificates* certificates;
    int listener = -1;
    int port = 0;
    std::atomic<bool> stopping {false}, silent {false};
    mutable juce::CriticalSection lock;
    mutable juce::WaitableEvent requestArrived;
    std::vector<Request> requests;
    juce::StringPairArray redirects; // path -> "status location"
    std::vector<std::unique_ptr<Connection>> heldOpen;
    std::thread thread;
};

/** A loopback port with nothing listening on it. */
int findClosedLoopbackPort();

} // namespace ovftest
