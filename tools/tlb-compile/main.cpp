// tlb-compile SOURCE WORK OUTPUT
//
// Builds the shipped toolbar folder from its readable sources in SOURCE:
// - pictures.txt: the tools' pictures as text (format at the top of that file), each written
//   into WORK as NAME.bmp;
// - tools.ini: the catalogue's INI description in UTF-8, converted into WORK/tools.ini in
//   Windows-1250 and compiled with the program's CompileToolCatalogue into OUTPUT/tools.dat;
// - pages/NAME.txt: one command identifier a line (blank lines and "#" comments skipped), each
//   page written as OUTPUT/NAME.tlb from the catalogue's records;
// - order.def: the order of the pages, copied to OUTPUT.
// Faults stop the build with "file:line: reason" instead of being cut or skipped: a text too
// long for its field, a text without a Windows-1250 form, a command given twice, a missing
// picture, a page naming an unknown command. Each output is renamed into place when complete.

#include "common/AtomicFile.h"
#include "common/TextUtils.h"
#include "platform/IniFile.h"
#include "toolbars/ToolBarsIO.h"
#include "toolbars/ToolBitmap.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <dirent.h>

namespace {

// Returns false every time, so a bool function can report a fault and give up in one return
// statement.
bool Fail(const std::string& where, const std::string& reason) {
    std::fprintf(stderr, "%s: %s\n", where.c_str(), reason.c_str());
    return false;
}

// The carriage return is stripped too, since getline leaves it at the end of each line of a CRLF
// file. For " ab\r" the first kept position is 1 and the last is 2, giving length 2 - 1 + 1 = 2.
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

bool ReadWhole(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    // With an empty file this insertion fails, but it marks only the string stream. The result is
    // then empty bytes and true, so an empty file is not taken for an unreadable one.
    text << in.rdbuf();
    bytes = text.str();
    return true;
}

// Through the one file writer: the old file or the whole new one.
bool WriteWhole(const std::string& path, const std::string& bytes) {
    // Reports the fault itself, so callers may simply return false.
    return ReplaceFileAtomically(path, bytes) ? true : Fail(path, "cannot write");
}

// Position in the legend = index in the standard palette ('.' is grey, the transparent colour).
int PaletteIndex(char c) {
    // Upper and lower case are different colours: 'r' is index 1, maroon, and 'R' is 9, red. The
    // dot stands at 8, which equals kToolTransparentIndex. The order must follow kToolPalette.
    static const std::string legend = "krgonpts.RLYBMCW";
    const std::string::size_type at = legend.find(c);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

// Reads line by line with one picture open at a time; a name that isn't empty marks it as open.
// The finished names go into the set that CheckDescription later tests the Bitmap entries against.
bool CompilePictures(const std::string& source, const std::string& work,
                     std::set<std::string>& names) {
    std::ifstream in(source);
    if (!in) return Fail(source, "cannot read");
    std::string line;
    int number = 0;
    std::string name;
    int nameLine = 0;
    std::vector<std::uint8_t> pixels;
    // Closes the open picture: checks it, writes it and clears the name. It runs at each new
    // header and at the end of the input, and does nothing when no picture is open, as at the
    // first header.
    const auto finish = [&]() {
        if (name.empty()) return true;
        // A full picture has 23 x 23 = 529 pixels. With this test, and indices of 0 to 15 from
        // PaletteIndex, EncodeToolBitmap has no reason to return its empty string.
        if (pixels.size() != static_cast<std::size_t>(kToolBitmapSide * kToolBitmapSide))
            return Fail(source + ":" + std::to_string(nameLine),
                        "picture \"" + name + "\" needs 23 rows");
        if (!WriteWhole(work + "/" + name + ".bmp", EncodeToolBitmap(pixels))) return false;
        names.insert(name);
        name.clear();
        return true;
    };
    while (std::getline(in, line)) {
        ++number;
        const std::string where = source + ":" + std::to_string(number);
        // Without this a row of a CRLF file would count 24 characters and be refused.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("picture:", 0) == 0) {
            // The previous picture must be written before its name and pixels are reused below.
            if (!finish()) return false;
            name = Trim(line.substr(8));
            nameLine = number;
            pixels.clear();
            // The name becomes a file name in WORK, so separators and dots are refused. A repeated
            // name would overwrite the picture written earlier.
            if (name.empty() || name.find_first_of("/\\.") != std::string::npos ||
                names.count(name))
                return Fail(where, "picture needs a new plain name");
            continue;
        }
        // Until the picture is full each line counts as a row, so a blank line or a "#" comment
        // between rows is a fault. Both are allowed again after the 23rd row.
        const bool rowsWanted =
            !name.empty() &&
            pixels.size() < static_cast<std::size_t>(kToolBitmapSide * kToolBitmapSide);
        if (!rowsWanted) {
            // A comment must have its "#" in the first column. The Trim test comes first, so
            // line[0] is read only from a line that isn't empty.
            if (!Trim(line).empty() && line[0] != '#')
                return Fail(where, "expected \"picture: NAME\"");
            continue;
        }
        // With the width checked on each line, the pixel total is always a whole number of rows,
        // and a short row can't shift the ones after it.
        if (line.size() != static_cast<std::size_t>(kToolBitmapSide))
            return Fail(where, "a row has 23 pixels");
        for (char c : line) {
            const int index = PaletteIndex(c);
            if (index < 0) return Fail(where, std::string("unknown colour '") + c + "'");
            pixels.push_back(static_cast<std::uint8_t>(index));
        }
    }
    // The last picture has no header after it, so it is closed here.
    return finish();
}

// Expects the description already in Windows-1250, where one character is one byte, so the sizes
// compared below are the sizes in the record. Each fault stops the build with the section it was
// found in.
bool CheckDescription(const std::string& path, const IniFile& ini,
                      const std::set<std::string>& pictures) {
    // The default of -1 tells a missing Count from a Count of 0, which is valid and means that
    // Item0 alone exists.
    const int count = ini.ReadInteger("Global", "Count", -1);
    if (count < 0) return Fail(path, "[Global] needs Count");
    std::set<std::string> commands;
    const struct {
        const char* key;
        ToolRecord::Field field;
    } texts[] = {{"Command", ToolRecord::Field::Command},
                 {"Caption", ToolRecord::Field::Caption},
                 {"Hint", ToolRecord::Field::Hint},
                 {"UserDll", ToolRecord::Field::UserDll},
                 {"UserProc", ToolRecord::Field::UserProc}};
    // Count is the number of the last item, not how many there are: Count=2 stands for Item0,
    // Item1 and Item2.
    for (int item = 0; item <= count; ++item) {
        const std::string section = "Item" + std::to_string(item);
        const std::string where = path + ": [" + section + "]";
        // SetText would cut a longer text to its field without a word, so the length is tested
        // here. A text of exactly the maximum passes.
        for (const auto& text : texts)
            if (ini.ReadString(section, text.key, "").size() > ToolRecord::MaxLength(text.field))
                return Fail(where, std::string(text.key) + " is longer than " +
                                       std::to_string(ToolRecord::MaxLength(text.field)));
        const std::string command = ini.ReadString(section, "Command", "");
        // insert reports false in second when the command is already known. Commands must be
        // unique because CompilePages looks records up by them and takes the first match.
        if (command.empty() || !commands.insert(command).second)
            return Fail(where, "needs a Command of its own");
        const std::string bitmap = ini.ReadString(section, "Bitmap", "");
        // "open.bmp" gives the picture name "open". The size test keeps the subtraction from
        // running below zero and also refuses a bare ".bmp".
        const std::string picture = bitmap.size() > 4 ? bitmap.substr(0, bitmap.size() - 4) : "";
        if (bitmap.size() <= 4 || bitmap.compare(bitmap.size() - 4, 4, ".bmp") != 0 ||
            !pictures.count(picture))
            return Fail(where, "Bitmap \"" + bitmap + "\" is no picture of pictures.txt");
    }
    // Looks one item past the end, so a Count left at 2 after Item3 was added is reported and the
    // new item isn't silently left out.
    if (ini.SectionExists("Item" + std::to_string(count + 1)))
        return Fail(path, "items after Count");
    return true;
}

// Writes one toolbar file for each page source and gathers the page names, which CopyOrder needs
// afterwards.
bool CompilePages(const std::string& folder, const std::string& output,
                  const std::vector<ToolRecord>& catalogue, std::vector<std::string>& pages) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return Fail(folder, "cannot read");
    std::vector<std::string> files;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string file = entry->d_name;
        if (file.size() > 4 && file.compare(file.size() - 4, 4, ".txt") == 0) files.push_back(file);
    }
    ::closedir(dir);
    // readdir gives no fixed order; sorting makes the build report the same first fault on every
    // run.
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) {
        const std::string name = file.substr(0, file.size() - 4);
        const std::string path = folder + "/" + file;
        std::ifstream in(path);
        std::string line, bytes;
        for (int number = 1; std::getline(in, line); ++number) {
            const std::string command = Trim(line);
            if (command.empty() || command[0] == '#') continue;
            // The comparison is exact, including case.
            const auto found =
                std::find_if(catalogue.begin(), catalogue.end(),
                             [&](const ToolRecord& r) { return r.Command() == command; });
            if (found == catalogue.end())
                return Fail(path + ":" + std::to_string(number),
                            "\"" + command + "\" is not in the catalogue");
            // The whole record is copied, picture included, so a page doesn't need the catalogue
            // when it is read. A tool listed twice is stored twice.
            bytes.append(reinterpret_cast<const char*>(found->Data()), ToolRecord::kSize);
        }
        // The name is tested before it is used to build the output path.
        if (!IsSafeToolbarName(name) || !WriteWhole(ToolbarFilePath(output, name), bytes))
            return Fail(path, "cannot become a toolbar file");
        pages.push_back(name);
    }
    return true;
}

