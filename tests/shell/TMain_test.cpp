// The bar window driven through its real widgets (offscreen), against the stand-in engine.

#include "FakeEngine.h"

#include "common/SettingsKey.h"
#include "common/TextUtils.h"
#include "platform/Encoding.h"
#include "platform/HostApplication.h"
#include "platform/IniFile.h"
#include "platform/MenuLetters.h"
#include "platform/SettingsStore.h"
#include "shell/BrowserPreview.h"
#include "shell/CommandLine.h"
#include "shell/HelpWindow.h"
#include "shell/QuickTablePanel.h"
#include "shell/TMain.h"
#include "shell/TProperties.h"
#include "tests/printing/PrintTesting.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TempDir.h"
#include "toolbars/KeyboardIO.h"
#include "toolbars/ToolBarsIO.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

Q_DECLARE_METATYPE(std::string)

namespace {

// One bar window as the program makes it, shown, with its start steps done.
struct Bar {
    // The hooks are set before show(), because the start steps that follow it already use the tool
    // page folder. Running a command and starting a browser are replaced by recorders, so no test
    // opens a dialog or a real program that way. The recorders keep a pointer to this object, so a
    // Bar stays where it was made.
    explicit Bar(const std::string& parameters = std::string(),
                 const std::string& toolbars = std::string())
        : window(host, parameters) {
        if (!toolbars.empty()) window.toolbarFolder = toolbars;
        window.runCommand = [this](const std::string& id) { commands.push_back(id); };
        window.launchBrowser = [this](const BrowserLaunch& launch) {
            launches.push_back(launch);
            return true;
        };
        window.show();
        // Giving the text the focus is the last start step, so its first call marks the start as
        // done. This relies on init() having emptied the engine's log. On a timeout the result is
        // false, and a test that depends on it checks "started" itself.
        started = QTest::qWaitFor([] { return Engine().Called("FocusEditor"); });
    }
    // Finds an item by its object name, not its text, and returns null when there is none. The
    // tests use the result at once, so a renamed item shows as a crash or a failure in them.
    QAction* Item(const char* name) const {
        return window.findChild<QAction*>(QString::fromLatin1(name));
    }

    // Declared before the window because the window is constructed with a reference to it. Members
    // are destroyed in reverse order, so the host also outlives the window.
    HostApplication host;
    bool started = false;
    TMain window;
    std::vector<std::string> commands;
    std::vector<BrowserLaunch> launches;
};

// Filters the engine's log down to the calls named, in the order they were made, with their
// arguments kept. A name matches whole or when followed by a colon: "JumpToLine" finds
// "JumpToLine:11", but not a longer name that merely begins the same way. Tests use it where other
// calls in between do not matter.
std::vector<std::string> Sequence(const std::vector<std::string>& names) {
    std::vector<std::string> found;
    for (const std::string& call : Engine().calls)
        for (const std::string& name : names)
            if (call == name || call.rfind(name + ":", 0) == 0) found.push_back(call);
    return found;
}

// Gives the menu titles without their Alt letters, so "O&kno" reads "Okno". Actions with no menu
// are left out, and with visibleOnly the hidden menus as well.
QStringList TopMenus(const TMain& window, bool visibleOnly) {
    QStringList titles;
    for (QAction* action : window.menuBar()->actions())
        if (action->menu() && (!visibleOnly || action->isVisible()))
            titles << WithoutMenuLetter(action->text());
    return titles;
}

}  // namespace

class TMainTest : public QObject {
    Q_OBJECT

private slots:
    // The order counts: the temporary configuration home has to exist before the default settings
    // path is asked for, or the store would be opened on another path. The key installed before is
    // kept for cleanup().
    void init() {
        Engine().Reset();
        config_ = std::make_unique<TempConfigHome>(true);
        store_ = std::make_unique<SettingsStore>(SettingsStore::DefaultSettingsPath());
        previous_ = InstallSettingsKey(store_.get());
    }
    // Undoes init() backwards. The earlier key is put back before the store is deleted, so
    // Settings() does not lead to a destroyed object, and the folder goes last.
    void cleanup() {
        InstallSettingsKey(previous_);
        store_.reset();
        config_.reset();
    }

    void menusStandInOrderAndDokumentFollowsTheEditWindows() {
        Bar bar;
        const QStringList all{"Plik", "Edycja", "Dokument", "Wstaw", "Opcje", "Okno", "Pomoc"};
        QCOMPARE(TopMenus(bar.window, false), all);
        QVERIFY(Engine().editor);
        QCOMPARE(TopMenus(bar.window, true), all);
        QCOMPARE(bar.window.MenuDokument()->objectName(), QStringLiteral("MenuDokument"));

        // Closing the one open document hides the menu at once, without waiting for a paint.
        bar.Item("WindowClose")->trigger();
        QCOMPARE(TopMenus(bar.window, true).contains("Dokument"), false);

        // A document opened by the engine on its own shows the menu at the next paint.
        Engine().editor = true;
        // repaint() paints before it returns, unlike update(), so the next line can already look
        // at the menu.
        bar.window.repaint();
        QVERIFY(TopMenus(bar.window, true).contains("Dokument"));
        bar.Item("WindowCloseAll")->trigger();
        QVERIFY(!TopMenus(bar.window, true).contains("Dokument"));
    }

    // The bar's own items and the commands' (placed by the command table) interleave as the user
    // has always seen them: texts with their Alt letters and keys, groups between separators.
    void menusListTheirItemsInOrder() {
        Bar bar;
        QStringList seen;
        // A std::function and not a plain lambda, because it calls itself for submenus. Each level
        // adds two spaces, so an item's depth can be read from the expected list.
        std::function<void(QMenu*, const QString&)> list = [&](QMenu* menu, const QString& indent) {
            for (QAction* item : menu->actions()) {
                if (item->isSeparator()) {
                    seen << indent + "-";
                    continue;
                }
                if (!item->isVisible()) continue;  // the recent documents, none yet
                // The portable form gives "Ctrl+N" in any language and on any desktop, so the
                // expected list does not depend on the machine.
                const QString key = item->shortcut().toString(QKeySequence::PortableText);
                seen << indent + item->text() + (key.isEmpty() ? QString() : "\t" + key);
                if (item->menu()) list(item->menu(), indent + "  ");
            }
        };
        for (QAction* top : bar.window.menuBar()->actions()) {
            seen << top->text();
            list(top->menu(), "  ");
        }
        // The two separators in a row near the end of the first menu are right: the recent
        // documents lie between them, and they are hidden while none are stored. The key column
        // follows a tab only where an item has a shortcut.
        const QStringList expected{"&Plik",
                                   "  &Nowy...\tCtrl+N",
                                   "  &Otwórz...\tCtrl+O",
                                   "  &Zapisz\tCtrl+S",
                                   "  Zapisz &jako...",
                                   "  -",
                                   "  &Podgląd wydruku...",
                                   "  &Ustawienia strony...",
                                   "  &Drukuj...",
                                   "  -",
                                   "  -",
                                   "  Z&akończ",
                                   "&Edycja",
                                   "  &Cofnij\tCtrl+Z",
                                   "  -",
                                   "  Wyt&nij\tCtrl+X",
                                   "  &Kopiuj\tCtrl+C",
                                   "  &Wklej\tCtrl+V",
                                   "  Wklej &specjalne...\tCtrl+E",
                                   "  -",
                                   "  &Znajdź...",
                                   "  Zn&ajdź następny\tF3",
                                   "  Za&mień...",
                                   "  -",
                                   "  Szukaj w p&likach...",
                                   "  Zamień w plikac&h...",
                                   "  Sp&rawdź odnośniki...",
                                   "  -",
                                   "  &Idź do linii...",
                                   "  Zmi&eń wielkość liter",
                                   "    &na małe",
                                   "    NA &WIELKIE",
                                   "    &Jak w zdaniu",
                                   "&Dokument",
                                   "  &Edytor META...",
                                   "  Edytor &BODY...",
                                   "  -",
                                   "  &Sprawdź poprawność\tShift+F7",
                                   "  &Uporządkuj kod...",
                                   "  &Następny błąd pisowni\tF7",
                                   "  -",
                                   "  &Właściwości...",
                                   "&Wstaw",
                                   "  &Ponów wstawienie\tF8",
                                   "  -",
                                   "  &Odnośnik...",
                                   "  &Rysunek...",
                                   "  &Multimedia...",
                                   "  &Wideo...",
                                   "  &Dźwięk...",
                                   "  &Linię...",
                                   "  &Czcionkę...",
                                   "  &Zewnętrzny arkusz stylów...",
                                   "  -",
                                   "  &Edytuj znacznik...\tF2",
                                   "  -",
                                   "  &Kolor...",
                                   "  Znak &specjalny...",
                                   "&Opcje",
                                   "  &Opcje programu...",
                                   "  Opcje &edytora...",
                                   "O&kno",
                                   "  &Pokaż okno podglądu\tShift+F5",
                                   "  Przełącz &edytor / podgląd\tF5",
                                   "  -",
                                   "  Pokaż pasek &narzędzi\tF9",
                                   "  Pokaż &okno edycji\tF11",
                                   "  Pokaż &menadżera zasobów \tF12",
                                   "  -",
                                   "  N&astępne\tF6",
                                   "  Pop&rzednie\tCtrl+F6",
                                   "  -",
                                   "  &Zamknij\tCtrl+F4",
                                   "  Zamknij &wszystkie",
                                   "Po&moc",
                                   "  &Pomoc\tF1",
                                   "  &Wersje..."};
        QCOMPARE(seen, expected);
    }

