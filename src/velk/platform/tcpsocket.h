// CTcpSocket: a blocking IPv4 TCP client over POSIX sockets, the network
// door of the bug-report mailer. Every wait is bounded by a timeout, so a
// silent peer cannot hang the caller for ever.
#ifndef VELK_PLATFORM_TCPSOCKET_H
#define VELK_PLATFORM_TCPSOCKET_H

#include <cstddef>
#include <string>

namespace velk {

class CTcpSocket
{
public:
    // Makes no socket yet (Open does).
    CTcpSocket() = default;
    // Closes the socket when there is one.
    ~CTcpSocket();

    CTcpSocket(const CTcpSocket&) = delete;
    CTcpSocket& operator=(const CTcpSocket&) = delete;

    // Makes an unconnected IPv4 stream socket; false when the system refuses.
    bool Open();
    bool IsOpen() const { return mSocket >= 0; }

    // Resolves host (a name or a dotted address; its first IPv4 address is
    // taken) and connects to port, waiting at most timeoutMs. False when the
    // socket is not open, the name does not resolve, the port is outside
    // 1..65535, the peer refuses or the time runs out.
    bool Connect(const std::string& host, int port, int timeoutMs);

    // Sends all bytes, waiting at most timeoutMs for room each time. Returns
    // the number of bytes sent, or -1 on failure (never raises SIGPIPE).
    long Send(const std::string& bytes, int timeoutMs);

    // Receives at most size bytes into buffer, waiting at most timeoutMs for
    // the first. Returns the count, 0 when the peer closed, -1 on failure or
    // when the time runs out.
    long Receive(char* buffer, std::size_t size, int timeoutMs);

    // Closes the socket; safe to call again.
    void Close();

private:
    // Waits until the socket can be read (or written); false on timeout.
    bool WaitFor(bool forWriting, int timeoutMs) const;

    int mSocket = -1;
};

}  // namespace velk

#endif
