/*
 * Reads fixed-size tool records from toolbar files, builds such files from an INI description and
 * lists the toolbars of a folder. Record reading goes through ReadPath and listing through
 * ListDataFolder, whereas CompileToolCatalogue opens its output and the bitmaps directly.
 * ReadToolList calls ReadToolRecord with rising indexes until the list ends, so no stored count is
 * needed. ToolbarFileExists tests a name with IsSafeToolbarName before it builds a path from it.
 */
#include "toolbars/ToolBarsIO.h"

#include "common/UserData.h"

#include "common/TextUtils.h"
#include "platform/IniFile.h"
#include "toolbars/EntryCount.h"

#include <algorithm>
#include <fstream>

#include <dirent.h>
#include <sys/stat.h>

const char* const kToolbarsFolder = "/Resources/Definitions/Toolbars";
const char* const kToolCatalogueName = "tools.dat";
const char* const kToolbarExtension = ".tlb";
const char* const kSeparatorCommand = "command_separator";
const char* const kPopupTableCommand = "command_popuptable";
const char* const kShippedPageOrderName = "order.def";

namespace {

bool IsRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

std::string ToolbarFolder() {
    return ProgramPath(kToolbarsFolder);
}

// Joins the parts without testing the name, so a caller with an unchecked name has to run
// IsSafeToolbarName first.
std::string ToolbarFilePath(const std::string& folder, const std::string& name) {
    return WithBackslash(folder) + name + kToolbarExtension;
}

bool ToolbarFileExists(const std::string& folder, const std::string& name) {
    return IsSafeToolbarName(name) && IsRegularFile(ReadPath(ToolbarFilePath(folder, name)));
}

RecordRead ReadToolRecord(const std::string& path, int index, ToolRecord& record) {
    // Clearing first makes the bytes after a short read zero and removes what an earlier call
    // left, since ReadToolList reuses one record.
    record.Clear();
    if (index < 0) return RecordRead::None;
    std::ifstream in(ReadPath(path), std::ios::binary);
    if (!in) return RecordRead::None;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // The index is widened to 64 bits before the multiplication so that a large one cannot
    // overflow int. In a file of two and a half records, index 2 starts inside and reads as
    // Partial, while index 3 starts past the end and gives None.
    const std::uint64_t start = static_cast<std::uint64_t>(index) * ToolRecord::kSize;
    if (size <= 0 || start >= static_cast<std::uint64_t>(size)) return RecordRead::None;
    in.seekg(static_cast<std::streamoff>(start));
    in.read(reinterpret_cast<char*>(record.Data()), ToolRecord::kSize);
    return in.gcount() == static_cast<std::streamsize>(ToolRecord::kSize) ? RecordRead::Whole
                                                                          : RecordRead::Partial;
}

std::vector<ToolRecord> ReadToolList(const std::string& path) {
    std::vector<ToolRecord> records;
    ToolRecord record;
    for (int index = 0;; ++index) {
        // A Partial record still joins the list when its Command is not empty; the next index then
        // gives None and ends the loop.
        if (ReadToolRecord(path, index, record) == RecordRead::None || record.Command().empty())
            return records;
        records.push_back(record);
    }
}

CompileOutcome CompileToolCatalogue(const std::string& iniPath, const std::string& outputPath) {
    const IniFile ini = IniFile::FromFile(iniPath);
    const std::string::size_type slash = iniPath.find_last_of("/\\");
    const std::string folder = slash == std::string::npos ? "." : iniPath.substr(0, slash);

    CompileOutcome outcome;
    std::ofstream out(outputPath, std::ios::binary | std::ios::trunc);
    // A fresh outcome already means OutputError with item -1, so failures that belong to no single
    // item return it unchanged.
    if (!out) return outcome;
    // Items 0 … Count, no more than the sections the file holds.
    const int stored = ini.ReadInteger("Global", "Count", 0);
    const std::vector<int> present = EntryNumbers(stored, ini.SectionNames(), "Item");
    // EntryNumbers starts at 1, so Item0 is covered by the loop's start instead: a stored count of
    // 0 still gives one item, a negative one gives none. A count of 50 with only Item1 and Item2
    // present ends at 2.
    const int count = stored < 0 ? -1 : present.empty() ? 0 : present.back();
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
        // An empty Bitmap leaves the folder itself as the path, and a stream may open on a
        // directory. Without the read gcount stays 0, so the check below reports BitmapError.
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
    // Closing flushes buffered data, so a full disk may show up only here; testing the stream
    // before the close would miss it.
    out.close();
    if (!out) return outcome;
    outcome.result = CompileResult::Done;
    return outcome;
}

bool IsSafeToolbarName(const std::string& name) {
    // An embedded NUL would end the path early once c_str() hands it to stat, dropping the rest of
    // the name and the extension.
    return !name.empty() && name[0] != '.' && name.find_first_of("/\\") == std::string::npos &&
           name.find('\0') == std::string::npos;
}

std::vector<std::string> ListToolbarFiles(const std::string& folder) {
    // The shipped pages and the user's own, less the ones he removed.
    std::vector<std::string> names;
    const std::string extension = kToolbarExtension;
    for (const DataEntry& entry : ListDataFolder(folder.empty() ? "." : folder)) {
        const std::string& file = entry.name;
        // The size test rejects a file named just ".tlb" and keeps the subtraction below from
        // wrapping. The match is case-sensitive, so "Main.TLB" is left out.
        if (entry.folder || file.size() <= extension.size() ||
            file.compare(file.size() - extension.size(), extension.size(), extension) != 0)
            continue;
        const std::string name = file.substr(0, file.size() - extension.size());
        // Drops names with a leading dot, such as ".a" from ".a.tlb", and entries that are not
        // regular files.
        if (ToolbarFileExists(folder, name)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}
