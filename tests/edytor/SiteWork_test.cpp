// Work on a whole site through the editor window's real widgets (offscreen): the search in
// files listing its results and opening a place, the replace with its preview (files on disk in
// their own encoding, open documents in their tabs), the link check and a move that mends links.
#include <QtTest>

#include "EditDocument.h"
#include "EditorWindow.h"
#include "EngineState.h"
#include "SiteResultsDock.h"
#include "SiteWork.h"
#include "SourceEditor.h"
#include "edytor.h"

#include "platform/HostApplication.h"
#include "platform/Platform.h"
#include "tests/support/FileBytes.h"
#include "tests/support/NextDialog.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TempDir.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <sys/stat.h>

#include <memory>

namespace {

// Read from the engine's state on each call, so it is of use only after ExecuteEditor;
// initTestCase verifies it before any test runs.
TEditorWindow* Window() { return Engine().window; }

TSourceEditor* Editor() {
    TEditDocument* document = CurrentDocument();
    return document ? document->Editor() : nullptr;
}

// "żółw" in Windows-1250 with a declaration, and in UTF-8.
const std::string kWin1250 =
    "<html><head><meta charset=\"windows-1250\"></head>\r\n<body>Ma\xB3y \xBF\xF3\xB3w.</body></html>\r\n";
// Holds the word twice, as "Żółw" and as "ŻÓŁW". A search for "żółw" that ignores case finds both,
// Polish capitals included.
const std::string kUtf8 = "<p>Żółw\n<p>drugi ŻÓŁW</p>\n";

// Clicks OK as its last step, so the folder and the options have to be set before this call. A
// dialog without a replacement field is accepted, and the replacement is then left out.
void FillSearch(QDialog* dialog, const QString& text, const QString& replacement = QString()) {
    dialog->findChild<QComboBox*>(QStringLiteral("SiteFindText"))->setEditText(text);
    if (auto* replace = dialog->findChild<QComboBox*>(QStringLiteral("SiteReplaceText")))
        replace->setEditText(replacement);
    dialog->findChild<QPushButton*>(QStringLiteral("SiteSearchOK"))->click();
}

}  // namespace

class SiteWorkTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TempConfigHome> config_;
    // Made anew for each test, so that files changed, moved or added by one test are not seen by
    // the next.
    std::unique_ptr<TempDir> site_;
    std::unique_ptr<ScriptedMessageBoxes> boxes_;
    std::unique_ptr<MessageBoxesGuard> guard_;
    HostApplication host_;

    TSiteWork* Work() { return TSiteWork::Of(Window()); }

