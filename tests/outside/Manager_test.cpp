// The resource manager window: which files the tree shows, opening files, moving about.

#include "FakeEditor.h"
#include "FileFilter.h"
#include "TMenager.h"

#include "EditorLink.h"

#include "common/SettingsKey.h"
#include "platform/HostApplication.h"
#include "platform/SettingsStore.h"
#include "tests/support/DialogKeys.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TempDir.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// --- Extension lists ------------------------------------------------------------------------

struct ListCase {
    // Becomes the last part of the test's name, so it may hold only letters and digits.
    const char* name;
    const char* list;
    QStringList extensions;
};

class ExtensionLists : public testing::TestWithParam<ListCase> {};

TEST_P(ExtensionLists, ParseToLowerCaseExtensions) {
    EXPECT_EQ(FileFilter::ParseList(QString::fromUtf8(GetParam().list)), GetParam().extensions);
}

// The cases fix the parsing rules: a leading star is dropped, blanks are trimmed, letters become
// small, and a missing dot is added, so "php" gives ".php". Repeats keep one entry, so
// ".htm;*.htm;.HTM" gives just ".htm". Empty pieces and a lone star give nothing.
INSTANTIATE_TEST_SUITE_P(
    Lists, ExtensionLists,
    testing::Values(ListCase{"DefaultHtml",
                             ".html;.htm;.asp;.shtml;.shtm;.txt;*.css;*.js",
                             {".html", ".htm", ".asp", ".shtml", ".shtm", ".txt", ".css", ".js"}},
                    ListCase{"TrailingSemicolon", ".gif;.jpg;*.bmp;", {".gif", ".jpg", ".bmp"}},
                    ListCase{"BlanksCaseAndNoDot", " .TXT ; *.Js ;php", {".txt", ".js", ".php"}},
                    ListCase{"Duplicates", ".htm;*.htm;.HTM", {".htm"}}, ListCase{"Empty", "", {}},
                    ListCase{"OnlySeparators", ";; ;*;", {}}),
    [](const testing::TestParamInfo<ListCase>& info) { return info.param.name; });

// --- The window -----------------------------------------------------------------------------

