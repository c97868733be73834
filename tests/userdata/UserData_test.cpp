// Shipped data is never written: the user's folder holds what he changed, added or removed,
// file by file, over the installed data, so an update of the installed data still reaches him;
// another user (another configuration folder) sees the shipped data.

#include "common/MessageBoxes.h"
#include "common/TextUtils.h"
#include "common/UserData.h"
#include "settings/KeyboardPage.h"
#include "tests/support/QtApplicationEnvironment.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "common/VadeVeVaruz.h"
#include "tests/support/TempDir.h"
#include "toolbars/KeyboardIO.h"
#include "toolbars/ToolBarsIO.h"

#include <gtest/gtest.h>

#include <QPushButton>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// Checks the layering of user data over shipped data through the code that uses it: shortcuts,
// tool pages, tags, templates and the settings page. The fixture builds a small read-only shipped
// tree, and a TempConfigHome plays the user. Tests call the functions with shipped paths, then
// look at the raw files to see which layer was written. Some rewrite the shipped tree halfway to
// play an update, or open a second TempConfigHome to play another user. This registration runs
// before main, so the Qt application exists when the page's widgets are created.
testing::Environment* const kQt = testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Put(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    // Overwrites the file in place, so a shipped file must be given write permission before a test
    // changes it.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Shipped data in the test program's own folder, read-only as an installed copy is; one
// configuration folder per user.
class UserData : public testing::Test {
protected:
    UserData() {
        // The tree lies at one fixed path shared by these tests, so each starts by clearing it,
        // and two of them must not run at the same time from the same program folder.
        fs::remove_all(Shipped(""));
        Put(Shipped("Definitions/Services/ShortCut.def"),
            "[ShortCut]\r\nCount=1\r\nKey1_Mode=1\r\nKey1_Char=B\r\nKey1_command=command_boldfont\r\n");
        Put(Shipped("Definitions/Services/Locked.def"), "[Keys with CTRL]\r\ndef=S\r\n");
        Put(Shipped("Definitions/Toolbars/Standard.tlb"), "");
        Put(Shipped("Definitions/Toolbars/Wstaw.tlb"), "");
        Put(Shipped("Templates/Strona.tpl"), "<html></html>");
        // Folders keep their execute bit, without which they could not be entered. The iterator
        // yields what lies below the root, not the root itself.
        for (const auto& entry : fs::recursive_directory_iterator(Shipped("")))
            fs::permissions(entry.path(),
                            entry.is_directory() ? fs::perms(0555) : fs::perms(0444));
    }
    ~UserData() override {
        // Deleting a file needs write permission on its folder, not on the file, so only the
        // folders are opened up before the tree is removed.
        for (const auto& entry : fs::recursive_directory_iterator(Shipped("")))
            if (entry.is_directory()) fs::permissions(entry.path(), fs::perms(0755));
        fs::permissions(Shipped(""), fs::perms(0755));
        fs::remove_all(Shipped(""));
    }

    static std::string Shipped(const std::string& relative) {
        return ProgramPath("/Resources/" + relative);
    }
    // The user's copy has the same relative path as the shipped file, below the configuration
    // folder.
    std::string Copy(const std::string& relative) const {
        return config_.Dir().Path() + "/orma/Resources/" + relative;
    }

    TempConfigHome config_;
};

TEST_F(UserData, PathsOutsideTheShippedDataAreTheirOwn) {
    TempDir dir;
    EXPECT_EQ(ReadPath(dir.File("a.def")), dir.File("a.def"));
    EXPECT_EQ(WritePath(dir.File("a.def")), dir.File("a.def"));
    // The fixture creates no such file and the user has no copy, so the shipped path comes back as
    // it is.
    EXPECT_EQ(ReadPath(Shipped("help/Vezerav.html")), Shipped("help/Vezerav.html"));
    EXPECT_EQ(ConfigFolder(), config_.Dir().Path() + "/orma");
}

TEST_F(UserData, TheUsersBindingsHoldOnlyHisChangesOverTheShippedOnes) {
    const std::string shipped = Shipped("Definitions/Services/ShortCut.def");
    // WriteTarget only names the place to write; WritePath, used for the templates below, also
    // makes the copy.
    EXPECT_EQ(WriteTarget(shipped), Copy("Definitions/Services/ShortCut.def"));
    EXPECT_FALSE(fs::exists(Copy("Definitions/Services")));  // reading and naming make no copy

    const KeyboardFiles files{shipped, Shipped("Definitions/Services/Locked.def")};
    // The fixture locks S for CTRL, so the binding is refused before anything of the user's is
    // written.
    EXPECT_FALSE(StoreShortCut(true, false, false, "command_img", 'S', files));  // locked
    ASSERT_TRUE(StoreShortCut(true, false, false, "command_img", 'G', files));
    // Starts from zero on each call, so a command without a binding gives an empty text instead of
    // an earlier result.
    const auto shortCut = [&](const char* command) {
        unsigned char mode = 0;
        char key = 0;
        FindShortCut(command, mode, key, files);
        return ShortCutText(mode, key);
    };
    EXPECT_EQ(shortCut("command_img"), "CTRL+G");
    EXPECT_EQ(shortCut("command_boldfont"), "CTRL+B");  // shipped, not copied
    const std::string own = Bytes(Copy("Definitions/Services/ShortCut.def"));
    // The user's file holds the new binding alone. A copied command_boldfont would freeze the
    // shipped state and keep later updates from him.
    EXPECT_NE(own.find("command_img"), std::string::npos);
    EXPECT_EQ(own.find("command_boldfont"), std::string::npos);
    EXPECT_EQ(Bytes(shipped).find("command_img"), std::string::npos);
    EXPECT_FALSE(fs::exists(Copy("Definitions/Services/Locked.def")));

    // An update binds another key: it reaches the user; his binding of the same keys wins.
    fs::permissions(shipped, fs::perms(0644));
    Put(shipped, "[ShortCut]\r\nCount=3\r\nKey1_Mode=1\r\nKey1_Char=B\r\n"
                 "Key1_command=command_boldfont\r\nKey2_Mode=1\r\nKey2_Char=G\r\n"
                 "Key2_command=command_table\r\nKey3_Mode=1\r\nKey3_Char=K\r\n"
                 "Key3_command=command_anchor\r\n");
    EXPECT_EQ(shortCut("command_anchor"), "CTRL+K");
    EXPECT_EQ(shortCut("command_img"), "CTRL+G");
    // The update gives CTRL+G to command_table, but the user has that combination on command_img,
    // so command_table is left with none.
    EXPECT_EQ(shortCut("command_table"), "");
    // A whole copy from the time copies were made reads the same way.
    Put(Copy("Definitions/Services/ShortCut.def"),
        "[ShortCut]\r\nCount=2\r\nKey1_Mode=1\r\nKey1_Char=B\r\nKey1_command=command_boldfont\r\n"
        "Key2_Mode=1\r\nKey2_Char=G\r\nKey2_command=command_img\r\n");
    // The copy does not mention command_anchor, yet CTRL+K is still found: an entry missing from
    // the user's file does not hide the shipped one.
    EXPECT_EQ(shortCut("command_anchor"), "CTRL+K");
    EXPECT_EQ(shortCut("command_img"), "CTRL+G");

    ASSERT_TRUE(HasUserOverride(shipped));
    ASSERT_TRUE(RestoreShippedData(shipped));
    EXPECT_FALSE(HasUserOverride(shipped));
    // With the user's file gone, CTRL+G goes to command_table, as the updated shipped file has it.
    EXPECT_EQ(shortCut("command_table"), "CTRL+G");
}

// The settings page's button: asks, then the installed bindings count again.
TEST_F(UserData, RestoreDefaultsOnThePageRemovesTheUsersBindings) {
    const KeyboardFiles files{Shipped("Definitions/Services/ShortCut.def"),
                              Shipped("Definitions/Services/Locked.def")};
    // Takes CTRL+B away from command_boldfont, so the restore can be seen by that command getting
    // it back.
    ASSERT_TRUE(StoreShortCut(true, false, false, "command_img", 'B', files));
    ScopedScriptedMessageBoxes boxes;
    KeyboardPage page(Shipped("Definitions/Toolbars"), files);
    // Looked up by object name, so renaming the button in the page breaks this test.
    auto* restore = page.findChild<QPushButton*>(QStringLiteral("RestoreDefaults"));
    ASSERT_NE(restore, nullptr);
    // The answer has to be queued before the click, because click() runs the handler, question
    // included, before it returns.
    boxes.QueueYesNo(kAnswerNo);
    restore->click();
    EXPECT_TRUE(HasUserOverride(files.shortcuts));
    boxes.QueueYesNo(kAnswerYes);
    restore->click();
    // ASSERT guards the access to the second question below.
    ASSERT_EQ(boxes.Questions().size(), std::size_t(2));
    EXPECT_EQ(boxes.Questions()[1].text,
              "Przywrócić domyślne skróty klawiszowe? Twoje zmiany zostaną usunięte.");
    EXPECT_FALSE(fs::exists(Copy("Definitions/Services/ShortCut.def")));
    unsigned char mode = 0;
    char key = 0;
    FindShortCut("command_boldfont", mode, key, files);
    EXPECT_EQ(ShortCutText(mode, key), "CTRL+B");
    restore->click();  // nothing of his left: said so, nothing asked
    EXPECT_EQ(boxes.Questions().size(), std::size_t(2));
    EXPECT_EQ(boxes.Messages().size(), std::size_t(1));
}

TEST_F(UserData, ToolPagesAreTheUsersOwnFileByFile) {
    const std::string shipped = Shipped("Definitions/Toolbars");
    ASSERT_EQ(CreateToolbarFile(shipped, "Moje"), ToolbarResult::Done);
    // The user has no Wstaw file of his own; the shipped one alone makes the name taken.
    EXPECT_EQ(CreateToolbarFile(shipped, "Wstaw"), ToolbarResult::Exists);  // shipped
    // The removal is recorded on the user's side: the shipped file stays, as checked below, but no
    // longer appears in his list.
    ASSERT_EQ(DeleteToolbarFile(shipped, "Wstaw"), ToolbarResult::Done);
    EXPECT_EQ(ListToolbarFiles(shipped), (std::vector<std::string>{"Moje", "Standard"}));
    EXPECT_FALSE(fs::exists(Copy("Definitions/Toolbars/Standard.tlb")));  // not changed
    EXPECT_TRUE(fs::exists(Shipped("Definitions/Toolbars/Wstaw.tlb")));
    EXPECT_FALSE(fs::exists(Shipped("Definitions/Toolbars/Moje.tlb")));

    // A page added by an update shows; one the user removed stays away.
    fs::permissions(Shipped("Definitions/Toolbars"), fs::perms(0755));
    Put(Shipped("Definitions/Toolbars/Nowy.tlb"), "");
    EXPECT_EQ(ListToolbarFiles(shipped), (std::vector<std::string>{"Moje", "Nowy", "Standard"}));

    // Another user sees the shipped pages.
    {
        // Takes over as the configuration folder for this block only. The checks after it rely on
        // the first user's folder being in force again.
        TempConfigHome other;
        EXPECT_EQ(ListToolbarFiles(shipped),
                  (std::vector<std::string>{"Nowy", "Standard", "Wstaw"}));
    }
    // Restoring brings the removed page back and keeps the user's own.
    ASSERT_TRUE(HasUserOverride(shipped));
    ASSERT_TRUE(RestoreShippedData(shipped));
    // False although Moje is still there: a file the user added does not count as an override,
    // only a changed or removed shipped one does.
    EXPECT_FALSE(HasUserOverride(shipped));
    EXPECT_EQ(ListToolbarFiles(shipped),
              (std::vector<std::string>{"Moje", "Nowy", "Standard", "Wstaw"}));
}

TEST_F(UserData, TagDefinitionsAreWrittenToTheUsersCopy) {
    const std::string shipped = Shipped("Definitions/Services/VadeVeVaruz.dat");
    // The fixture ships no such file, so the tag list comes into being in the user's copy alone.
    ASSERT_TRUE(AddTag(shipped, "img", "Rysunek"));
    EXPECT_FALSE(fs::exists(shipped));
    EXPECT_EQ(FirstTag(shipped).name, "img");
    {
        TempConfigHome other;
        // The other user has no tag list in either layer, and the first tag then has an empty
        // name.
        EXPECT_EQ(FirstTag(shipped).name, "");
    }
    ASSERT_TRUE(RestoreShippedData(shipped));
    EXPECT_EQ(FirstTag(shipped).name, "");
}

// What the "Nowy dokument" dialog lists and reads.
TEST_F(UserData, TemplatesAreLayeredOverTheInstalledOnes) {
    const std::string strona = Shipped("Templates/Strona.tpl");
    // Makes the user's copy, filled with the shipped content, and returns its path.
    const std::string edited = WritePath(strona);
    ASSERT_EQ(edited, Copy("Templates/Strona.tpl"));
    EXPECT_EQ(Bytes(edited), "<html></html>");
    Put(edited, "<html lang=pl></html>");  // the copy is the user's to write
    EXPECT_EQ(Bytes(ReadPath(strona)), "<html lang=pl></html>");
    EXPECT_EQ(Bytes(strona), "<html></html>");

    // An update adds a template and changes the one the user changed.
    fs::permissions(Shipped("Templates"), fs::perms(0755));
    // The folder's permission allows adding Nowy.tpl; rewriting Strona.tpl in place also needs
    // this one on the file itself.
    fs::permissions(strona, fs::perms(0644));
    Put(Shipped("Templates/Nowy.tpl"), "<p>nowy</p>");
    Put(strona, "<html lang=en></html>");
    const auto names = [&] {
        std::vector<std::string> listed;
        // The listed path goes through ReadPath, so the text comes from whichever layer counts for
        // that file.
        for (const DataEntry& entry : ListDataFolder(Shipped("Templates")))
            listed.push_back(entry.name + "=" + Bytes(ReadPath(entry.path)));
        return listed;
    };
    // Nowy.tpl comes from the update, while Strona.tpl keeps the user's text although the shipped
    // one has changed too.
    EXPECT_EQ(names(), (std::vector<std::string>{"Nowy.tpl=<p>nowy</p>",
                                                 "Strona.tpl=<html lang=pl></html>"}));
    // Hides the template from this user without deleting the shipped file, which is why it can
    // come back below.
    ASSERT_TRUE(RemoveDataFile(Shipped("Templates/Nowy.tpl")));
    EXPECT_EQ(names(), (std::vector<std::string>{"Strona.tpl=<html lang=pl></html>"}));
    ASSERT_TRUE(RestoreShippedData(strona));
    // Restoring gives the shipped text as it is now, lang=en, not the text the user's copy was
    // once made from.
    EXPECT_EQ(Bytes(ReadPath(strona)), "<html lang=en></html>");
    // Restoring the folder undoes removals: Nowy.tpl is listed again, which restoring Strona.tpl
    // alone was not meant to do.
    ASSERT_TRUE(RestoreShippedData(Shipped("Templates")));
    EXPECT_EQ(names(), (std::vector<std::string>{"Nowy.tpl=<p>nowy</p>",
                                                 "Strona.tpl=<html lang=en></html>"}));
}

}  // namespace