private slots:
    void initTestCase() {
        config_ = std::make_unique<TempConfigHome>(true);
        InitPlatform();
        boxes_ = std::make_unique<ScriptedMessageBoxes>();
        guard_ = std::make_unique<MessageBoxesGuard>(*boxes_);
        host_.title = QStringLiteral("Ketra II");
        // Has to be set before ExecuteEditor starts the editor.
        Engine().definitionsPath = config_->Dir().File("none.dat");
        ExecuteEditor(&host_);
        QVERIFY(Window());
        Window()->show();
    }

    void init() {
        // The documents go before the old site is deleted by the assignment below, so no tab is
        // left on a file of a folder that is gone.
        Window()->DiscardAllDocuments();
        boxes_->Clear();
        site_ = std::make_unique<TempDir>();
        // The folder has to exist before the page is written into it.
        mkdir(site_->File("pl").c_str(), 0700);
        PutFileBytes(site_->File("pl/a.html"), kWin1250);
        PutFileBytes(site_->File("b.html"), kUtf8);
        PutFileBytes(site_->File("c.css"), "p { color: red }");
    }

    void cleanupTestCase() {
        // The editor is unloaded while the guard is still in place, and the platform is shut down
        // last, when nothing here uses it any more.
        UnloadEditor();
        guard_.reset();
        ShutdownPlatform();
    }

    void searchListsPlacesAndOpensOneWithTheKeyboard() {
        auto* action = Window()->findChild<QAction*>(QStringLiteral("SiteSearchAction"));
        QVERIFY(action);
        QCOMPARE(action->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
        // Connected before the search starts, so that its end cannot be missed however soon it
        // comes.
        QSignalSpy finished(Work(), &TSiteWork::searchFinished);
        bool textFocused = false;
        // Registered before the action is triggered, as the dialog holds up trigger() until it is
        // answered.
        OnNextDialog([&](QDialog* dialog) {
            auto* text = dialog->findChild<QComboBox*>(QStringLiteral("SiteFindText"));
            QWidget* focused = dialog->focusWidget();
            // An editable combo box passes the focus to the line edit inside it, so a focused
            // child counts as well.
            textFocused = focused && (focused == text || text->isAncestorOf(focused));
            dialog->findChild<QLineEdit*>(QStringLiteral("SiteFolder"))
                ->setText(QString::fromStdString(site_->Path()));
            FillSearch(dialog, QStringLiteral("żółw"));
        });
        action->trigger();
        QVERIFY(textFocused);
        QTRY_COMPARE(finished.count(), 1);

        QTreeWidget* list = Work()->SearchDock()->List();
        QCOMPARE(list->topLevelItemCount(), 2);
        QStringList groups;
        for (int i = 0; i < list->topLevelItemCount(); ++i) groups << list->topLevelItem(i)->text(0);
        // Sorted, so that the test does not depend on the order in which the files were searched.
        // c.css has no match and gets no group.
        groups.sort();
        QCOMPARE(groups, (QStringList{QStringLiteral("b.html (2)"), QStringLiteral("pl/a.html (1)")}));
        QTRY_VERIFY(list->hasFocus());
        SitePlace first;
        // PlaceOf succeeds, so the list starts on a match that Enter can open.
        QVERIFY(TSiteResultsDock::PlaceOf(list->currentItem(), first));

        // The Windows-1250 page: Enter opens it with the match selected, typing replaces it.
        QTreeWidgetItem* page = list->findItems(QStringLiteral("pl/a.html (1)"), Qt::MatchExactly)[0];
        list->setCurrentItem(page->child(0));
        // "<body>Mały " is 6 + 4 + 1 = 11 characters, so the match is at column 12. The line is
        // shown decoded from Windows-1250.
        QCOMPARE(page->child(0)->text(0), QStringLiteral("2:12: <body>Mały żółw.</body></html>"));
        QTest::keyClick(list, Qt::Key_Return);
        QVERIFY(Editor());
        QCOMPARE(QString::fromStdString(CurrentDocument()->FileName()),
                 QString::fromStdString(site_->File("pl/a.html")));
        QCOMPARE(Editor()->selectedText(), QStringLiteral("żółw"));
        QTRY_VERIFY(Editor()->hasFocus());
        QTest::keyClicks(Editor(), QStringLiteral("kot"));
        QVERIFY(QString::fromStdString(Editor()->UnicodeBytes()).contains(QStringLiteral("Mały kot.")));
    }

    void replacePreviewsThenWritesFilesAndOpenTabs() {
        QVERIFY(OpenEditFile(site_->File("b.html")));
        // The tab now has one match where the file on disk has two, so the "(1)" in the preview
        // shows that the text of the tab was searched.
        Editor()->setText(QStringLiteral("<p>Żółw w zakładce\n"));  // unsaved: the tab is changed
        QStringList previewed;
        QString shownChange;
        OnNextDialog([&](QDialog* dialog) {
            dialog->findChild<QLineEdit*>(QStringLiteral("SiteFolder"))
                ->setText(QString::fromStdString(site_->Path()));
            dialog->findChild<QCheckBox*>(QStringLiteral("SiteRegularExpression"))->setChecked(true);
            // The group keeps the letter as it was found: "Żółw" becomes "Żółwik" and "żółw"
            // becomes "żółwik".
            FillSearch(dialog, QStringLiteral("(ż)ółw"), QStringLiteral("\\1ółwik"));
            // Registered only after OK was clicked: the preview opens later, when the files have
            // been searched.
            OnNextDialog([&](QDialog* preview) {
                auto* files = preview->findChild<QListWidget*>(QStringLiteral("ChangedFiles"));
                for (int i = 0; i < files->count(); ++i) previewed << files->item(i)->text();
                files->setCurrentRow(0);
                shownChange = preview->findChild<QPlainTextEdit*>(QStringLiteral("ChangesPreview"))
                                  ->toPlainText();
                preview->findChild<QPushButton*>(QStringLiteral("ChangesApply"))->click();
            });
        });
        ExecuteSiteSearch(site_->Path(), true);
        // The closing message is the sign that all the replacing is done; files and tabs are
        // compared only after it.
        QTRY_COMPARE(boxes_->Messages().size(), std::size_t(1));
        QVERIFY(shownChange.contains(QStringLiteral("ółwik")));
        previewed.sort();
        QCOMPARE(previewed, (QStringList{QStringLiteral("b.html (1)"), QStringLiteral("pl/a.html (1)")}));
        QCOMPARE(QString::fromStdString(boxes_->LastMessage()),
                 QStringLiteral("Zamieniono 2 wystąpienia w 2 plikach."));

        std::string expected = kWin1250;
        // Four bytes of Windows-1250 become six in the same encoding. The rest of the page, its CR
        // LF included, has to stay as it was.
        expected.replace(expected.find("\xBF\xF3\xB3w"), 4, "\xBF\xF3\xB3wik");
        QCOMPARE(FileBytes(site_->File("pl/a.html")), expected);
        QCOMPARE(FileBytes(site_->File("b.html")), kUtf8);  // open: changed in its tab only
        QCOMPARE(QString::fromStdString(Editor()->UnicodeBytes()), QStringLiteral("<p>Żółwik w zakładce\n"));
        // One undo takes back the whole replacement in the tab.
        Editor()->undo();
        QCOMPARE(QString::fromStdString(Editor()->UnicodeBytes()), QStringLiteral("<p>Żółw w zakładce\n"));
    }

    void linkCheckListsBrokenAndExternalLinks() {
        // The first two links differ only in the case of one letter, and only a.html exists, so
        // the second is broken. The third leads outside the site and is listed apart.
        PutFileBytes(site_->File("b.html"),
                     "<a href=\"pl/a.html\">ok</a>\n<a href=\"pl/A.html\">źle</a> "
                     "<a href=\"https://example.com/\">x</a>");
        QSignalSpy finished(Work(), &TSiteWork::linkCheckFinished);
        ExecuteLinkCheck(site_->Path());
        QTRY_COMPARE(finished.count(), 1);
        QTreeWidget* list = Work()->LinkDock()->List();
        QCOMPARE(list->topLevelItemCount(), 2);
        QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("b.html (1)"));
        // The address itself is pointed at, not the tag: <a href=" takes 9 characters, so it
        // starts at column 10.
        QCOMPARE(list->topLevelItem(0)->child(0)->text(0), QStringLiteral("2:10: pl/A.html - brak pliku"));
        QVERIFY(list->topLevelItem(1)->text(0).startsWith(QStringLiteral("Odnośniki zewnętrzne (1")));
        QTRY_VERIFY(list->hasFocus());
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(Editor()->selectedText(), QStringLiteral("pl/A.html"));
    }

    void moveShowsTheLinksFirstThenMendsPagesAndTabs() {
        PutFileBytes(site_->File("b.html"), "<img src=\"pl/a.html\"><a href='c.css'>");
        PutFileBytes(site_->File("pl/a.html"), "<link href=\"../c.css\">");
        // Opened before the move, so that both ways of mending are tested: b.html on disk and this
        // page in its tab.
        QVERIFY(OpenEditFile(site_->File("pl/a.html")));
        QStringList listed;
        OnNextDialog([&](QDialog* dialog) {
            auto* files = dialog->findChild<QListWidget*>(QStringLiteral("ChangedFiles"));
            for (int i = 0; i < files->count(); ++i) listed << files->item(i)->text();
            dialog->findChild<QPushButton*>(QStringLiteral("ChangesApply"))->click();
        });
        // The target lies in a folder "nowy" that the test has not made, so the move has to create
        // it.
        QVERIFY(MoveWithLinks(site_->File("pl"), site_->File("nowy/pl"), site_->Path()));
        // Pages are listed under the paths they had before the move, since the user confirms the
        // list first.
        QCOMPARE(listed, (QStringList{QStringLiteral("b.html (1)"), QStringLiteral("pl/a.html (1)")}));
        // Only the link into the moved folder changes. c.css stays beside b.html, so its link is
        // left alone, single quotes included.
        QCOMPARE(FileBytes(site_->File("b.html")), std::string("<img src=\"nowy/pl/a.html\"><a href='c.css'>"));
        // The moved page is open: its tab follows the file and is mended there.
        QCOMPARE(CurrentDocument()->FileName(), site_->File("nowy/pl/a.html"));
        // The page now lies one folder deeper, so its link needs one more "../" to reach c.css.
        QCOMPARE(Editor()->UnicodeBytes(), std::string("<link href=\"../../c.css\">"));
        // The file was moved but not rewritten: the mended link is in the open tab only, until the
        // user saves it.
        QCOMPARE(FileBytes(site_->File("nowy/pl/a.html")), std::string("<link href=\"../c.css\">"));
    }
};

QTEST_MAIN(SiteWorkTest)
#include "SiteWork_test.moc"