void WriteFile(const std::string& path, const std::string& bytes) {
    // Binary mode keeps the bytes as given, which the size test relies on. The temporary stream is
    // closed at the end of the statement, so the file is complete on return.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Gives each test a fresh folder with a known set of files, a settings store of its own, a
// recording editor and scripted message boxes. The files cover shown kinds, unlisted extensions, a
// hidden name and a subfolder; tests count and order them, so adding one here changes the expected
// lists.
class Manager : public testing::Test {
protected:
    // InstallSettingsKey returns the key it replaces. store_ is declared before previousSettings_,
    // so it is already built when its address is passed here.
    Manager() : previousSettings_(InstallSettingsKey(&store_)) {
        const std::string root = site_.Path();
        QDir().mkpath(QString::fromStdString(root + "/sub"));
        WriteFile(root + "/a.html", "<html>\r\n</html>\r\n");
        WriteFile(root + "/B.HTM", "<p>\r\n");
        WriteFile(root + "/style.css", "p {}\n");
        WriteFile(root + "/notes.doc", "x");
        WriteFile(root + "/note.xyz", "x");
        WriteFile(root + "/.hidden.html", "x");
        // The length is given because the bytes contain zeros, at which a plain C string would
        // end: 8 bytes of signature, 4 of length and 4 of "IHDR" make 16.
        WriteFile(root + "/pic.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
        WriteFile(root + "/sub/c.php", "<?php ?>\n");
    }
    // Runs before the members are destroyed, so the settings key no longer points at store_ when
    // the store goes away.
    ~Manager() override { InstallSettingsKey(previousSettings_); }

    QString Root() const { return QString::fromStdString(site_.Path()); }
    QString PathOf(const char* name) const {
        return Root() + QLatin1Char('/') + QLatin1String(name);
    }

    // Names of the top level of the tree, in order.
    static QStringList TopNames(const TMenager& window) {
        auto* tree = window.findChild<QTreeWidget*>(QStringLiteral("FileTree"));
        QStringList names;
        for (int i = 0; i < tree->topLevelItemCount(); ++i) names << tree->topLevelItem(i)->text(0);
        return names;
    }

    // Returns void because the ASSERT macros need it. The root is set after the window is exposed,
    // so each test starts from a laid-out tree of the site folder.
    void Show(TMenager& window) {
        window.resize(400, 500);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(window.setRootFolder(Root()));
    }

    void DoubleClick(TMenager& window, const char* name) {
        auto* tree = window.findChild<QTreeWidget*>(QStringLiteral("FileTree"));
        QTreeWidgetItem* item = window.itemForPath(PathOf(name));
        ASSERT_NE(item, nullptr) << name;
        // The click is aimed at viewport coordinates, so the item must be scrolled into view
        // before its rectangle is taken.
        tree->scrollToItem(item);
        const QPoint centre = tree->visualItemRect(item).center();
        // What the window system sends for a double click: press, release, double click, release.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
        QTest::mouseRelease(tree->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    }

    TempConfigHome config_;
    // Declared after config_, so the store is created when the temporary configuration folder is
    // already in place.
    SettingsStore store_;
    SettingsKey* previousSettings_;
    TempDir site_;
    FakeEditor editor_;
    ScopedScriptedMessageBoxes boxes_;
};

TEST_F(Manager, ShowsFoldersFirstThenTheFilesOfTheDefaultLists) {
    TMenager window;
    Show(window);
    // Order ignores case, as B.HTM stands between a.html and pic.png. notes.doc and note.xyz match
    // no default list, and .hidden.html is left out although its extension is listed.
    EXPECT_EQ(TopNames(window), (QStringList{"sub", "a.html", "B.HTM", "pic.png", "style.css"}));
}

TEST_F(Manager, ToolKeysLeaveTheProgramsOwnAloneAndHintsNameThemPlainly) {
    TMenager window;
    QStringList hints;
    // Goes through every action below the window, so a tool added later is checked too.
    for (const QAction* action : window.findChildren<QAction*>()) {
        for (const QKeySequence& key : action->shortcuts()) {
            EXPECT_NE(key, QKeySequence(Qt::Key_F5)) << action->objectName().toStdString();
            EXPECT_NE(key, QKeySequence(Qt::CTRL | Qt::Key_O)) << action->objectName().toStdString();
        }
        hints << action->toolTip();
    }
    EXPECT_TRUE(hints.contains(QStringLiteral("Folder domowy (Alt+Home)"))) << hints.join('|').toStdString();
}

// Each field by an Alt letter of its own, none taken by a tool's Alt key (Alt+D).
TEST_F(Manager, EveryFieldHasAnAltLetterOfItsOwn) {
    TMenager window;
    Show(window);
    EXPECT_EQ(FieldsWithoutAltLetter(window).toStdString(), "");
    EXPECT_EQ(AltLetterClashes(window).toStdString(), "");
    // Turns each field's small letter into its key by its distance from 'a': 'd' is 3 further,
    // which gives Key_D. No action may have Alt with that key as its shortcut.
    for (const auto& [letter, texts] : AltLetters(window))
        for (const QAction* action : window.findChildren<QAction*>())
            EXPECT_NE(action->shortcut(),
                      QKeySequence(Qt::ALT | Qt::Key(Qt::Key_A + (letter.unicode() - 'a'))))
                << texts.join(' ').toStdString();
}

TEST_F(Manager, SizesHaveOneForm) {
    WriteFile(site_.Path() + "/big.html", std::string(1126, 'x'));
    TMenager window;
    Show(window);
    // "<html>" and "</html>" are 6 and 7 bytes, and two line ends of 2 bytes each bring the file
    // to 17.
    EXPECT_EQ(window.itemForPath(PathOf("a.html"))->text(1), QStringLiteral("17 B"));
    // 1126 / 1024 is 1.0996, shown with one decimal place and a decimal comma.
    EXPECT_EQ(window.itemForPath(PathOf("big.html"))->text(1), QStringLiteral("1,1 KB"));
}

TEST_F(Manager, FollowsTheListsOfTheSettingsAndTheChosenKind) {
    // Both lists are stored before the window is built. They replace the defaults rather than add
    // to them, so the .html, .css and .png files vanish from the tree.
    ASSERT_TRUE(store_.WriteString("Filters", "HTML", ".xyz;"));
    ASSERT_TRUE(store_.WriteString("Filters", "Graphics", "*.doc"));
    TMenager window;
    Show(window);
    EXPECT_EQ(TopNames(window), (QStringList{"sub", "note.xyz", "notes.doc"}));

    auto* kinds = window.findChild<QComboBox*>(QStringLiteral("FileKinds"));
    kinds->setCurrentIndex(kinds->findText(QStringLiteral("Dokumenty HTML")));
    // Choosing one kind drops the files of the other lists, here notes.doc, but folders stay.
    EXPECT_EQ(TopNames(window), (QStringList{"sub", "note.xyz"}));
    kinds->setCurrentIndex(kinds->findText(QStringLiteral("Wszystkie pliki")));
    // The seven are the folder sub and six files: a.html, B.HTM, note.xyz, notes.doc, pic.png and
    // style.css.
    EXPECT_EQ(TopNames(window).size(), 7);  // the hidden file stays hidden
}

TEST_F(Manager, DoubleClickOpensATextFileInTheEditor) {
    TMenager window;
    Show(window);
    DoubleClick(window, "a.html");
    EXPECT_EQ(editor_.opened, std::vector<std::string>{site_.File("a.html")});
    EXPECT_EQ(editor_.focused, 1);  // typing goes on in the opened document
    EXPECT_TRUE(boxes_.Messages().empty());
}

TEST_F(Manager, DoubleClickRefusesAPicture) {
    TMenager window;
    Show(window);
    DoubleClick(window, "pic.png");
    EXPECT_TRUE(editor_.opened.empty());
    // Exactly one box: the refusal is said once, and the editor gets no call to open the file.
    ASSERT_EQ(boxes_.Messages().size(), 1u);
    EXPECT_NE(boxes_.LastMessage().find("nie jest plikiem tekstowym"), std::string::npos);
}

TEST_F(Manager, EnterOpensTheCurrentFile) {
    TMenager window;
    Show(window);
    auto* tree = window.findChild<QTreeWidget*>(QStringLiteral("FileTree"));
    tree->setFocus();
    // Starts on the collapsed folder, so one step down lands on the first file and not on a child
    // of the folder.
    tree->setCurrentItem(window.itemForPath(PathOf("sub")));
    QTest::keyClick(tree, Qt::Key_Down);  // a.html
    QTest::keyClick(tree, Qt::Key_Return);
    EXPECT_EQ(editor_.opened, std::vector<std::string>{site_.File("a.html")});
}

TEST_F(Manager, ReadsAFolderWhenItIsExpanded) {
    TMenager window;
    Show(window);
    QTreeWidgetItem* sub = window.itemForPath(PathOf("sub"));
    ASSERT_NE(sub, nullptr);
    // No children before expansion: the folder's content is read only when it is opened, which
    // keeps large trees cheap to show.
    EXPECT_EQ(sub->childCount(), 0);
    sub->setExpanded(true);
    ASSERT_EQ(sub->childCount(), 1);
    EXPECT_EQ(sub->child(0)->text(0), QStringLiteral("c.php"));
}

TEST_F(Manager, GoesUpAndKeepsTheFolderItCameFromCurrent) {
    ASSERT_TRUE(QDir(Root()).mkpath(QStringLiteral("sub/deeper")));
    TMenager window;
    Show(window);
    ASSERT_TRUE(window.setRootFolder(PathOf("sub")));
    window.activateWindow();
    // A widget gets the keyboard focus only in an active window, so activation is awaited before
    // setFocus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* tree = window.findChild<QTreeWidget*>(QStringLiteral("FileTree"));
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Backspace);
    EXPECT_EQ(window.rootFolder(), Root());
    ASSERT_NE(tree->currentItem(), nullptr);
    // The folder just left is selected in its parent, so the user can go straight back into it.
    EXPECT_EQ(tree->currentItem()->text(0), QStringLiteral("sub"));
    EXPECT_EQ(window.findChild<QLineEdit*>(QStringLiteral("FolderPath"))->text(),
              QDir::toNativeSeparators(Root()));
}

TEST_F(Manager, TypedFolderBecomesTheRootAndAWrongOneIsRefused) {
    TMenager window;
    Show(window);
    auto* path = window.findChild<QLineEdit*>(QStringLiteral("FolderPath"));
    path->setText(PathOf("sub"));
    QTest::keyClick(path, Qt::Key_Return);
    EXPECT_EQ(window.rootFolder(), PathOf("sub"));

    path->setText(PathOf("nowhere"));
    QTest::keyClick(path, Qt::Key_Return);
    // A folder that does not exist leaves the root as it was and brings up one message.
    EXPECT_EQ(window.rootFolder(), PathOf("sub"));
    EXPECT_EQ(boxes_.Messages().size(), 1u);
}

TEST_F(Manager, RefreshShowsNewFilesAndKeepsOpenFolders) {
    TMenager window;
    Show(window);
    // Opened before d.php is written, so the two children found at the end show that the refresh
    // read the folder again.
    window.itemForPath(PathOf("sub"))->setExpanded(true);
    WriteFile(site_.File("new.htm"), "x");
    WriteFile(site_.File("sub/d.php"), "x");
    window.RefreshClick();
    EXPECT_NE(window.itemForPath(PathOf("new.htm")), nullptr);
    // Looked up again after the refresh instead of keeping an earlier pointer, since a refresh may
    // replace the tree's items.
    QTreeWidgetItem* sub = window.itemForPath(PathOf("sub"));
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(sub->isExpanded());
    EXPECT_EQ(sub->childCount(), 2);
}

TEST_F(Manager, FollowsChangesOnDiskByItself) {
    TMenager window;
    Show(window);
    window.itemForPath(PathOf("sub"))->setExpanded(true);
    WriteFile(site_.File("sub/later.html"), "x");
    std::remove(site_.File("a.html").c_str());
    // No refresh is asked for here. qWaitFor runs the event loop, which lets the notice of the
    // change arrive, and gives up after 5 seconds.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return window.itemForPath(PathOf("sub/later.html")); }, 5000));
    EXPECT_EQ(window.itemForPath(PathOf("a.html")), nullptr);
    EXPECT_TRUE(window.itemForPath(PathOf("sub"))->isExpanded());
}

TEST_F(Manager, ComesBackWhereTheUserLeftIt) {
    {
        // The first window lives in its own block, so it is closed and destroyed before the second
        // one asks for the place.
        TMenager window;
        EXPECT_FALSE(window.restorePlace());  // nothing remembered yet
        Show(window);
        window.setGeometry(40, 50, 260, 380);
        window.close();
    }
    TMenager again;
    ASSERT_TRUE(again.restorePlace());
    EXPECT_EQ(again.size(), QSize(260, 380));
    // The stored text is left, top, width and height. A place no screen shows is refused, so the
    // window cannot open out of reach.
    ASSERT_TRUE(store_.WriteString("Manager", "Place", "-9000,-9000,260,380"));  // off every screen
    TMenager lost;
    EXPECT_FALSE(lost.restorePlace());
}

// Walks through the order of choice step by step, changing one condition at a time: the document's
// folder, then the last root, then home.
TEST_F(Manager, StartsInTheDocumentsFolderElseTheLastShownElseAtHome) {
    editor_.fileName = site_.File("sub/c.php");
    EXPECT_EQ(TMenager::startFolder(), PathOf("sub"));
    editor_.fileName = "nowy.html";  // a new document has no folder yet
    EXPECT_EQ(TMenager::startFolder(), QDir::homePath());
    {
        // The window is never shown; setting its root is enough for the folder to be remembered
        // after it is gone.
        TMenager window;
        ASSERT_TRUE(window.setRootFolder(PathOf("sub")));
    }
    EXPECT_EQ(TMenager::startFolder(), PathOf("sub"));
    editor_.fileName = site_.File("a.html");
    EXPECT_EQ(TMenager::startFolder(), Root());  // the document's folder first
    // Without a document name the remembered folder comes next, but it is deleted below, so the
    // choice falls through to home.
    editor_.fileName.clear();
    ASSERT_TRUE(QDir(PathOf("sub")).removeRecursively());  // gone since
    EXPECT_EQ(TMenager::startFolder(), QDir::homePath());
}

}  // namespace

// The engine's link opens files through the program's Open when there is a program, so a file is
// read in the set it declares.
TEST(EngineLink, OpensFilesThroughTheProgram) {
    // Takes out any installed link, so Editor() answers with the engine's own. The old one is kept
    // to be put back at the end.
    EditorLink* previous = InstallEditorLink(nullptr);
    std::vector<std::string> opened;
    HostApplication host;
    host.openDocument = [&opened](const std::string& name) {
        opened.push_back(name);
        return true;
    };
    SetEditorHost(&host);
    Editor().OpenFile("/tmp/strona.html");
    // The host is a local object, so the engine must let go of it before the test returns.
    SetEditorHost(nullptr);
    InstallEditorLink(previous);
    EXPECT_EQ(opened, std::vector<std::string>{"/tmp/strona.html"});
}
