// Values every deliverable shares: the constant texts, the program folder, the temporary folder
// and the version note of a file.

#include "common/TextUtils.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <elf.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

const char* const kNewDocumentName = "nowy.html";
const char* const kProductCaption = "Ketra II Perennial Mini 1.0.2";
const char* const kProductName = "Ketra II";
// ProgramPath drops a leading slash, so passed through it this names a place under the program
// folder and not under the filesystem root.
const char* const kTagDefinitionsPath = "/Resources/Definitions/Services/VadeVeVaruz.dat";

// --- Program folder -----------------------------------------------------------------------------

namespace {

// The folder comes from the link /proc/self/exe, so it does not depend on how the program was
// started. Any failure there leaves the loop and falls through to the working directory, then to
// ".".
std::string FindProgramFolder() {
    std::vector<char> buffer(PATH_MAX + 1);
    for (;;) {
        const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0) break;
        // readlink cuts a long path without an error and adds no terminator. A result that fills
        // the buffer may therefore be cut, so the buffer is doubled and the link read again; a
        // shorter one is whole, and its length comes from n.
        if (static_cast<std::size_t>(n) < buffer.size()) {
            std::string exe(buffer.data(), static_cast<std::size_t>(n));
            const std::size_t slash = exe.rfind('/');
            if (slash == std::string::npos) break;
            // For a program directly in the root, such as "/app", cutting at the slash would give
            // an empty string, hence the separate case.
            return slash == 0 ? std::string("/") : exe.substr(0, slash);
        }
        buffer.resize(buffer.size() * 2);
    }
    // No /proc: the current folder is the best guess left.
    std::vector<char> cwd(PATH_MAX + 1);
    if (::getcwd(cwd.data(), cwd.size())) return cwd.data();
    return ".";
}

}  // namespace

std::string ProgramFolder() {
    // Worked out once, at the first call. If the working directory had to be used, a later change
    // of directory does not move the answer.
    static const std::string folder = FindProgramFolder();
    return folder;
}

std::string ProgramPath(const std::string& relative) {
    std::string path = relative;
    for (char& c : path)
        if (c == '\\') c = '/';
    // Leading slashes go, so the result stays a plain join: with the folder "/opt/k",
    // "\Data\a.dat" becomes "/opt/k/Data/a.dat".
    std::size_t skip = 0;
    while (skip < path.size() && path[skip] == '/') ++skip;
    std::string folder = ProgramFolder();
    // The folder carries no final slash except when it is the root itself, where adding one would
    // give "//".
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder + path.substr(skip);
}

// --- Temporary folder ---------------------------------------------------------------------------

namespace {

// Only a real folder of ours that nobody else may enter is used.
bool IsPrivateFolder(const std::string& path) {
    struct stat st;
    // lstat does not follow links, so a symbolic link put under this name fails the folder test
    // even if its target is ours. The mask 07777 takes in the set-id and sticky bits too, so the
    // mode must be 0700 and nothing more.
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & 07777) == 0700;
}

std::string TempBase() {
    const char* tmp = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset. Final slashes are then cut, but a lone "/" is kept.
    std::string base = (tmp && *tmp) ? tmp : "/tmp";
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    return base;
}

std::string FreshFolder(const std::string& base) {
    std::string pattern = base + "/ketra2000-" + std::to_string(::geteuid()) + "-XXXXXX";
    // mkdtemp writes the chosen name over the six X's, so it needs a writable, terminated copy of
    // the pattern. It creates the folder with mode 0700; an empty string tells the caller that it
    // failed.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!::mkdtemp(buffer.data())) return std::string();
    return buffer.data();
}

}  // namespace

