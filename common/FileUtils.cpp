/*
 * Reads and writes whole files, takes paths apart and completes them, and judges whether bytes
 * look like text. Writing runs from WriteTextFile through WriteFileBytes to the atomic
 * replacement; a failure is shown to the user there, before false is returned, so a caller need
 * not report it again. Reading is quieter: ReadTextFile gives empty text for a file it cannot
 * open, while IsTextFile throws unless the file is simply missing.
 */
#include "common/AtomicFile.h"
#include "common/MessageBoxes.h"
#include "common/TextUtils.h"

#include <algorithm>
#include <cerrno>
#include <ios>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}

// Reads the whole file; on a read failure keeps what came before it.
std::string ReadAllBytes(const std::string& fileName) {
    std::string bytes;
    // Non-blocking, so a pipe without a writer cannot hang the caller.
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return bytes;
    struct stat st;
    if (::fstat(fd, &st) != 0 || S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) {
        ::close(fd);  // a device never ends
        return bytes;
    }
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal may interrupt the read before any byte arrives; that is no failure, so it is
        // tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

}  // namespace

std::string FileNameWithoutExt(const std::string& fileName) {
    std::size_t elementStart = 0;
    for (std::size_t i = fileName.size(); i > 0; --i)
        if (IsSeparator(fileName[i - 1])) {
            elementStart = i;
            break;
        }
    // A dot before the last separator belongs to a folder: in "a.b/c" the dot is at 1 and the last
    // element starts at 4, so the name comes back whole.
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string::npos || dot < elementStart) return fileName;
    return fileName.substr(0, dot);
}

// Appends a forward slash, whatever the name says. An empty path stays empty, since "/" would turn
// it into the root.
std::string WithBackslash(const std::string& path) {
    if (path.empty() || IsSeparator(path.back())) return path;
    return path + "/";
}

// Makes a folder at each separator, parents first, so "a/b/c.txt" makes "a/" and "a/b/" but
// nothing for "c.txt"; a path meant wholly as folders must end with a separator. Results of mkdir
// are ignored, because a folder that already exists fails too; a real failure shows only when the
// folder is used.
void ForceFolders(const std::string& path) {
    std::string folder;
    folder.reserve(path.size());
    for (char c : path) {
        folder += IsSeparator(c) ? '/' : c;
        if (IsSeparator(c) && folder.size() > 1) ::mkdir(folder.c_str(), 0777);
    }
}

bool WriteTextFile(const std::string& fileName, const std::string& text) {
    std::string bytes = text;
    // Empty text is written as one CRLF, and a lone CR or LF at the end already counts as a line
    // break.
    if (bytes.empty() || (bytes.back() != '\n' && bytes.back() != '\r')) bytes += "\r\n";
    return WriteFileBytes(fileName, bytes);
}

bool WriteFileBytes(const std::string& fileName, const std::string& bytes) {
    // The name is used as the file system spells it; the replacement creates missing folders.
    const ReplaceResult written = ReplaceFileAtomically(fileName, bytes);
    if (written) return true;
    Messages().ShowMessage(SaveErrorMessage(fileName, written.error), MessageKind::Error);
    return false;
}

std::string SaveErrorMessage(const std::string& fileName, int error) {
    if (error == EFBIG)
        return "Plik jest za duży: przekracza dopuszczalny rozmiar pliku. Dokument \"" + fileName +
               "\" nie został zapisany.";
    std::string reason;
    switch (error) {
        case EACCES:
        case EPERM:
            reason = "brak uprawnień do zapisu w tym miejscu";
            break;
        case EROFS:
            reason = "system plików jest tylko do odczytu";
            break;
        case ENOSPC:
        case EDQUOT:
            reason = "brak miejsca na dysku";
            break;
        case ENOENT:
        case ENOTDIR:
            reason = "folder nie istnieje";
            break;
        case EISDIR:
            reason = "pod tą nazwą jest folder";
            break;
        case 0:
        case EIO:
            reason = "błąd wejścia/wyjścia";
            break;
        // The number is added so that a cause not listed above can still be told apart.
        default:
            reason = "błąd wejścia/wyjścia (kod " + std::to_string(error) + ")";
            break;
    }
    return "Błąd I/O podczas zapisu do pliku \"" + fileName + "\": " + reason +
           ". Dokument nie został zapisany.";
}

// Turns every CR, LF or CRLF into CRLF and ends the last line with one: "a\rb\n" gives
// "a\r\nb\r\n". An empty file stays empty.
std::string ReadTextFile(const std::string& fileName) {
    const std::string bytes = ReadAllBytes(fileName);
    std::string text;
    // Room for the bytes that longer line breaks add, with 2 for the final one; a file of very
    // short lines just grows further.
    text.reserve(bytes.size() + bytes.size() / 16 + 2);
    std::size_t lineStart = 0;
    const std::size_t size = bytes.size();
    for (std::size_t i = 0; i < size; ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') continue;
        text.append(bytes, lineStart, i - lineStart);
        text += "\r\n";
        // Skips the LF of a CRLF pair, which would otherwise count as a second, empty line.
        if (c == '\r' && i + 1 < size && bytes[i + 1] == '\n') ++i;
        lineStart = i + 1;
    }
    if (lineStart < size) {
        text.append(bytes, lineStart, size - lineStart);
        text += "\r\n";
    }
    return text;
}

void EraseFileQuiet(const std::string& fileName) {
    ::unlink(fileName.c_str());
}

bool IsTextFile(const std::string& fileName) {
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // A file that does not exist yet counts as text; other reasons for not opening throw.
        if (errno == ENOENT || errno == ENOTDIR) return true;
        throw std::ios_base::failure("Cannot open " + fileName,
                                     std::error_code(errno, std::generic_category()));
    }
    unsigned char head[512];
    std::size_t got = 0;
    // One read may give fewer bytes than asked for, so it goes on until the buffer is full or the
    // file ends.
    while (got < sizeof head) {
        const ssize_t n = ::read(fd, head + got, sizeof head - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Kept before close, which may overwrite errno.
            const int error = errno;
            ::close(fd);
            throw std::ios_base::failure("Cannot read " + fileName,
                                         std::error_code(error, std::generic_category()));
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return LooksLikeText(std::string(reinterpret_cast<const char*>(head), got));
}

bool LooksLikeText(const std::string& bytes) {
    // Tab, LF, CR and also 0 pass; the other codes up to 26, except 8, mark the content as binary.
    const auto forbidden = [](unsigned code) {
        return (code >= 1 && code <= 7) || code == 11 || code == 12 || (code >= 14 && code <= 26);
    };
    const std::size_t end = std::min<std::size_t>(bytes.size(), 512);
    // UTF-16 with its mark: every letter has bytes that are control codes on their own, so
    // its code units are looked at.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const bool little = end >= 2 && byte(0) == 0xFF && byte(1) == 0xFE;
    const bool big = end >= 2 && byte(0) == 0xFE && byte(1) == 0xFF;
    if (little || big) {
        // Starts after the mark and ignores an odd last byte. In little-endian text "ą" is 05 01:
        // each byte alone is forbidden, but together they make 0x0105, which passes.
        for (std::size_t i = 2; i + 1 < end; i += 2)
            if (forbidden(little ? byte(i) | byte(i + 1) << 8 : byte(i) << 8 | byte(i + 1)))
                return false;
        return true;
    }
    for (std::size_t i = 0; i < end; ++i)
        if (forbidden(byte(i))) return false;
    return true;
}
