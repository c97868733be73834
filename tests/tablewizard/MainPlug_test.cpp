// The wizard window through its real widgets: typing, the colour lists, menu commands and their
// refusals, the small dialogs, saving, the preview page, help, the parameters window, and the
// close sequence with its two questions answered by the test.

#include "KreatorTabel1.h"
#include "TableReader.h"
#include "Preview.h"
#include "Properties1.h"
#include "TablerGrid.h"
#include "common/TextUtils.h"
#include "platform/ColorList.h"
#include "NewTable1.h"
#include "SizeProperties1.h"
#include "TableProperties1.h"
#include "tests/support/DialogKeys.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TempDir.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QSignalSpy>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

namespace {

// Runs the wizard window with real events and checks the result in the grid's model, the widgets,
// or files read back as raw bytes. The MainPlugTest fixture gives most tests a shown, active
// window, while tests about construction, closing or destruction make their own. Questions and
// dialogs block the call that opens them, so answers are queued and AtNextDialog is set up before
// the action is triggered. Changes made directly on the model bypass the window, so a test calls
// Refresh() where the widgets have to follow. Widgets hold Unicode and cells hold Windows-1250
// bytes. Model calls take row then column, but TCellRect lists column, row, column, row.
std::string ReadFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the step on the first modal dialog other than the wizard that comes up.
class AtNextDialog : public QObject {
public:
    // Polls with a timer because a modal dialog runs its own event loop inside the triggering
    // call. Timers still fire there, so the step can work the dialog while the test itself is
    // waiting.
    explicit AtNextDialog(std::function<void(QWidget*)> step) : step_(std::move(step)) {
        connect(&timer_, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            // Skips ticks with no modal window, ticks where the wizard itself is the modal one,
            // and ticks after the step has been used.
            if (!modal || modal->objectName() == QStringLiteral("MainPlug") || !step_) return;
            seen = modal->objectName();
            // The member is emptied before the step runs. A step that lets events through could
            // otherwise be entered again by the next tick.
            auto step = std::move(step_);
            step_ = nullptr;
            step(modal);
        });
        timer_.start(10);
    }
    // Object name of the dialog that was handled; it stays empty if none came up, which lets a
    // test prove that no dialog was shown.
    QString seen;

private:
    std::function<void(QWidget*)> step_;
    QTimer timer_;
};

