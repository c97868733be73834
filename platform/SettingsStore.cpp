/*
 * Keeps the program's settings in one INI file and holds a parsed copy of it in memory. Reads go
 * through Refresh, which loads the file again when its stamp has changed or is too young to rely
 * on, so changes by other processes are seen. Writes go through Modify, which locks the folder,
 * refreshes, applies one change and saves the whole file. Strings are escaped on the way in and
 * unescaped on the way out, because an INI value has to fit on one line.
 */
#include "platform/SettingsStore.h"

#include "common/UserData.h"
#include "common/TextUtils.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <ctime>

namespace {

// Subkey paths may come with the separators of a full key path around them.
std::string SectionName(const std::string& section) {
    // "\Plugins\" becomes "Plugins", while separators inside the path stay. A path of separators
    // and blanks alone gives an empty name, which IniFile::WriteString refuses.
    std::size_t begin = section.find_first_not_of("\\ \t");
    if (begin == std::string::npos) return std::string();
    std::size_t end = section.find_last_not_of("\\ \t");
    return section.substr(begin, end - begin + 1);
}


// Holds an advisory lock on the settings folder; other stores take the same lock around their
// read-modify-write, so their updates do not interleave. Without a lock (a file system that
// has none) the write goes ahead: the re-read before it still catches most changes.
class FolderLock {
public:
    // The folder is locked and not the file, because Save replaces the file and a lock on the old
    // one would not cover its successor. The call waits until the lock is free; a signal that
    // interrupts the wait only starts it again.
    explicit FolderLock(const std::string& folder)
        : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (fd_ >= 0)
            while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
            }
    }
    ~FolderLock() {
        if (fd_ >= 0) ::close(fd_);  // releases the lock
    }
    // A copy would close the same descriptor twice and drop the lock early.
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd_;
};

// Nanoseconds since the epoch, the same unit and clock base as the file times in a Stamp, so the
// two can be compared.
long long RealTimeNow() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Coarser than any file system's time stamps that we meet (FAT keeps two seconds).
constexpr long long kTimeGranularity = 2000000000LL;

// "a/b.ini" gives "a", "/b.ini" gives "/" and "b.ini" gives ".", so the result can always be
// opened as a folder name.
std::string FolderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

// The inode tells a replaced file from the old one even when size and times agree; the change time
// shows an edit whose modification time was set back.
bool SettingsStore::Stamp::operator==(const Stamp& other) const {
    return exists == other.exists && readable == other.readable && inode == other.inode &&
           size == other.size && modified == other.modified && changed == other.changed;
}

SettingsStore::SettingsStore() : SettingsStore(DefaultSettingsPath()) {}

SettingsStore::SettingsStore(std::string path) : path_(std::move(path)) {}

std::string SettingsStore::DefaultSettingsPath() {
    return ConfigFolder() + "/Ketra2000.ini";
}

// The backslash is escaped as well, so a value that holds a backslash followed by "n" is not read
// back as a line break: C:\new is stored as C:\\new.
std::string SettingsStore::EncodeValue(const std::string& value) {
    std::string out;
    out.reserve(value.size() + 2);
    for (char c : value) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\0':
                out += "\\0";
                break;
            default:
                out += c;
        }
    }
    // Profile reads trim blanks and strip one pair of quotes; quoting keeps both.
    if (!out.empty()) {
        auto special = [](char c) { return c == ' ' || c == '\t' || c == '"' || c == '\''; };
        // One such character at either end is enough to need the quotes. The value "a" with its
        // own quotes is stored as ""a"", and the profile read strips just the outer pair.
        if (special(out.front()) || special(out.back())) out = "\"" + out + "\"";
    }
    return out;
}

