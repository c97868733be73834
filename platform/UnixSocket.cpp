/*
 * Wraps one non-blocking AF_UNIX stream descriptor and builds bounded waits on top of it. The
 * timed calls try the system call first and go to poll only when it cannot finish at once. Each
 * wait is measured against one deadline fixed at entry, so interrupted or partial transfers do not
 * extend the time given. A server calls Listen, then Accept for each caller; a client calls
 * ConnectTo before it reads or writes. The descriptor moves with the object, and -1 stands for
 * none.
 */
#include "platform/UnixSocket.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// A listener whose queue is full refuses at once; it is asked again this often.
constexpr auto kConnectRetry = std::chrono::milliseconds(10);

// sun_path has a fixed size and needs room for the closing NUL: where it has 108 bytes, the
// longest path taken is 107. An inner NUL would cut the name short, so such a path is refused too.
bool AddressOf(const std::string& path, sockaddr_un& address) {
    if (path.empty() || path.size() >= sizeof address.sun_path ||
        path.find('\0') != std::string::npos)
        return false;
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

int NewSocket() {
    return ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
}

// Never negative, because poll takes a negative timeout as waiting forever. Part of a millisecond
// is dropped, so 0.9 ms left gives 0.
int MsLeft(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Waits for events on fd until the deadline; false when time ran out or poll failed.
bool WaitFor(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        pollfd entry{fd, events, 0};
        const int ready = ::poll(&entry, 1, MsLeft(deadline));
        // Errors and hang-ups count as ready too; the caller's next call on the socket tells which
        // it was.
        if (ready > 0) return true;
        if (ready == 0) return false;
        if (errno != EINTR) return false;
    }
}

}  // namespace

UnixSocket::~UnixSocket() {
    Close();
}

UnixSocket::UnixSocket(UnixSocket&& other) noexcept : fd_(other.fd_) {
    other.fd_ = -1;
}

UnixSocket& UnixSocket::operator=(UnixSocket&& other) noexcept {
    if (this != &other) {
        Close();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

void UnixSocket::Close() {
    if (fd_ >= 0) ::close(fd_);
    // With -1 stored, a second Close or the destructor cannot close a descriptor number the system
    // has since given to something else.
    fd_ = -1;
}

UnixSocket UnixSocket::Listen(const std::string& path) {
    // Made under a name of this process beside it and renamed once it listens: a socket file at
    // path always has somebody listening, so a caller refused there knows the file is stale.
    const std::size_t slash = path.rfind('/');
    const std::string temporary = path.substr(0, slash == std::string::npos ? 0 : slash + 1) +
                                  ".listen-" + std::to_string(::getpid());
    sockaddr_un address{};
    // Both names must fit, since the temporary one can be the longer. The second call overwrites
    // what the first filled in, so bind gets the temporary name.
    if (!AddressOf(path, address) || !AddressOf(temporary, address)) return UnixSocket();
    UnixSocket socket(NewSocket());
    if (!socket.IsValid()) return UnixSocket();
    // The mode of the socket is that of the file bind makes: owner only from the first moment.
    ::fchmod(socket.fd_, 0600);
    ::unlink(temporary.c_str());
    if (::bind(socket.fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return UnixSocket();
    // The rename also replaces a stale socket file at path, in one step.
    if (::chmod(temporary.c_str(), 0600) != 0 || ::listen(socket.fd_, 16) != 0 ||
        ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return UnixSocket();
    }
    return socket;
}

UnixSocket UnixSocket::Accept() const {
    for (;;) {
        const int fd = ::accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        // On failure fd is -1, which makes an invalid socket; no caller waiting (EAGAIN) and other
        // errors look alike here.
        if (fd >= 0 || errno != EINTR) return UnixSocket(fd);
    }
}

UnixSocket::Connection UnixSocket::ConnectTo(const std::string& path, int timeoutMs) {
    Close();
    sockaddr_un address{};
    if (!AddressOf(path, address)) return Connection::Failed;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        fd_ = NewSocket();
        if (fd_ < 0) return Connection::Failed;
        if (::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
            return Connection::Made;
        // Kept before Close, which can change errno.
        const int error = errno;
        if (error == EINPROGRESS) {
            // Becoming writable only means the attempt has ended; SO_ERROR tells whether it
            // succeeded.
            int result = 0;
            socklen_t length = sizeof result;
            if (WaitFor(fd_, POLLOUT, deadline) &&
                ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &result, &length) == 0 && result == 0)
                return Connection::Made;
            Close();
            return Connection::NotTaken;
        }
        Close();
        if (error == ENOENT || error == ECONNREFUSED) return Connection::NoListener;
        if (error != EAGAIN && error != EINTR) return Connection::Failed;
        // Gives up when the next try would fall past the deadline: with 25 ms, tries come at about
        // 0, 10 and 20 ms.
        if (Clock::now() + kConnectRetry > deadline) return Connection::NotTaken;
        std::this_thread::sleep_for(kConnectRetry);
    }
}

bool UnixSocket::PeerIsThisUser() const {
    ucred credentials{};
    socklen_t length = sizeof credentials;
    return fd_ >= 0 && ::getsockopt(fd_, SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0 &&
           credentials.uid == ::geteuid();
}

bool UnixSocket::WriteAll(const char* data, std::size_t size, int timeoutMs) {
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (size > 0) {
        const ssize_t sent = ::send(fd_, data, size, MSG_NOSIGNAL);
        if (sent > 0) {
            data += sent;
            size -= static_cast<std::size_t>(sent);
        } else if (sent < 0 && errno == EINTR) {
            continue;
        } else if (sent < 0 && errno == EAGAIN) {
            if (!WaitFor(fd_, POLLOUT, deadline)) return false;
        } else {
            return false;
        }
    }
    return true;
}

bool UnixSocket::ReadAvailable(std::string& into) {
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::recv(fd_, buffer, sizeof buffer, 0);
        if (got > 0) {
            into.append(buffer, static_cast<std::size_t>(got));
        } else if (got == 0) {
            // Bytes read before the close are already in `into`, so a false return can still come
            // with data.
            return false;
        } else if (errno == EAGAIN) {
            return true;
        } else if (errno != EINTR) {
            return false;
        }
    }
}

UnixSocket::Answer UnixSocket::ReadByte(char& byte, int timeoutMs) {
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const ssize_t got = ::recv(fd_, &byte, 1, 0);
        if (got == 1) return Answer::Byte;
        if (got == 0) return Answer::Closed;
        if (errno == EINTR) continue;
        // A receive error is reported like a close: no byte will come.
        if (errno != EAGAIN) return Answer::Closed;
        if (!WaitFor(fd_, POLLIN, deadline)) return Answer::TimedOut;
    }
}