class MainPlugTest : public testing::Test {
protected:
    // Focus and shortcut tests depend on an active window, so the constructor waits for
    // activation. A constructor cannot use ASSERT, so a failed wait is only recorded.
    MainPlugTest() : window(nullptr, KETRA_WIZARD_HELP) {
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    ~MainPlugTest() override {
        // Closing asks both questions; the fixture answers them.
        boxes.QueueYesNo(kAnswerYes);
        // Answers are used in the order queued: yes to ending the work, then no to exporting. Both
        // must be waiting before close() runs, because close() asks during the call.
        boxes.QueueYesNo(kAnswerNo);
        window.close();
    }
    // Direct access to the table behind the grid. It skips the window's own handlers, so the text
    // box, colour lists and status line may be out of date until Refresh().
    TTabler2000& Model() { return window.Grid()->Model(); }
    template <typename T>
    T* Find(const char* name) {
        return window.findChild<T*>(QString::fromLatin1(name));
    }
    // Runs a menu command by its object name. A missing action ends only this helper, and the test
    // continues after recording the failure.
    void Trigger(const char* action) {
        QAction* item = Find<QAction>(action);
        ASSERT_NE(item, nullptr) << action;
        item->trigger();
    }
    // Clicks 5 pixels inside the cell's left and top edges. Column edges are asked for by row, so
    // the row given has to be the one being clicked.
    void ClickCell(int row, int col) {
        const QPoint at(window.Grid()->ColumnEdges(row)[col] + 5, window.Grid()->RowEdges()[row] + 5);
        QTest::mouseClick(window.Grid(), Qt::LeftButton, Qt::NoModifier, at);
    }

    // Member order matters: the configuration directory and the scripted boxes exist before the
    // window is built, and both outlive it, since members are destroyed in reverse order.
    TempConfigHome config{true};
    ScopedScriptedMessageBoxes boxes;
    TMainPlug window;
};

TEST_F(MainPlugTest, StartsWithTheFourByFourPercentTable) {
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Ketra II Kreator tabel 1.0"));
    EXPECT_EQ(Model().RowCount(), 4);
    // The expected opening tag is exactly 50 characters long, so the comparison covers that tag
    // and nothing after it.
    EXPECT_EQ(Model().TableHTML().substr(0, 50), "<table width=\"100%\" height=\"100%\" cellspacing=\"1\">");
    // The status line counts from 1, so the cell at row 0, column 0 appears as 1 and 1. The other
    // panel shows its share: 100 percent over 4 columns and 4 rows gives 25 and 25.
    EXPECT_EQ(Find<QLabel>("StatusPanel2")->text(), QStringLiteral("( 1 ; 1) - ( 1 ; 1 )"));
    EXPECT_EQ(Find<QLabel>("StatusPanel1")->text(), QStringLiteral("( 25 ; 25) [%]"));
}

TEST_F(MainPlugTest, TypingALetterInTheGridGoesToTheTextBoxAndTheSelection) {
    ClickCell(0, 0);
    QTest::mousePress(window.Grid(), Qt::LeftButton, Qt::NoModifier, {30, 30});
    // The move event is built by hand so that it reports the left button as held, as in a drag. It
    // ends 5 pixels inside column 1.
    QMouseEvent move(QEvent::MouseMove, QPointF(window.Grid()->ColumnEdges(0)[1] + 5, 30),
                     QPointF(), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.Grid(), &move);
    QTest::mouseRelease(window.Grid(), Qt::LeftButton, Qt::NoModifier, {30, 30});
    // Columns 0 to 1 on row 0: the third number is the right column and the fourth the bottom row.
    ASSERT_EQ(Model().SelectionRect(), (TCellRect{0, 0, 1, 0}));

    auto* text = Find<QLineEdit>("EditedText");
    // The key goes to the grid, yet the letter has to appear in the text box, which takes the
    // focus, and in both selected cells.
    QTest::keyClick(window.Grid(), Qt::Key_X, Qt::NoModifier);
    EXPECT_EQ(window.focusWidget(), text);
    EXPECT_EQ(text->text(), QStringLiteral("x"));
    EXPECT_EQ(Model().CellAt(0, 0)->Text, "x");
    EXPECT_EQ(Model().CellAt(0, 1)->Text, "x");

    // Moving the caret and selecting in the box changes no cell; typing does.
    ASSERT_TRUE(Model().SetCellsText("ab"));
    // Gives the two cells different texts and then selects both. Any key that wrote the box's text
    // back would make them equal, which is what the following checks watch for.
    Model().SelectCell(0, 0);
    ASSERT_TRUE(Model().SetCellsText("only"));
    Model().ExtendSelection(0, 1);
    window.Refresh();
    text->setFocus();
    for (Qt::Key key : {Qt::Key_Home, Qt::Key_End, Qt::Key_Left, Qt::Key_Right})
        QTest::keyClick(text, key);
    QTest::keyClick(text, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(text, Qt::Key_Shift);
    EXPECT_EQ(Model().CellAt(0, 0)->Text, "only");
    EXPECT_EQ(Model().CellAt(0, 1)->Text, "ab");
    QTest::keyClick(text, Qt::Key_End);
    // Sent as text, with no key code, because ł has no Qt key of its own. The box holds "ab" from
    // the cell where the selection ended, so typing after it gives "abł", and that replaces "only"
    // in the first cell as well.
    QTest::sendKeyEvent(QTest::Click, text, Qt::Key_unknown, QStringLiteral("ł"), Qt::NoModifier);
    EXPECT_EQ(Model().CellAt(0, 0)->Text, "ab\xB3");
    EXPECT_EQ(Model().CellAt(0, 1)->Text, "ab\xB3");
}

// A table opened from a document: typing after a cell's text keeps its line breaks and markup.
TEST_F(MainPlugTest, AnOpenedTableIsEditedKeepingTheRestOfItsText) {
    const std::string table = "<table class=k>\r\n<tr><td>a<br>\r\nb</td><td>c</td></tr>\r\n</table>";
    // Offset 0 is where the table tag starts in the text.
    window.EditTable(ReadTableAt(table, 0));
    ASSERT_TRUE(window.EditsTable());
    ASSERT_EQ(Model().ColCount(), 2);
    ClickCell(0, 0);
    QTest::keyClick(window.Grid(), Qt::Key_X, Qt::NoModifier);
    // The x lands after the b, and the line break tag with its carriage return and line feed stays
    // byte for byte. The neighbouring cell is not touched.
    EXPECT_EQ(Model().CellAt(0, 0)->Text, "a<br>\r\nbx");
    EXPECT_EQ(Model().CellAt(0, 1)->Text, "c");
    EXPECT_FALSE(window.ExportsNewTable());
    // "Nowa" in its place: the export is a table of the wizard's own, in the page's form.
    ASSERT_TRUE(Model().NewTable(2, 2, 100, 100, 1));
    EXPECT_TRUE(window.ExportsNewTable());
}

// Whatever printable character starts the cell's text on the grid; the rest goes on in the box.
TEST_F(MainPlugTest, AnyPrintableCharacterTypedOnTheGridStartsTheCellText) {
    // Pairs what is typed in UTF-8 with the bytes the cell must hold. The literal for Łódź is
    // split before the d, because d is a hexadecimal digit and would otherwise be taken into the
    // escape for ó.
    const struct {
        int col;
        const char* typed;  // UTF-8
        std::string cell;   // Windows-1250
    } cases[] = {{0, "Łódź", "\xA3\xF3" "d\x9F"}, {1, "7 dni", "7 dni"}, {2, "(a)", "(a)"},
                 {3, "„x”", "\x84x\x94"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ClickCell(1, c.col);
        // The previous round left the focus in the text box, so the click has to bring it back;
        // otherwise the first character would not be typed on the grid.
        ASSERT_EQ(window.focusWidget(), window.Grid());
        // The focus widget is looked up again for each character: the first one goes to the grid,
        // which moves the focus, and the rest go to the text box.
        for (const QChar ch : QString::fromUtf8(c.typed))
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown,
                                QString(ch), Qt::NoModifier);
        EXPECT_EQ(Find<QLineEdit>("EditedText")->text(), QString::fromUtf8(c.typed));
        EXPECT_EQ(Model().CellAt(1, c.col)->Text, c.cell);
    }
}

// The window's shortcuts work while the cell text box has the focus, instead of the box's own
// copy, cut and word delete.
TEST_F(MainPlugTest, WindowShortcutsWinOverTheTextBox) {
    ClickCell(0, 0);
    ASSERT_TRUE(Model().SetCellsText("abc"));
    window.Refresh();
    auto* text = Find<QLineEdit>("EditedText");
    // Presses Ctrl with the key while all the box's text is selected, so the box's own copy or cut
    // would have something to act on. The spy is made just before the key, so the count covers
    // this press alone.
    auto press = [&](const char* action, Qt::Key key) {
        text->setFocus();
        text->selectAll();
        QSignalSpy triggered(Find<QAction>(action), &QAction::triggered);
        QTest::keyClick(text, key, Qt::ControlModifier);
        return triggered.count();
    };
    QApplication::clipboard()->clear();
    EXPECT_EQ(press("Schowka1", Qt::Key_C), 1);
    // The clipboard was emptied first and the box's selection is "abc", so finding the whole
    // table's HTML shows that the window's command ran.
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), Model().TableHTML());