std::string TempFolder() {
    // A folder made by mkdtemp when the usual one could not be trusted; reused while it lasts.
    static std::string fallback;

    // The environment is read again at each call, so a changed TMPDIR takes effect at once; the
    // remembered fallback is checked against this base below.
    const std::string base = TempBase();
    const std::string usual = base + "/ketra2000-" + std::to_string(::geteuid());
    // mkdir also fails when the folder is already there from an earlier start, which is the normal
    // case. The result is therefore not reported; IsPrivateFolder decides for new and existing
    // folders alike.
    if (::mkdir(usual.c_str(), 0700) == 0) {
        // The umask may have taken bits away; the folder is ours, so set the mode exactly.
        ::chmod(usual.c_str(), 0700);
    }
    if (IsPrivateFolder(usual)) return usual + "/";

    if (!fallback.empty() && fallback.compare(0, base.size() + 1, base + "/") == 0 &&
        IsPrivateFolder(fallback))
        return fallback + "/";
    // Someone else holds the usual name: the first of a few fixed alternatives that is ours,
    // so later starts find the same folder and none is left behind per start.
    for (int n = 1; n <= 9; ++n) {
        // For user 1000 and base "/tmp" the names run from "/tmp/ketra2000-1000.1" to
        // "/tmp/ketra2000-1000.9".
        const std::string alternative = usual + "." + std::to_string(n);
        if (::mkdir(alternative.c_str(), 0700) == 0) ::chmod(alternative.c_str(), 0700);
        if (IsPrivateFolder(alternative)) {
            fallback = alternative;
            return fallback + "/";
        }
    }
    // With all nine names taken, a random one is made, in /tmp if the base itself does not accept
    // a folder.
    fallback = FreshFolder(base);
    if (fallback.empty() && base != "/tmp") fallback = FreshFolder("/tmp");
    if (!fallback.empty()) return fallback + "/";
    return base + "/";
}

// --- Version note -------------------------------------------------------------------------------
//
// The build writes into every deliverable an ELF note (section ".note.ketra.version"):
//   namesz = 6, descsz = 16, type = 1, name "Ketra\0" padded to 8 bytes,
//   desc = major, minor, release, build as 32-bit numbers in the file's byte order.

namespace {

constexpr std::uint32_t kVersionNoteType = 1;
constexpr char kVersionNoteName[] = "Ketra";

// Bounds-checked reads at absolute offsets. The stream is borrowed and must outlive the reader;
// its size is taken once, in the constructor.
class ElfReader {
public:
    explicit ElfReader(std::ifstream& file) : file_(file) {
        file_.seekg(0, std::ios::end);
        size_ = static_cast<std::uint64_t>(file_.tellg());
    }

    bool Read(std::uint64_t offset, void* into, std::size_t count) {
        // Written as a subtraction because offset + count could wrap for offsets taken from a
        // damaged file. With size 100, offset 90 and count 20, 20 > 10 refuses the read.
        if (offset > size_ || count > size_ - offset) return false;
        // An earlier short read leaves the stream's failure bits set, and seekg would then do
        // nothing.
        file_.clear();
        file_.seekg(static_cast<std::streamoff>(offset));
        file_.read(static_cast<char*>(into), static_cast<std::streamsize>(count));
        return static_cast<std::size_t>(file_.gcount()) == count;
    }

