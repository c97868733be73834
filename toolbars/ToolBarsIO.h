#pragma once
// Tool catalogue and toolbar files below the program folder ("Resources/Definitions/Toolbars"):
// reading records, compiling a catalogue from an INI description, the stored order of the tool
// pages and the file operations of the toolbar settings page.
//
// A toolbar file is "<name>.tlb": tool records (ToolRecord.h) one after another from offset 0,
// no header, no count; its list ends at the first record with an empty Command or at the end of
// the file. A last record cut short by the end of the file reads with its missing bytes zero.
// "tools.dat" has the same layout; a record's index is its catalogue number.
//
// Toolbar names are file names (UTF-8). A name that is empty, starts with "." or holds "/" or
// "\" is refused everywhere, so no operation reaches a file outside the toolbar folder.
//
// Stored page order, in the settings key: "Toolbars"/"Count" and "ToolBar"/"Toolbar1" ...
// "Toolbar<Count>". Count 0 or absent: no stored order.

#include "toolbars/ToolRecord.h"

#include <string>
#include <vector>

extern const char* const kToolbarsFolder;     // "/Resources/Definitions/Toolbars"
extern const char* const kToolCatalogueName;  // "tools.dat"
extern const char* const kToolbarExtension;   // ".tlb"
extern const char* const kSeparatorCommand;   // "command_separator"
extern const char* const kPopupTableCommand;  // "command_popuptable"

// The toolbar folder of the running program, without a trailing separator.
std::string ToolbarFolder();
// folder + "/" + name + ".tlb".
std::string ToolbarFilePath(const std::string& folder, const std::string& name);
// True when the name is safe and its toolbar file is a plain file (or a link to one).
bool ToolbarFileExists(const std::string& folder, const std::string& name);

// --- Records ------------------------------------------------------------------------------------

enum class RecordRead {
    None,     // no such file, or the index lies at or past the end: the record is zero
    Partial,  // the file ended inside the record: the missing bytes are zero
    Whole,
};

// Fills the record with zeros, then reads record `index` of the file when it starts before the
// end of the file. Callers walk a file with 0, 1, 2 ... until the Command comes back empty.
RecordRead ReadToolRecord(const std::string& path, int index, ToolRecord& record);
// The records of the file's list: up to the first empty Command.
std::vector<ToolRecord> ReadToolList(const std::string& path);

enum class CompileResult { Done, OutputError, BitmapError };
struct CompileOutcome {
    CompileResult result = CompileResult::OutputError;
    int item = -1;  // the item that failed
    explicit operator bool() const { return result == CompileResult::Done; }
};

// Writes a catalogue (or any toolbar file) from an INI description: section "Global" with
// "Count", sections "Item0" ... "Item<Count>" with Command, Caption, Hint, UserDll, UserProc
// (Windows-1250, cut to their fields) and Bitmap, a file relative to the INI file's folder whose
// first 394 bytes become the record's picture. The output is created anew; an item whose bitmap
// holds fewer than 394 bytes stops the compilation there, after the items before it.
[[nodiscard]] CompileOutcome CompileToolCatalogue(const std::string& iniPath,
                                                  const std::string& outputPath);

// --- Page order ---------------------------------------------------------------------------------

// True for a name the toolbar operations accept (see above).
bool IsSafeToolbarName(const std::string& name);
// Names of the "*.tlb" files of the folder, without the extension, in the order of the folder
// search (sorted by bytes, so that it is the same on every file system).
std::vector<std::string> ListToolbarFiles(const std::string& folder);
// The names that get a tool page, in page order: with a stored order, its names whose files
// exist; without one, every toolbar file.
std::vector<std::string> ToolPageNames(const std::string& folder);
// The order stored in the settings key, as stored (empty when none is).
std::vector<std::string> StoredPageOrder();
// The settings page's list: every toolbar file, arranged slot by slot by the stored order:
// entry i changes places with the file named by the order's name i + 1; a name without a file
// leaves slot i as it is. Without a stored order, the files in folder-search order.
std::vector<std::string> OrderedToolbarNames(const std::string& folder);
// Writes Count and Toolbar1 ... Toolbar<Count>; false when the settings could not be written.
[[nodiscard]] bool WriteStoredPageOrder(const std::vector<std::string>& names);
// Swaps entry `index` with its neighbour (delta -1: up, +1: down) and writes the whole order.
// False, and nothing changed, when there is no such neighbour; false after the swap when the
// order could not be written.
[[nodiscard]] bool MoveToolbar(std::vector<std::string>& names, int index, int delta);
// For a first start: when the settings hold no "Toolbars"/"Count", copies the order of the
// shipped file (an INI file with the same sections and values). True when the settings now
// hold an order or none was shipped; false when writing failed.
[[nodiscard]] bool SeedStoredPageOrder(const std::string& shippedOrderFile);
extern const char* const kShippedPageOrderName;  // "order.def", in the toolbar folder

// --- Toolbar files of the settings page
// -----------------------------------------------------------

enum class ToolbarResult {
    Done,
    BadName,     // empty, starts with ".", holds "/" or "\"
    Exists,      // a toolbar of that name exists already
    WriteError,  // a file could not be created, opened, deleted or renamed
};

// The Polish message for a failed result (UTF-8), "" for Done.
std::string ToolbarResultMessage(ToolbarResult result);
// "Usunąć pasek narzędziowy "<name>" ?"
std::string DeleteToolbarQuestion(const std::string& name);

// Creates the empty file of a new toolbar.
[[nodiscard]] ToolbarResult CreateToolbarFile(const std::string& folder, const std::string& name);
[[nodiscard]] ToolbarResult DeleteToolbarFile(const std::string& folder, const std::string& name);
// Puts the tool at list position `position` (0: first; past the end: last). The new list takes
// the toolbar file's place whole (common/AtomicFile); until that succeeds the toolbar file stays
// as it was. Only the listed records are kept.
[[nodiscard]] ToolbarResult PutToolOnToolbar(const std::string& folder, const std::string& name,
                                             const ToolRecord& tool, int position);
// Takes list entry `index` off the toolbar, the same way.
[[nodiscard]] ToolbarResult TakeToolOffToolbar(const std::string& folder, const std::string& name,
                                               int index);