    void itemsAreEnabledWithTheirButtons() {
        Bar bar;
        // The name is passed on as the failure text, since a loop would otherwise not tell which
        // item was disabled.
        for (const char* name :
             {"FileNew", "FileOpen", "FileSave", "FileSaveAs", "FilePrintPreview", "FilePageSetup",
              "FilePrint", "OptionsProgram", "HelpVersions"})
            QVERIFY2(bar.Item(name)->isEnabled(), name);
        for (const char* name : {"FileNewButton", "FileOpenButton", "FileSaveButton",
                                 "FilePrintButton", "EditCopyButton"})
            QVERIFY2(bar.window.findChild<QToolButton*>(name)->isEnabled(), name);

        // Printing follows the edit windows; the page setup stays.
        bar.Item("WindowCloseAll")->trigger();
        // With no document left, the item and its button must both be off. Each is checked by
        // itself, because a button could keep its own state.
        QVERIFY(!bar.Item("FilePrint")->isEnabled());
        QVERIFY(!bar.Item("FilePrintPreview")->isEnabled());
        QVERIFY(!bar.window.findChild<QToolButton*>("FilePrintButton")->isEnabled());
        QVERIFY(bar.Item("FilePageSetup")->isEnabled());
        // Sets the engine's state behind the bar's back, as when the engine opens a document by
        // itself. The bar learns of it at the next paint, which is forced here.
        Engine().editor = true;
        bar.window.repaint();
        QVERIFY(bar.Item("FilePrint")->isEnabled());
    }

    void printButtonPrintsTheCurrentDocument() {
        ScopedScriptedMessageBoxes boxes;
        Bar bar;
        // The edit window's own characters, not the "&#N;" of the Windows-1250 text.
        Engine().text = Engine().openedText = "<p>&#1087;</p>";
        // The two texts differ on purpose: the byte text holds a character reference and the
        // Unicode text the letter itself. What comes out in the PDF shows which of them was
        // printed.
        Engine().openedUnicode = "<p>п</p>";
        Engine().fileName = "/tmp/strona/index.html";
        const std::string pdf = config_->Dir().File("druk.pdf");
        int pages = 0;
        QWidget* owner = nullptr;
        // Takes the place of the print dialog. It turns the output into a PDF, so no printer is
        // needed, and returns true as the user's consent. The page count and the parent window are
        // kept for the checks after the click.
        bar.window.confirmPrint = [&](QPrinter& printer, int count, QWidget* parent) {
            pages = count;
            owner = parent;
            printer.setOutputFileName(QString::fromStdString(pdf));
            return true;
        };
        QTest::mouseClick(bar.window.findChild<QToolButton*>("FilePrintButton"), Qt::LeftButton);
        QCOMPARE(pages, 1);
        QCOMPARE(owner, &bar.window);
        // The text is read back from the PDF. value(0) gives an empty string when there is no
        // page, so a failed print fails this check instead of reading past the list.
        QVERIFY(PdfPages(pdf).value(0).contains(QStringLiteral("<p>п</p>")));
        QVERIFY(boxes.Messages().empty());
    }

    void pageSetupAndPreviewOpenTheirWindows() {
        Bar bar;
        for (const char* item : {"FilePageSetup", "FilePrintPreview"}) {
            QString title;
            // Queued before the item is triggered, because trigger() does not return until the
            // dialog is closed. The timer runs inside the dialog's event loop, reads the title and
            // closes it. Were it set afterwards, the test would wait for ever.
            QTimer::singleShot(0, [&] {
                QTRY_VERIFY(QApplication::activeModalWidget());
                title = QApplication::activeModalWidget()->windowTitle();
                static_cast<QDialog*>(QApplication::activeModalWidget())->reject();
            });
            bar.Item(item)->trigger();
            // One side is made a std::string so that the characters are compared; two const char
            // pointers would be compared by address.
            QCOMPARE(title,
                     QString::fromUtf8(item == std::string("FilePageSetup") ? "Opcje wydruku"
                                                                            : "Podgląd wydruku"));
        }
    }

    void shortcutsReachTheBarFromAnotherWindow() {
        Bar bar;
        // With the application context a key works in whichever window of the program is active.
        // The default window context would limit it to the bar, while the user types in the
        // engine's window.
        for (const char* name :
             {"EditUndo", "EditCopy", "EditPasteSpecial", "EditFindNext", "InsertRepeat",
              "WindowPreview", "WindowToggleBrowser", "WindowClose", "HelpTopics", "FileSave"})
            QCOMPARE(bar.Item(name)->shortcutContext(), Qt::ApplicationShortcut);
        QCOMPARE(bar.Item("WindowToggleBrowser")->shortcut(), QKeySequence(Qt::Key_F5));
        QCOMPARE(bar.Item("WindowClose")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F4));

