// The catalogue, tool pages, page order and key bindings the build puts into Resources.

#include "commands/CommandTable.h"
#include "platform/IniFile.h"
#include "toolbars/KeyboardIO.h"
#include "toolbars/ToolBarsIO.h"
#include "toolbars/ToolBitmap.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Reads the toolbar and key data of the build's resource folder through the program's own readers
// and checks the sets against each other. kCommands, built from the command table, is the
// yardstick: the catalogue in tools.dat has to match it exactly, and the shipped shortcuts may
// name only its members. The page files are then compared record by record with the catalogue. No
// test here writes a file, and they share only these constants, so their order does not matter.
const std::string kToolbars = std::string(KETRA_SHIPPED_RESOURCES) + "/Definitions/Toolbars";
const std::string kServices = std::string(KETRA_SHIPPED_RESOURCES) + "/Definitions/Services";

// Every command of the command table, and the separator of the tool pages; F2's "edit the tag"
// is a menu item and key only.
const std::set<std::string> kCommands = [] {
    // The separator is seeded by hand. Because this is a set, an id appears once in the yardstick
    // even if the table were to repeat it.
    std::set<std::string> ids = {"command_separator"};
    for (const CommandEntry* entry = CommandsBegin(); entry != CommandsEnd(); ++entry)
        if (std::string(entry->id) != "command_edittag") ids.insert(entry->id);
    return ids;
}();

TEST(ShippedCatalogue, HoldsEveryCommandOnceWithCaptionHintAndPicture) {
    const std::vector<ToolRecord> tools = ReadToolList(kToolbars + "/tools.dat");
    // A multiset keeps repeats, so a command listed twice in the catalogue makes the final
    // comparison fail; a plain set would hide it.
    std::multiset<std::string> commands;
    for (const ToolRecord& tool : tools) {
        commands.insert(tool.Command());
        EXPECT_FALSE(tool.Caption().empty()) << tool.Command();
        EXPECT_FALSE(tool.Hint().empty()) << tool.Command();
        const QImage picture = DecodeToolBitmap(tool.Bitmap(), ToolRecord::kBitmapSize);
        // ASSERT rather than EXPECT, because the size check and pixel reads below need a decoded
        // picture.
        ASSERT_FALSE(picture.isNull()) << tool.Command();
        EXPECT_EQ(picture.size(), QSize(23, 23));
        // Counts the pixels that are not fully transparent, each comparison adding 0 or 1. Of 23 *
        // 23 = 529 pixels more than 20 must show, so a blank or nearly blank picture fails
        // although it decodes.
        int drawn = 0;
        for (int y = 0; y < 23; ++y)
            for (int x = 0; x < 23; ++x) drawn += qAlpha(picture.pixel(x, y)) != 0;
        EXPECT_GT(drawn, 20) << tool.Command();
    }
    EXPECT_EQ(commands, std::multiset<std::string>(kCommands.begin(), kCommands.end()));
}

TEST(ShippedPages, AreTheSixOrderedPagesMadeOfCatalogueRecords) {
    std::map<std::string, ToolRecord> catalogue;
    for (const ToolRecord& tool : ReadToolList(kToolbars + "/tools.dat"))
        catalogue[tool.Command()] = tool;
    const IniFile order = IniFile::FromFile(kToolbars + "/" + kShippedPageOrderName);
    const std::vector<std::string> names = {"Standard", "Wstaw",      "Tabele",
                                            "Ramki",    "Formularze", "HTML5"};
    ASSERT_EQ(order.ReadInteger("Toolbars", "Count", 0), int(names.size()));
    // The keys are numbered from 1 and the vector from 0: Toolbar1 is compared with names[0],
    // "Standard", and Toolbar6 with names[5], "HTML5".
    for (int i = 1; i <= int(names.size()); ++i)
        EXPECT_EQ(order.ReadString("ToolBar", "Toolbar" + std::to_string(i), ""), names[i - 1]);

    std::set<std::string> listed(names.begin(), names.end());
    const std::vector<std::string> files = ListToolbarFiles(kToolbars);
    // Compared as sets, since only membership matters here; the page order was checked above.
    EXPECT_EQ(std::set<std::string>(files.begin(), files.end()), listed);
    for (const std::string& name : names) {
        const std::vector<ToolRecord> tools = ReadToolList(ToolbarFilePath(kToolbars, name));
        EXPECT_GE(tools.size(), 5u) << name;
        // For a command the catalogue lacks, operator[] adds a default record, and the page's
        // record is compared with that one.
        for (const ToolRecord& tool : tools)
            EXPECT_EQ(tool, catalogue[tool.Command()]) << name << ": " << tool.Command();
    }
}

TEST(ShippedKeyBindings, BindCatalogueCommandsWithCombinationsThatAreNotLocked) {
    const KeyboardFiles files{kServices + "/ShortCut.def", kServices + "/Locked.def"};
    const IniFile shortcuts = IniFile::FromFile(files.shortcuts);
    const IniFile locked = IniFile::FromFile(files.locked);
    const int count = shortcuts.ReadInteger("ShortCut", "Count", 0);
    ASSERT_GT(count, 0);
    std::set<std::pair<int, std::string>> combinations;
    for (int n = 1; n <= count; ++n) {
        const std::string entry = "Key" + std::to_string(n);
        const int mode = shortcuts.ReadInteger("ShortCut", entry + "_Mode", 0);
        const std::string key = shortcuts.ReadString("ShortCut", entry + "_Char", "");
        const std::string command = shortcuts.ReadString("ShortCut", entry + "_command", "");
        EXPECT_TRUE(kCommands.count(command)) << entry;
        EXPECT_TRUE(CanBindMode(static_cast<unsigned char>(mode))) << entry;
        ASSERT_EQ(key.size(), 1u) << entry;
        // insert() reports false in second when the pair is already there, so mode 1 with "B" may
        // occur once, while "B" with another mode is a different combination.
        EXPECT_TRUE(combinations.insert({mode, key}).second) << entry << " repeats a combination";
        // The mode is a set of bits, and 1, 2 and 4 are handed on as three separate flags; mode 3,
        // for example, sets the first two.
        const std::string section = LockedSectionName(mode & 1, mode & 2, mode & 4);
        // A section without a def entry reads as an empty string, in which no key is found, so it
        // locks nothing.
        EXPECT_EQ(locked.ReadString(section, "def", "").find(key[0]), std::string::npos) << entry;
    }

    const struct {
        const char* command;
        const char* text;
    } expected[] = {{"command_boldfont", "CTRL+B"},      {"command_italicfont", "CTRL+I"},
                    {"command_underlinefont", "CTRL+U"}, {"command_paragraph", "CTRL+SHIFT+P"},
                    {"command_anchor", "CTRL+L"},        {"command_img", "CTRL+SHIFT+G"},
                    {"command_section", "SHIFT+ALT+S"},  {"command_main", "SHIFT+ALT+M"}};
    for (const auto& binding : expected) {
        // Cleared for each command, so that one without a binding cannot pass with the result of
        // the command before it.
        unsigned char mode = 0;
        char key = 0;
        FindShortCut(binding.command, mode, key, files);
        EXPECT_EQ(ShortCutText(mode, key), binding.text);
    }
    // The main menu's own combinations stay locked.
    for (char key : std::string("NOSZXCVE"))
        EXPECT_NE(locked.ReadString("Keys with CTRL", "def", "").find(key), std::string::npos)
            << key;
}

}  // namespace
