// Checking a page through the editor window's real widgets (offscreen): the problem list after
// "Sprawdź poprawność" (its focus and first problem, Enter putting the caret at the problem's
// line and column over Polish letters and CR LF, the document unchanged), tidy's clean-up into
// a new tab and as one undo step.
#include <QtTest>

#include "CleanUpDialog.h"
#include "EditDocument.h"
#include "EditorWindow.h"
#include "EngineState.h"
#include "PageValidation.h"
#include "ProblemList.h"
#include "SourceEditor.h"
#include "SpellChecking.h"
#include "SpellService.h"
#include "edytor.h"

#include "common/SettingsKey.h"
#include "platform/HostApplication.h"
#include "platform/Platform.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TempDir.h"

#include <QCheckBox>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeWidget>

#include <memory>

namespace {

// Looked up anew on each call and null until ExecuteEditor has made the window. initTestCase
// verifies it once; the tests then use the result without a check.
TEditorWindow* Window() {
    return qobject_cast<TEditorWindow*>(ExportEditor());
}

// Null while the window has no current document, so a test opens one with OpenUtf8 before it asks
// for the editor.
TSourceEditor* CurrentSourceEditor() {
    TEditDocument* document = Window()->CurrentDocument();
    return document ? document->Editor() : nullptr;
}

// The bytes go in as they are, line breaks included, with the charset stated in the state. A
// failed QVERIFY here returns from this helper only: the test is marked as failed but runs on.
void OpenUtf8(const std::string& text) {
    EditFileState state;
    state.charset = "utf-8";
    QVERIFY(OpenEditDocument("strona.html", text, state));
}

// The caret's line and column as the editor shows them, 1-based, in characters.
QString CaretPlace(TSourceEditor* editor) {
    int line = 0;
    int index = 0;
    editor->getCursorPosition(&line, &index);
    // Scintilla's positions are byte offsets, so the column cannot be taken from their difference.
    // In "<p>Łódź <img" the tag starts 11 bytes into the line but after 8 characters, which gives
    // column 9.
    const long start = editor->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, line);
    const long caret = editor->SendScintilla(QsciScintilla::SCI_GETCURRENTPOS);
    const long column = editor->SendScintilla(QsciScintilla::SCI_COUNTCHARACTERS, start, caret);
    return QStringLiteral("%1:%2").arg(line + 1).arg(column + 1);
}

// The marked words, in order, joined by spaces.
QString Marked(TSourceEditor* editor) {
    // Walks the text from one run of the indicator to the next, marked and unmarked ones in turn,
    // and keeps the marked ones. The text is read from under the marks, so a mark that is one
    // letter off shows up as a wrong word.
    QStringList words;
    const long length = editor->SendScintilla(QsciScintilla::SCI_GETLENGTH);
    long at = 0;
    while (at < length) {
        const long end =
            editor->SendScintilla(QsciScintilla::SCI_INDICATOREND, SpellChecking::kIndicator, at);
        // The value is the same over a whole run, so asking at its first byte is enough. The slice
        // is cut to the run's length in bytes, not characters, before it is decoded as UTF-8.
        if (editor->SendScintilla(QsciScintilla::SCI_INDICATORVALUEAT, SpellChecking::kIndicator,
                                  at) != 0)
            words << QString::fromUtf8(editor->bytes(static_cast<int>(at), static_cast<int>(end))
                                           .left(static_cast<int>(end - at)));
        // An end that is not past the start would keep the loop at the same place for ever.
        if (end <= at) break;
        at = end;
    }
    return words.join(QLatin1Char(' '));
}

// Needed after each change of the text and before Marked, as the checking ends later than the call
// that caused it. The dictionaries are waited for first, so that the limited time of QTRY_VERIFY
// is spent on this editor's own check alone.
void WaitForSpelling(TSourceEditor* editor) {
    SpellService::Instance().WaitUntilReady();
    QTRY_VERIFY(editor->Spelling()->Done());
}

}  // namespace

