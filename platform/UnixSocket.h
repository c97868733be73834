#pragma once
// One stream socket on a path in the file system (AF_UNIX), closed with the object. Every call
// is non-blocking or waits at most the time it is given; nothing throws and no signal is raised
// when the other side has gone (SIGPIPE is not sent).

#include <cstddef>
#include <string>

class UnixSocket {
public:
    enum class Connection {
        Made,
        // Nothing listens there (no file, or a socket file nobody holds any more).
        NoListener,
        // Somebody listens but did not take the connection in time.
        NotTaken,
        Failed,
    };
    enum class Answer { Byte, Closed, TimedOut };

    UnixSocket() = default;
    ~UnixSocket();
    UnixSocket(UnixSocket&& other) noexcept;
    UnixSocket& operator=(UnixSocket&& other) noexcept;
    UnixSocket(const UnixSocket&) = delete;
    UnixSocket& operator=(const UnixSocket&) = delete;

    // A listening socket made at path, open to its owner only (mode 0600); the file appears
    // only once the socket listens. Invalid when the folder cannot hold it.
    [[nodiscard]] static UnixSocket Listen(const std::string& path);
    // A caller waiting at a listening socket, or an invalid socket when none is waiting.
    [[nodiscard]] UnixSocket Accept() const;
    [[nodiscard]] Connection ConnectTo(const std::string& path, int timeoutMs);

    bool IsValid() const { return fd_ >= 0; }
    int Descriptor() const { return fd_; }
    void Close();
    // Whether the process on the other side runs as this process's user.
    bool PeerIsThisUser() const;

    // Sends all of it within timeoutMs; false when the other side went away or time ran out.
    bool WriteAll(const char* data, std::size_t size, int timeoutMs);
    // Appends whatever has arrived; false once the other side has closed (or on an error).
    bool ReadAvailable(std::string& into);
    // Waits up to timeoutMs for one byte.
    Answer ReadByte(char& byte, int timeoutMs);

private:
    explicit UnixSocket(int fd) : fd_(fd) {}
    int fd_ = -1;
};