    boxes.QueueYesNo(kAnswerNo);  // Zakończ: stay, and do not export
    boxes.QueueYesNo(kAnswerNo);
    EXPECT_EQ(press("Zakocz1", Qt::Key_X), 1);
    // Both questions appear although the first was answered no.
    EXPECT_EQ(boxes.Questions().size(), 2u);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(text->text(), QStringLiteral("abc"));  // not cut
    EXPECT_EQ(Model().CellAt(0, 0)->Text, "abc");

    EXPECT_EQ(press("Wyczy1", Qt::Key_Delete), 1);
}

TEST_F(MainPlugTest, EscOnTheGridRunsTheCloseSequence) {
    ClickCell(0, 0);
    ASSERT_EQ(window.focusWidget(), window.Grid());
    // Two refusals keep the window open, so the fixture can still close it with answers of its
    // own.
    boxes.QueueYesNo(kAnswerNo);
    boxes.QueueYesNo(kAnswerNo);
    QTest::keyClick(window.Grid(), Qt::Key_Escape);
    EXPECT_EQ(boxes.Questions().size(), 2u);  // both questions of closing
    EXPECT_TRUE(window.isVisible());
}

TEST_F(MainPlugTest, ShiftClickExtendsTheSelection) {
    ClickCell(0, 0);
    // A point in column 1 of row 2, reached with Shift held, so the selection should span columns
    // 0 to 1 and rows 0 to 2.
    const QPoint far(window.Grid()->ColumnEdges(2)[1] + 5, window.Grid()->RowEdges()[2] + 5);
    QTest::mouseClick(window.Grid(), Qt::LeftButton, Qt::ShiftModifier, far);
    EXPECT_EQ(Model().SelectionRect(), (TCellRect{0, 0, 1, 2}));
    ClickCell(3, 3);  // a plain click starts again
    EXPECT_EQ(Model().SelectionRect(), (TCellRect{3, 3, 3, 3}));
}