// Undoes EncodeValue's escapes; the added quotes are already gone, as IniFile strips them. Pairs
// are taken from left to right, so \\n gives a backslash and the letter n, not a line break.
std::string SettingsStore::DecodeValue(const std::string& stored) {
    std::string out;
    out.reserve(stored.size());
    for (std::size_t i = 0; i < stored.size(); ++i) {
        char c = stored[i];
        if (c != '\\' || i + 1 == stored.size()) {
            out += c;
            continue;
        }
        switch (stored[i + 1]) {
            case '\\':
                out += '\\';
                break;
            case 'r':
                out += '\r';
                break;
            case 'n':
                out += '\n';
                break;
            case '0':
                out += '\0';
                break;
            default:
                out += c;  // not one of ours: the backslash stands for itself
                // Leaves out the extra step below, so the character after the backslash is copied
                // by the next round: \d stays \d.
                continue;
        }
        ++i;
    }
    return out;
}

SettingsStore::Stamp SettingsStore::CurrentStamp() const {
    Stamp stamp;
    struct stat info {};
    if (::stat(path_.c_str(), &info) != 0) {
        // A missing file counts as readable, since it stands for an empty profile that may be
        // created. Another error, such as denied access, does not, and Modify then refuses to
        // write.
        stamp.readable = errno == ENOENT || errno == ENOTDIR;
        return stamp;
    }
    stamp.exists = true;
    stamp.inode = info.st_ino;
    stamp.size = info.st_size;
    stamp.modified =
        static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
    stamp.changed =
        static_cast<long long>(info.st_ctim.tv_sec) * 1000000000LL + info.st_ctim.tv_nsec;
    return stamp;
}

// A second write within one tick of the file system's clock can leave the times as they were. A
// file modified at 10 s and stamped at 11 s is therefore ambiguous (12 > 11) and is loaded again;
// stamped at 12 s or later, it is relied on.
bool SettingsStore::StampIsAmbiguous() const {
    return stamp_.exists && stamp_.modified + kTimeGranularity > stampTakenAt_;
}

void SettingsStore::Refresh() const {
    // Time and stamp are taken before the load. A change made while the file is being read then
    // differs from the stored stamp and is picked up by the next call; taken afterwards, the stamp
    // would hide it.
    const long long takenAt = RealTimeNow();
    Stamp now = CurrentStamp();
    if (loaded_ && now == stamp_ && !StampIsAmbiguous()) return;
    IniFile::LoadStatus status = file_.Load(path_);
    now.readable = now.readable && status != IniFile::LoadStatus::Unreadable;
    stamp_ = now;
    stampTakenAt_ = takenAt;
    loaded_ = true;
}

// Applies one change to the newest version on disk. The folder has to exist before it can be
// locked, and the refresh has to come after the lock: otherwise two processes could start from the
// same content and the later save would drop the earlier one's change.
template <typename Change>
bool SettingsStore::Modify(Change change) {
    const std::string folder = FolderOf(path_);
    ForceFolders(WithBackslash(folder));
    FolderLock lock(folder);
    Refresh();
    // An unreadable file was loaded as an empty profile; saving that would wipe out the settings
    // in it.
    if (!stamp_.readable) return false;
    if (!change(file_)) {
        loaded_ = false;  // the change may have been partial; take the disk's version again
        return false;
    }
    ReplaceResult saved = file_.Save(path_);
    // Cleared before the result is checked: after a failed save the memory holds a change the disk
    // lacks, and the next Refresh has to load the file again.
    loaded_ = false;
    if (!saved) return false;
    stampTakenAt_ = RealTimeNow();
    stamp_ = CurrentStamp();
    loaded_ = true;
    return true;
}

// Gives the value still escaped. found tells a missing key from one with an empty value, which
// both return an empty string.
std::string SettingsStore::Raw(const std::string& section, const std::string& name,
                               bool& found) const {
    Refresh();
    const std::string sectionName = SectionName(section);
    found = file_.KeyExists(sectionName, name);
    return found ? file_.ReadString(sectionName, name, std::string()) : std::string();
}

std::string SettingsStore::ReadString(const std::string& section, const std::string& name,
                                      const std::string& defaultValue) const {
    bool found = false;
    std::string stored = Raw(section, name, found);
    return found ? DecodeValue(stored) : defaultValue;
}

