#include "toolbars/ToolBarsIO.h"

#include "common/SettingsKey.h"
#include "common/TextUtils.h"
#include "platform/IniFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fstream>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

const char* const kToolbarsFolder = "/Resources/Definitions/Toolbars";
const char* const kToolCatalogueName = "tools.dat";
const char* const kToolbarExtension = ".tlb";
const char* const kSeparatorCommand = "command_separator";
const char* const kPopupTableCommand = "command_popuptable";
const char* const kShippedPageOrderName = "order.def";

namespace {

const char* const kOrderSection = "Toolbars";
const char* const kOrderCount = "Count";
const char* const kOrderNames = "ToolBar";

std::string OrderValueName(int i)
{
    return "Toolbar" + std::to_string(i);
}

bool IsRegularFile(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool WriteAll(int fd, const unsigned char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Writes the records into the scratch file of the folder and puts it in the toolbar file's
// place with one rename, so the toolbar file is either the old list or the whole new one.
ToolbarResult ReplaceToolbar(const std::string& folder, const std::string& name,
                             const std::vector<ToolRecord>& records)
{
    const std::string scratch = WithBackslash(folder) + kScratchFileName;
    const int fd = ::open(scratch.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return ToolbarResult::WriteError;
    bool ok = true;
    for (const ToolRecord& record : records)
        ok = ok && WriteAll(fd, record.Data(), ToolRecord::kSize);
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (!ok || std::rename(scratch.c_str(), ToolbarFilePath(folder, name).c_str()) != 0) {
        std::remove(scratch.c_str());
        return ToolbarResult::WriteError;
    }
    return ToolbarResult::Done;
}

// The listed records of an existing toolbar file; false when it cannot be opened.
bool ReadExistingToolbar(const std::string& folder, const std::string& name,
                         std::vector<ToolRecord>& records)
{
    const std::string path = ToolbarFilePath(folder, name);
    if (!IsRegularFile(path) || !std::ifstream(path, std::ios::binary))
        return false;
    records = ReadToolList(path);
    return true;
}

}  // namespace

std::string ToolbarFolder()
{
    return ProgramPath(kToolbarsFolder);
}

std::string ToolbarFilePath(const std::string& folder, const std::string& name)
{
    return WithBackslash(folder) + name + kToolbarExtension;
}

RecordRead ReadToolRecord(const std::string& path, int index, ToolRecord& record)
{
    record.Clear();
    if (index < 0)
        return RecordRead::None;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return RecordRead::None;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    const std::uint64_t start = static_cast<std::uint64_t>(index) * ToolRecord::kSize;
    if (size <= 0 || start >= static_cast<std::uint64_t>(size))
        return RecordRead::None;
    in.seekg(static_cast<std::streamoff>(start));
    in.read(reinterpret_cast<char*>(record.Data()), ToolRecord::kSize);
    return in.gcount() == static_cast<std::streamsize>(ToolRecord::kSize) ? RecordRead::Whole
                                                                          : RecordRead::Partial;
}

std::vector<ToolRecord> ReadToolList(const std::string& path)
{
    std::vector<ToolRecord> records;
    ToolRecord record;
    for (int index = 0;; ++index) {
        if (ReadToolRecord(path, index, record) == RecordRead::None || record.Command().empty())
            return records;
        records.push_back(record);
    }
}

CompileOutcome CompileToolCatalogue(const std::string& iniPath, const std::string& outputPath)
{
    const IniFile ini = IniFile::FromFile(iniPath);
    const std::string::size_type slash = iniPath.find_last_of("/\\");
    const std::string folder = slash == std::string::npos ? "." : iniPath.substr(0, slash);

    CompileOutcome outcome;
    std::ofstream out(outputPath, std::ios::binary | std::ios::trunc);
    if (!out)
        return outcome;
    const int count = ini.ReadInteger("Global", "Count", 0);
    for (int item = 0; item <= count; ++item) {
        const std::string section = "Item" + std::to_string(item);
        ToolRecord record;
        record.SetText(ToolRecord::Field::Command, ini.ReadString(section, "Command", ""));
        record.SetText(ToolRecord::Field::Caption, ini.ReadString(section, "Caption", ""));
        record.SetText(ToolRecord::Field::Hint, ini.ReadString(section, "Hint", ""));
        record.SetText(ToolRecord::Field::UserDll, ini.ReadString(section, "UserDll", ""));
        record.SetText(ToolRecord::Field::UserProc, ini.ReadString(section, "UserProc", ""));
        const std::string bitmap =
            ReplaceAll(folder + "/" + ini.ReadString(section, "Bitmap", ""), "\\", "/", true);
        std::ifstream picture(bitmap, std::ios::binary);
        if (picture && IsRegularFile(bitmap))
            picture.read(reinterpret_cast<char*>(record.Bitmap()), ToolRecord::kBitmapSize);
        if (!picture || picture.gcount() != static_cast<std::streamsize>(ToolRecord::kBitmapSize)) {
            outcome.result = CompileResult::BitmapError;
            outcome.item = item;
            return outcome;
        }
        if (!out.write(reinterpret_cast<const char*>(record.Data()), ToolRecord::kSize)) {
            outcome.item = item;
            return outcome;
        }
    }
    out.close();
    if (!out)
        return outcome;
    outcome.result = CompileResult::Done;
    return outcome;
}

bool IsSafeToolbarName(const std::string& name)
{
    return !name.empty() && name[0] != '.' && name.find_first_of("/\\") == std::string::npos &&
           name.find('\0') == std::string::npos;
}

std::vector<std::string> ListToolbarFiles(const std::string& folder)
{
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr)
        return names;
    const std::string extension = kToolbarExtension;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string file = entry->d_name;
        if (file.size() <= extension.size() ||
            file.compare(file.size() - extension.size(), extension.size(), extension) != 0)
            continue;
        const std::string name = file.substr(0, file.size() - extension.size());
        if (IsSafeToolbarName(name) && IsRegularFile(ToolbarFilePath(folder, name)))
            names.push_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> ToolPageNames(const std::string& folder)
{
    const SettingsKey* settings = Settings();
    const int count = settings ? settings->ReadInteger(kOrderSection, kOrderCount, 0) : 0;
    if (count == 0)
        return ListToolbarFiles(folder);
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i) {
        const std::string name = settings->ReadString(kOrderNames, OrderValueName(i), "");
        if (IsSafeToolbarName(name) && IsRegularFile(ToolbarFilePath(folder, name)))
            names.push_back(name);
    }
    return names;
}

std::vector<std::string> OrderedToolbarNames(const std::string& folder)
{
    std::vector<std::string> names = ListToolbarFiles(folder);
    const SettingsKey* settings = Settings();
    const int size = static_cast<int>(names.size());
    const int count = settings ? settings->ReadInteger(kOrderSection, kOrderCount, size) : size;
    for (int i = 0; i < count && i < size; ++i) {
        const std::string wanted = settings->ReadString(kOrderNames, OrderValueName(i + 1), names[i]);
        const auto found = std::find(names.begin(), names.end(), wanted);
        if (found != names.end())
            std::iter_swap(names.begin() + i, found);
    }
    return names;
}

bool WriteStoredPageOrder(const std::vector<std::string>& names)
{
    SettingsKey* settings = Settings();
    if (settings == nullptr ||
        !settings->WriteInteger(kOrderSection, kOrderCount, static_cast<int>(names.size())))
        return false;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (!settings->WriteString(kOrderNames, OrderValueName(static_cast<int>(i) + 1), names[i]))
            return false;
    return true;
}

bool MoveToolbar(std::vector<std::string>& names, int index, int delta)
{
    const int other = index + delta;
    const int size = static_cast<int>(names.size());
    if ((delta != -1 && delta != 1) || index < 0 || index >= size || other < 0 || other >= size)
        return false;
    std::swap(names[static_cast<std::size_t>(index)], names[static_cast<std::size_t>(other)]);
    return WriteStoredPageOrder(names);
}

bool SeedStoredPageOrder(const std::string& shippedOrderFile)
{
    SettingsKey* settings = Settings();
    if (settings == nullptr)
        return false;
    if (settings->ValueExists(kOrderSection, kOrderCount))
        return true;
    IniFile shipped;
    if (shipped.Load(shippedOrderFile) != IniFile::LoadStatus::Read)
        return true;
    const int count = shipped.ReadInteger(kOrderSection, kOrderCount, 0);
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i)
        names.push_back(shipped.ReadString(kOrderNames, OrderValueName(i), ""));
    return WriteStoredPageOrder(names);
}

std::string ToolbarResultMessage(ToolbarResult result)
{
    switch (result) {
    case ToolbarResult::Done: return std::string();
    case ToolbarResult::BadName:
        return "Nazwa paska nie może być pusta, zaczynać się od kropki ani zawierać znaków "
               "\"/\" i \"\\\" !!";
    case ToolbarResult::Exists: return "Pasek o podanej nazwie już istnieje !!";
    case ToolbarResult::WriteError: break;
    }
    return "Nie masz uprawnień do modyfikowania tych ustawień!!\r\nBłąd zapisu na dysku...";
}

std::string DeleteToolbarQuestion(const std::string& name)
{
    return "Usunąć pasek narzędziowy \"" + name + "\" ?";
}

ToolbarResult CreateToolbarFile(const std::string& folder, const std::string& name)
{
    if (!IsSafeToolbarName(name))
        return ToolbarResult::BadName;
    const std::string path = ToolbarFilePath(folder, name);
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0)
        return ToolbarResult::Exists;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return errno == EEXIST ? ToolbarResult::Exists : ToolbarResult::WriteError;
    return ::close(fd) == 0 ? ToolbarResult::Done : ToolbarResult::WriteError;
}