        QWidget other;
        auto* edit = new QLineEdit(&other);
        other.show();
        // The line edit stands for a text in another top-level window. F5 and F8 are typed into
        // it, and the bar, which is not active, must still run both items.
        QApplication::setActiveWindow(&other);
        QVERIFY(QTest::qWaitForWindowActive(&other));
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_F5);
        QTest::keyClick(edit, Qt::Key_F8);
        QVERIFY(Engine().Called("ToggleBrowser"));
        QVERIFY(Engine().Called("ReInsertHtmlTag"));
    }

    void anotherWindowsOwnShortcutComesFirst() {
        Bar bar;
        // Stands for the engine's window, which has keys of its own for some of the bar's items.
        QMainWindow editor;
        QAction* own = editor.menuBar()
                           ->addMenu(QStringLiteral("Widok"))
                           ->addAction(QStringLiteral("Podgląd"));
        // F5 now belongs to two actions that are both in reach. Qt treats such a key as ambiguous
        // and runs neither in the normal way, so the bar has to step back for the window that
        // claims the key.
        own->setShortcut(QKeySequence(Qt::Key_F5));
        int ownRuns = 0;
        connect(own, &QAction::triggered, this, [&] { ++ownRuns; });
        auto* edit = new QLineEdit(&editor);
        editor.setCentralWidget(edit);
        editor.show();
        editor.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_F5);
        // F3 is not claimed by this window, so it must still reach the bar. Only the keys the
        // window has for itself are given up.
        QTest::keyClick(edit, Qt::Key_F3);
        QCOMPARE(ownRuns, 1);
        QVERIFY(!Engine().Called("ToggleBrowser"));
        QVERIFY(Engine().Called("ExecuteFindNext"));

        bar.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&bar.window));
        // The bar's key must be back once the bar is active again. Checking the shortcut first
        // tells a key that was not given back from one that did not run.
        QCOMPARE(bar.Item("WindowToggleBrowser")->shortcut(), QKeySequence(Qt::Key_F5));
        QTest::keyClick(&bar.window, Qt::Key_F5);
        QVERIFY(Engine().Called("ToggleBrowser"));
    }

    void toolPagesRunTheirCommandsAndOpenTheQuickTable() {
        Bar bar({}, KETRA_TOOLBARS_DIR);
        QTabWidget* pages = bar.window.ToolBar();
        // The pages are read from the toolbar folder as part of the start, so the count is waited
        // for.
        QTRY_COMPARE(pages->count(), 6);
        QCOMPARE(pages->tabText(0), QStringLiteral("Standard"));
        // Finds a button by the number in its "tag" property, within one page only, since tags
        // start anew on each page: both page 0 and the table page are asked for tag 0. Returns
        // null when there is none.
        auto button = [&](int page, int tag) -> QToolButton* {
            for (QToolButton* b : pages->widget(page)->findChildren<QToolButton*>())
                if (b->property("tag").toInt() == tag) return b;
            return nullptr;
        };
        QToolButton* bold = button(0, 0);
        QVERIFY(bold);
        // The start already logged a call that gives the text the focus. Without clearing it the
        // check after the click would pass by itself.
        Engine().calls.clear();
        QTest::mouseClick(bold, Qt::LeftButton);
        QCOMPARE(bar.commands, std::vector<std::string>{"command_boldfont"});
        QVERIFY(Engine().Called("FocusEditor"));

        int tables = -1;
        // The page is looked up by its title, so its place among the tabs may change. The index
        // stays -1 when no title matches, and that is checked before use.
        for (int i = 0; i < pages->count(); ++i)
            if (pages->tabText(i) == QStringLiteral("Tabele")) tables = i;
        QVERIFY(tables >= 0);
        pages->setCurrentIndex(tables);
        QToolButton* quick = button(tables, 0);
        QVERIFY(quick);
        QTest::mouseClick(quick, Qt::LeftButton);
        QVERIFY(bar.window.QuickTablePopupPanel()->isVisible());
        // The one command is still the bold one from the click before.
        QCOMPARE(bar.commands.size(), std::size_t{1});  // the press opens the panel, nothing else
        bar.window.QuickTablePopupPanel()->hide();
    }

    // Two ways into the same settings dialog: the first gives no node, the second names the
    // toolbar page. What follows the dialog must be the same for both.
    void settingsDialogIsFollowedByNewPages_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("node");
        QTest::newRow("Opcje programu, no node") << "OptionsProgram" << QString();
        QTest::newRow("Dostosuj, the toolbar node")
            << "ToolBarsCustomise" << QStringLiteral("Paski narzędziowe");
    }
    void settingsDialogIsFollowedByNewPages() {
        QFETCH(QString, item);
        QFETCH(QString, node);
        TempDir folder;
        for (const char* name : {"A", "B"})
            QVERIFY(CreateToolbarFile(folder.Path(), name) == ToolbarResult::Done);
        // A stored order without B: B stays off the bar; C, made in the dialog, joins it.
        QVERIFY(WriteStoredPageOrder({"A"}));
        // The folder holds A and B but the stored order names only A, so one page is expected at
        // first.
        Bar bar({}, folder.Path());
        QTabWidget* pages = bar.window.ToolBar();
        QTRY_COMPARE(pages->count(), 1);
        QStringList asked;
        // Stands for the settings dialog. It notes the node asked for and makes toolbar C, as a
        // user might there. Returning true counts as accepted, and the steps checked below follow
        // from that.
        bar.window.executeSetup = [&](const QString& chosen) {
            asked << chosen;
            return CreateToolbarFile(folder.Path(), "C") == ToolbarResult::Done;
        };
        Engine().calls.clear();
        QWidget editorWindow;
        // The engine's window exists only while the item runs. The pointer leads to a local
        // widget, so it is cleared right after the trigger and before any check that could leave
        // the function early.
        Engine().editorWindow = &editorWindow;
        bar.Item(item.toLatin1().constData())->trigger();
        Engine().editorWindow = nullptr;
        QCOMPARE(asked, QStringList{node});
        // The engine reads the key bindings again and the text gets the focus back.
        QCOMPARE(Sequence({"UpdateEditorSetings", "FocusEditor"}),
                 (std::vector<std::string>{"UpdateEditorSetings", "FocusEditor"}));
        // C was not in the stored order and joins at the end, while B, which was already there and
        // left out, stays out. The bar thus tells a new toolbar from one the user has put away.
        QTRY_COMPARE(pages->count(), 2);
        QCOMPARE(pages->tabText(0), QStringLiteral("A"));
        QCOMPARE(pages->tabText(1), QStringLiteral("C"));
        QCOMPARE(ToolPageNames(folder.Path()), (std::vector<std::string>{"A", "C"}));
    }

    void customiseOpensTheSettingsDialogOnTheToolbarPage() {
        ScopedScriptedMessageBoxes boxes;
        TempDir folder;
        Bar bar({}, folder.Path());
        QString chosen;
        // Here the real dialog opens. The callback notes the node selected in its tree before
        // rejecting it; an empty text afterwards means there was no tree or no current item.
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(QApplication::activeModalWidget());
            QWidget* dialog = QApplication::activeModalWidget();
            if (auto* tree = dialog->findChild<QTreeWidget*>(QStringLiteral("OptionsBar")))
                chosen = tree->currentItem() ? tree->currentItem()->text(0) : QString();
            static_cast<QDialog*>(dialog)->reject();
        });
        // The menu's three actions include the separator, so "Anuluj" is at index 2.
        const QList<QAction*> items = bar.window.OrganizeToolBars()->actions();
        QCOMPARE(items.size(), 3);
        QCOMPARE(items[0]->text(), QStringLiteral("&Dostosuj..."));
        QVERIFY(items[1]->isSeparator());
        QCOMPARE(items[2]->text(), QStringLiteral("&Anuluj"));
        items[0]->trigger();
        QCOMPARE(chosen, QStringLiteral("Paski narzędziowe"));
    }

    void newDocumentDialogGivesTheFocusBackToTheEditor() {
        Bar bar;
        QWidget editor;
        Engine().editorWindow = &editor;
        Engine().calls.clear();
        QString title;
        // The dialog is cancelled, not accepted: the focus has to return to the text in that case
        // too. The log was cleared above, so the call found later belongs to this dialog and not
        // to the start.
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(QApplication::activeModalWidget());
            title = QApplication::activeModalWidget()->windowTitle();
            static_cast<QDialog*>(QApplication::activeModalWidget())->reject();
        });
        QTest::mouseClick(bar.window.findChild<QToolButton*>("FileNewButton"), Qt::LeftButton);
        QCOMPARE(title, QStringLiteral("Nowy dokument"));
        QVERIFY(Engine().Called("FocusEditor"));
        Engine().editorWindow = nullptr;
    }

    void versionsItemShowsTheViewer() {
        Bar bar;
        QString title;
        // The viewer is modal, so its title is read and it is closed from a timer queued before
        // the item is triggered.
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(QApplication::activeModalWidget());
            title = QApplication::activeModalWidget()->windowTitle();
            static_cast<QDialog*>(QApplication::activeModalWidget())->accept();
        });
        bar.Item("HelpVersions")->trigger();
        QCOMPARE(title, QStringLiteral("Wersja modułów"));
    }

    void barIsTheScreenWidthAnd108High() {
        Bar bar;
        const QRect area = bar.window.screen()->availableGeometry();
        QCOMPARE(bar.window.size(), QSize(area.width(), TMain::kBarHeight));
        // Equal minimum and maximum sizes fix the window; the resize below must then change
        // nothing.
        QCOMPARE(bar.window.minimumSize(), bar.window.maximumSize());
        QCOMPARE(bar.window.pos(), area.topLeft());
        bar.window.resize(400, 300);
        QCOMPARE(bar.window.size(), QSize(area.width(), TMain::kBarHeight));
        QTabWidget* toolBar = bar.window.ToolBar();
        QCOMPARE(toolBar->objectName(), QStringLiteral("ToolBar"));
        // QRect::right() is the last column inside the rectangle, one less than the true edge,
        // hence the + 1. The pages then end two pixels before the right side of the central
        // widget.
        QCOMPARE(toolBar->geometry().right() + 1, bar.window.centralWidget()->width() - 2);
        QCOMPARE(toolBar->tabPosition(), QTabWidget::South);
    }

    void startStepsRunInOrder_data() {
        QTest::addColumn<QStringList>("argv");
        QTest::addColumn<QString>("opened");
        // Each row gives the command line with the program name first, and the one opening call
        // expected from it. The call for a document carries its path after a colon, as the engine
        // logs it.
        QTest::newRow("no parameters open one empty document")
            << QStringList{"Ketra2000"} << "NewEditFile";
        // "@" stands for a folder holding the files named.
        QTest::newRow("a path split at its space is joined again")
            << QStringList{"Ketra2000", "@/Moje", "strony.html"}
            << "OpenEditDocument:@/Moje strony.html";
        QTest::newRow("a single UTF-8 path")
            << QStringList{"Ketra2000", "@/żółw.html"} << "OpenEditDocument:@/żółw.html";
    }
    void startStepsRunInOrder() {
        QFETCH(QStringList, argv);
        QFETCH(QString, opened);
        TempDir folder;
        const QString at = QString::fromStdString(folder.Path());
        // Both files are made for every row, one with a space in its name and one with Polish
        // letters, so the path of a row leads to a real file.
        for (const char* name : {"/Moje strony.html", "/żółw.html"})
            std::ofstream(folder.Path() + name) << "<p>x</p>";
        opened.replace(QLatin1Char('@'), at);
        std::vector<std::string> args;
        // The loop takes a copy because replace() changes the string in place and the fetched row
        // is to stay as it was.
        for (QString arg : argv) args.push_back(arg.replace(QLatin1Char('@'), at).toStdString());
        std::vector<const char*> pointers;
        // The pointers are taken only when all strings are in place. Adding to the vector can move
        // its strings, and a pointer taken earlier would then lead to freed memory.
        for (const std::string& arg : args) pointers.push_back(arg.c_str());
        // The parameters are put together with a space and without the program name: "@/Moje" and
        // "strony.html" become "@/Moje strony.html", which exists in the folder.
        Bar bar(JoinParameters(static_cast<int>(pointers.size()), pointers.data()));
        QVERIFY(bar.started);
        const std::vector<std::string> expected{"ExecuteMenager", "ExecuteEditor",
                                                "initTagDialogsLibrary", opened.toStdString(),
                                                "ShowMenagerDocumentFolder", "FocusEditor"};
        // Both opening calls are in the filter, not only the expected one. A start that opened the
        // document and a new empty one as well would show an extra entry and fail.
        QCOMPARE(Sequence({"ExecuteMenager", "ExecuteEditor", "initTagDialogsLibrary",
                           "NewEditFile", "OpenEditDocument", "ShowMenagerDocumentFolder",
                           "FocusEditor"}),
                 expected);
        QCOMPARE(bar.window.windowTitle(), QString::fromUtf8(kProductCaption));
        QCOMPARE(bar.host.mainWindow, &bar.window);
        QCOMPARE(bar.host.title, QString::fromUtf8(kProductCaption));
        // Only the end of the path is compared, since the folder in front depends on where the
        // program is installed.
        QVERIFY(bar.host.helpFile.endsWith("/Resources/help/Vezerav.html"));
    }

    void closingReleasesTheLibrariesInOrder() {
        Bar bar;
        QSignalSpy closed(&bar.window, &TMain::Closed);
        Engine().calls.clear();
        // A refused close must have no effects: close() returns false, the signal is not sent and
        // nothing is released, so the user can go on working.
        Engine().closeAll = false;  // the user cancels at an unsaved document
        QVERIFY(!bar.window.close());
        QCOMPARE(closed.count(), 0);
        QCOMPARE(Sequence({"DestroyColorDialog", "UnloadEditor"}), std::vector<std::string>{});

        Engine().closeAll = true;
        // The refused attempt has also asked the engine to close its windows. Its call is removed
        // so that the order below covers the second attempt alone.
        Engine().calls.clear();
        bar.Item("FileExit")->trigger();
        QCOMPARE(closed.count(), 1);
        const std::vector<std::string> expected{"CloseAllWindows", "DestroyColorDialog",
                                                "DestroySpecialCharDialog", "UnloadMenager",
                                                "UnloadEditor"};
        // The windows are closed before anything is unloaded, and the editor library goes last,
        // after the dialogs and the manager.
        QCOMPARE(Sequence({"CloseAllWindows", "DestroyColorDialog", "DestroySpecialCharDialog",
                           "UnloadMenager", "UnloadEditor"}),
                 expected);
    }

    void recentItemsShowTheStoredDocuments() {
        // Stored before the bar is made, because the menu is filled as the bar starts. Places 2
        // and 4 are left out: an empty place hides its own item and does not move the others up.
        QVERIFY(Settings()->WriteString("Opened Documents", "Document1", "/home/ania/strona.html"));
        QVERIFY(Settings()->WriteString("Opened Documents", "Document3", "/tmp/R&D/zażółć.html"));
        Bar bar;
        auto item = [&](int n) {
            return bar.window.findChild<QAction*>(QStringLiteral("MRU%1").arg(n));
        };
        QCOMPARE(item(1)->text(), QStringLiteral("/home/ania/strona.html"));
        QVERIFY(item(1)->isVisible());
        QVERIFY(!item(2)->isVisible());
        // A single "&" in an action's text marks the Alt letter and would not be seen, so it is
        // doubled for display. The message further down has the single one again, which shows that
        // the path itself is not taken from the doubled text.
        QCOMPARE(item(3)->text(),
                 QStringLiteral("/tmp/R&&D/zażółć.html"));  // "&" shown, no accelerator
        QVERIFY(item(3)->isVisible());
        QVERIFY(!item(4)->isVisible());

        // They stand between the printing items and "Zakończ", framed by separators.
        const QList<QAction*> items = bar.window.findChild<QMenu*>("MenuPlik")->actions();
        // The four recent items are there even when hidden, so the positions around them are
        // fixed: a separator just before the first and another four places after it.
        const qsizetype first = items.indexOf(item(1));
        QVERIFY(items[first - 1]->isSeparator());
        QCOMPARE(items[first - 2]->objectName(), QStringLiteral("FilePrint"));
        QVERIFY(items[first + 4]->isSeparator());
        QCOMPARE(items[first + 5]->objectName(), QStringLiteral("FileExit"));

        {
            ScopedScriptedMessageBoxes boxes;
            Engine().calls.clear();
            // The stored document is not on the disk. The user is told its full path, and the
            // engine is not asked to open it.
            item(3)->trigger();
            QCOMPARE(boxes.LastMessage(),
                     std::string("Nie można otworzyć pliku \"/tmp/R&D/zażółć.html\": plik nie "
                                 "istnieje."));
            QVERIFY(!Engine().Called("OpenEditDocument"));
        }

        // An empty value counts as no document. The bar does not watch the store, so the change
        // shows only after the menu is refreshed.
        QVERIFY(Settings()->WriteString("Opened Documents", "Document1", ""));
        QVERIFY(Settings()->WriteString("Opened Documents", "Document4", "/srv/www/index.html"));
        bar.window.RefreshRecentMenu();
        QVERIFY(!item(1)->isVisible());
        QCOMPARE(item(4)->text(), QStringLiteral("/srv/www/index.html"));
        QVERIFY(item(4)->isVisible());
    }

    void goToLine_data() {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("jump");
        // The user counts lines from 1 and the engine from 0, so the number typed is lowered by
        // one.
        QTest::newRow("line 12 is the engine's line 11") << true << "12"
                                                         << "JumpToLine:11";
        // The number is not held to the range of lines: 0 is lowered like any other and reaches
        // the engine as -1.
        QTest::newRow("line 0 passes -1") << true << "0"
                                          << "JumpToLine:-1";
        QTest::newRow("spaces around the number") << true << " 3 "
                                                  << "JumpToLine:2";
        // The text has to be a number as a whole, apart from spaces around it. In "7x" the leading
        // 7 is not taken, so nothing is called.
        QTest::newRow("letters do nothing") << true << "abc"
                                            << "";
        QTest::newRow("digits then letters do nothing") << true << "7x"
                                                        << "";
        QTest::newRow("empty text does nothing") << true << ""
                                                 << "";
        // 99999999999 does not fit in a 32-bit integer. The conversion fails, and the result is
        // the same as for letters: no jump.
        QTest::newRow("a number too large does nothing") << true << "99999999999"
                                                         << "";
        QTest::newRow("cancel does nothing") << false << "5"
                                             << "";
    }
    void goToLine() {
        QFETCH(bool, ok);
        QFETCH(QString, typed);
        QFETCH(QString, jump);
        Bar bar;
        ScopedScriptedMessageBoxes boxes;
        // The answer is queued before the item is triggered, since the question is asked and
        // answered inside that call.
        boxes.QueueInput(ok, typed.toStdString());
        Engine().calls.clear();
        bar.Item("EditGoToLine")->trigger();
        QCOMPARE(boxes.Questions().size(), std::size_t{1});
        QCOMPARE(boxes.Questions()[0].caption, std::string("Skocz do linii"));
        QCOMPARE(boxes.Questions()[0].text, std::string("&Podaj numer linii (maks. 12)"));
        // An empty expected call means that the engine must not be asked to jump at all. In the
        // other rows the jump comes first and the focus after it.
        if (jump.isEmpty()) {
            QVERIFY(!Engine().Called("JumpToLine"));
        } else {
            QCOMPARE(Sequence({"JumpToLine", "FocusEditor"}),
                     (std::vector<std::string>{jump.toStdString(), "FocusEditor"}));
        }
    }

    void caseChange_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("result");
        QTest::newRow("lower case of Polish capitals") << "CaseLower"
                                                       << "ZAŻÓŁĆ GĘŚLĄ JAŹŃ"
                                                       << "zażółć gęślą jaźń";
        QTest::newRow("upper case of Polish letters") << "CaseUpper"
                                                      << "Zażółć gęślą jaźń"
                                                      << "ZAŻÓŁĆ GĘŚLĄ JAŹŃ";
        // Everything is put in lower case and the first letter raised again: "ZAŻÓŁĆ" becomes
        // "Zażółć".
        QTest::newRow("sentence case raises a plain first letter") << "CaseSentence"
                                                                   << "ZAŻÓŁĆ GĘŚLĄ"
                                                                   << "Zażółć gęślą";
        // Records how the command behaves: a first letter outside the plain alphabet stays small,
        // so "ŻÓŁW" gives "żółw" and not "Żółw".
        QTest::newRow("sentence case leaves a Polish first letter small") << "CaseSentence"
                                                                          << "ŻÓŁW IDZIE"
                                                                          << "żółw idzie";
    }
    void caseChange() {
        QFETCH(QString, item);
        QFETCH(QString, selected);
        QFETCH(QString, result);
        Bar bar;
        const std::string before = "<p>";
        // The engine holds its text in Windows-1250, one byte for a letter, so the size in bytes
        // is also the length of the selection. In UTF-8 each Polish letter would count as two.
        const std::string selection = Win1250FromUtf8(selected.toStdString());
        Engine().text = before + selection + "</p>";
        Engine().selStart = static_cast<int>(before.size());
        Engine().selLength = static_cast<int>(selection.size());
        bar.Item(item.toLatin1().constData())->trigger();
        // The whole text is compared and not just the selection. The tags around it must stay as
        // they were; the capitals row would otherwise show "<P>".
        QCOMPARE(Engine().text, "<p>" + Win1250FromUtf8(result.toStdString()) + "</p>");
    }

    void caseChangeLeavesAnEmptySelectionAndNoDocumentAlone() {
        Bar bar;
        Engine().text = "abc";
        Engine().calls.clear();
        // The document has a text but nothing selected. Not even an empty replacement may be sent,
        // so the call itself is looked for.
        bar.Item("CaseUpper")->trigger();
        QVERIFY(!Engine().Called("SetSelText"));
        Engine().editor = false;
        // Now a selection is reported but no document is open. This shows that the command asks
        // for an open document and does not rely on the length alone.
        Engine().selLength = 3;
        bar.Item("CaseUpper")->trigger();
        QCOMPARE(Engine().text, std::string("abc"));
    }

    void quickTableTwoByThree() {
        Bar bar;
        QuickTablePanel* panel = bar.window.QuickTablePopupPanel();
        QCOMPARE(panel->objectName(), QStringLiteral("QuickTablePopupPanel"));
        QCOMPARE(panel->size(), QSize(138, 137));
        // The panel is opened directly, without its button, at a point given in screen
        // coordinates. It must be exposed before mouse events are sent to its grid.
        panel->Popup(bar.window.mapToGlobal(QPoint(148, 20)));
        QVERIFY(QTest::qWaitForWindowExposed(panel));
        QTableWidget* grid = panel->findChild<QTableWidget*>("TablePopupGrid");
        QLabel* info = panel->findChild<QLabel*>("TablePopupInfo");
        QVERIFY(grid && info);
        QCOMPARE(grid->columnCount(), 11);
        QCOMPARE(grid->rowCount(), 10);
        QCOMPARE(info->text(), QStringLiteral("1 x 1"));
        QCOMPARE(grid->columnWidth(0), 10);
        QCOMPARE(grid->rowHeight(0), 10);

        // The third column of the second row.
        const QPoint cell = grid->visualRect(grid->model()->index(1, 2)).center();
        // A table's cells receive the mouse through its viewport, so the events go there. Row 1
        // and column 2, counted from 0, read "2 x 3" in the label.
        QTest::mouseMove(grid->viewport(), cell);
        QTRY_COMPARE(info->text(), QStringLiteral("2 x 3"));
        // The selection grows from the top left corner to the cell under the mouse, as a single
        // range: rows 0 to 1 and columns 0 to 2.
        const QList<QTableWidgetSelectionRange> ranges = grid->selectedRanges();
        QCOMPARE(ranges.size(), 1);
        QCOMPARE(ranges[0].topRow(), 0);
        QCOMPARE(ranges[0].leftColumn(), 0);
        QCOMPARE(ranges[0].bottomRow(), 1);
        QCOMPARE(ranges[0].rightColumn(), 2);

        Engine().calls.clear();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
        // One row with three cells, matching the three columns chosen. It appears twice in the
        // expected table because two rows were chosen.
        const std::string row = " <TR>\r\n  <TD></TD>\r\n  <TD></TD>\r\n  <TD></TD>\r\n</TR>\r\n";
        // The first call after the log was cleared has to be the insertion. Comparing the front
        // entry also catches another call slipping in before it.
        QCOMPARE(Engine().calls.front(), "InsertHTMLTag:|<TABLE>\r\n" + row + row + "</TABLE>\r\n");
        QVERIFY(!panel->isVisible());
    }

    void menuItemsRunTheirCommands_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("command");
        // The left side is the object name of the menu item, the right side the command it must
        // hand to the window's runCommand hook.
        QTest::newRow("META editor") << "DocumentMeta"
                                     << "command_quickstart";
        QTest::newRow("BODY editor") << "DocumentBody"
                                     << "command_bodyeditor";
        QTest::newRow("link") << "InsertAnchor"
                              << "command_anchor";
        QTest::newRow("picture") << "InsertImage"
                                 << "command_img";
        QTest::newRow("multimedia") << "InsertMultimedia"
                                    << "command_embededitor";
        QTest::newRow("line") << "InsertLine"
                              << "command_hr";
        QTest::newRow("font") << "InsertFont"
                              << "command_font";
        QTest::newRow("style sheet") << "InsertStyleSheet"
                                     << "command_external_css";
        QTest::newRow("edit the tag") << "InsertEditTag"
                                      << "command_edittag";
        QTest::newRow("colour") << "InsertColor"
                                << "command_colordialog";
        QTest::newRow("special character") << "InsertSpecialChar"
                                           << "command_specialchardialog";
    }
    void menuItemsRunTheirCommands() {
        QFETCH(QString, item);
        QFETCH(QString, command);
        Bar bar;
        bar.Item(item.toLatin1().constData())->trigger();
        // The whole list is compared, so an item that ran its command twice, or another one with
        // it, would fail.
        QCOMPARE(bar.commands, std::vector<std::string>{command.toStdString()});
    }

    // Every item ends with the text taking the keyboard again, but those that show a window of
    // their own.
    void menuItemsCallTheEngine_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("calls");
        const QString focus = QStringLiteral("FocusEditor");
        QTest::newRow("undo") << "EditUndo" << QStringList{"DoDocumentUndo", focus};
        QTest::newRow("cut") << "EditCut" << QStringList{"CutToClipBoard", focus};
        QTest::newRow("copy") << "EditCopy" << QStringList{"CopyToClipBoard", focus};
        QTest::newRow("paste") << "EditPaste" << QStringList{"PasteFromClipBoard", focus};
        // The window that opens keeps the keyboard so that the user can type in it at once; there
        // is no focus call at the end of this row.
        QTest::newRow("find keeps its window") << "EditFind" << QStringList{"ExecuteFindFirst"};
        QTest::newRow("find next") << "EditFindNext" << QStringList{"ExecuteFindNext", focus};
        QTest::newRow("replace keeps its window") << "EditReplace" << QStringList{"ExecuteReplace"};
        QTest::newRow("repeat insertion")
            << "InsertRepeat" << QStringList{"ReInsertHtmlTag", focus};
        QTest::newRow("toggle preview")
            << "WindowToggleBrowser" << QStringList{"ToggleBrowser", focus};
        QTest::newRow("next window") << "WindowNext" << QStringList{"NextEditWindow", focus};
        QTest::newRow("previous window")
            << "WindowPrevious" << QStringList{"PrevEditWindow", focus};
        QTest::newRow("edit window made when missing")
            << "WindowEditor" << QStringList{"ExecuteEditor", focus};
        QTest::newRow("resource manager opened when missing")
            << "WindowManager" << QStringList{"ExecuteMenager"};
    }
    void menuItemsCallTheEngine() {
        QFETCH(QString, item);
        QFETCH(QStringList, calls);
        Bar bar;
        Engine().calls.clear();
        bar.Item(item.toLatin1().constData())->trigger();
        std::vector<std::string> expected;
        for (const QString& call : calls) expected.push_back(call.toStdString());
        // The complete log is compared, unlike in tests that use Sequence(). Any additional call
        // to the engine fails the row, so the focus call is written out wherever it is expected.
        QCOMPARE(Engine().calls, expected);
    }

    // Dialogs of the menu, closed in any way, give the keyboard back to the text; the floating
    // windows keep it.
    void menuCommandsEndInTheText_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("textFocus");
        QTest::newRow("link") << "InsertAnchor" << true;
        QTest::newRow("META editor") << "DocumentMeta" << true;
        QTest::newRow("edit the tag") << "InsertEditTag" << true;
        // This window and the one in the next row stay open beside the text while the user works,
        // so taking the keyboard from them at once would be wrong.
        QTest::newRow("colour window") << "InsertColor" << false;
        QTest::newRow("special characters window") << "InsertSpecialChar" << false;
    }
    void menuCommandsEndInTheText() {
        QFETCH(QString, item);
        QFETCH(bool, textFocus);
        Bar bar;
        Engine().calls.clear();
        bar.Item(item.toLatin1().constData())->trigger();
        // The command is only recorded here, so no dialog can have returned the focus. A call
        // found in the log comes from the bar itself.
        QCOMPARE(Engine().Called("FocusEditor"), textFocus);
    }

    // Each menu of the bar and each item in it has an Alt letter of its own in its menu; the
    // bar's letters are locked against key bindings and no shipped binding takes one.
    void menusHaveTheirOwnAltLetters() {
        Bar bar;
        const std::string services = KETRA_SERVICES_DIR;
        const KeyboardFiles files{services + "/ShortCut.def", services + "/Locked.def"};
        // The bindings come from the program's own service files, so the test covers what the user
        // gets and not a copy made for it.
        const IniFile bindings = IniFile::FromFile(files.shortcuts);
        QStringList problems;
        // Goes through one list of actions and into each submenu. The letters used are kept in a
        // map made anew at every level, so the same letter may serve in two different menus but
        // not twice in one.
        std::function<void(const QList<QAction*>&, const QString&)> check =
            [&](const QList<QAction*>& actions, const QString& where) {
                QMap<QChar, QString> used;
                for (QAction* action : actions) {
                    // Some items are marked as having no letter on purpose, and their property
                    // takes them out of the check. Separators have no text to look at.
                    if (action->isSeparator() || action->property(kNoMenuLetter).toBool()) continue;
                    const QChar letter = MenuLetter(action->text());
                    if (letter.isNull())
                        problems << where + action->text() + ": no letter";
                    else if (used.contains(letter))
                        problems << where + action->text() + ": " + used[letter] + "'s letter";
                    used[letter] = action->text();
                    if (action->menu())
                        check(action->menu()->actions(), where + action->text() + " > ");
                }
            };
        check(bar.window.menuBar()->actions(), QString());
        // The problems are gathered first and reported together, one in a line, with the path of
        // menus in front. A single run thus shows all the clashes.
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        for (QAction* top : bar.window.menuBar()->actions()) {
            // The key files name a letter by its capital, so the menu's letter is raised first.
            // This expects a plain letter, as a Polish one has no place in Latin-1.
            const char key = MenuLetter(top->text()).toUpper().toLatin1();
            QVERIFY2(IsShortCutLocked(false, false, true, key, files), qPrintable(top->text()));
            const int count = bindings.ReadInteger("ShortCut", "Count", 0);
            // The entries are numbered from 1 to Count, with the parts of a binding under names
            // such as "Key1_Mode" and "Key1_Char". A letter is taken only if the mode is Alt alone
            // and the character is the same.
            for (int n = 1; n <= count; ++n) {
                const std::string entry = "Key" + std::to_string(n);
                const bool taken =
                    bindings.ReadInteger("ShortCut", entry + "_Mode", 0) == kModeAlt &&
                    bindings.ReadString("ShortCut", entry + "_Char", "") == std::string(1, key);
                QVERIFY2(!taken, qPrintable(top->text()));
            }
        }
    }

    void f10OpensTheFirstMenu() {
        Bar bar;
        bar.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&bar.window));
        // Sent to the window's handle and not to the widget, so the key goes the way of a real
        // press and passes the shortcut handling before any widget sees it.
        QTest::keyClick(bar.window.windowHandle(), Qt::Key_F10);
        QMenuBar* menus = bar.window.menuBar();
        // The active action is null until the menu bar reacts, so it is tested before its menu is
        // reached. The condition is retried, because the menu opens through the event loop.
        QTRY_VERIFY(menus->activeAction() && menus->activeAction()->menu()->isVisible());
        QCOMPARE(menus->activeAction()->menu()->objectName(), QStringLiteral("MenuPlik"));
        // An open popup takes the mouse and the keyboard, so it is closed before the window goes
        // away.
        menus->activeAction()->menu()->close();
    }

    void editorOptionsNeedTheEditorWindow() {
        Bar bar;
        Engine().calls.clear();
        bar.Item("OptionsEditor")->trigger();
        // Without an editor window the item does nothing at all, rather than opening a dialog with
        // nothing behind it.
        QVERIFY(!Engine().Called("ExecuteEditorSetup"));
        QWidget editorWindow;
        Engine().editorWindow = &editorWindow;
        Engine().calls.clear();
        bar.Item("OptionsEditor")->trigger();
        // The order matters: the options are changed first, then read again by the engine, and the
        // focus comes last.
        QCOMPARE(Engine().calls, (std::vector<std::string>{"ExecuteEditorSetup",
                                                           "UpdateEditorSetings", "FocusEditor"}));
        // The pointer leads to a local widget and is cleared before that widget is destroyed.
        Engine().editorWindow = nullptr;
    }

    void pasteSpecialRunsImageThenText() {
        Bar bar;
        auto* both = new QMimeData;
        both->setImageData(QImage(4, 4, QImage::Format_RGB32));
        both->setText(QStringLiteral("a\tb"));
        // The clipboard takes ownership of the data, so the test does not delete it.
        QGuiApplication::clipboard()->setMimeData(both);
        bar.Item("EditPasteSpecial")->trigger();
        // With both kinds on the clipboard both commands run, the image one first.
        QCOMPARE(bar.commands, (std::vector<std::string>{"command_pasteimagefromclipboard",
                                                         "command_pastetextfromclipboard"}));

        bar.commands.clear();
        // Setting a text replaces the whole clipboard content, the image included. The recorded
        // commands were cleared, so the single one expected comes from this second run.
        QGuiApplication::clipboard()->setText(QStringLiteral("tylko tekst"));
        bar.Item("EditPasteSpecial")->trigger();
        QCOMPARE(bar.commands, std::vector<std::string>{"command_pastetextfromclipboard"});
    }

    void browserPreview_data() {
        QTest::addColumn<QString>("stored");  // "" leaves the value unset
        QTest::addColumn<bool>("system");
        QTest::addColumn<QString>("program");
        QTest::newRow("unset means the desktop's handler") << "" << true << "";
        QTest::newRow("SYSTEM means the desktop's handler") << "SYSTEM" << true << "";
        // The word is compared with its case: only the capitals mean the desktop's handler,
        // anything else is taken as the name of a program.
        QTest::newRow("system in lower case is a program") << "system" << false << "system";
        QTest::newRow("a path with spaces is run unchanged")
            << "/opt/Moja przeglądarka/run" << false << "/opt/Moja przeglądarka/run";
    }
    void browserPreview() {
        QFETCH(QString, stored);
        QFETCH(bool, system);
        QFETCH(QString, program);
        // The value is written before the bar is made and left out of the store altogether for the
        // empty row, so that row tests a missing value and not an empty one.
        if (!stored.isEmpty())
            QVERIFY(Settings()->WriteString("Browser", "DefaultLocation", stored.toStdString()));
        Bar bar;
        Engine().temporaryFile = "/tmp/k/podgląd 1.html";
        bar.Item("WindowPreview")->trigger();
        QCOMPARE(bar.launches.size(), std::size_t{1});
        const BrowserLaunch& launch = bar.launches[0];
        QCOMPARE(launch.systemHandler, system);
        QCOMPARE(launch.program, program);
        QCOMPARE(launch.arguments,
                 QStringList{system ? QStringLiteral("/tmp/k/podgląd 1.html")
                                    : QStringLiteral("file:///tmp/k/podgląd 1.html")});
        QCOMPARE(launch.workingFolder, QString::fromStdString(TempFolder()));
    }

    void dialogsOfTheBarOpenCentredOnTheEditorWindow() {
        Bar bar;
        QWidget editorWindow;
        // Placed away from the top left corner of the screen, where the bar stands, so a dialog
        // centred on its parent instead would be well off.
        editorWindow.setGeometry(100, 300, 800, 500);
        editorWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editorWindow));
        Engine().editorWindow = &editorWindow;
        QDialog dialog(&bar.window);
        dialog.resize(200, 100);
        // The place is chosen while the dialog is being shown, so the engine has to report its
        // window until this returns and no longer.
        dialog.show();
        Engine().editorWindow = nullptr;
        const QPoint centre = dialog.frameGeometry().center();
        const QPoint wanted = editorWindow.frameGeometry().center();
        // The distance is the sum of the differences across and down. Four pixels leave room for
        // halves lost in rounding and for the window frames.
        QVERIFY2((centre - wanted).manhattanLength() <= 4,
                 qPrintable(QStringLiteral("%1,%2").arg(centre.x()).arg(centre.y())));
    }

    void aFailedSystemPreviewNamesTheSystemBrowser() {
        Bar bar;
        ScopedScriptedMessageBoxes boxes;
        // Replaces the recorder of the Bar with a launch that fails. No program is set, so the
        // message names the system browser in words instead of showing an empty name.
        bar.window.launchBrowser = [](const BrowserLaunch&) { return false; };
        Engine().temporaryFile = "/tmp/k/a.html";
        bar.Item("WindowPreview")->trigger();
        QCOMPARE(boxes.LastMessage(),
                 std::string("Nie można uruchomić przeglądarki \"Przeglądarka systemowa\"."));
    }

    void browserPreviewWithoutATemporaryFileDoesNothing() {
        Bar bar;
        bar.Item("WindowPreview")->trigger();
        QVERIFY(bar.launches.empty());
    }

    void helpOpensAtTheTopic() {
        Bar bar;
        // Replaces the path set at the start, so it comes after the Bar is made and before the
        // help item is used.
        bar.host.helpFile = QStringLiteral(KETRA_HELP_FILE);
        bar.Item("HelpTopics")->trigger();
        THelpWindow* help = bar.window.HelpWindow();
        QVERIFY(help && help->isVisible());
        // The item leads to a place inside the file, not to its beginning; the part of the address
        // after "#" tells which topic was opened.
        QCOMPARE(help->Browser()->source().fragment(), QStringLiteral("program_about"));
        QVERIFY(help->Browser()->toPlainText().contains(QStringLiteral("Ketra II Perennial Mini")));
        const int top = help->Browser()->verticalScrollBar()->value();

        // The print topic lies further down the same file.
        bar.window.ShowHelpTopic(QStringLiteral("document_print"));
        QCOMPARE(help->Browser()->source().fragment(), QStringLiteral("document_print"));
        // The same window is used again and scrolled on. The position is compared with the one
        // kept above, and waited for, because the text has to be laid out before it can scroll.
        QTRY_VERIFY(help->Browser()->verticalScrollBar()->value() > top + 200);

        // Closed, it gives the keyboard back to the text, whichever window it was opened from.
        QVERIFY(QTest::qWaitForWindowActive(help));
        // Cleared once the window is active, so the call found after Escape can come only from
        // closing it.
        Engine().calls.clear();
        QTest::keyClick(help->Browser(), Qt::Key_Escape);
        QVERIFY(!help->isVisible());
        QVERIFY(Engine().Called("FocusEditor"));
    }

    void missingHelpFileIsReported() {
        Bar bar;
        ScopedScriptedMessageBoxes boxes;
        bar.host.helpFile = QStringLiteral("/nonexistent/Vezerav.html");
        // The path in the message is the one the host was given, so the user can see where the
        // file was looked for.
        bar.Item("HelpTopics")->trigger();
        QCOMPARE(boxes.LastMessage(),
                 std::string("Nie można otworzyć pliku pomocy \"/nonexistent/Vezerav.html\"."));
    }

    // A command that ends in an error message still gives the keyboard back to the text, also
    // one whose point is a window of its own that could not be shown.
    void anErrorMessageEndsInTheText_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("message");
        QTest::newRow("preview without a browser")
            << "WindowPreview" << "Nie można uruchomić przeglądarki \"Przeglądarka systemowa\".";
        QTest::newRow("help without its file")
            << "HelpTopics" << "Nie można otworzyć pliku pomocy \"/nonexistent/Vezerav.html\".";
    }
    void anErrorMessageEndsInTheText() {
        QFETCH(QString, item);
        QFETCH(QString, message);
        Bar bar;
        ScopedScriptedMessageBoxes boxes;
        // Both failures are prepared for every row: a browser that does not start and a help file
        // that is not there. The item of the row decides which one is met.
        bar.window.launchBrowser = [](const BrowserLaunch&) { return false; };
        bar.host.helpFile = QStringLiteral("/nonexistent/Vezerav.html");
        Engine().temporaryFile = "/tmp/k/a.html";
        Engine().calls.clear();
        bar.Item(item.toLatin1().constData())->trigger();
        QCOMPARE(boxes.LastMessage(), message.toStdString());
        // The log was cleared just before the trigger, so the focus call has come from this item,
        // in spite of the error.
        QVERIFY(Engine().Called("FocusEditor"));
    }

    void handedFileOpensOnlyAnExistingFile() {
        Bar bar;
        TempDir dir;
        const std::string file = dir.File("strona główna.html");
        QVERIFY(WriteTextFile(file, "<html></html>"));
        Engine().calls.clear();
        // Neither an empty name nor a missing file may reach the engine. The two calls share one
        // check, since either of them would leave an entry in the log.
        bar.window.HandedFile("");
        bar.window.HandedFile(dir.File("brak.html"));  // said by the reader's message
        QVERIFY(!Engine().Called("OpenEditDocument"));
        Engine().calls.clear();
        bar.window.HandedFile(file);
        // The path arrives whole, with its space and Polish letters, and the text gets the
        // keyboard after the document is open.
        QCOMPARE(Sequence({"OpenEditDocument", "FocusEditor"}),
                 (std::vector<std::string>{"OpenEditDocument:" + file, "FocusEditor"}));
    }

    void propertiesDialogDescribesTheFile() {
        TempDir dir;
        const std::string file = dir.File("opis.html");
        QVERIFY(WriteTextFile(file, std::string(1498, 'x')));  // + CRLF
        // Sets the mode outright, so the expected rights do not depend on the umask of whoever
        // runs the tests.
        QVERIFY(::chmod(file.c_str(), 0640) == 0);
        TProperties dialog(FromUtf8Path(file));
        QCOMPARE(dialog.FieldText("Nazwa"), QStringLiteral("opis.html"));
        QCOMPARE(dialog.FieldText("Folder"), FromUtf8Path(dir.Path()));
        // The digits may be grouped with a plain or a non-breaking space, depending on the
        // language settings. Both are removed before looking for the exact count: 1498 characters
        // and 2 for the line break make 1500.
        QVERIFY2(dialog.FieldText("Rozmiar").remove(QChar(0xA0)).remove(' ').contains("(1500B)"),
                 qPrintable(dialog.FieldText("Rozmiar")));
        QCOMPARE(dialog.FieldText("Uprawnienia"), QStringLiteral("rw-r----- (640)"));
        QVERIFY(!dialog.FieldText("Zmodyfikowany").isEmpty());
        // A size this small is given in bytes alone, without a rounded value in front.
        QCOMPARE(TProperties::SizeText(12), QStringLiteral("12 B"));
    }

    void propertiesNeedAFileOnDisk() {
        Bar bar;
        // A bare name means the document has not been saved yet, so there is no file to describe.
        Engine().fileName = "nowy.html";
        bar.Item("DocumentProperties")->trigger();  // no dialog: it would wait for the user here
        QVERIFY(!QApplication::activeModalWidget());
    }

private:
    // Made anew by init() for each test and data row. The store works on a path in the
    // configuration home, so cleanup() gives it up before the folder.
    std::unique_ptr<TempConfigHome> config_;
    std::unique_ptr<SettingsStore> store_;
    // Not owned: this is what was installed before the test, kept only so that it can be put back.
    SettingsKey* previous_ = nullptr;
};

QTEST_MAIN(TMainTest)
#include "TMain_test.moc"