// The whole value has to be a number that fits an int: "12px" and an overflowing number give
// defaultValue. from_chars takes no plus sign, so the one in "+5" is skipped; a lone "+" is left
// in and fails.
int SettingsStore::ReadInteger(const std::string& section, const std::string& name,
                               int defaultValue) const {
    bool found = false;
    const std::string stored = Trimmed(Raw(section, name, found), kLineBlanks);
    int value = 0;
    const char* end = stored.data() + stored.size();
    const char* begin = stored.data() + (stored.size() > 1 && stored[0] == '+' ? 1 : 0);
    auto [ptr, error] = std::from_chars(begin, end, value);
    if (!found || stored.empty() || error != std::errc() || ptr != end) return defaultValue;
    return value;
}

// A missing key gives an empty string, which matches neither group, so found needs no check.
// "yes", "on" and "2" give defaultValue too.
bool SettingsStore::ReadBool(const std::string& section, const std::string& name,
                             bool defaultValue) const {
    bool found = false;
    const std::string stored = LowerCase(Trimmed(Raw(section, name, found), kLineBlanks));
    if (stored == "1" || stored == "true") return true;
    if (stored == "0" || stored == "false") return false;
    return defaultValue;
}

double SettingsStore::ReadFloat(const std::string& section, const std::string& name,
                                double defaultValue) const {
    bool found = false;
    const std::string stored = Trimmed(Raw(section, name, found), kLineBlanks);
    double value = 0;
    const char* end = stored.data() + stored.size();
    // from_chars ignores the locale and expects a decimal point: "0.5" is read, while "0,5" stops
    // at the comma and gives defaultValue.
    auto [ptr, error] = std::from_chars(stored.data(), end, value);
    if (!found || stored.empty() || error != std::errc() || ptr != end) return defaultValue;
    return value;
}

bool SettingsStore::WriteString(const std::string& section, const std::string& name,
                                const std::string& value) {
    const std::string sectionName = SectionName(section);
    const std::string stored = EncodeValue(value);
    return Modify([&](IniFile& file) { return file.WriteString(sectionName, name, stored); });
}

bool SettingsStore::WriteInteger(const std::string& section, const std::string& name, int value) {
    const std::string sectionName = SectionName(section);
    // Digits and a minus sign need neither escapes nor quotes, so EncodeValue is not called.
    const std::string stored = std::to_string(value);
    return Modify([&](IniFile& file) { return file.WriteString(sectionName, name, stored); });
}

bool SettingsStore::WriteBool(const std::string& section, const std::string& name, bool value) {
    const std::string sectionName = SectionName(section);
    return Modify(
        [&](IniFile& file) { return file.WriteString(sectionName, name, value ? "1" : "0"); });
}

bool SettingsStore::WriteFloat(const std::string& section, const std::string& name, double value) {
    char buffer[64];
    // Writes the shortest text that reads back as the same double, whatever the locale: 0.1 is
    // stored as "0.1".
    auto [ptr, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc()) return false;
    const std::string sectionName = SectionName(section);
    const std::string stored(buffer, ptr);
    return Modify([&](IniFile& file) { return file.WriteString(sectionName, name, stored); });
}

bool SettingsStore::ValueExists(const std::string& section, const std::string& name) const {
    bool found = false;
    (void)Raw(section, name, found);
    return found;
}

bool SettingsStore::SectionExists(const std::string& section) const {
    Refresh();
    return file_.SectionExists(SectionName(section));
}

std::vector<std::string> SettingsStore::ValueNames(const std::string& section) const {
    Refresh();
    return file_.KeyNames(SectionName(section));
}

bool SettingsStore::DeleteValue(const std::string& section, const std::string& name) {
    const std::string sectionName = SectionName(section);
    if (!ValueExists(sectionName, name)) return true;  // nothing to delete, nothing to write
    return Modify([&](IniFile& file) {
        (void)file.DeleteKey(sectionName, name);
        // True even if another process removed the key between the check and the lock, as the
        // value is gone either way.
        return true;
    });
}

bool SettingsStore::EraseSection(const std::string& section) {
    const std::string sectionName = SectionName(section);
    // Checked first, so erasing a section that is not there creates no folder or file and takes no
    // lock.
    if (!SectionExists(sectionName)) return true;
    return Modify([&](IniFile& file) {
        (void)file.EraseSection(sectionName);
        return true;
    });
}