ToolbarResult DeleteToolbarFile(const std::string& folder, const std::string& name)
{
    if (!IsSafeToolbarName(name))
        return ToolbarResult::BadName;
    return ::unlink(ToolbarFilePath(folder, name).c_str()) == 0 ? ToolbarResult::Done
                                                                : ToolbarResult::WriteError;
}

ToolbarResult PutToolOnToolbar(const std::string& folder, const std::string& name,
                               const ToolRecord& tool, int position)
{
    if (!IsSafeToolbarName(name))
        return ToolbarResult::BadName;
    std::vector<ToolRecord> records;
    if (!ReadExistingToolbar(folder, name, records))
        return ToolbarResult::WriteError;
    const int count = static_cast<int>(records.size());
    const int at = std::clamp(position, 0, count);
    records.insert(records.begin() + at, tool);
    return ReplaceToolbar(folder, name, records);
}

ToolbarResult TakeToolOffToolbar(const std::string& folder, const std::string& name, int index)
{
    if (!IsSafeToolbarName(name))
        return ToolbarResult::BadName;
    std::vector<ToolRecord> records;
    if (!ReadExistingToolbar(folder, name, records))
        return ToolbarResult::WriteError;
    if (index >= 0 && index < static_cast<int>(records.size()))
        records.erase(records.begin() + index);
    return ReplaceToolbar(folder, name, records);
}
