// CTcpSocket: a blocking IPv4 TCP client over POSIX sockets, the byte stream
// that the platform hands to the bug-report mailer. Every wait is bounded by
// a timeout, so a silent peer cannot hang the caller for ever.
#ifndef VELK_PLATFORM_TCPSOCKET_H
#define VELK_PLATFORM_TCPSOCKET_H

#include <cstddef>
#include <string>

#include "velk/utils/mail/bytestream.h"

namespace velk {

class CTcpSocket : public IByteStream
{
public:
    // Makes no socket yet (Open does).
    CTcpSocket() = default;
    // Closes the socket when there is one.
    ~CTcpSocket() override;

    CTcpSocket(const CTcpSocket&) = delete;
    CTcpSocket& operator=(const CTcpSocket&) = delete;

    // The contracts are IByteStream's.
    // Makes an unconnected IPv4 stream socket.
    bool Open() override;
    bool IsOpen() const override { return mSocket >= 0; }
    // The host's first IPv4 address is taken.
    bool Connect(const std::string& host, int port, int timeoutMs) override;
    // Never raises SIGPIPE.
    long Send(const std::string& bytes, int timeoutMs) override;
    long Receive(char* buffer, std::size_t size, int timeoutMs) override;
    void Close() override;

private:
    // Waits until the socket can be read (or written); false on timeout.
    bool WaitFor(bool forWriting, int timeoutMs) const;

    int mSocket = -1;
};

}  // namespace velk

#endif