TEST_F(MainPlugTest, ColourListsApplyToTheSelectionAndAreFilledWithoutWritingBack) {
    auto* background = Find<ColorList>("CellBackGroundColor");
    Model().SelectCell(0, 0);
    Model().ExtendSelection(1, 1);
    // Cell (1, 1) is the far corner of the selection, so its colour shows that the list applies to
    // the whole block and not just to the first cell.
    background->setValue(0x0000FF);
    EXPECT_EQ(Model().CellAt(1, 1)->BgColor, 0x0000FF);
    // Showing another cell's colour changes nothing in the table.
    Model().SelectCell(3, 3);
    window.Refresh();
    // Cell (3, 3) has no colour, and the list shows this as -1. The red given to the other block
    // must stay.
    EXPECT_EQ(background->value(), -1);
    EXPECT_EQ(Model().CellAt(0, 0)->BgColor, 0x0000FF);
    ClickCell(0, 0);
    EXPECT_EQ(background->value(), 0x0000FF);

    // The click reduced the selection to one cell, so it is widened to four again before the
    // colour is removed.
    Model().ExtendSelection(1, 1);
    background->setValue(-1);  // "Brak koloru"
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c) EXPECT_EQ(Model().CellAt(r, c)->BgColor, kTableNoColor);

    // The same 2 by 2 selection is still active, so the text colour reaches cell (1, 0).
    Find<ColorList>("TextColor")->setValue(0x00FF00);
    EXPECT_EQ(Model().CellAt(1, 0)->FontColor, 0x00FF00);
}

TEST_F(MainPlugTest, MergeAndSplitFromTheMenuAndTheirRefusals) {
    Model().SelectCell(0, 0);
    ASSERT_TRUE(Model().SetCellsText("abc"));
    Model().ExtendSelection(1, 1);
    Trigger("Scalajkomrki1");
    EXPECT_TRUE(Model().CellAt(1, 1)->Merged);
    // The covered cell reports the text of the block's first cell, although only cell (0, 0) was
    // given one.
    EXPECT_EQ(Model().CellAt(1, 1)->Text, "abc");
    Trigger("Rozdzielkomrki1");
    EXPECT_FALSE(Model().CellAt(1, 1)->Merged);
    EXPECT_TRUE(boxes.Messages().empty());

    // Two groups along the top edge of a selection: the second is cut, so nothing is merged.
    Model().SelectCell(1, 0);
    Model().ExtendSelection(2, 0);
    ASSERT_TRUE(Model().MergeCells());
    Model().SelectCell(0, 2);
    Model().ExtendSelection(1, 2);
    ASSERT_TRUE(Model().MergeCells());
    // This selects rows 1 to 2 and columns 0 to 2. The first group, column 0 in rows 1 to 2, fits
    // inside; the second, column 2 in rows 0 to 1, has its upper row outside.
    Model().SelectCell(1, 0);
    Model().ExtendSelection(2, 2);
    // Kept so that the three refused commands can be shown to have left the table exactly as it
    // was.
    const std::string before = Model().TableHTML();
    Trigger("Scalaj1");
    EXPECT_EQ(boxes.LastMessage(), "Nie mogę połączyć tego zbioru komórek...");
    Find<QToolButton>("SplitButton")->click();
    EXPECT_EQ(boxes.LastMessage(), "Nie mogę podzielić tego zbioru komórek...");
    Find<QToolButton>("MergeCentreButton")->click();
    // One message each from merge, split, and merge with centring.
    EXPECT_EQ(boxes.Messages().size(), 3u);
    EXPECT_EQ(Model().TableHTML(), before);
    // A refused alignment says nothing.
    Find<QToolButton>("AlignRightButton")->click();
    EXPECT_EQ(boxes.Messages().size(), 3u);
}