// One editor window serves all the tests, and QtTest runs them in the order they are declared.
// Documents and messages are cleared before each test but settings are not, so a test that writes
// settings has to put them back itself.
class PageCheckTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TempConfigHome> config_;
    std::unique_ptr<ScriptedMessageBoxes> boxes_;
    // Refers to the object in boxes_, so it is declared after it: members are destroyed in reverse
    // order and the guard goes first.
    std::unique_ptr<MessageBoxesGuard> guard_;
    // The editor is given the address of this object, so it is a member that lives as long as the
    // fixture, not a local of initTestCase.
    HostApplication host_;

private slots:
    void initTestCase() {
        // Comes before InitPlatform and the start of the editor, so that the temporary
        // configuration home is already in place when they run. The definitions path below is
        // built from it too.
        config_ = std::make_unique<TempConfigHome>(true);
        InitPlatform();
        boxes_ = std::make_unique<ScriptedMessageBoxes>();
        guard_ = std::make_unique<MessageBoxesGuard>(*boxes_);
        host_.title = QStringLiteral("Ketra II");
        Engine().definitionsPath = config_->Dir().File("none.dat");
        ExecuteEditor(&host_);
        QVERIFY(Window());
        Window()->show();
        // QApplication::focusWidget() is null while no window of the application is active, and
        // many tests compare it with the list or the editor.
        Window()->activateWindow();
    }

    void init() {
        Window()->DiscardAllDocuments();
        // Lets a test count the messages it caused itself: spellCheckingOffMarksNothing expects
        // exactly one.
        boxes_->Clear();
    }

    // The editor is unloaded while the host, the message boxes and their guard still exist, since
    // they go only with the fixture.
    void cleanupTestCase() { UnloadEditor(); }

    // First, while no test has loaded them: an empty document loads no dictionary, its first
    // letter does.
    void dictionariesWaitForTheFirstText() {
        OpenUtf8("");
        TSourceEditor* editor = CurrentSourceEditor();
        // Runs the event loop for a moment, so that a load put off to a timer or a queued call
        // would have been requested before the check below.
        QTest::qWait(50);
        QVERIFY(!SpellService::Instance().Requested());
        // The length is in bytes. The request is checked straight after this call, without running
        // the event loop, so it has to be made while the text is being inserted.
        editor->SendScintilla(QsciScintilla::SCI_ADDTEXT, 5, "dobyr");
        QVERIFY(SpellService::Instance().Requested());
        WaitForSpelling(editor);
        QCOMPARE(Marked(editor), QStringLiteral("dobyr"));
    }

    // Both rows expect the same lines and columns: CR LF must count as one line break and add
    // nothing to a column.
    void problemsListedWithFocusAndEnterJumpsThere_data() {
        QTest::addColumn<QString>("lineBreak");
        QTest::newRow("LF") << QStringLiteral("\n");
        QTest::newRow("CR LF") << QStringLiteral("\r\n");
    }

    void problemsListedWithFocusAndEnterJumpsThere() {
        QFETCH(QString, lineBreak);
        const std::string br = lineBreak.toStdString();
        const std::string text =
            "<!DOCTYPE html>" + br + "<html lang=\"pl\"><head><meta charset=\"utf-8\">" +
            "<title>Próba</title></head>" + br + "<body>" + br + "<p>Zażółć gęślą <b>jaźń</p>" +
            br + "<p>Łódź <img src=\"a.png\"></p>" + br + "</body></html>" + br;
        OpenUtf8(text);
        TSourceEditor* editor = CurrentSourceEditor();
        QVERIFY(editor);
        ValidateDocument();
        TPageValidation* validation = Window()->Validation();
        // The check runs on after ValidateDocument returns, so the event loop has to turn until it
        // is over; the list is read only then.
        QTRY_VERIFY(!validation->Running());
        QTreeWidget* list = validation->List()->List();
        QVERIFY(validation->List()->isVisible());
        QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("ostrzeżenie"));
        // "<p>Zażółć gęślą " is 3 + 6 + 1 + 5 + 1 = 16 characters, so <b> starts at column 17.
        QCOMPARE(list->topLevelItem(0)->text(1), QStringLiteral("4:17"));
        QCOMPARE(list->topLevelItem(0)->text(2), QStringLiteral("brak </b> przed </p>"));
        // Searched for by its message in column 2, not by a fixed row, so that other problems
        // listed between the two do not matter.
        const QList<QTreeWidgetItem*> alt =
            list->findItems(QStringLiteral("<img>: brak atrybutu \"alt\""), Qt::MatchExactly, 2);
        QCOMPARE(alt.size(), 1);
        QCOMPARE(alt[0]->text(1), QStringLiteral("5:9"));
        // The list has the keys, its first problem chosen.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(list));
        QCOMPARE(list->currentItem(), list->topLevelItem(0));

        // One Down for each row between the first problem and this one. The count is right only
        // because the first row is the current one, as just checked.
        for (int row = list->indexOfTopLevelItem(alt[0]); row > 0; --row)
            QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentItem(), alt[0]);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(CaretPlace(editor), QStringLiteral("5:9"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(editor));
        // Compared byte for byte: neither the check nor the jump may touch the text, its line
        // breaks or its modified mark.
        QCOMPARE(editor->UnicodeBytes(), text);
        QVERIFY(!editor->DocumentModified());

        // A double-click does the same; Escape gives the text the keys back.
        list->setFocus();
        // visualItemRect gives viewport coordinates, so the mouse events go to the viewport and
        // not to the list itself.
        const QRect first = list->visualItemRect(list->topLevelItem(0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, first.center());
        // The caret was left at 5:9 by Enter, so this place can only come from the double-click.
        QCOMPARE(CaretPlace(editor), QStringLiteral("4:17"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(editor));
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(editor));
    }

    void validPageLeavesTheFocusInTheTextAndANewRunReplacesTheList() {
        OpenUtf8(
            "<!DOCTYPE html>\n<html lang=\"pl\"><head><meta charset=\"utf-8\"><title>T</title>"
            "</head><body><p>Dobrze</p></body></html>\n");
        TSourceEditor* editor = CurrentSourceEditor();
        // The focus is put in the text before the check starts, so that the comparison at the end
        // shows whether an empty result took it away.
        editor->setFocus();
        // Another list under the text shares the place as a tab.
        auto* other = new QDockWidget(QStringLiteral("Wyniki"), Window());
        Window()->addDockWidget(Qt::BottomDockWidgetArea, other);
        other->show();
        ValidateDocument();
        // Checked right after the call, before the run is over: the list takes its place beside
        // the other dock when the check starts, not when the result comes.
        QVERIFY(Window()->tabifiedDockWidgets(Window()->Validation()->List()).contains(other));
        // Typing goes on while the check runs.
        QTest::keyClicks(editor, QStringLiteral("x"));
        QTRY_VERIFY(!Window()->Validation()->Running());
        // The x typed in front of the doctype during the run adds no problem, and no row of an
        // earlier run in this window is left.
        QCOMPARE(Window()->Validation()->List()->List()->topLevelItemCount(), 0);
        QVERIFY(Window()
                    ->Validation()
                    ->List()
                    ->findChild<QLabel*>(QStringLiteral("ProblemSummary"))
                    ->text()
                    .contains(QStringLiteral("nie zawiera błędów")));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(editor));
        // The caret of a newly opened document is at its start, so the x lands before the doctype.
        // This shows that the key reached the text and not the list.
        QVERIFY(QString::fromStdString(editor->UnicodeBytes())
                    .startsWith(QStringLiteral("x<!DOCTYPE")));
        // The window is shared by all the tests, so the extra dock must not stay in it for the
        // next ones.
        delete other;
    }

    void nuCheckerFillsTheSameListWhenChosen() {
        // The path is fixed when the test is built. Without the jar the test fails here with a
        // hint, instead of failing later on a summary from tidy.
        QVERIFY2(QFileInfo::exists(QStringLiteral(KETRA_VNU_JAR)), "run scripts/setup");
        QVERIFY(Settings()->WriteString("Editor Options", "NuJar", KETRA_VNU_JAR));
        QVERIFY(Settings()->WriteString("Editor Options", "Walidator", "nu"));
        OpenUtf8(
            "<!DOCTYPE html>\r\n<html lang=\"pl\"><head><meta charset=\"utf-8\"><title>T</title>"
            "</head>\r\n<body>\r\n<p>Zażółć <img src=\"a.png\"></p>\r\n</body></html>\r\n");
        ValidateDocument();
        TPageValidation* validation = Window()->Validation();
        // The checker is a Java program that has to start first, so it gets up to a minute in
        // place of the usual five seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!validation->Running(), 60000);
        QTreeWidget* list = validation->List()->List();
        // The summary starts with the name of the checker that ran. This tells a real run of Nu
        // from the fallback to tidy tested below.
        QVERIFY(validation->List()
                    ->findChild<QLabel*>(QStringLiteral("ProblemSummary"))
                    ->text()
                    .startsWith(QStringLiteral("Nu:")));
        QCOMPARE(list->topLevelItemCount(), 1);
        QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("błąd"));
        // "<p>Zażółć " is 3 + 6 + 1 = 10 characters, so <img> starts at column 11, here again
        // counted in characters.
        QCOMPARE(list->topLevelItem(0)->text(1), QStringLiteral("4:11"));
        QVERIFY(list->topLevelItem(0)->text(2).contains(QStringLiteral("alt")));
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(CaretPlace(CurrentSourceEditor()), QStringLiteral("4:11"));
        QVERIFY(Settings()->WriteString("Editor Options", "Walidator", "tidy"));
        QVERIFY(Settings()->WriteString("Editor Options", "NuJar", ""));
        // A jar that is not there: tidy checks, as the setting cannot be met.
        QVERIFY(Settings()->WriteString("Editor Options", "Walidator", "nu"));
        QVERIFY(Settings()->WriteString("Editor Options", "NuJar", "/nonexistent/vnu.jar"));
        // No UpdateEditorSetings is called in between: the choice of the checker written to the
        // settings is in force for the very next run.
        ValidateDocument();
        QTRY_VERIFY(!validation->Running());
        QVERIFY(validation->List()
                    ->findChild<QLabel*>(QStringLiteral("ProblemSummary"))
                    ->text()
                    .startsWith(QStringLiteral("tidy:")));
        // Takes the choice of the checker and the path of the jar away again, so that the tests
        // after this one run with the defaults.
        QVERIFY(Settings()->EraseSection("Editor Options"));
    }

    void misspeltWordsMarkedOnlyInTextAndReadAttributes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("marked");
        // The words in title and alt are checked, as a reader gets to see them. The same
        // misspelling in src is an address and stays unmarked.
        QTest::newRow("text and attributes")
            << QStringLiteral(
                   "<p title=\"Ładnny\">Zażółć gęślą jaaźń <img alt=\"kott\" "
                   "src=\"kott.png\"></p>")
            << QStringLiteral("Ładnny jaaźń kott");
        // Each place holds a misspelling that is marked in plain text, so a single place wrongly
        // checked makes the result non-empty.
        QTest::newRow("markup, addresses, scripts, styles, comments")
            << QStringLiteral(
                   "<jaaźń kott=\"jaaźń\"><a href=\"http://jaaźń.pl/kott\">dom</a>"
                   "<script>jaaźń()</script><style>.kott{}</style><!-- jaaźń -->"
                   "&jaaźń; www.kott.pl kott@dom.pl</jaaźń>")
            << QString();
        // The nearest lang decides the dictionary. "dobry" stands after the inner span, so it is
        // checked as English again and marked; "weather" in the last paragraph has no lang, is
        // checked as Polish and is marked as well.
        QTest::newRow("English parts")
            << QStringLiteral(
                   "<p lang=\"en\">The weather is nicee, <span lang=\"pl\">dzieńn</span> "
                   "dobry</p><p>weather</p>")
            << QStringLiteral("nicee dzieńn dobry weather");
        QTest::newRow("CR LF and lines")
            << QStringLiteral("<p>raz\r\ndwaa\r\n<b>trzy</b> czteryy</p>\r\n")
            << QStringLiteral("dwaa czteryy");
    }

    void misspeltWordsMarkedOnlyInTextAndReadAttributes() {
        QFETCH(QString, text);
        QFETCH(QString, marked);
        OpenUtf8(text.toStdString());
        TSourceEditor* editor = CurrentSourceEditor();
        WaitForSpelling(editor);
        QCOMPARE(Marked(editor), marked);
        // The marks are indicators laid over the text, so the bytes of the document must stay the
        // same.
        QCOMPARE(editor->UnicodeBytes(), text.toStdString());
    }

    void typedWordMarkedWhenTheCaretLeavesItAndTheMarkMovesWithIt() {
        OpenUtf8("<p>Dobry </p>");
        TSourceEditor* editor = CurrentSourceEditor();
        WaitForSpelling(editor);
        editor->setFocus();
        // "<p>Dobry " is 9 bytes, so the caret stands just before </p>.
        editor->SendScintilla(QsciScintilla::SCI_GOTOPOS, 9);
        QTest::keyClicks(editor, QStringLiteral("dzienn"));
        WaitForSpelling(editor);
        QCOMPARE(Marked(editor), QString());  // still being typed
        // The space moves the caret off the end of the word, which is what lets the word be
        // marked.
        QTest::keyClick(editor, Qt::Key_Space);
        WaitForSpelling(editor);
        QCOMPARE(Marked(editor), QStringLiteral("dzienn"));
        // A change far above moves the mark with its word.
        editor->SendScintilla(QsciScintilla::SCI_GOTOPOS, 0);
        // Four bytes go in before the word, so its mark has to move from bytes 9-15 to 13-19. Left
        // where it was, it would cover "bry dz".
        QTest::keyClicks(editor, QStringLiteral("<br>"));
        WaitForSpelling(editor);
        QCOMPARE(Marked(editor), QStringLiteral("dzienn"));
    }

    void suggestionReplacesAsOneUndoStepAndAddedWordIsKnown() {
        OpenUtf8("<p>Zażółć gęśląą jaźń, Ketrusiowy</p>");
        TSourceEditor* editor = CurrentSourceEditor();
        WaitForSpelling(editor);
        QCOMPARE(Marked(editor), QStringLiteral("gęśląą Ketrusiowy"));
        // A byte offset inside the word, not at its start: "g" takes one byte and "ę" two, so it
        // falls on the second byte of "ę". The menu has to find the whole word around it.
        const std::size_t at = editor->UnicodeBytes().find("gęśląą") + 2;
        {
            QMenu menu;
            editor->Spelling()->AddMenuItems(&menu, at);
            QList<QAction*> suggestions;
            // The menu may hold other items too, so suggestions are told apart by their object
            // name. Their order is not checked, only that there are at most eight and the right
            // word is among them.
            for (QAction* action : menu.actions())
                if (action->objectName() == QLatin1String("SpellSuggestion")) suggestions << action;
            QVERIFY(!suggestions.isEmpty());
            QVERIFY(suggestions.size() <= 8);
            QAction* right = nullptr;
            for (QAction* action : suggestions)
                if (action->text() == QStringLiteral("gęślą")) right = action;
            QVERIFY(right);
            right->trigger();
        }
        QCOMPARE(editor->UnicodeBytes(), std::string("<p>Zażółć gęślą jaźń, Ketrusiowy</p>"));
        WaitForSpelling(editor);
        QCOMPARE(Marked(editor), QStringLiteral("Ketrusiowy"));
        // A single undo has to bring the old word back whole. It also makes the offset kept in at
        // valid again for the last menu.
        editor->undo();
        QCOMPARE(editor->UnicodeBytes(), std::string("<p>Zażółć gęśląą jaźń, Ketrusiowy</p>"));

        QMenu menu;
        editor->Spelling()->AddMenuItems(&menu, editor->UnicodeBytes().find("Ketrusiowy"));
        QAction* add = menu.findChild<QAction*>(QStringLiteral("SpellAddWord"));
        QVERIFY(add);
        add->trigger();
        WaitForSpelling(editor);
        // The undo brought "gęśląą" back, so it is marked again, while the added word no longer is
        // although the text has not changed.
        QCOMPARE(Marked(editor), QStringLiteral("gęśląą"));
        QFile words(QString::fromStdString(SpellService::UserWordsFile()));
        QVERIFY(words.open(QIODevice::ReadOnly));
        // The whole file is compared, so no earlier test may add a word to it.
        QCOMPARE(words.readAll(), QByteArray("Ketrusiowy\n"));

        QMenu other;
        editor->Spelling()->AddMenuItems(&other, at);
        other.findChild<QAction*>(QStringLiteral("SpellIgnoreWord"))->trigger();
        WaitForSpelling(editor);
        QCOMPARE(Marked(editor), QString());
    }

    void nextSpellingErrorSelectsSoTypingReplaces() {
        OpenUtf8("<p>jeden dwaa <b title=\"trzyy\">cztery</b> pięćć</p>");
        TSourceEditor* editor = CurrentSourceEditor();
        WaitForSpelling(editor);
        editor->setFocus();
        editor->SendScintilla(QsciScintilla::SCI_GOTOPOS, 0);
        QTest::keyClick(editor, Qt::Key_F7);
        QCOMPARE(editor->selectedText(), QStringLiteral("dwaa"));
        // Sent to the window this time, not to the editor: the key has to work from both. Each
        // search goes on from the current selection, so "dwaa" is not found twice.
        QTest::keyClick(Window(), Qt::Key_F7);
        QCOMPARE(editor->selectedText(), QStringLiteral("trzyy"));
        NextSpellingError();
        QCOMPARE(editor->selectedText(), QStringLiteral("pięćć"));
        QTest::keyClicks(editor, QStringLiteral("szesc"));
        QCOMPARE(editor->UnicodeBytes(),
                 std::string("<p>jeden dwaa <b title=\"trzyy\">cztery</b> szesc</p>"));
        // From the start again after the last one.
        NextSpellingError();
        QCOMPARE(editor->selectedText(), QStringLiteral("dwaa"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(editor));
    }

    void documentOfLongLinesIsNotChecked() {
        // The first line is filled up beyond the limit, while the second is short and has a
        // misspelling of its own. That one has to stay unmarked too, as the check is given up for
        // the document and not line by line.
        std::string line = "<p>dwaa";
        while (line.size() < TSourceEditor::kLongLine + 10) line += " <b>dobrze</b> jest";
        OpenUtf8(line + "</p>\n<p>trzyy</p>");
        TSourceEditor* editor = CurrentSourceEditor();
        QVERIFY(editor->LongLines());
        // Paints at once and not at the next turn of the event loop, so that any check set off by
        // painting has begun before the wait.
        editor->repaint();
        WaitForSpelling(editor);
        QCOMPARE(Marked(editor), QString());
        NextSpellingError();
        QVERIFY(QString::fromStdString(boxes_->LastMessage()).contains(QStringLiteral("długich")));
    }

    void spellCheckingOffMarksNothing() {
        OpenUtf8("<p>dwaa</p>");
        TSourceEditor* editor = CurrentSourceEditor();
        WaitForSpelling(editor);
        QCOMPARE(Marked(editor), QStringLiteral("dwaa"));
        QVERIFY(Settings()->WriteBool("Editor Options", "SpellCheck", false));
        UpdateEditorSetings();
        // Compared without waiting: the marks have to be gone by the time UpdateEditorSetings
        // returns.
        QCOMPARE(Marked(editor), QString());
        NextSpellingError();
        // With the check off, the search for the next error tells the user so in one message.
        QCOMPARE(boxes_->Messages().size(), std::size_t(1));
        // Turned on again for the tests that follow. The marks have to come back without any
        // change of the text.
        QVERIFY(Settings()->WriteBool("Editor Options", "SpellCheck", true));
        UpdateEditorSetings();
        WaitForSpelling(editor);
        QCOMPARE(Marked(editor), QStringLiteral("dwaa"));
    }

    void cleanUpIntoANewTabAndAsOneUndoStep() {
        const std::string text =
            "<!DOCTYPE html>\r\n<html><head><title>T</title></head><body><div><p>Zażółć<b>x</div>"
            "</body></html>\r\n";
        OpenUtf8(text);
        TEditDocument* original = Window()->CurrentDocument();
        // Static, so that the lambda run by the timer can write to it without capturing it.
        static QString shownEncoding;
        auto answer = [](bool newTab) {
            // CleanUpDocument does not return until its modal dialog is closed, so the answer is
            // queued before the call and runs in the dialog's own event loop.
            QTimer::singleShot(0, [newTab] {
                auto* dialog = qobject_cast<TCleanUpDialog*>(QApplication::activeModalWidget());
                QVERIFY(dialog);
                shownEncoding = dialog->findChild<QLabel*>(QStringLiteral("Encoding"))->text();
                dialog->findChild<QSpinBox*>(QStringLiteral("IndentSpaces"))->setValue(4);
                dialog
                    ->findChild<QRadioButton*>(newTab ? QStringLiteral("NewTab")
                                                      : QStringLiteral("InPlace"))
                    ->setChecked(true);
                QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("OKButton")),
                                  Qt::LeftButton);
            });
        };
        answer(true);
        CleanUpDocument();
        // The encoding by the name the status bar shows, not the one kept in the settings.
        QCOMPARE(shownEncoding, QStringLiteral("Kodowanie wyniku: UTF-8 (jak dokumentu)"));
        QCOMPARE(Window()->DocumentCount(), 2);
        TEditDocument* tidied = Window()->CurrentDocument();
        QVERIFY(tidied != original);
        const std::string result = tidied->Editor()->UnicodeBytes();
        // The four spaces come from the indent set in the dialog, and the line breaks are CR LF
        // like those of the document.
        QVERIFY2(result.find("\r\n    <div>\r\n") != std::string::npos, result.c_str());
        QVERIFY(result.find("Zażółć<b>x</b>") != std::string::npos);
        // rfind with position 0 looks only at the start, so this means "begins with".
        QVERIFY(result.rfind("<!DOCTYPE html>\r\n", 0) == 0);
        QCOMPARE(original->Editor()->UnicodeBytes(), text);
        QCOMPARE(Settings()->ReadInteger("Tidy", "IndentSpaces", 0), 4);

        // The new tab is the current one after the first run, so the original has to be chosen
        // again before it is cleaned up in place.
        Window()->Activate(original);
        answer(false);
        CleanUpDocument();
        QCOMPARE(Window()->DocumentCount(), 2);
        // The text and the options are the same in both runs, so the result in place has to equal
        // the one in the new tab byte for byte.
        QCOMPARE(original->Editor()->UnicodeBytes(), result);
        QVERIFY(original->Editor()->DocumentModified());
        original->Editor()->undo();
        QCOMPARE(original->Editor()->UnicodeBytes(), text);
    }
};

QTEST_MAIN(PageCheckTest)
#include "PageCheck_test.moc"
