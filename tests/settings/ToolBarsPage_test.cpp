// The toolbar page: toolbar files, the tools on them and the stored page order.

#include "SetupTesting.h"
#include "ToolFiles.h"

#include "toolbars/ToolBarsIO.h"

#include <QListWidget>

#include <filesystem>

namespace {

// Drives the toolbar page through its lists and buttons and checks the rows shown, the .tlb files
// on disk and the page order in the store. The fixture writes a catalogue of three tools to
// tools.dat before the test body runs. A test then writes its own toolbar files, opens the page
// and clicks, in that order, because the lists are expected to be filled as soon as the page is
// open. An answer to a question is queued before the press that asks it.
class SetupToolBars : public SetupTest {
protected:
    SetupToolBars() {
        WriteToolFile(folder_.File("tools.dat"), {MakeTool("command_boldfont", "Pogrubienie", 9),
                                                  MakeTool("command_separator", "Odstęp", 8),
                                                  MakeTool("command_italicfont", "Kursywa", 12)});
    }
    std::string Toolbar(const std::string& name) const { return folder_.File(name + ".tlb"); }
    void OpenPage() { Open(QStringLiteral("Paski narzędziowe")); }
    int Row(const char* list, const QString& text) { return Rows(list).indexOf(text); }
};

using Commands = std::vector<std::string>;

}  // namespace

TEST_F(SetupToolBars, WithoutACatalogueBothListsStayEmpty) {
    // The fixture has already written the catalogue, so it is taken away again here. The toolbar
    // file stays on disk, so the empty toolbar list comes from the lack of a catalogue and not
    // from a lack of toolbars.
    std::filesystem::remove(folder_.File("tools.dat"));
    WriteToolFile(Toolbar("Standard"), {MakeTool("command_boldfont", "Pogrubienie")});
    OpenPage();
    EXPECT_TRUE(Rows("AllToolBarsTools").isEmpty());
    EXPECT_TRUE(Rows("AllToolbars").isEmpty());
}

TEST_F(SetupToolBars, ListsTheCatalogueAndTheToolbarsInTheStoredOrder) {
    WriteToolFile(Toolbar("Standard"), {MakeTool("command_italicfont", "Kursywa")});
    WriteToolFile(Toolbar("Tabele"), {});
    WriteToolFile(Toolbar("Wstaw"), {MakeTool("command_boldfont", "Pogrubienie"),
                                     MakeTool("command_italicfont", "Kursywa")});
    // "Tabele" is left out of the order on purpose: the stored names come first and a file the
    // order does not name follows them.
    ASSERT_TRUE(WriteStoredPageOrder({"Wstaw", "Standard"}));
    OpenPage();
    EXPECT_EQ(Rows("AllToolBarsTools"), QStringList({"Pogrubienie", "Odstęp", "Kursywa"}));
    EXPECT_EQ(Rows("AllToolbars"), QStringList({"Wstaw", "Standard", "Tabele"}));
    // Nothing has been clicked yet: opening the page chooses the first toolbar, and the tools
    // below are those of "Wstaw".
    EXPECT_EQ(ChosenRow("AllToolbars"), QStringLiteral("Wstaw"));
    EXPECT_EQ(Rows("ThisToolBarTools"), QStringList({"Pogrubienie", "Kursywa"}));

    ClickRow("AllToolbars", 1);
    EXPECT_EQ(Rows("ThisToolBarTools"), QStringList({"Kursywa"}));
    auto* tools = Find<QListWidget>("ThisToolBarTools");
    EXPECT_EQ(tools->visualItemRect(tools->item(0)).height(), 25);
}