    std::uint64_t Size() const { return size_; }

private:
    std::ifstream& file_;
    std::uint64_t size_ = 0;
};

// Filled from the identification bytes in GetFileVersion; every multi-byte field read later goes
// through Fix16, Fix32 or Fix64 with it.
struct ElfLayout {
    bool is64 = false;
    bool swap = false;  // the file's byte order differs from ours
};

std::uint16_t Fix16(const ElfLayout& l, std::uint16_t v) {
    return l.swap ? static_cast<std::uint16_t>((v >> 8) | (v << 8)) : v;
}
std::uint32_t Fix32(const ElfLayout& l, std::uint32_t v) {
    return l.swap ? __builtin_bswap32(v) : v;
}
std::uint64_t Fix64(const ElfLayout& l, std::uint64_t v) {
    return l.swap ? __builtin_bswap64(v) : v;
}

// A region of the file that may hold notes.
struct NoteRegion {
    std::uint64_t offset;
    std::uint64_t size;
};

// Walks the notes of one region one after another. The version array is written only when the
// result is true.
bool FindVersionInNotes(ElfReader& reader, const ElfLayout& layout, const NoteRegion& region,
                        std::uint32_t (&version)[4]) {
    // Notes are a few bytes; a huge region is no note of ours.
    if (region.size > (1u << 20) || region.size > reader.Size() ||
        region.offset > reader.Size() - region.size)
        return false;
    std::vector<unsigned char> data(static_cast<std::size_t>(region.size));
    if (data.empty() || !reader.Read(region.offset, data.data(), data.size())) return false;
    std::size_t pos = 0;
    // Each note starts with three 32-bit words, 12 bytes; a shorter rest cannot hold another note.
    while (pos + 12 <= data.size()) {
        std::uint32_t header[3];
        std::memcpy(header, &data[pos], sizeof header);
        const std::uint32_t nameSize = Fix32(layout, header[0]);
        const std::uint32_t descSize = Fix32(layout, header[1]);
        const std::uint32_t type = Fix32(layout, header[2]);
        // Name and description are each padded to 4 bytes. For our note 6 becomes 8, so the
        // description starts at 12 + 8 = 20 and the next note at 36. Widening to 64 bits first
        // keeps a size near 2^32 from wrapping to 0.
        const std::uint64_t namePadded = (static_cast<std::uint64_t>(nameSize) + 3) & ~3ull;
        const std::uint64_t descPadded = (static_cast<std::uint64_t>(descSize) + 3) & ~3ull;
        const std::uint64_t nameAt = pos + 12;
        const std::uint64_t descAt = nameAt + namePadded;
        // This bound also covers the name, which ends before descAt, so the comparison below stays
        // inside the data. The unpadded size is tested, so the last note may lack its padding.
        if (descAt + descSize > data.size()) return false;
        if (type == kVersionNoteType && nameSize == sizeof kVersionNoteName &&
            std::memcmp(&data[nameAt], kVersionNoteName, sizeof kVersionNoteName) == 0 &&
            descSize == 16) {
            std::memcpy(version, &data[descAt], 16);
            for (std::uint32_t& v : version) v = Fix32(layout, v);
            return true;
        }
        pos = static_cast<std::size_t>(descAt + descPadded);
    }
    return false;
}

// Gathers candidates without looking into them. The same note may be listed twice, through a
// section and through a segment; that does no harm, as the caller stops at the first match.
std::vector<NoteRegion> NoteRegions(ElfReader& reader, const ElfLayout& layout) {
    std::vector<NoteRegion> regions;
    std::uint64_t shoff = 0, phoff = 0;
    std::uint16_t shentsize = 0, shnum = 0, phentsize = 0, phnum = 0;
    if (layout.is64) {
        Elf64_Ehdr h;
        if (!reader.Read(0, &h, sizeof h)) return regions;
        shoff = Fix64(layout, h.e_shoff);
        shentsize = Fix16(layout, h.e_shentsize);
        shnum = Fix16(layout, h.e_shnum);
        phoff = Fix64(layout, h.e_phoff);
        phentsize = Fix16(layout, h.e_phentsize);
        phnum = Fix16(layout, h.e_phnum);
    } else {
        Elf32_Ehdr h;
        if (!reader.Read(0, &h, sizeof h)) return regions;
        shoff = Fix32(layout, h.e_shoff);
        shentsize = Fix16(layout, h.e_shentsize);
        shnum = Fix16(layout, h.e_shnum);
        phoff = Fix32(layout, h.e_phoff);
        phentsize = Fix16(layout, h.e_phentsize);
        phnum = Fix16(layout, h.e_phnum);
    }

    // Section headers first; the loadable notes of the program headers when they are stripped.
    const std::size_t shSize = layout.is64 ? sizeof(Elf64_Shdr) : sizeof(Elf32_Shdr);
    // An entry may be larger than the structure known here, never smaller. The loop therefore
    // steps by shentsize but reads only the structure.
    if (shoff != 0 && shentsize >= shSize) {
        std::uint64_t count = shnum;
        if (count == 0) {  // more than 0xff00 sections: the count is in the first header
            if (layout.is64) {
                Elf64_Shdr s;
                if (reader.Read(shoff, &s, sizeof s)) count = Fix64(layout, s.sh_size);
            } else {
                Elf32_Shdr s;
                if (reader.Read(shoff, &s, sizeof s)) count = Fix32(layout, s.sh_size);
            }
        }
        // The count can come from a 64-bit field, so it is capped by how many headers the file
        // could hold: 6400 bytes with 64-byte headers give at most 100. The size test above rules
        // out a division by zero.
        count = std::min<std::uint64_t>(count, reader.Size() / shentsize);
        for (std::uint64_t i = 0; i < count; ++i) {
            const std::uint64_t at = shoff + i * shentsize;
            if (layout.is64) {
                Elf64_Shdr s;
                // A header outside the file ends the walk, but the regions found so far are kept.
                if (!reader.Read(at, &s, sizeof s)) break;
                if (Fix32(layout, s.sh_type) == SHT_NOTE)
                    regions.push_back({Fix64(layout, s.sh_offset), Fix64(layout, s.sh_size)});
            } else {
                Elf32_Shdr s;
                if (!reader.Read(at, &s, sizeof s)) break;
                if (Fix32(layout, s.sh_type) == SHT_NOTE)
                    regions.push_back({Fix32(layout, s.sh_offset), Fix32(layout, s.sh_size)});
            }
        }
    }
    const std::size_t phSize = layout.is64 ? sizeof(Elf64_Phdr) : sizeof(Elf32_Phdr);
    if (phoff != 0 && phentsize >= phSize) {
        for (std::uint64_t i = 0; i < phnum; ++i) {
            const std::uint64_t at = phoff + i * phentsize;
            if (layout.is64) {
                Elf64_Phdr p;
                if (!reader.Read(at, &p, sizeof p)) break;
                if (Fix32(layout, p.p_type) == PT_NOTE)
                    regions.push_back({Fix64(layout, p.p_offset), Fix64(layout, p.p_filesz)});
            } else {
                Elf32_Phdr p;
                if (!reader.Read(at, &p, sizeof p)) break;
                if (Fix32(layout, p.p_type) == PT_NOTE)
                    regions.push_back({Fix32(layout, p.p_offset), Fix32(layout, p.p_filesz)});
            }
        }
    }
    return regions;
}

}  // namespace