// Checks the order against the pages just built, then copies the source bytes unchanged. A page
// the order doesn't name is no fault.
bool CopyOrder(const std::string& source, const std::string& output,
               const std::vector<std::string>& pages) {
    std::string bytes;
    if (!ReadWhole(source, bytes)) return Fail(source, "cannot read");
    const IniFile order(bytes);
    const int count = order.ReadInteger("Toolbars", "Count", 0);
    for (int i = 1; i <= count; ++i) {
        // A missing entry reads as an empty name. No page has one, since CompilePages takes only
        // files longer than ".txt", so a gap in the numbering is reported too.
        const std::string name = order.ReadString("ToolBar", "Toolbar" + std::to_string(i), "");
        if (std::find(pages.begin(), pages.end(), name) == pages.end())
            return Fail(source, "Toolbar" + std::to_string(i) + " names no page");
    }
    return WriteWhole(output + "/" + kShippedPageOrderName, bytes);
}

// Each step relies on the one before: pictures, description, catalogue, pages, order. The first
// fault ends the run, and outputs already finished stay in place.
bool Run(const std::string& source, const std::string& work, const std::string& output) {
    std::set<std::string> pictures;
    if (!CompilePictures(source + "/pictures.txt", work, pictures)) return false;

    const std::string descriptionPath = source + "/tools.ini";
    std::string utf8;
    if (!ReadWhole(descriptionPath, utf8)) return Fail(descriptionPath, "cannot read");
    const std::string text = Win1250FromUtf8(utf8);
    // Converting back must give the same bytes. A character without a Windows-1250 form can't
    // survive the way there and back, so it shows up as a difference.
    if (Utf8FromWin1250(text) != utf8)
        return Fail(descriptionPath, "has characters outside Windows-1250");
    if (!CheckDescription(descriptionPath, IniFile(text), pictures)) return false;
    const std::string description = work + "/tools.ini";
    if (!WriteWhole(description, text)) return false;

    const std::string catalogue = output + "/" + kToolCatalogueName;
    // The partial file lies beside its target, so the rename stays inside one folder and an older
    // catalogue remains until the new one is complete.
    const std::string partial = catalogue + ".part";
    const CompileOutcome outcome = CompileToolCatalogue(description, partial);
    // The rename is tried only after a successful compile. When either fails, the partial file is
    // removed.
    if (!outcome || std::rename(partial.c_str(), catalogue.c_str()) != 0) {
        std::remove(partial.c_str());
        return Fail(catalogue, "cannot compile (item " + std::to_string(outcome.item) + ")");
    }

    std::vector<std::string> pages;
    // The pages take their records from the catalogue as read back from disk, so they match the
    // shipped one. CopyOrder must run second because CompilePages fills the list of pages.
    return CompilePages(source + "/pages", output, ReadToolList(catalogue), pages) &&
           CopyOrder(source + "/order.def", output, pages);
}

}  // namespace

// Exit codes are 0 for a finished build, 1 for a fault already reported, and 2 for wrong
// arguments.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: tlb-compile SOURCE WORK OUTPUT\n");
        return 2;
    }
    // Both folders are prepared before Run, which writes straight into them and creates none
    // itself.
    ForceFolders(WithBackslash(argv[2]));
    ForceFolders(WithBackslash(argv[3]));
    return Run(argv[1], argv[2], argv[3]) ? 0 : 1;
}
