// The browsers page: the list as read from and written to the settings, and the refresh slider.

#include "SetupTesting.h"

#include "common/TextUtils.h"
#include "settings/BrowserPage.h"

#include <QFileDialog>
#include <QLabel>
#include <QListView>
#include <QSlider>
#include <QTest>

#include <sys/stat.h>

namespace {

// The tests drive the browsers page through its real widgets and compare two things: the rows it
// shows and the values kept in the "Browser" section. A test first seeds numbered Name and
// Location values, then opens the page, clicks, and reads both sides back. Answers for the name
// box and the yes/no box are queued before the click that asks for them, and the program chooser
// is replaced by a function of the fixture. The last two tests look at the file dialog alone, with
// no settings behind it.
const char* const kSection = "Browser";

// OpenBrowsers can replace the chooser only after Open, because the page is reached through the
// dialog that Open creates.
class SetupBrowsers : public SetupTest {
protected:
    void StoreBrowser(int n, const std::string& name, const std::string& location) {
        // A failed ASSERT leaves only this helper: the test is marked as failed, but its body goes
        // on.
        ASSERT_TRUE(Store().WriteString(kSection, "Name" + std::to_string(n), name));
        ASSERT_TRUE(Store().WriteString(kSection, "Location" + std::to_string(n), location));
    }
    std::string Read(const std::string& name) {
        // The fallback "(none)" lets a test tell a value that is missing from one stored as empty
        // text.
        return Store().ReadString(kSection, name, "(none)");
    }
    void OpenBrowsers() {
        Open(QStringLiteral("Przeglądarka"));
        // An empty chosenLocation plays the user cancelling the file dialog; the counter shows
        // whether the page got as far as asking.
        Dialog().Browsers()->chooseLocation = [this](QWidget*) {
            ++chooserCalls;
            return chosenLocation;
        };
    }

    QString chosenLocation;
    int chooserCalls = 0;
};

// A row's text is its columns joined by "|": mark, name, location. This constant starts at the
// name, so a test puts "|" in front for an unmarked row and "*|" for the default.
const QString kSystemRow = QStringLiteral("Domyślna systemowa|Przeglądarka systemowa");

}  // namespace

TEST_F(SetupBrowsers, ListsTheBuiltInRowThenTheStoredOnesUpToTheFirstGap) {
    // Number 1 belongs to the built-in row, so reading starts at 2. Here 2 is found, 3 is missing
    // and ends the list, and 4 is never reached.
    StoreBrowser(1, "stored first row is never read", "/x");
    StoreBrowser(2, "A", "/usr/bin/a");
    StoreBrowser(4, "C", "/usr/bin/c");  // no Name3: the list ends before it
    OpenBrowsers();
    EXPECT_EQ(Rows("BrowsersList"),
              QStringList({"|" + kSystemRow, QStringLiteral("|A|/usr/bin/a")}));
}

TEST_F(SetupBrowsers, NamesStoredByAnOlderVersionInWindows1250StillRead) {
    // The two encodings stand side by side in one list, so each name has to be judged by its own
    // bytes and not by a setting for the whole file.
    StoreBrowser(2, Win1250FromUtf8("Żółw"), "/usr/bin/a");
    StoreBrowser(3, "Łoś", "/usr/bin/b");  // UTF-8, as the file holds it now
    OpenBrowsers();
    EXPECT_EQ(Rows("BrowsersList"),
              QStringList({"|" + kSystemRow, QStringLiteral("|Żółw|/usr/bin/a"),
                           QStringLiteral("|Łoś|/usr/bin/b")}));
}

TEST_F(SetupBrowsers, MarksTheRowsWhoseLocationIsTheStoredDefault) {
    StoreBrowser(2, "A", "/usr/bin/a");
    StoreBrowser(3, "B", "/usr/bin/b");
    // Only the location is stored here, no DefaultName: the mark is decided by comparing
    // locations.
    ASSERT_TRUE(Store().WriteString(kSection, "DefaultLocation", "/usr/bin/b"));
    OpenBrowsers();
    EXPECT_EQ(Rows("BrowsersList"), QStringList({"|" + kSystemRow, QStringLiteral("|A|/usr/bin/a"),
                                                 QStringLiteral("*|B|/usr/bin/b")}));
}