TEST_F(MainPlugTest, MergeAndCentreGivesTheExampleTable) {
    // With a last argument of 0 the sizes are written as plain numbers, without a percent sign.
    ASSERT_TRUE(Model().NewTable(2, 2, 200, 100, 0));
    ASSERT_TRUE(Model().SetCellsText("abc"));
    Model().ExtendSelection(0, 1);
    Find<QToolButton>("MergeCentreButton")->click();
    // The 100 of height is split into two rows of 50, and the 200 of width into two columns of
    // 100. The merged cell carries ColSpan instead of a width, and the cell it covers is not
    // written at all.
    EXPECT_EQ(Model().TableHTML(),
              "<table width=\"200\" height=\"100\" cellspacing=\"1\">\r\n"
              " <tr height=\"50\">\r\n"
              "  <td ColSpan=\"2\" valign=\"middle\" align=\"center\">abc</td>\r\n"
              " </tr>\r\n"
              " <tr height=\"50\">\r\n"
              "  <td valign=\"top\" width=\"100\" align=\"left\"></td>\r\n"
              "  <td valign=\"top\" width=\"100\" align=\"left\"></td>\r\n"
              " </tr>\r\n"
              "</table>\r\n");
    // The merged cell reports both columns together, 100 + 100 = 200, by one row of 50.
    EXPECT_EQ(Find<QLabel>("StatusPanel1")->text(), QStringLiteral("( 200 ; 50)"));
}

TEST_F(MainPlugTest, SizeDialogsAreNotShownForTheLastColumnOrRow) {
    {
        // Rejects a dialog if one does appear, so a wrong result fails the check below instead of
        // leaving the test stuck. The enclosing block removes this watcher before the next one is
        // made; otherwise both would wait for the same dialog.
        AtNextDialog none([](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
        Model().SelectCell(3, 3);
        Trigger("Kolumny1");
        Trigger("Wiersza1");
        // Gives the 10 ms timer time for a few ticks before the absence of a dialog is checked.
        QTest::qWait(30);
        EXPECT_EQ(none.seen, QString());
    }

    Model().SelectCell(0, 1);
    AtNextDialog user([](QWidget* dialog) {
        auto* width = dialog->findChild<QSpinBox*>(QStringLiteral("ColWidth"));
        // Columns 1 and 2 hold 25 percent each, 50 together, so a maximum of 44 leaves 6 for the
        // neighbour.
        EXPECT_EQ(width->maximum(), 44);
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("ColWidthUnit"))->text(), QStringLiteral("%"));
        width->setValue(30);
        static_cast<QDialog*>(dialog)->accept();
    });
    Trigger("Kolumny1");
    EXPECT_EQ(user.seen, QStringLiteral("ColProperties"));
    // Widening column 1 from 25 to 30 takes the 5 from the next column, which drops to 20. Row 2
    // is read, although row 0 was selected, because the width applies to the whole column.
    EXPECT_EQ(Model().CellAt(2, 1)->Width, 30);
    EXPECT_EQ(Model().CellAt(2, 2)->Width, 20);
}

TEST_F(MainPlugTest, NewTableAndTablePropertiesDialogs) {
    AtNextDialog user([](QWidget* dialog) {
        dialog->findChild<QSpinBox*>(QStringLiteral("Rows"))->setValue(3);
        dialog->findChild<QComboBox*>(QStringLiteral("UnitMode"))->setCurrentIndex(0);
        auto* width = dialog->findChild<QSpinBox*>(QStringLiteral("TableWidth"));
        // With unit 0 chosen the box accepts up to 1600, so 300 is kept and not cut down by the
        // spin box.
        EXPECT_EQ(width->maximum(), 1600);
        width->setValue(300);
        QTest::keyClick(width, Qt::Key_Return);  // Enter in a number box confirms
    });
    Find<QToolButton>("NewTableButton")->click();
    EXPECT_EQ(Model().RowCount(), 3);
    // Only the row count was changed in the dialog; 2 is the column count it started with, not the
    // 4 of the old table.
    EXPECT_EQ(Model().ColCount(), 2);
    EXPECT_EQ(Model().Table().Width, 300);
    EXPECT_EQ(Model().Table().HeightUnit, 0);

    AtNextDialog props([](QWidget* dialog) {
        dialog->findChild<QSpinBox*>(QStringLiteral("Border"))->setValue(2);
        QTest::keyClick(dialog, Qt::Key_Escape);  // Esc keeps the values too
    });
    Trigger("Waciwoi1");
    EXPECT_EQ(props.seen, QStringLiteral("TableProperties"));
    EXPECT_EQ(Model().Table().Border, 2);
}

