// A mail server stand-in for the mailer tests: a thread on a loopback socket
// (ephemeral port) that takes one connection, sends its greeting, then
// answers each command line (or each message, after DATA) with the next
// scripted reply. The reply "CLOSE" closes the connection instead. What the
// client sent is kept byte for byte. Waits are bounded by a 5 s safety net.
#ifndef VELK_TESTS_UTILS_FAKE_SMTP_PEER_H
#define VELK_TESTS_UTILS_FAKE_SMTP_PEER_H

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace velk::testing {

class FakeSmtpPeer
{
public:
    static constexpr int kSafetyMs = 5000;

    // First reply: the greeting. After the script runs out the peer reads
    // until the client closes.
    explicit FakeSmtpPeer(std::vector<std::string> replies) : mReplies(std::move(replies))
    {
        mListener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(mListener, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        ::listen(mListener, 1);
        socklen_t length = sizeof(address);
        ::getsockname(mListener, reinterpret_cast<sockaddr*>(&address), &length);
        mPort = ntohs(address.sin_port);
        mThread = std::thread([this] { Serve(); });
    }
    ~FakeSmtpPeer() { Join(); }
    FakeSmtpPeer(const FakeSmtpPeer&) = delete;
    FakeSmtpPeer& operator=(const FakeSmtpPeer&) = delete;

    int Port() const { return mPort; }
    // Waits for the peer to finish; then Received and Accepted may be read.
    void Join()
    {
        if (mThread.joinable())
            mThread.join();
        if (mListener >= 0)
            ::close(mListener);
        mListener = -1;
    }
    const std::string& Received() const { return mReceived; }
    bool Accepted() const { return mAccepted; }

private:
    bool WaitReadable(int fd) const
    {
        pollfd entry{fd, POLLIN, 0};
        return ::poll(&entry, 1, kSafetyMs) > 0;
    }

    void Serve()
    {
        if (!WaitReadable(mListener))
            return;
        const int client = ::accept(mListener, nullptr, nullptr);
        if (client < 0)
            return;
        mAccepted = true;
        std::size_t next = 0;
        std::size_t consumed = 0;  // bytes of mReceived already answered
        bool inData = false;
        bool open = Reply(client, next);
        char buffer[4096];
        while (open && WaitReadable(client)) {
            const ssize_t count = ::recv(client, buffer, sizeof(buffer), 0);
            if (count <= 0)
                break;
            mReceived.append(buffer, static_cast<std::size_t>(count));
            for (;;) {
                const std::string ending = inData ? "\r\n.\r\n" : "\r\n";
                const std::size_t end = mReceived.find(ending, consumed);
                if (end == std::string::npos)
                    break;
                const std::string unit = mReceived.substr(consumed, end - consumed);
                consumed = end + ending.size();
                const bool wasData = inData;
                inData = !wasData && unit == "DATA";
                if (!Reply(client, next)) {
                    open = false;
                    break;
                }
                if (wasData)
                    inData = false;
            }
        }
        ::close(client);
    }

    // Sends the next scripted reply; false when the script says CLOSE.
    bool Reply(int client, std::size_t& next)
    {
        if (next >= mReplies.size())
            return true;
        const std::string& reply = mReplies[next++];
        if (reply == "CLOSE")
            return false;
        ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
        return true;
    }

    std::vector<std::string> mReplies;
    int mListener = -1;
    int mPort = 0;
    std::thread mThread;
    std::string mReceived;
    bool mAccepted = false;
};

}  // namespace velk::testing

#endif