TEST_F(SetupBrowsers, WithNoStoredDefaultNoRowIsMarked) {
    OpenBrowsers();
    // A missing default is not read as the system browser: the built-in row stays unmarked as
    // well.
    EXPECT_EQ(Rows("BrowsersList"), QStringList({"|" + kSystemRow}));
}

TEST_F(SetupBrowsers, AddAppendsTheChosenProgramAndStoresTheWholeList) {
    StoreBrowser(2, "A", "/usr/bin/a");
    OpenBrowsers();
    // The name is asked for first and the program second; both answers must be ready before the
    // click, which runs through both.
    boxes_.QueueInput(true, "Przeglądarka Ż");
    chosenLocation = QStringLiteral("/opt/żółw/browser");
    Press("BrowerAdd");

    ASSERT_EQ(boxes_.Questions().size(), 1u);
    EXPECT_EQ(boxes_.Questions()[0].caption, "Nowa przeglądarka");
    EXPECT_EQ(boxes_.Questions()[0].text, "&Podaj nazwę dla nowej przeglądarki");
    EXPECT_EQ(Rows("BrowsersList").last(), QStringLiteral("|Przeglądarka Ż|/opt/żółw/browser"));
    // Names are system text, locations the path as on disk.
    EXPECT_EQ(Read("Name1"), "Domyślna systemowa");  // UTF-8 in the file
    // The built-in row is saved too, with the word SYSTEM in place of the text its column shows.
    // Numbers follow the rows from 1, so "A" keeps 2 and the new browser gets 3.
    EXPECT_EQ(Read("Location1"), "SYSTEM");
    EXPECT_EQ(Read("Name2"), "A");
    EXPECT_EQ(Read("Name3"), "Przeglądarka Ż");  // UTF-8 in the file
    EXPECT_EQ(Read("Location3"), "/opt/żółw/browser");
    EXPECT_EQ(Read("DefaultLocation"), "(none)");  // no row is marked
}

TEST_F(SetupBrowsers, AddStopsWhenTheNameOrTheProgramIsCancelled) {
    OpenBrowsers();
    // First round: the name box is cancelled, so the chooser must not be called at all.
    boxes_.QueueInput(false);
    Press("BrowerAdd");
    EXPECT_EQ(chooserCalls, 0);

    // Second round: a name is given but no program. The count of 1 covers both rounds, so the
    // chooser ran only in this one.
    boxes_.QueueInput(true, "B");
    chosenLocation.clear();
    Press("BrowerAdd");
    EXPECT_EQ(chooserCalls, 1);
    EXPECT_EQ(Rows("BrowsersList").size(), 1);
    // Saving writes the whole list, starting with Name1 for the built-in row. That Name1 is
    // missing therefore proves that neither round saved anything.
    EXPECT_FALSE(Store().ValueExists(kSection, "Name1"));
}

TEST_F(SetupBrowsers, AnEmptyNameTakesTheProgramsFileName) {
    OpenBrowsers();
    // A name of blanks counts as empty, and the last part of the path takes its place:
    // "/usr/bin/lynx" gives "lynx".
    boxes_.QueueInput(true, "  ");
    chosenLocation = QStringLiteral("/usr/bin/lynx");
    Press("BrowerAdd");
    EXPECT_EQ(Read("Name2"), "lynx");
}

