#pragma once
// The one way a document file is read. Anything that is not a regular file (a folder, a device,
// a pipe, a socket) is refused before a byte is read, so nothing can block or grow without end;
// a file above kAskAboveBytes is read only when the user says so, one above kMaxReadBytes never.
// Nothing is thrown: a failure comes back with its Polish message for the user.

#include <cstdint>
#include <string>

// Above this size the user is asked before the file is read.
constexpr std::uint64_t kAskAboveBytes = 100ull * 1024 * 1024;
// The editor counts positions in int: a longer text cannot be edited.
constexpr std::uint64_t kMaxReadBytes = 0x7FFFFFFEull;

enum class ReadFault {
    None,
    Missing,     // no such file (or a folder of its path is missing)
    Denied,      // no permission
    Folder,      // a folder
    NotRegular,  // a device, a pipe or a socket
    TooLarge,    // above kMaxReadBytes
    Declined,    // above kAskAboveBytes and the user said no; no message
    Failed,      // reading failed (I/O error, out of memory …)
};

struct SafeReadResult {
    bool ok = false;
    std::string bytes;  // the file as it is when ok
    ReadFault fault = ReadFault::None;
    int error = 0;  // errno of the failure, 0 when none
    // "Nie można otworzyć pliku "<name>": <reason>." (UTF-8); "" when ok or declined.
    std::string message;
    explicit operator bool() const { return ok; }
};

// askAbove: the size above which the user is asked (through Messages().AskYesNo); a file the
// user has already allowed, unchanged since, is not asked about twice in a row.
[[nodiscard]] SafeReadResult ReadFileSafely(const std::string& path,
                                            std::uint64_t askAbove = kAskAboveBytes) noexcept;
