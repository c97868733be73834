// The stored order of the tool pages in the settings key.

#include "toolbars/ToolBarsIO.h"

#include "common/SettingsKey.h"
#include "common/SettingsRegistry.h"
#include "platform/IniFile.h"
#include "toolbars/EntryCount.h"

#include <algorithm>

namespace {

// The same names in the settings key and in the shipped order file.
const char* const kOrderSection = setting::kToolbarCount.section;
const char* const kOrderCount = setting::kToolbarCount.name;
const char* const kOrderNames = setting::kToolbarNames.section;
const char* const kOrderValuePrefix = setting::kToolbarNames.prefix;

// Entries are numbered from 1, so callers that hold a vector index add one before asking for the
// name.
std::string OrderValueName(int i) {
    return kOrderValuePrefix + std::to_string(i);
}

}  // namespace

std::vector<std::string> StoredPageOrder() {
    const SettingsKey* settings = Settings();
    const int stored = ReadSetting(settings, setting::kToolbarCount);
    std::vector<std::string> names;
    if (stored <= 0) return names;
    // EntryNumbers picks the entries to read from the stored count and the value names present in
    // the section. The names come back in the order of those numbers, without a check that their
    // files exist.
    for (int i : EntryNumbers(stored, settings->ValueNames(kOrderNames), kOrderValuePrefix))
        names.push_back(settings->ReadString(kOrderNames, OrderValueName(i), ""));
    return names;
}

// A count of zero or less means no stored order, and every toolbar file becomes a page. Otherwise
// the stored order alone decides: a file it doesn't name gets no page, and a name without a file
// is dropped. If no name survives, the result is empty and the folder's list is not used instead.
std::vector<std::string> ToolPageNames(const std::string& folder) {
    if (ReadSetting(setting::kToolbarCount) <= 0) return ListToolbarFiles(folder);
    std::vector<std::string> names;
    for (const std::string& name : StoredPageOrder())
        if (ToolbarFileExists(folder, name)) names.push_back(name);
    return names;
}

// Unlike ToolPageNames, this keeps every file of the folder. Names are only swapped within the
// list, so files the stored order doesn't mention stay in it.
std::vector<std::string> OrderedToolbarNames(const std::string& folder) {
    std::vector<std::string> names = ListToolbarFiles(folder);
    const SettingsKey* settings = Settings();
    const int size = static_cast<int>(names.size());
    const int count = settings ? settings->ReadInteger(kOrderSection, kOrderCount, size) : size;
    // The second bound covers a stored count larger than the number of files.
    for (int i = 0; i < count && i < size; ++i) {
        const std::string wanted =
            settings->ReadString(kOrderNames, OrderValueName(i + 1), names[i]);
        // With files A, B, C and the stored order C, A, the first step gives C, B, A and the
        // second gives C, A, B. A stored name without a file is not found and leaves its place
        // alone. A missing entry defaults to the name already there, which swaps with itself.
        const auto found = std::find(names.begin(), names.end(), wanted);
        if (found != names.end()) std::iter_swap(names.begin() + i, found);
    }
    return names;
}

// The count is written first, then the entries from 1 up. The first failing write ends the work,
// and the values written before it stay.
bool WriteStoredPageOrder(const std::vector<std::string>& names) {
    SettingsKey* settings = Settings();
    if (settings == nullptr ||
        !settings->WriteInteger(kOrderSection, kOrderCount, static_cast<int>(names.size())))
        return false;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (!settings->WriteString(kOrderNames, OrderValueName(static_cast<int>(i) + 1), names[i]))
            return false;
    return true;
}

bool MoveToolbar(std::vector<std::string>& names, int index, int delta) {
    const int other = index + delta;
    const int size = static_cast<int>(names.size());
    // Only a move by one place is accepted, and both places must lie in the list: index 0 with
    // delta -1 gives other = -1 and is refused with nothing changed or stored.
    if ((delta != -1 && delta != 1) || index < 0 || index >= size || other < 0 || other >= size)
        return false;
    std::swap(names[static_cast<std::size_t>(index)], names[static_cast<std::size_t>(other)]);
    return WriteStoredPageOrder(names);
}

bool SeedStoredPageOrder(const std::string& shippedOrderFile) {
    SettingsKey* settings = Settings();
    if (settings == nullptr) return false;
    // The presence of the count decides, not its value, so a stored count of 0 is kept as the
    // user's choice and not seeded over.
    if (settings->ValueExists(kOrderSection, kOrderCount)) return true;
    IniFile shipped;
    // Having no shipped order to read is no failure: nothing is stored, and the count stays absent
    // for the next call.
    if (shipped.Load(shippedOrderFile) != IniFile::LoadStatus::Read) return true;
    std::vector<std::string> names;
    for (int i : EntryNumbers(shipped.ReadInteger(kOrderSection, kOrderCount, 0),
                              shipped.KeyNames(kOrderNames), kOrderValuePrefix))
        names.push_back(shipped.ReadString(kOrderNames, OrderValueName(i), ""));
    return WriteStoredPageOrder(names);
}
