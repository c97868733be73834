// Shipped data is never written: the first change makes the user's copy, which is read from
// then on; another user (another configuration folder) still sees the shipped data.

#include "common/TextUtils.h"
#include "common/UserData.h"
#include "common/VadeVeVaruz.h"
#include "tests/support/TempDir.h"
#include "toolbars/KeyboardIO.h"
#include "toolbars/ToolBarsIO.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// The stream iterators keep blanks and line ends, so the bytes come back unchanged. A file that
// cannot be opened gives an empty string.
std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Creates the missing folders above the file first, since opening a stream would not.
void Put(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Shipped data in the test program's own folder, read-only as an installed copy is; one
// configuration folder per user.
class UserData : public testing::Test {
protected:
    // Starts by clearing what an interrupted run may have left. The shipped folder is one fixed
    // place for these tests, so two of them must not run in it at the same time.
    UserData() {
        fs::remove_all(Shipped(""));
        Put(Shipped("Definitions/Services/ShortCut.def"),
            "[ShortCut]\r\nCount=1\r\nKey1_Mode=1\r\nKey1_Char=B\r\nKey1_command=command_boldfont\r\n");
        Put(Shipped("Definitions/Services/Locked.def"), "[Keys with CTRL]\r\ndef=S\r\n");
        Put(Shipped("Definitions/Toolbars/Standard.tlb"), "");
        Put(Shipped("Definitions/Toolbars/Wstaw.tlb"), "");
        Put(Shipped("Templates/Strona.tpl"), "<html></html>");
        // Write permission is taken away only after the files are in place. A write to shipped
        // data then fails instead of passing unnoticed, unless the tests run with rights that
        // ignore permissions.
        for (const auto& entry : fs::recursive_directory_iterator(Shipped("")))
            fs::permissions(entry.path(),
                            entry.is_directory() ? fs::perms(0555) : fs::perms(0444));
    }
    ~UserData() override {
        // Removing an entry needs write permission on the folder that holds it, so the folders are
        // opened again before the deletion; the files may stay read-only.
        for (const auto& entry : fs::recursive_directory_iterator(Shipped("")))
            if (entry.is_directory()) fs::permissions(entry.path(), fs::perms(0755));
        // The iterator does not visit the folder it starts from, so that one is handled
        // separately.
        fs::permissions(Shipped(""), fs::perms(0755));
        fs::remove_all(Shipped(""));
    }

    static std::string Shipped(const std::string& relative) {
        return ProgramPath("/Resources/" + relative);
    }
    // The user's copy keeps the same relative path below the configuration folder, so each shipped
    // path has exactly one counterpart.
    std::string Copy(const std::string& relative) const {
        return config_.Dir().Path() + "/orma/Resources/" + relative;
    }

    // Members are built before the constructor's body runs, so the configuration folder is already
    // in place there.
    TempConfigHome config_;
};

TEST_F(UserData, PathsOutsideTheShippedDataAreTheirOwn) {
    TempDir dir;
    EXPECT_EQ(ReadPath(dir.File("a.def")), dir.File("a.def"));
    EXPECT_EQ(WritePath(dir.File("a.def")), dir.File("a.def"));
    // No such file was shipped by the constructor, and there is no copy either; the path comes
    // back unchanged.
    EXPECT_EQ(ReadPath(Shipped("help/Vezerav.html")), Shipped("help/Vezerav.html"));
    EXPECT_EQ(ConfigFolder(), config_.Dir().Path() + "/orma");
}

TEST_F(UserData, AServicesFileIsCopiedOnTheFirstChangeAndReadFromThen) {
    const std::string shipped = Shipped("Definitions/Services/ShortCut.def");
    EXPECT_EQ(ReadPath(shipped), shipped);
    // WriteTarget only names the place of the copy, while WritePath, used further down, also makes
    // it.
    EXPECT_EQ(WriteTarget(shipped), Copy("Definitions/Services/ShortCut.def"));
    EXPECT_FALSE(fs::exists(Copy("Definitions/Services")));  // reading and naming make no copy

    const KeyboardFiles files{shipped, Shipped("Definitions/Services/Locked.def")};
    // Locked.def reserves S together with CTRL, and the first flag stands for CTRL. The refusal
    // must come before anything is written.
    EXPECT_FALSE(StoreShortCut(true, false, false, "command_img", 'S', files));  // locked
    ASSERT_TRUE(StoreShortCut(true, false, false, "command_img", 'G', files));
    EXPECT_EQ(ReadPath(shipped), Copy("Definitions/Services/ShortCut.def"));
    unsigned char mode = 0;
    char key = 0;
    // The shipped path is still passed in; the lookup itself has to turn to the user's copy. mode
    // and key are filled by the call.
    FindShortCut("command_img", mode, key, files);
    EXPECT_EQ(ShortCutText(mode, key), "CTRL+G");
    FindShortCut("command_boldfont", mode, key, files);
    EXPECT_EQ(ShortCutText(mode, key), "CTRL+B");  // the shipped bindings came along
    EXPECT_EQ(Bytes(shipped).find("command_img"), std::string::npos);
    EXPECT_FALSE(fs::exists(Copy("Definitions/Services/Locked.def")));  // only what changed
}

TEST_F(UserData, TheToolPagesFolderIsCopiedWholeAndChangedOnlyThere) {
    const std::string shipped = Shipped("Definitions/Toolbars");
    // The callers pass the shipped folder throughout. The first change copies it whole, so
    // Standard.tlb is found in the copy although neither call touched it.
    ASSERT_EQ(CreateToolbarFile(shipped, "Moje"), ToolbarResult::Done);
    ASSERT_EQ(DeleteToolbarFile(shipped, "Wstaw"), ToolbarResult::Done);
    EXPECT_EQ(ListToolbarFiles(shipped), (std::vector<std::string>{"Moje", "Standard"}));
    EXPECT_TRUE(fs::exists(Copy("Definitions/Toolbars/Standard.tlb")));
    EXPECT_TRUE(fs::exists(Shipped("Definitions/Toolbars/Wstaw.tlb")));
    EXPECT_FALSE(fs::exists(Shipped("Definitions/Toolbars/Moje.tlb")));

    // Another user sees the shipped pages.
    TempConfigHome other;
    EXPECT_EQ(ListToolbarFiles(shipped), (std::vector<std::string>{"Standard", "Wstaw"}));
}

TEST_F(UserData, TagDefinitionsAreWrittenToTheUsersCopy) {
    const std::string shipped = Shipped("Definitions/Services/VadeVeVaruz.dat");
    // This file is not among the shipped ones, so there is nothing to copy and the tag starts a
    // new file in the user's folder.
    ASSERT_TRUE(AddTag(shipped, "img", "Rysunek"));
    EXPECT_FALSE(fs::exists(shipped));
    EXPECT_EQ(FirstTag(shipped).name, "img");
    TempConfigHome other;
    // Without a copy or a shipped file there is no first tag, which shows as an empty name.
    EXPECT_EQ(FirstTag(shipped).name, "");
}

TEST_F(UserData, TheTemplatesFolderIsCopiedWhenATemplateIsChanged) {
    // Asking for a path to write to already makes the copy, so the template can be read from it
    // before anything is written.
    const std::string edited = WritePath(Shipped("Templates/Strona.tpl"));
    ASSERT_EQ(edited, Copy("Templates/Strona.tpl"));
    EXPECT_EQ(Bytes(edited), "<html></html>");
    Put(edited, "<html lang=pl></html>");  // the copy is the user's to write
    EXPECT_EQ(Bytes(ReadPath(Shipped("Templates/Strona.tpl"))), "<html lang=pl></html>");
    EXPECT_EQ(Bytes(Shipped("Templates/Strona.tpl")), "<html></html>");
    // Once the copy exists the folder itself leads there too, and its closing slash is dropped.
    EXPECT_EQ(ReadPath(Shipped("Templates/")), Copy("Templates"));
}

}  // namespace