TEST_F(SetupBrowsers, DefaultMovesTheMarkToTheChosenRow) {
    StoreBrowser(2, "A", "/usr/bin/a");
    StoreBrowser(3, "B", "/usr/bin/b");
    ASSERT_TRUE(Store().WriteString(kSection, "DefaultLocation", "/usr/bin/a"));
    OpenBrowsers();
    // Rows count from 0 and stored numbers from 1, so row 2 is the browser stored as number 3,
    // "B".
    ClickRow("BrowsersList", 2);
    Press("DefaultBrowser");
    EXPECT_EQ(Rows("BrowsersList"), QStringList({"|" + kSystemRow, QStringLiteral("|A|/usr/bin/a"),
                                                 QStringLiteral("*|B|/usr/bin/b")}));
    // Name and location of the default are written together, although only the location was there
    // before.
    EXPECT_EQ(Read("DefaultName"), "B");
    EXPECT_EQ(Read("DefaultLocation"), "/usr/bin/b");
}

TEST_F(SetupBrowsers, DeletingTheDefaultMarksTheSystemRowAndClearsLeftoverValues) {
    StoreBrowser(2, "A", "/usr/bin/a");
    StoreBrowser(3, "B", "/usr/bin/b");
    StoreBrowser(5, "old", "/old");  // after a gap: left over from a longer list
    StoreBrowser(12, "old", "/old");
    StoreBrowser(13, "kept", "/kept");  // beyond the ten values cleared
    ASSERT_TRUE(Store().WriteString(kSection, "DefaultName", "A"));
    ASSERT_TRUE(Store().WriteString(kSection, "DefaultLocation", "/usr/bin/a"));
    OpenBrowsers();
    // Row 1 is "A", stored as number 2 and the current default.
    ClickRow("BrowsersList", 1);
    boxes_.QueueYesNo(kAnswerYes);
    Press("BrowserDel");

    ASSERT_EQ(boxes_.Questions().size(), 1u);
    EXPECT_EQ(boxes_.Questions()[0].text, "Wymazać przeglądarkę \"A\"");
    // With its default gone the list falls back to the built-in row, and this choice is stored as
    // well, unlike the case where no default was ever set.
    EXPECT_EQ(Rows("BrowsersList"),
              QStringList({"*|" + kSystemRow, QStringLiteral("|B|/usr/bin/b")}));
    EXPECT_EQ(Read("DefaultName"), "Domyślna systemowa");  // UTF-8 in the file
    EXPECT_EQ(Read("DefaultLocation"), "SYSTEM");
    EXPECT_EQ(Read("Name2"), "B");
    EXPECT_EQ(Read("Location2"), "/usr/bin/b");
    // Two rows remain, so clearing starts at 3 and covers ten numbers, 3 to 12. Number 3 still
    // held "B" before it moved up to 2; left in place, it would be read as a second "B" next time.
    for (int n = 3; n <= 12; ++n) {
        EXPECT_FALSE(Store().ValueExists(kSection, "Name" + std::to_string(n))) << n;
        EXPECT_FALSE(Store().ValueExists(kSection, "Location" + std::to_string(n))) << n;
    }
    EXPECT_EQ(Read("Name13"), "kept");
}

TEST_F(SetupBrowsers, DeleteAnsweredNoChangesNothing) {
    StoreBrowser(2, "A", "/usr/bin/a");
    OpenBrowsers();
    ClickRow("BrowsersList", 1);
    boxes_.QueueYesNo(kAnswerNo);
    Press("BrowserDel");
    EXPECT_EQ(Rows("BrowsersList").size(), 2);
    // As in the cancelled addition, a missing Name1 shows that the list was not saved.
    EXPECT_FALSE(Store().ValueExists(kSection, "Name1"));
}

TEST_F(SetupBrowsers, TheBuiltInRowCannotBeDeleted) {
    OpenBrowsers();
    ClickRow("BrowsersList", 0);
    Press("BrowserDel");
    // The refusal comes before the question, so no answer is queued here.
    EXPECT_TRUE(boxes_.Questions().empty());
    EXPECT_EQ(Rows("BrowsersList"), QStringList({"|" + kSystemRow}));
}