TEST_F(MainPlugTest, SaveAsAsksBeforeReplacingAFile) {
    TempDir dir;
    const std::string file = dir.File("tabela.html");
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before anything reads it.
    std::ofstream(file) << "stara";
    // The real save dialog is only inspected here and never shown; the saving below gets its file
    // name from a replaced function.
    const std::unique_ptr<QFileDialog> dialog = TMainPlug::MakeSaveDialog(&window);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Zapisz tabelkę"));
    EXPECT_EQ(dialog->objectName(), QStringLiteral("SaveTable"));
    EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("html"));
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    // The function that chooses the file is shared by the whole process, so the old one is kept
    // and put back at the end for the tests that follow.
    const auto saved = TMainPlug::SaveFileChoice();
    TMainPlug::SaveFileChoice() = [&](QWidget*) { return file; };
    auto save = [&] { Trigger("Zapiszjako1"); };
    boxes.QueueYesNo(kAnswerNo);
    save();
    // After a no, the old content must be intact, so the file may not be opened for writing before
    // the question is answered.
    EXPECT_EQ(ReadFile(file), "stara");
    boxes.QueueYesNo(kAnswerYes);
    save();
    EXPECT_EQ(ReadFile(file), Model().TableHTML());
    EXPECT_NE(boxes.Questions().back().text.find("już istnieje"), std::string::npos);
    TMainPlug::SaveFileChoice() = saved;
}

TEST_F(MainPlugTest, PreviewWritesTheTableWithItsCharsetAndLeavesTheTableAlone) {
    ASSERT_TRUE(Model().SetCellsText("\xB3\xF3\xBF"));  // "łóż"
    const std::string before = Model().TableHTML();
    EXPECT_EQ(window.PreviewView(), nullptr);  // made when first shown
    Trigger("Przeczokna1");
    auto* pages = Find<QTabWidget>("MainPages");
    EXPECT_EQ(pages->currentWidget()->objectName(), QStringLiteral("PreviewPage"));
    auto* preview = qobject_cast<TPreview*>(window.PreviewView());
    ASSERT_NE(preview, nullptr);
    const std::string page = ReadFile(TMainPlug::PreviewFile());
    // The page must name its charset, because the table goes into it as Windows-1250 bytes and not
    // as UTF-8.
    EXPECT_NE(page.find("charset=windows-1250"), std::string::npos);
    EXPECT_NE(page.find(before), std::string::npos);
    // The browser shows that file, its Polish letters read in the charset it names.
    QSignalSpy loaded(preview->View(), &QWebEngineView::loadFinished);
    // Loading ends asynchronously, so a spy made after the command still catches the signal. The
    // long limit leaves room for the browser engine to start.
    ASSERT_TRUE(loaded.wait(60000));
    EXPECT_TRUE(loaded.first().first().toBool());
    EXPECT_EQ(preview->View()->url(),
              QUrl::fromLocalFile(QString::fromStdString(TMainPlug::PreviewFile())));
    QString shown;
    // The text arrives through a callback, not a return value. The wait ends once the string is no
    // longer null, so even an empty page would finish it.
    preview->View()->page()->toPlainText([&shown](const QString& text) { shown = text; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return !shown.isNull(); }, 10000));
    EXPECT_TRUE(shown.contains(QStringLiteral("łóż"))) << shown.toStdString();
    // The same command switches back to the edit page when the preview is showing.
    Trigger("Przeczokna1");
    EXPECT_EQ(pages->currentWidget()->objectName(), QStringLiteral("EditPage"));
    EXPECT_EQ(Model().TableHTML(), before);
}

TEST(MainPlugPreview, PageIsHiddenWhenTheEngineCannotStart) {
    ScopedScriptedMessageBoxes boxes;
    auto saved = TMainPlug::PreviewEngineCheck();
    // Replaced before the window exists, so that its constructor sees an engine that cannot start.
    TMainPlug::PreviewEngineCheck() = [] { return false; };
    {
        TMainPlug window;
        // The real check is back before the command is triggered, so the page stays hidden because
        // of what was decided during construction.
        TMainPlug::PreviewEngineCheck() = saved;
        auto* pages = window.findChild<QTabWidget*>(QStringLiteral("MainPages"));
        EXPECT_FALSE(pages->isTabVisible(1));
        window.findChild<QAction*>(QStringLiteral("Przeczokna1"))->trigger();
        EXPECT_EQ(pages->currentIndex(), 0);
        EXPECT_EQ(window.PreviewView(), nullptr);
    }
}

TEST_F(MainPlugTest, HelpOpensAtItsTopic) {
    Trigger("Pomoc2");
    auto* help = Find<QTextBrowser>("WizardHelp");
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    // The fragment names the topic inside the help page, so this checks the place as well as the
    // document.
    EXPECT_EQ(help->source().fragment(), QStringLiteral("program_about"));
    EXPECT_TRUE(help->toPlainText().contains(QStringLiteral("Kreator tabel")));
}

