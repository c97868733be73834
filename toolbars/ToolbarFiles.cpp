// The toolbar files of the settings page: create, delete, put a tool on and take one off.

#include "toolbars/ToolBarsIO.h"

#include "common/AtomicFile.h"
#include "common/TextUtils.h"
#include "common/UserData.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Writes the records through the one file writer, so the toolbar file is either the old list or
// the whole new one.
ToolbarResult ReplaceToolbar(const std::string& shippedFolder, const std::string& name,
                             const std::vector<ToolRecord>& records) {
    // Written whole into the user's own file of that page.
    const std::string target = OverridePath(ToolbarFilePath(shippedFolder, name));
    // An empty path means there is no place for the user's own copy, so the change is refused
    // before any bytes are gathered.
    if (target.empty()) return ToolbarResult::WriteError;
    std::string bytes;
    bytes.reserve(records.size() * ToolRecord::kSize);
    // Records lie end to end with no header or count, so three records make 3 x 679 = 2037 bytes.
    // An empty list makes an empty file, which is a page without buttons.
    for (const ToolRecord& record : records)
        bytes.append(reinterpret_cast<const char*>(record.Data()), ToolRecord::kSize);
    return ReplaceFileAtomically(target, bytes) ? ToolbarResult::Done : ToolbarResult::WriteError;
}

// The listed records of an existing toolbar file; false when it cannot be opened.
bool ReadExistingToolbar(const std::string& folder, const std::string& name,
                         std::vector<ToolRecord>& records) {
    const std::string path = ToolbarFilePath(folder, name);
    // The trial open matters because the result of ReadToolList is used below without a status.
    // Both callers write the list back, so a file that could not be read, taken for an empty list,
    // would lose its records.
    if (!ToolbarFileExists(folder, name) || !std::ifstream(ReadPath(path), std::ios::binary))
        return false;
    records = ReadToolList(path);
    return true;
}

}  // namespace

// Done gives an empty string. WriteError leaves the switch and shares the last return, which also
// serves a value outside the enumeration.
std::string ToolbarResultMessage(ToolbarResult result) {
    switch (result) {
        case ToolbarResult::Done:
            return std::string();
        case ToolbarResult::BadName:
            return "Nazwa paska nie może być pusta, zaczynać się od kropki ani zawierać znaków "
                   "\"/\" i \"\\\" !!";
        case ToolbarResult::Exists:
            return "Pasek o podanej nazwie już istnieje !!";
        case ToolbarResult::WriteError:
            break;
    }
    return "Nie masz uprawnień do modyfikowania tych ustawień!!\r\nBłąd zapisu na dysku...";
}

std::string DeleteToolbarQuestion(const std::string& name) {
    return "Usunąć pasek narzędziowy \"" + name + "\" ?";
}

// A new toolbar is a file of zero bytes, that is, a list of no records. The name is checked first
// because it becomes part of the path.
ToolbarResult CreateToolbarFile(const std::string& shippedFolder, const std::string& name) {
    if (!IsSafeToolbarName(name)) return ToolbarResult::BadName;
    if (ToolbarFileExists(shippedFolder, name)) return ToolbarResult::Exists;
    const std::string path = OverridePath(ToolbarFilePath(shippedFolder, name));
    if (path.empty()) return ToolbarResult::WriteError;
    struct stat info {};
    // lstat does not follow links, so even a symbolic link that points nowhere counts as a name
    // already in use.
    if (::lstat(path.c_str(), &info) == 0) return ToolbarResult::Exists;
    // O_EXCL lets the system refuse a name that appeared after the lstat above. That case comes
    // back as EEXIST and is reported as Exists, and the other file is left as it is.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return errno == EEXIST ? ToolbarResult::Exists : ToolbarResult::WriteError;
    return ::close(fd) == 0 ? ToolbarResult::Done : ToolbarResult::WriteError;
}

ToolbarResult DeleteToolbarFile(const std::string& shippedFolder, const std::string& name) {
    if (!IsSafeToolbarName(name)) return ToolbarResult::BadName;
    if (!ToolbarFileExists(shippedFolder, name)) return ToolbarResult::WriteError;
    return RemoveDataFile(ToolbarFilePath(shippedFolder, name)) ? ToolbarResult::Done
                                                                : ToolbarResult::WriteError;
}

ToolbarResult PutToolOnToolbar(const std::string& folder, const std::string& name,
                               const ToolRecord& tool, int position) {
    if (!IsSafeToolbarName(name)) return ToolbarResult::BadName;
    std::vector<ToolRecord> records;
    if (!ReadExistingToolbar(folder, name, records)) return ToolbarResult::WriteError;
    const int count = static_cast<int>(records.size());
    // The position is forced into 0..count. With three records, -1 puts the tool first, and 3 or 9
    // puts it last, since inserting at count appends.
    const int at = std::clamp(position, 0, count);
    records.insert(records.begin() + at, tool);
    return ReplaceToolbar(folder, name, records);
}

ToolbarResult TakeToolOffToolbar(const std::string& folder, const std::string& name, int index) {
    if (!IsSafeToolbarName(name)) return ToolbarResult::BadName;
    std::vector<ToolRecord> records;
    if (!ReadExistingToolbar(folder, name, records)) return ToolbarResult::WriteError;
    // An index outside the list removes nothing, but the list is still written back, so the result
    // tells how the write went and not whether a tool was removed.
    if (index >= 0 && index < static_cast<int>(records.size()))
        records.erase(records.begin() + index);
    return ReplaceToolbar(folder, name, records);
}