TEST_F(SetupBrowsers, TheSliderShowsAndStoresItsPositionAtOnce) {
    ASSERT_TRUE(Store().WriteInteger(kSection, "InternalRrefresh", 5));
    OpenBrowsers();
    auto* label = Find<QLabel>("internalBrowserTimeLabel");
    auto* slider = Find<QSlider>("internalBrowserTime");
    EXPECT_EQ(slider->value(), 5);
    EXPECT_EQ(label->text(), QStringLiteral("Odświeżaj co 5 s."));

    // Each Right key moves the slider by one, 5 to 7, and End takes it to its maximum, 10. The
    // stored value is read while the dialog is still open, since it must not wait for OK.
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Right);
    QTest::keyClick(slider, Qt::Key_Right);
    EXPECT_EQ(label->text(), QStringLiteral("Odświeżaj co 7 s."));
    EXPECT_EQ(Store().ReadInteger(kSection, "InternalRrefresh", 0), 7);
    QTest::keyClick(slider, Qt::Key_End);
    EXPECT_EQ(Store().ReadInteger(kSection, "InternalRrefresh", 0), 10);
}

TEST_F(SetupBrowsers, AStoredTimeOutOfRangeShowsTheNearestEnd) {
    ASSERT_TRUE(Store().WriteInteger(kSection, "InternalRrefresh", 40));
    OpenBrowsers();
    // The stored 40 is beyond the slider's end, so it shows 10. A slider also signals a change
    // when code sets its value, and that signal must not write the 10 back over the 40.
    EXPECT_EQ(Find<QSlider>("internalBrowserTime")->value(), 10);
    EXPECT_EQ(Store().ReadInteger(kSection, "InternalRrefresh", 0), 40);  // showing writes nothing
}

TEST(SetupBrowserLocation, TheFileDialogOffersExistingExecutablesOnly) {
    // The dialog is created without a parent, so nothing else deletes it and the test has to own
    // it.
    std::unique_ptr<QFileDialog> dialog(CreateBrowserLocationDialog(nullptr));
    EXPECT_EQ(dialog->objectName(), QStringLiteral("BrowserLocation"));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Nowa przeglądarka"));
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(dialog->nameFilters(), QStringList({QStringLiteral("Pliki wykonywalne (*)")}));
}

TEST(SetupBrowserLocation, TheFileDialogListsFoldersAndExecutableFilesOnly) {
    TempDir folder;
    ASSERT_TRUE(WriteTextFile(folder.File("browser"), "#!/bin/sh"));
    ASSERT_TRUE(WriteTextFile(folder.File("notes.txt"), "text"));
    // The execute bits make the difference: 0755 keeps "browser" in the list, 0644 keeps
    // "notes.txt" out, and the folder is listed so that the user can go into it.
    ASSERT_EQ(::chmod(folder.File("browser").c_str(), 0755), 0);
    ASSERT_EQ(::chmod(folder.File("notes.txt").c_str(), 0644), 0);
    ASSERT_EQ(::mkdir(folder.File("bin").c_str(), 0755), 0);

    std::unique_ptr<QFileDialog> dialog(CreateBrowserLocationDialog(nullptr));
    dialog->setDirectory(QString::fromStdString(folder.Path()));
    dialog->show();
    // "listView" is the name Qt gives the view inside its own file dialog, not one set by the
    // page.
    auto* view = dialog->findChild<QListView*>(QStringLiteral("listView"));
    ASSERT_NE(view, nullptr);
    // Rows are counted under the view's root index, the folder shown, because the model also holds
    // the folders above it. Sorting makes the result independent of the dialog's own order.
    const auto listed = [view] {
        QStringList names;
        for (int i = 0; i < view->model()->rowCount(view->rootIndex()); ++i)
            names << view->model()->index(i, 0, view->rootIndex()).data().toString();
        names.sort();
        return names;
    };
    // Qt reads the folder in the background, so the rows arrive some time after show(). The test
    // waits for the two expected names, then a little longer, so that a third one listed by
    // mistake would have time to appear before the exact comparison.
    EXPECT_TRUE(QTest::qWaitFor([&] { return listed().size() >= 2; }, 5000));
    QTest::qWait(100);
    EXPECT_EQ(listed(), QStringList({QStringLiteral("bin"), QStringLiteral("browser")}));
}