TEST_F(SetupToolBars, AddCreatesAnEmptyFileAndLeavesTheStoredOrder) {
    WriteToolFile(Toolbar("Standard"), {});
    OpenPage();
    boxes_.QueueInput(true, "Moje");
    Press("ToolBars_AddToolBar");
    ASSERT_EQ(boxes_.Questions().size(), 1u);
    EXPECT_EQ(boxes_.Questions()[0].caption, "Nowy pasek narzędziowy");
    EXPECT_EQ(boxes_.Questions()[0].text, "&Podaj nazwę dla nowego paska");
    // The new name goes to the end of the list; sorted by name, "Moje" would come before
    // "Standard".
    EXPECT_EQ(Rows("AllToolbars"), QStringList({"Standard", "Moje"}));
    ASSERT_TRUE(std::filesystem::exists(Toolbar("Moje")));
    // A toolbar without tools is a file of zero bytes, with no header.
    EXPECT_EQ(std::filesystem::file_size(Toolbar("Moje")), 0u);
    // No order was stored before, so the missing count shows that adding a toolbar writes none.
    EXPECT_FALSE(Store().ValueExists("Toolbars", "Count"));
}

TEST_F(SetupToolBars, AddRefusesAnExistingOrUnsafeName) {
    WriteToolFile(Toolbar("Standard"), {MakeTool("command_boldfont", "Pogrubienie")});
    OpenPage();
    boxes_.QueueInput(true, "Standard");
    Press("ToolBars_AddToolBar");
    EXPECT_EQ(boxes_.LastMessage(), "Pasek o podanej nazwie już istnieje !!");
    // Creating the file over the old one would have emptied it, so its one tool must still be
    // there.
    EXPECT_EQ(ToolCommands(Toolbar("Standard")), Commands({"command_boldfont"}));

    boxes_.QueueInput(true, "../poza");
    Press("ToolBars_AddToolBar");
    EXPECT_EQ(boxes_.Messages().size(), 2u);
    // With the extension added, this name would lead to poza.tlb in the parent of the test folder,
    // so that is the place looked at.
    EXPECT_FALSE(std::filesystem::exists(folder_.File("../poza.tlb")));
    EXPECT_EQ(Rows("AllToolbars"), QStringList({"Standard"}));
}

TEST_F(SetupToolBars, RemoveAsksAndDeletesTheFile) {
    WriteToolFile(Toolbar("Standard"), {});
    WriteToolFile(Toolbar("Wstaw"), {});
    ASSERT_TRUE(WriteStoredPageOrder({"Standard", "Wstaw"}));
    OpenPage();
    ClickRow("AllToolbars", 1);
    // After "No" the toolbar stays chosen, so the second press below asks about the same one
    // without another click.
    boxes_.QueueYesNo(kAnswerNo);
    Press("ToolBars_RemoveToolBar");
    EXPECT_TRUE(std::filesystem::exists(Toolbar("Wstaw")));

    boxes_.QueueYesNo(kAnswerYes);
    Press("ToolBars_RemoveToolBar");
    EXPECT_EQ(boxes_.Questions().back().text, "Usunąć pasek narzędziowy \"Wstaw\" ?");
    EXPECT_FALSE(std::filesystem::exists(Toolbar("Wstaw")));
    EXPECT_EQ(Rows("AllToolbars"), QStringList({"Standard"}));
    EXPECT_EQ(Store().ReadString("ToolBar", "Toolbar2", ""), "Wstaw");  // order untouched
}

TEST_F(SetupToolBars, MovingAToolbarWritesTheWholeOrder) {
    WriteToolFile(Toolbar("A"), {});
    WriteToolFile(Toolbar("B"), {});
    OpenPage();
    boxes_.QueueInput(true, "C");
    Press("ToolBars_AddToolBar");
    // Rows count from 0, so row 2 is "C", added after "A" and "B". Moving it up swaps rows 1 and 2
    // and gives A, C, B.
    ClickRow("AllToolbars", 2);
    Press("Toolbars_Up");
    EXPECT_EQ(Rows("AllToolbars"), QStringList({"A", "C", "B"}));
    EXPECT_EQ(ChosenRow("AllToolbars"), QStringLiteral("C"));
    // Adding "C" stored no order, so all three entries come from this one move. The count and the
    // names lie in differently named sections, and the name keys count from 1.
    EXPECT_EQ(Store().ReadInteger("Toolbars", "Count", 0), 3);
    EXPECT_EQ(Store().ReadString("ToolBar", "Toolbar1", ""), "A");
    EXPECT_EQ(Store().ReadString("ToolBar", "Toolbar2", ""), "C");
    EXPECT_EQ(Store().ReadString("ToolBar", "Toolbar3", ""), "B");

    ClickRow("AllToolbars", 0);
    Press("Toolbars_Up");  // already first: nothing
    EXPECT_EQ(Rows("AllToolbars"), QStringList({"A", "C", "B"}));
    // "A" is still chosen after the press that did nothing, so it now changes places with "C".
    Press("Toolbars_Down");
    EXPECT_EQ(Rows("AllToolbars"), QStringList({"C", "A", "B"}));
    EXPECT_EQ(Store().ReadString("ToolBar", "Toolbar1", ""), "C");
}

