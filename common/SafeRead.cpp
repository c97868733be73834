#include "common/SafeRead.h"

#include "common/MessageBoxes.h"

#include <cerrno>
#include <cstring>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The one large file the user allowed last: the same unchanged file is not asked about again
// when a second reader (the engine after the program) reads it at once.
struct Allowed {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    struct timespec changed {};
} allowed;

bool SameFile(const struct stat& st) {
    return allowed.size == st.st_size && allowed.device == st.st_dev &&
           allowed.inode == st.st_ino && allowed.changed.tv_sec == st.st_mtim.tv_sec &&
           allowed.changed.tv_nsec == st.st_mtim.tv_nsec;
}

std::string ErrorReason(int error) {
    switch (error) {
        case ENOENT:
            return "plik nie istnieje";
        case EACCES:
        case EPERM:
            return "brak uprawnień do odczytu";
        case EISDIR:
            return "to jest folder";
        case ENAMETOOLONG:
            return "zbyt długa nazwa pliku";
        case ENOTDIR:
            return "w ścieżce jest plik zamiast folderu";
        case ELOOP:
            return "zbyt wiele dowiązań symbolicznych w ścieżce";
        case ENOMEM:
            return "brak pamięci";
        case EIO:
            return "błąd wejścia-wyjścia";
        default:
            return "błąd odczytu (" + std::string(std::strerror(error)) + ")";
    }
}

std::string TypeReason(mode_t mode) {
    if (S_ISDIR(mode)) return "to jest folder";
    if (S_ISFIFO(mode)) return "to jest potok (FIFO), a nie zwykły plik";
    if (S_ISSOCK(mode)) return "to jest gniazdo, a nie zwykły plik";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "to jest urządzenie, a nie zwykły plik";
    return "to nie jest zwykły plik";
}

std::string Megabytes(std::uint64_t bytes) {
    return std::to_string((bytes + (1u << 20) - 1) >> 20) + " MB";
}

SafeReadResult Fault(const std::string& path, ReadFault fault, int error,
                     const std::string& reason) {
    SafeReadResult result;
    result.fault = fault;
    result.error = error;
    if (fault != ReadFault::Declined)
        result.message = "Nie można otworzyć pliku \"" + path + "\": " + reason + ".";
    return result;
}

SafeReadResult ErrnoFault(const std::string& path, int error) {
    ReadFault fault = ReadFault::Failed;
    if (error == ENOENT || error == ENOTDIR) fault = ReadFault::Missing;
    if (error == EACCES || error == EPERM) fault = ReadFault::Denied;
    if (error == EISDIR) fault = ReadFault::Folder;
    return Fault(path, fault, error, ErrorReason(error));
}

bool UserAllows(const std::string& path, std::uint64_t size) {
    return Messages().AskYesNo("Plik \"" + path + "\" ma " + Megabytes(size) +
                               ". Otwieranie tak dużego pliku może potrwać i zająć dużo "
                               "pamięci. Czy otworzyć go mimo to?") == kAnswerYes;
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

SafeReadResult Read(const std::string& path, std::uint64_t askAbove) {
    if (path.empty()) return ErrnoFault(path, ENOENT);
    // Non-blocking and no controlling terminal: opening a pipe or a terminal must not wait.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    struct stat st {};
    if (fd.get() < 0) {
        // A socket cannot be opened at all: say what it is rather than quote the error.
        const int error = errno;
        if (error != ENXIO || ::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode))
            return ErrnoFault(path, error);
    } else if (::fstat(fd.get(), &st) != 0) {
        return ErrnoFault(path, errno);
    }
    if (!S_ISREG(st.st_mode))
        return Fault(path, S_ISDIR(st.st_mode) ? ReadFault::Folder : ReadFault::NotRegular,
                     S_ISDIR(st.st_mode) ? EISDIR : EINVAL, TypeReason(st.st_mode));

    const auto tooLarge = [&] {
        return Fault(path, ReadFault::TooLarge, EFBIG,
                     "plik jest za duży (ponad " + Megabytes(kMaxReadBytes) + ")");
    };
    const auto declined = [&] { return Fault(path, ReadFault::Declined, 0, std::string()); };
    const std::uint64_t size = st.st_size > 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
    if (size > kMaxReadBytes) return tooLarge();
    bool asked = false;
    if (size > askAbove) {
        if (!SameFile(st) && !UserAllows(path, size)) return declined();
        asked = true;
        allowed = Allowed{st.st_dev, st.st_ino, st.st_size, st.st_mtim};
    }

    // A file the system makes up as it is read (/proc) shows size 0 and may never end: the
    // limits hold for what is really read, not for what fstat said.
    SafeReadResult result;
    std::string& bytes = result.bytes;
    std::uint64_t limit = asked ? kMaxReadBytes : askAbove;
    // Read straight into the text's own buffer, sized as the file says; only a file that turns
    // out longer (or one the system makes up) grows it.
    bytes.resize(static_cast<std::size_t>(size));
    std::size_t filled = 0;
    char probe[1 << 12];
    for (;;) {
        const bool full = filled == bytes.size();
        const ssize_t n = full ? ::read(fd.get(), probe, sizeof probe)
                               : ::read(fd.get(), bytes.data() + filled, bytes.size() - filled);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            return ErrnoFault(path, errno);
        }
        if (full) {
            bytes.resize(filled + std::max<std::size_t>(static_cast<std::size_t>(n), filled / 2 + (1 << 16)));
            std::memcpy(bytes.data() + filled, probe, static_cast<std::size_t>(n));
        }
        filled += static_cast<std::size_t>(n);
        if (filled > limit) {
            if (asked) return tooLarge();
            if (!UserAllows(path, filled)) return declined();
            asked = true;
            limit = kMaxReadBytes;
        }
    }
    bytes.resize(filled);
    result.ok = true;
    return result;
}

}  // namespace

SafeReadResult ReadFileSafely(const std::string& path, std::uint64_t askAbove) noexcept {
    try {
        return Read(path, askAbove);
    } catch (const std::bad_alloc&) {
        try {
            return ErrnoFault(path, ENOMEM);
        } catch (...) {
        }
    } catch (...) {
    }
    return SafeReadResult{};
}