// Returns false for a file that cannot be opened, is not ELF or has no matching note; the four
// outputs are then left as they were.
bool GetFileVersion(const std::string& fileName, int& major, int& minor, int& release, int& build) {
    std::ifstream file(fileName, std::ios::binary);
    if (!file) return false;
    unsigned char ident[EI_NIDENT];
    if (!file.read(reinterpret_cast<char*>(ident), sizeof ident)) return false;
    if (std::memcmp(ident, ELFMAG, SELFMAG) != 0) return false;
    ElfLayout layout;
    if (ident[EI_CLASS] == ELFCLASS64)
        layout.is64 = true;
    else if (ident[EI_CLASS] != ELFCLASS32)
        return false;
    const bool littleHost = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;
    // Swapping is needed only when the file's order differs from the host's: a big-endian file on
    // a little-endian machine, or the reverse.
    if (ident[EI_DATA] == ELFDATA2LSB)
        layout.swap = !littleHost;
    else if (ident[EI_DATA] == ELFDATA2MSB)
        layout.swap = littleHost;
    else
        return false;

    ElfReader reader(file);
    for (const NoteRegion& region : NoteRegions(reader, layout)) {
        std::uint32_t version[4];
        if (FindVersionInNotes(reader, layout, region, version)) {
            major = static_cast<int>(version[0]);
            minor = static_cast<int>(version[1]);
            release = static_cast<int>(version[2]);
            build = static_cast<int>(version[3]);
            return true;
        }
    }
    return false;
}