TEST_F(MainPlugTest, ParametersWindowListsAndEditsTheElements) {
    Model().SelectCell(1, 1);
    Model().ExtendSelection(2, 2);
    ASSERT_TRUE(Model().MergeCells());
    Model().SelectCell(2, 2);  // any cell of the block: the element goes to its top-left cell
    Find<QToolButton>("FormText")->click();
    ASSERT_NE(Model().CellAt(1, 1)->FormData, nullptr);
    // The first text element gets its name by itself. It sits in cell (1, 1), although (2, 2) was
    // the cell selected.
    EXPECT_EQ(Model().CellAt(1, 1)->FormData->Name, "edit1");

    QTest::keyClick(&window, Qt::Key_F4);
    TProperties* props = window.PropertiesWindow();
    ASSERT_NE(props, nullptr);
    EXPECT_EQ(props->parent(), &window);
    auto* list = props->findChild<QComboBox*>(QStringLiteral("ItemList"));
    EXPECT_EQ(list->count(), 1);  // found in all four cells, listed once
    // Each line joins the element's name and its kind with two colons.
    EXPECT_EQ(list->itemText(0), QStringLiteral("edit1::TextBox"));
    // The current cell is not the one that holds the element: no group.
    EXPECT_FALSE(props->findChild<QGroupBox*>(QStringLiteral("TextBox"))->isVisibleTo(props));

    ClickCell(1, 1);
    auto* group = props->findChild<QGroupBox*>(QStringLiteral("TextBox"));
    EXPECT_TRUE(group->isVisibleTo(props));
    EXPECT_EQ(group->title(), QStringLiteral("Element TEXTBOX"));
    auto* readOnly = props->findChild<QCheckBox*>(QStringLiteral("TEXTBOX_ReadOnly"));
    readOnly->setChecked(true);  // taken over only with the next name or value edit
    EXPECT_FALSE(Model().CellAt(1, 1)->FormData->ReadOnly);
    auto* name = props->findChild<QLineEdit*>(QStringLiteral("TextBox_Name"));
    name->selectAll();
    // The old name is selected, so typing replaces it. These edits also carry the read-only mark
    // into the element, which ticking the box alone did not do.
    QTest::keyClicks(name, QStringLiteral("imie"));
    EXPECT_EQ(Model().CellAt(1, 1)->FormData->Name, "imie");
    EXPECT_TRUE(Model().CellAt(1, 1)->FormData->ReadOnly);

    // Choosing a line selects its cell.
    Model().SelectCell(3, 3);
    window.Refresh();
    list->setCurrentIndex(0);
    // Changing the index in code does not emit activated(), which Qt reserves for a choice by the
    // user, so the test emits it itself.
    emit list->activated(0);
    EXPECT_EQ(Model().Row(), 1);
    EXPECT_EQ(Model().Col(), 1);
    // Elements are not written into the HTML.
    EXPECT_EQ(Model().TableHTML().find("input"), std::string::npos);
}

// A way of losing an element. The window comes in as an argument because the cases are built long
// before the fixture creates one.
struct DropCase {
    const char* name;
    std::function<void(TMainPlug&)> drop;
};

// Combines the wizard fixture with a parameter, so each case gets a new window.
class ElementListAfterDrops : public MainPlugTest, public testing::WithParamInterface<DropCase> {};

TEST_P(ElementListAfterDrops, NamesNoElementThatIsGone) {
    // The check box goes into row 1, which stays the current row and is therefore the one the
    // DeleteRow case removes.
    Model().SelectCell(1, 0);
    Find<QToolButton>("FormCheckBox")->click();
    QTest::keyClick(&window, Qt::Key_F4);
    auto* list = window.PropertiesWindow()->findChild<QComboBox*>(QStringLiteral("ItemList"));
    ASSERT_EQ(list->count(), 1);
    GetParam().drop(window);
    // The parameters window is already open when the element goes, so its list has to follow
    // without being opened again.
    EXPECT_EQ(list->count(), 0);
    EXPECT_TRUE(window.PropertiesWindow()->Holders().empty());
    emit list->activated(0);  // a stale choice does nothing
}

INSTANTIATE_TEST_SUITE_P(
    Drops, ElementListAfterDrops,
    testing::Values(
        DropCase{"DeleteRow", [](TMainPlug& w) { w.Usuwiersz1Click(); }},
        DropCase{"Clear", [](TMainPlug& w) { w.Wyczy1Click(); }},
        DropCase{"NewTable",
                 [](TMainPlug& w) {
                     // The model is changed directly here, so the test must call Refresh() for the
                     // open list to follow; the other cases go through the window's own handlers.
                     ASSERT_TRUE(w.Grid()->Model().NewTable(2, 2, 100, 100, 1));
                     w.Refresh();
                 }}),
    [](const testing::TestParamInfo<DropCase>& info) { return std::string(info.param.name); });