TEST_F(SetupToolBars, PuttingAToolGoesAfterTheChosenEntryOrFirst) {
    WriteToolFile(Toolbar("Standard"), {MakeTool("command_boldfont", "Pogrubienie")});
    OpenPage();
    // Row 2 of the catalogue is "Kursywa". The toolbar is "Standard", chosen when the page opened.
    ClickRow("AllToolBarsTools", 2);
    Press("ToolBars_AddTool");  // nothing chosen on the right: first
    EXPECT_EQ(ToolCommands(Toolbar("Standard")),
              Commands({"command_italicfont", "command_boldfont"}));
    EXPECT_EQ(ChosenRow("ThisToolBarTools"), QStringLiteral("Kursywa"));

    // The tool just put on is now the chosen entry, so the separator lands at row 1, between
    // "Kursywa" at 0 and "Pogrubienie", which moves to 2.
    ClickRow("AllToolBarsTools", 1);
    Press("ToolBars_AddTool");  // after "Kursywa"
    EXPECT_EQ(ToolCommands(Toolbar("Standard")),
              Commands({"command_italicfont", "command_separator", "command_boldfont"}));
    EXPECT_EQ(Rows("ThisToolBarTools"), QStringList({"Kursywa", "Odstęp", "Pogrubienie"}));
    EXPECT_EQ(ChosenRow("ThisToolBarTools"), QStringLiteral("Odstęp"));
}

TEST_F(SetupToolBars, TakingOffTheLastToolChoosesTheNewLast) {
    WriteToolFile(Toolbar("Standard"), {MakeTool("command_boldfont", "Pogrubienie"),
                                        MakeTool("command_italicfont", "Kursywa")});
    OpenPage();
    ClickRow("ThisToolBarTools", 1);
    Press("ToolBars_DelTool");
    EXPECT_EQ(ToolCommands(Toolbar("Standard")), Commands({"command_boldfont"}));
    EXPECT_EQ(ChosenRow("ThisToolBarTools"), QStringLiteral("Pogrubienie"));

    // Row 1 went away and the choice fell back to row 0, so this press takes off the remaining
    // tool without a click.
    Press("ToolBars_DelTool");
    EXPECT_TRUE(Rows("ThisToolBarTools").isEmpty());
    // The emptied toolbar keeps its file: file_size would throw if the file were gone.
    EXPECT_EQ(std::filesystem::file_size(Toolbar("Standard")), 0u);
}

TEST_F(SetupToolBars, AfterARemoveNoToolGoesOntoAnotherToolbar) {
    // "A" starts with no tools, so a tool wrongly written to it would show as a size other than 0.
    WriteToolFile(Toolbar("A"), {});
    WriteToolFile(Toolbar("B"), {MakeTool("command_boldfont", "Pogrubienie")});
    OpenPage();
    ClickRow("AllToolbars", 1);
    boxes_.QueueYesNo(kAnswerYes);
    Press("ToolBars_RemoveToolBar");
    // Only the catalogue is clicked after the removal, no toolbar, so the press has a tool to put
    // on but no newly chosen toolbar to take it.
    ClickRow("AllToolBarsTools", 0);
    Press("ToolBars_AddTool");
    EXPECT_EQ(std::filesystem::file_size(Toolbar("A")), 0u);
}
