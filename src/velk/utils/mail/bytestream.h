// IByteStream: a two-way byte stream to a server, the mailer's only door to
// the network. The platform implements it (a TCP client) and hands its maker
// over with SetByteStreamMaker where the program is put together. Without a
// hand-over a stream can neither open nor connect, so the mailer still
// composes its message and reports that it could not deliver it.
#ifndef VELK_UTILS_MAIL_BYTESTREAM_H
#define VELK_UTILS_MAIL_BYTESTREAM_H

#include <cstddef>
#include <memory>
#include <string>

namespace velk {

class IByteStream
{
public:
    virtual ~IByteStream() = default;

    // Makes the unconnected stream; false when the system refuses.
    virtual bool Open() = 0;
    virtual bool IsOpen() const = 0;

    // Connects to port on host (a name or an address), waiting at most
    // timeoutMs. False when the stream is not open, the host is unknown, the
    // port is outside 1..65535, the peer refuses or the time runs out.
    virtual bool Connect(const std::string& host, int port, int timeoutMs) = 0;

    // Sends all bytes, waiting at most timeoutMs for room each time. Returns
    // the number of bytes sent, or -1 on failure.
    virtual long Send(const std::string& bytes, int timeoutMs) = 0;

    // Receives at most size bytes into buffer, waiting at most timeoutMs for
    // the first. Returns the count, 0 when the peer closed, -1 on failure or
    // when the time runs out.
    virtual long Receive(char* buffer, std::size_t size, int timeoutMs) = 0;

    // Closes the stream (also the connection); safe to call again.
    virtual void Close() = 0;
};

// Makes a new stream; never null.
typedef std::unique_ptr<IByteStream> (*ByteStreamMaker)();

// Hands over the maker of streams (null: none again) and returns the
// previous maker. Safe at any time.
ByteStreamMaker SetByteStreamMaker(ByteStreamMaker maker);
// A stream from the handed-over maker, else (also when it makes none) one
// that refuses to open, connect, send or receive.
std::unique_ptr<IByteStream> CreateByteStream();

}  // namespace velk

#endif
