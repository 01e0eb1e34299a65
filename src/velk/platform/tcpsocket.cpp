// The POSIX implementation of the mailer's TCP client: getaddrinfo for names,
// a non-blocking connect bounded by poll, and poll before every send and
// receive.
#include "velk/platform/tcpsocket.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

namespace velk {

// Carries bytes over one IPv4 TCP connection held in a single descriptor, where -1 means no
// socket. Open has to come before Connect, and Connect before Send and Receive, which poll the
// descriptor through WaitFor before they touch it. A failed call leaves the descriptor open;
// Close, the destructor or the next Open releases it.
CTcpSocket::~CTcpSocket()
{
    Close();
}

bool CTcpSocket::Open()
{
    // Reopening drops the earlier descriptor first, which would otherwise leak when mSocket is
    // overwritten.
    Close();
    mSocket = ::socket(AF_INET, SOCK_STREAM, 0);
    return mSocket >= 0;
}

bool CTcpSocket::WaitFor(bool forWriting, int timeoutMs) const
{
    pollfd entry{};
    entry.fd = mSocket;
    entry.events = forWriting ? POLLOUT : POLLIN;
    int ready;
    do {
        ready = ::poll(&entry, 1, timeoutMs);
    } while (ready < 0 && errno == EINTR);
    // An error or hang-up also makes poll return a positive count, so true means that the next
    // socket call has something to report, not that it will succeed.
    return ready > 0;
}

bool CTcpSocket::Connect(const std::string& host, int port, int timeoutMs)
{
    if (!IsOpen() || host.empty() || port < 1 || port > 65535)
        return false;

    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr)
        return false;
    sockaddr_in address{};
    // The address is copied out because the list that holds it is freed next. The AF_INET hint is
    // what makes a sockaddr_in the right size to copy.
    std::memcpy(&address, found->ai_addr, sizeof(address));
    ::freeaddrinfo(found);
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<unsigned short>(port));

    // The old flags are kept so that the socket returns to its former mode once the attempt is
    // over, whether it worked or not.
    const int flags = ::fcntl(mSocket, F_GETFL, 0);
    if (flags < 0 || ::fcntl(mSocket, F_SETFL, flags | O_NONBLOCK) < 0)
        return false;
    bool connected =
        ::connect(mSocket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    // A non-blocking connect normally reports EINPROGRESS. Writability then says only that the
    // attempt has finished; SO_ERROR tells whether it succeeded.
    if (!connected && errno == EINPROGRESS && WaitFor(true, timeoutMs)) {
        int error = 0;
        socklen_t length = sizeof(error);
        connected = ::getsockopt(mSocket, SOL_SOCKET, SO_ERROR, &error, &length) == 0 &&
                    error == 0;
    }
    ::fcntl(mSocket, F_SETFL, flags);
    if (connected) {
        // Command and reply alternate: a short line must not wait for more.
        const int on = 1;
        ::setsockopt(mSocket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
    }
    return connected;
}

long CTcpSocket::Send(const std::string& bytes, int timeoutMs)
{
    if (!IsOpen())
        return -1;
    std::size_t sent = 0;
    // send may take only part of the data: of 10 bytes it might accept 4, and the next round
    // offers the 6 from offset 4. An empty string returns 0 without waiting.
    while (sent < bytes.size()) {
        if (!WaitFor(true, timeoutMs))
            return -1;
        const ssize_t count =
            ::send(mSocket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (count < 0) {
            if (errno == EINTR || errno == EAGAIN)
                continue;
            return -1;
        }
        sent += static_cast<std::size_t>(count);
    }
    return static_cast<long>(sent);
}

long CTcpSocket::Receive(char* buffer, std::size_t size, int timeoutMs)
{
    // A size of 0 is refused because recv would answer 0, which is also how it reports that the
    // peer has closed.
    if (!IsOpen() || size == 0 || !WaitFor(false, timeoutMs))
        return -1;
    ssize_t count;
    do {
        count = ::recv(mSocket, buffer, size, 0);
    } while (count < 0 && errno == EINTR);
    return static_cast<long>(count);
}

void CTcpSocket::Close()
{
    if (mSocket >= 0)
        ::close(mSocket);
    mSocket = -1;
}

}  // namespace velk
