// The windows against the real editor engine: the calls they make are found by name in the
// process, as in the program, and reach the current document.

#include "TColorDialog.h"
#include "TMenager.h"
#include "TSpecialCharDialog.h"
#include "edytor.h"

#include "tests/support/TempDir.h"

#include <QDir>

#include <gtest/gtest.h>

#include <fstream>

namespace {

class EngineLink : public testing::Test {
protected:
    EngineLink() {
        ExecuteEditor(nullptr);
        NewEditFile();
    }
    ~EngineLink() override { UnloadEditor(); }

    TempConfigHome config_{true};
};

TEST_F(EngineLink, DialogsInsertAtTheCaretOfTheCurrentDocument) {
    TColorDialog colours;
    colours.setValue(0x3C2B1A);
    colours.InsertClick();
    TSpecialCharDialog characters;
    characters.CharactersCellClicked(0, 5);  // ó
    EXPECT_EQ(GetText(), "#1A2B3C\xF3");  // ó itself, as a Polish page is written
}

TEST_F(EngineLink, ManagerOpensTheFileAndStartsInItsFolder) {
    TempDir site;
    const std::string file = site.File("a.html");
    std::ofstream(file, std::ios::binary) << "<p>\r\n";
    TMenager manager;
    manager.OpenFile(QString::fromStdString(file));
    EXPECT_EQ(GetCurrentFileName(), file);
    EXPECT_EQ(TMenager::startFolder(), QString::fromStdString(site.Path()));
}

}  // namespace