// Uses a window of its own instead of the fixture, whose destructor would ask the two questions
// again. The three attempts go through close(), the menu command and the Esc key.
TEST(MainPlugClose, BothQuestionsOnEveryAttemptAndOnlyTheLastCounts) {
    TempConfigHome config;
    ScopedScriptedMessageBoxes boxes;
    TMainPlug window(nullptr, KETRA_WIZARD_HELP);
    window.show();
    boxes.QueueYesNo(kAnswerNo);   // do not end
    boxes.QueueYesNo(kAnswerYes);  // export
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    // Asserted before the questions are read by index, since a missing one would be read out of
    // range.
    ASSERT_EQ(boxes.Questions().size(), 2u);
    EXPECT_EQ(boxes.Questions()[0].text, "Zakończyć pracę kreatora tabel?");
    EXPECT_EQ(boxes.Questions()[1].text, "Eksportować tabelkę do Ketra'a II?");

    boxes.QueueYesNo(kAnswerYes);
    boxes.QueueYesNo(kAnswerNo);
    window.findChild<QAction*>(QStringLiteral("Zakocz1"))->trigger();
    EXPECT_FALSE(window.isVisible());
    // The yes to exporting given in the refused attempt has no effect; this attempt answered no,
    // so there is no result text.
    EXPECT_FALSE(window.Exported());
    EXPECT_EQ(window.ResultText(), "");

    // The same window is shown again after closing, and the new answers must replace the earlier
    // result.
    window.show();
    boxes.QueueYesNo(kAnswerYes);
    boxes.QueueYesNo(kAnswerYes);
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(window.Exported());
    EXPECT_EQ(window.ResultText(), window.Grid()->Model().TableHTML());
}

TEST(MainPlugLifetime, NothingOutlivesTheWindow) {
    TempConfigHome config{true};
    ScopedScriptedMessageBoxes boxes;
    // A QPointer turns null when its object is destroyed, which makes destruction visible without
    // touching freed memory.
    QPointer<QWidget> props, help, view;
    {
        TMainPlug window(nullptr, KETRA_WIZARD_HELP);
        window.show();
        window.Pokaoknoparametrw1Click();
        window.Pomoc2Click();
        window.findChild<QAction*>(QStringLiteral("Przeczokna1"))->trigger();
        props = window.PropertiesWindow();
        help = window.findChild<QTextBrowser*>(QStringLiteral("WizardHelp"));
        view = window.PreviewView();
        // All three windows must exist first; otherwise a pointer that was never set would pass
        // the checks after the block.
        ASSERT_TRUE(props && help && view);
    }
    EXPECT_TRUE(props.isNull());
    EXPECT_TRUE(help.isNull());
    EXPECT_TRUE(view.isNull());
}

}  // namespace

int main(int argc, char** argv) {
    // The final 0 keeps a platform already set in the environment, so the tests run without a
    // display by default but can still be shown on one.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Has to be set before the application object is constructed; Qt WebEngine, which the preview
    // uses, needs shared OpenGL contexts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Created before any test runs, because widgets need it, and kept on the stack until the tests
    // have finished.
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// The wizard's windows can be used by Alt letters: each field has one, none twice.
TEST_F(MainPlugTest, DialogFieldsHaveAltLettersOfTheirOwn) {
    TNewTable newTable(&window);
    TTableProperties tableProperties(Model(), &window);
    TSizeProperties size(TSizeProperties::kColumn, 25, 100, true, &window);
    const std::pair<const char*, QWidget*> dialogs[] = {
        {"TNewTable", &newTable}, {"TTableProperties", &tableProperties}, {"TSizeProperties", &size},
        {"TMainPlug", &window}, {"TProperties", nullptr}};
    window.Pokaoknoparametrw1Click();
    for (auto [name, dialog] : dialogs) {
        SCOPED_TRACE(name);
        // The loop variable is a copy of the pair, so filling in the pointer leaves the constant
        // array as it is.
        if (!dialog) dialog = window.PropertiesWindow();
        ASSERT_TRUE(dialog);
        // The helper returns text describing the fields it found, so a failure shows which ones
        // they are, and an empty string means none.
        EXPECT_EQ(FieldsWithoutAltLetter(*dialog).toStdString(), "");
        EXPECT_EQ(AltLetterClashes(*dialog).toStdString(), "");
    }
}
