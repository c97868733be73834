// The editor engine through its exported functions and its real widgets (offscreen): positions
// over Polish letters, line-break styles, tag insertion and undo, closing with questions, key
// bindings, attribute completion, find and replace, options, files and the recent list.
#include <QtTest>

#include "EditDocument.h"
#include "EditorSetup.h"
#include "EditorOptions.h"
#include "EditorStatusBar.h"
#include "EditorWindow.h"
#include "EngineState.h"
#include "FindDialog.h"
#include "LineBreaks.h"
#include "SourceEditor.h"
#include "Utf8Codec.h"
#include "edytor.h"

#include "common/SettingsKey.h"
#include "common/TextUtils.h"
#include "common/VadeVeVaruz.h"
#include "platform/Encoding.h"
#include "platform/HostApplication.h"
#include "platform/Platform.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TempDir.h"

#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFontComboBox>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>

#include <fstream>
#include <unistd.h>
#include <memory>
#include <random>
#include <sstream>
#include <vector>

namespace {

// The ids passed to ExecuteKetraCommand, in order of arrival. init() empties it, so a test sees
// its own commands.
std::vector<std::string> g_commands;

// The exported functions take and give Windows-1250, while the literals here are UTF-8. After the
// conversion a Polish letter is one byte, so offsets in the expected strings are the same numbers
// as the editor's positions.
std::string W(const char* utf8) {
    return Win1250FromUtf8(utf8);
}

// QCOMPARE prints a QByteArray when values differ. The conversion goes by length, so a zero byte
// inside the text does not cut the comparison short.
QByteArray B(const std::string& text) {
    return QByteArray::fromStdString(text);
}

// Replaces what the file held. The stream is closed on return, so the bytes are on disk before the
// test opens the file.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// A file that cannot be opened reads as an empty string, so a missing file shows up as a
// difference in content.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

TEditorWindow* Window() {
    return Engine().window;
}

// Null while no document is open. Asked for anew after opening or switching, since the answer
// follows the current document.
TSourceEditor* Editor() {
    TEditDocument* document = CurrentDocument();
    return document ? document->Editor() : nullptr;
}

}  // namespace

// The main program's command entry, as the engine finds it by name.
extern "C" __attribute__((visibility("default"))) void ExecuteKetraCommand(const char* commandId) {
    g_commands.emplace_back(commandId);
    // Only this command edits the text, from inside the key handling that called it; other ids are
    // merely recorded. That is why the Ctrl+B case expects "<b></b>x" and the other bound keys
    // leave "x".
    if (std::string(commandId) == "command_boldfont") InsertHTMLTag("<b>", "</b>");
}

class EngineTest : public QObject {
    Q_OBJECT

private:
    // One settings folder serves the whole run, so files and stored settings outlive the test that
    // wrote them. Members are destroyed in reverse order, which puts the guard before the boxes it
    // was given.
    std::unique_ptr<TempConfigHome> config_;
    std::unique_ptr<ScriptedMessageBoxes> boxes_;
    std::unique_ptr<MessageBoxesGuard> guard_;
    // Handed to the engine by address in initTestCase, so it has to live until UnloadEditor. Tests
    // swap its callbacks while the engine is running.
    HostApplication host_;
    std::vector<std::string> saved_;
    // What the pretended program save answers. False leaves the document modified, as a save that
    // failed would.
    bool saveSucceeds_ = true;

    std::string TempFile(const std::string& name) const { return config_->Dir().File(name); }

private slots:
    // The order matters: the settings folder exists before the platform starts, the scripted
    // message boxes are in place before the engine can ask anything, and the host's callbacks are
    // filled in before ExecuteEditor receives it.
    void initTestCase() {
        config_ = std::make_unique<TempConfigHome>(true);
        InitPlatform();
        boxes_ = std::make_unique<ScriptedMessageBoxes>();
        guard_ = std::make_unique<MessageBoxesGuard>(*boxes_);
        host_.title = QStringLiteral("Ketra II");
        // Notes the name before deciding the outcome, so failed attempts are counted too. The
        // modified flag is cleared only on success, which is what a close waiting for the save
        // relies on.
        host_.saveCurrentDocument = [this] {
            saved_.push_back(GetCurrentFileName());
            if (saveSucceeds_) SetModifiedFlagTo(false);
            return saveSucceeds_;
        };
        // No test writes this file, so there are no tag definitions until a test creates its own
        // and points the path there.
        Engine().definitionsPath = TempFile("none.dat");
        ExecuteEditor(&host_);
        QVERIFY(ExportEditor() != nullptr);
        QVERIFY(!ISEditor());
    }

    // Runs before each test. Documents go first and the recorded questions after them, so nothing
    // from the previous test is counted. Settings, the engine's paths and host_.openDocument are
    // not reset here: a test that changes them puts them back or leaves them to the next.
    void init() {
        Window()->DiscardAllDocuments();
        boxes_->Clear();
        saved_.clear();
        saveSucceeds_ = true;
        g_commands.clear();
    }

    void cleanupTestCase() {
        // The engine is unloaded while the scripted boxes still stand, so a question asked on the
        // way out would not open a real one. The platform is shut down last.
        UnloadEditor();
        QVERIFY(ExportEditor() == nullptr);
        guard_.reset();
        ShutdownPlatform();
    }

    // A file dropped on the text goes through the program's Open, which reads it in the set it
    // declares; the engine alone would take its bytes as they are.
    void droppedFilesOpenThroughTheProgram() {
        NewEditFile();
        std::vector<std::string> opened;
        // With this callback set the drop goes to the program; without it the engine opens the
        // file itself, as droppedFilesAreOpened shows. The callback only notes the name, so the
        // file need not exist.
        host_.openDocument = [&opened](const std::string& name) {
            opened.push_back(name);
            return true;
        };
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(FromUtf8Path(TempFile("upuszczony.html")))});
        QVERIFY(Editor()->OpenDroppedFiles(&data));
        // The drop is accepted at once but opened later from the event loop, hence the waiting
        // comparison.
        QTRY_COMPARE(opened.size(), std::size_t(1));
        QCOMPARE(opened[0], TempFile("upuszczony.html"));
        // The callback refers to the vector of this test, so it is taken out before the vector
        // goes.
        host_.openDocument = nullptr;
    }

    void positionsCountPolishLettersAsOne_data() {
        QTest::addColumn<int>("pos");
        QTest::addColumn<int>("len");
        QTest::newRow("atStart") << 0 << 4;
        // Position 6 is the space after "zażółć". The six letters take ten bytes in UTF-8, so a
        // position mistaken for a byte offset would start at "ł" instead.
        QTest::newRow("afterPolishLetters") << 6 << 5;
        // Positions 17 to 21 are "b", ">", CR, LF and "j": a line break counts as two characters.
        QTest::newRow("acrossLineBreak") << 17 << 5;
        QTest::newRow("emptyAtEnd") << 25 << 0;
    }

    void positionsCountPolishLettersAsOne() {
        QFETCH(int, pos);
        QFETCH(int, len);
        const std::string text = W("zażółć <b>gęślą</b>\r\njaźń");
        QCOMPARE(static_cast<int>(text.size()), 25);
        OpenEditBuffor(text);
        SetSelStart(pos);
        SetSelLength(len);
        QCOMPARE(GetSelStart(), pos);
        QCOMPARE(GetSelLength(), len);
        QCOMPARE(B(GetSelText()), B(text.substr(pos, len)));
        // The component's own view of the selection agrees.
        QCOMPARE(Editor()->selectedText(), FromWin1250(text.substr(pos, len)));

        // A single letter takes the place of the range, so the caret ends at pos + 1 with nothing
        // selected. With the emptyAtEnd row this is a plain insertion after position 25.
        ReplaceTextArea(pos, len, W("Ą"));
        std::string expected = text;
        expected.replace(pos, len, W("Ą"));
        QCOMPARE(B(GetText()), B(expected));
        QCOMPARE(GetSelStart(), pos + 1);
        QCOMPARE(GetSelLength(), 0);
    }

    // Screen readers get the text, the caret and the selection in UTF-16 units (an emoji is
    // two), the same after edits before the caret. (The events they are sent are checked in
    // Accessible_test, where accessibility is switched on.)
    void screenReadersFollowTheCaret() {
        const QString text = QStringLiteral("zażółć 😀 <b>gęślą</b>\r\nПривет jaźń");
        OpenEditBuffor(W("x"));
        Editor()->setText(text);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(Editor());
        QVERIFY(accessible && accessible->textInterface());
        QAccessibleTextInterface* textual = accessible->textInterface();
        QCOMPARE(accessible->role(), QAccessible::EditableText);
        QCOMPARE(textual->characterCount(), int(text.size()));
        // The end offset is exclusive: 3 to 12 gives the nine units "ółć 😀 <b", of which the emoji
        // takes two.
        QCOMPARE(textual->text(3, 12), text.mid(3, 9));
        Editor()->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
        QCOMPARE(textual->cursorPosition(), int(text.size()));
        // An edit at the start moves the caret's offset on.
        Editor()->SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, 0UL, "😀ą");
        // The inserted emoji counts two units and "ą" one, so a caret at the end of the text moves
        // on by three.
        QCOMPARE(textual->cursorPosition(), int(text.size()) + 3);
        textual->setSelection(0, 2, 9);
        int start = 0, end = 0;
        textual->selection(0, &start, &end);
        QCOMPARE(start, 2);
        QCOMPARE(end, 9);
        // Units 0 and 1 are the inserted emoji, so the selection from 2 to 9 is "ązażółć".
        // Counting the emoji as one would shift it by a letter.
        QCOMPARE(Editor()->selectedText(), (QStringLiteral("😀ą") + text).mid(2, 7));
        int lineStart = 0, lineEnd = 0;
        // Two units before the end lies in the last line. That line has no break after it, so its
        // end is the end of the text.
        QCOMPARE(textual->textAtOffset(textual->characterCount() - 2, QAccessible::LineBoundary,
                                       &lineStart, &lineEnd),
                 QStringLiteral("Привет jaźń"));
        QCOMPARE(lineEnd, textual->characterCount());
    }

    // With two letters in the text, 99 becomes 2 and -5 becomes 0. A length is cut at the end of
    // the text as well: replacing 99 characters from position 1 takes just the "ę".
    void positionsOutsideTheTextAreClamped() {
        OpenEditBuffor(W("ąę"));
        SetSelStart(99);
        QCOMPARE(GetSelStart(), 2);
        SetSelStart(-5);
        QCOMPARE(GetSelStart(), 0);
        SetSelLength(99);
        QCOMPARE(GetSelLength(), 2);
        ReplaceTextArea(1, 99, "x");
        QCOMPARE(B(GetText()), B(W("ąx")));
    }

    void lineBreakStyleIsKept_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("crlf");
        QTest::newRow("crlfFile") << QByteArray("<p>\r\nx\r\n") << true;
        QTest::newRow("lfFile") << QByteArray("<p>\nx\n") << false;
    }

    void lineBreakStyleIsKept() {
        QFETCH(QByteArray, content);
        QFETCH(bool, crlf);
        const std::string path = TempFile(crlf ? "crlf.html" : "lf.html");
        WriteFile(path, content.toStdString());
        QVERIFY(OpenEditFile(path));
        QCOMPARE(B(GetText()), content);

        // Position 3 is right after "<p>". The pieces put in from here on bring CRLF, LF and a
        // lone CR, so whichever style the file has, some of them must be converted.
        SetSelStart(3);
        InsertHTMLTag("<ul>\r\n", "\r\n</ul>");
        SetSelText("a\nb\r\nc\rd");
        ReplaceTextArea(0, 0, "\n");
        QTest::keyClick(Editor(), Qt::Key_Return);
        const std::string text = GetText();
        // In a CRLF file neither half of a break may stand alone, so both directions are checked;
        // in an LF file a single CR is already wrong.
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (crlf) {
                if (text[i] == '\n') QVERIFY2(i > 0 && text[i - 1] == '\r', text.c_str());
                if (text[i] == '\r')
                    QVERIFY2(i + 1 < text.size() && text[i + 1] == '\n', text.c_str());
            } else {
                QVERIFY2(text[i] != '\r', text.c_str());
            }
        }
        // Two breaks from the file, two from the tag pair, three from the selected text (the lone
        // CR counts), one from the replacement and one from Return make nine. A lost or doubled
        // break changes the sum.
        QCOMPARE(std::count(text.begin(), text.end(), '\n'), 9);
    }

    void newDocumentsUseCrlf() {
        NewEditFile();
        QCOMPARE(B(GetCurrentFileName()), QByteArray("nowy.html"));
        // The document is still empty, so there is no break to take the style from, yet the LF
        // given comes out as CRLF.
        InsertHTMLTag("<ol>\n", "\n</ol>");
        QCOMPARE(B(GetText()), QByteArray("<ol>\r\n\r\n</ol>"));
    }

    void insertHtmlTagWrapsOrPlacesTheCaret() {
        OpenEditBuffor(W("ąbc"));
        SetSelStart(1);
        InsertHTMLTag("<b>", "</b>");
        QCOMPARE(B(GetText()), B(W("ą<b></b>bc")));
        // Without a selection the caret goes between the tags: position 1 plus the three
        // characters of "<b>".
        QCOMPARE(GetSelStart(), 4);
        QCOMPARE(GetSelLength(), 0);

        SetSelStart(0);
        SetSelLength(1);
        InsertHTMLTag(W("<i title=\"żółw\">"), "</i>");
        QCOMPARE(B(GetText()), B(W("<i title=\"żółw\">ą</i><b></b>bc")));
        // The start tag is 16 characters long in Windows-1250, so the selection now starts at 16
        // and still holds the wrapped "ą". In UTF-8 the three Polish letters of the title would
        // make it 19.
        QCOMPARE(GetSelStart(), 16);
        QCOMPARE(B(GetSelText()), B(W("ą")));

        SetSelStart(static_cast<int>(GetText().size()));
        // An empty end tag has nothing to stand between, so the caret simply ends after the
        // inserted tag.
        InsertHTMLTag("<br>", "");
        QCOMPARE(B(GetText()), B(W("<i title=\"żółw\">ą</i><b></b>bc<br>")));
        QCOMPARE(GetSelStart(), static_cast<int>(GetText().size()));
    }

    void reInsertRepeatsTheLastPair() {
        OpenEditBuffor(W("łyk"));
        SetSelStart(1);
        SetSelLength(1);
        InsertHTMLTag("<u>", "</u>");
        SetSelStart(static_cast<int>(GetText().size()));
        ReInsertHtmlTag();
        QCOMPARE(B(GetText()), B(W("ł<u>y</u>k<u></u>")));
        // "ł<u>y</u>k" is 10 characters long, and the caret stands after the three of the repeated
        // "<u>".
        QCOMPARE(GetSelStart(), 13);
        // It repeats for another document too.
        OpenEditBuffor("z");
        ReInsertHtmlTag();
        QCOMPARE(B(GetText()), QByteArray("<u></u>z"));
    }

    void eachCommandUndoesInOneStep_data() {
        QTest::addColumn<int>("command");
        QTest::newRow("insertHtmlTag") << 0;
        QTest::newRow("replaceTextArea") << 1;
        QTest::newRow("setSelText") << 2;
        QTest::newRow("setText") << 3;
        QTest::newRow("replaceAll") << 4;
        QTest::newRow("reInsertHtmlTag") << 5;
    }

    // Whatever number of edits a command makes, one undo must bring the whole original back. The
    // texts span several lines so that a command changing the document piece by piece would be
    // noticed.
    void eachCommandUndoesInOneStep() {
        QFETCH(int, command);
        const std::string original = W("pierwsza linia\r\ndruga łódź\r\n");
        OpenEditBuffor(original);
        SetSelStart(3);
        SetSelLength(4);
        switch (command) {
            case 0:
                InsertHTMLTag("<table>\r\n <tr>", "</tr>\r\n</table>");
                break;
            case 1:
                ReplaceTextArea(2, 10, "a\r\nb\r\nc");
                break;
            case 2:
                SetSelText(W("nowy\r\ntekst ą"));
                break;
            case 3:
                SetText("<html>\r\n</html>");
                break;
            case 4: {
                SearchOptions options;
                options.text = QStringLiteral("i");
                options.replacement = QStringLiteral("II");
                // One "i" in "pierwsza" and two in "linia". The three replacements together must
                // form a single undo step.
                QCOMPARE(Editor()->ReplaceAll(options), 3);
                break;
            }
            case 5:
                InsertHTMLTag("<b>", "</b>");
                // Takes the first insertion back, so the text is the original again and the last
                // undo has just the repeated insertion to remove.
                DoDocumentUndo();
                ReInsertHtmlTag();
                break;
        }
        QVERIFY(GetText() != original);
        DoDocumentUndo();
        QCOMPARE(B(GetText()), B(original));
    }

    void closeAllAsksAboutModifiedDocuments_data() {
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<bool>("saveSucceeds");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("saves");
        // Columns after the answers: whether saving works, whether everything was closed, how many
        // documents are left and how many saves were tried. Cancelling the first question leaves
        // all three documents open, the unmodified one included.
        QTest::newRow("cancelStopsAtFirst") << QList<int>{kAnswerCancel} << true << false << 3 << 0;
        QTest::newRow("noDiscardsBoth")
            << QList<int>{kAnswerNo, kAnswerNo} << true << true << 0 << 0;
        QTest::newRow("yesSavesThroughTheProgram")
            << QList<int>{kAnswerYes, kAnswerYes} << true << true << 0 << 2;
        // No closes gamma, beta needs no question, and Yes on alfa calls a save that fails. So one
        // document stays, one save was tried, and the call reports that not everything was closed.
        QTest::newRow("failedSaveKeepsTheRest")
            << QList<int>{kAnswerNo, kAnswerYes} << false << false << 1 << 1;
    }

    void closeAllAsksAboutModifiedDocuments() {
        QFETCH(QList<int>, answers);
        QFETCH(bool, saveSucceeds);
        QFETCH(bool, closed);
        QFETCH(int, left);
        QFETCH(int, saves);
        const char* const names[] = {"alfa.html", "beta.html", "gamma.html"};
        for (const char* name : names) {
            OpenEditBuffor("text");
            ChangeEditedFileName(name);
            // The insertion marks alfa and gamma as modified. beta stays as opened, so it has to
            // close without using up an answer.
            if (std::string(name) != "beta.html") InsertHTMLTag("<b>", "</b>");
        }
        // Answers are queued ahead, since the questions come up inside CloseAllWindows.
        for (int answer : answers) boxes_->QueueYesNoCancel(answer);
        saveSucceeds_ = saveSucceeds;

        QCOMPARE(CloseAllWindows(), closed);
        QCOMPARE(Window()->DocumentCount(), left);
        QCOMPARE(ISEditor(), left > 0);
        QCOMPARE(static_cast<int>(saved_.size()), saves);
        // The current one first, then the one left beside it; the unmodified one is not asked.
        const auto& asked = boxes_->Questions();
        QCOMPARE(static_cast<int>(asked.size()), answers.size());
        QCOMPARE(B(asked[0].text), QByteArray("Zapisać zmiany w dokumencie \"gamma.html\"?"));
        if (asked.size() > 1)
            QCOMPARE(B(asked[1].text), QByteArray("Zapisać zmiany w dokumencie \"alfa.html\"?"));
        // Yes saved the document it asked about.
        for (std::size_t i = 0; i < saved_.size(); ++i)
            QCOMPARE(B(saved_[i]),
                     QByteArray(i == 0 && answers[0] == kAnswerYes ? "gamma.html" : "alfa.html"));
    }

    void closeCurrentWindowAsksToo() {
        OpenEditBuffor("a");
        // The window's own Save is the program's save.
        QAction* save = Window()->findChild<QAction*>(QStringLiteral("SaveAction"));
        QVERIFY(save->isEnabled());
        save->trigger();
        QCOMPARE(static_cast<int>(saved_.size()), 1);
        OpenEditBuffor("b");
        // Closes "b", so the next lines work on "a", which is current again.
        QVERIFY(CloseCurrentWindow());  // unmodified: no question
        QCOMPARE(boxes_->Questions().size(), std::size_t(0));
        InsertHTMLTag("<p>", "</p>");
        boxes_->QueueYesNoCancel(kAnswerCancel);
        QVERIFY(!CloseCurrentWindow());
        QVERIFY(ISEditor());
        boxes_->QueueYesNoCancel(kAnswerNo);
        QVERIFY(CloseCurrentWindow());
        QVERIFY(!ISEditor());
        // With nothing open there is nothing to refuse, so the call succeeds.
        QVERIFY(CloseCurrentWindow());
        QVERIFY(!save->isEnabled());
    }

    void nextAndPreviousCycle() {
        for (const char* name : {"1.html", "2.html", "3.html"}) {
            NewEditFile();
            ChangeEditedFileName(name);
        }
        // The third document is current, so going on wraps to the first. Two steps back from the
        // second pass the first and wrap to the third.
        NextEditWindow();
        QCOMPARE(B(GetCurrentFileName()), QByteArray("1.html"));
        NextEditWindow();
        QCOMPARE(B(GetCurrentFileName()), QByteArray("2.html"));
        PrevEditWindow();
        PrevEditWindow();
        QCOMPARE(B(GetCurrentFileName()), QByteArray("3.html"));
    }

    // "Edytuj znacznik..." from the edit menu (F2) and from the context menu, where a right click
    // first puts the caret on the tag clicked.
    void editTagRunsFromBothMenus() {
        auto* action = Window()->findChild<QAction*>(QStringLiteral("EditTagAction"));
        QVERIFY(action);
        QCOMPARE(action->shortcut(), QKeySequence(Qt::Key_F2));
        action->trigger();
        QCOMPARE(g_commands, std::vector<std::string>{"command_edittag"});

        g_commands.clear();
        OpenEditBuffor("<p>x</p><td a=1>");
        SetSelStart(0);
        TSourceEditor* editor = Editor();
        // Position 12 is the "a" of "a=1", inside the td tag, while the caret is put at 0. The few
        // pixels added below land the click inside the character and not on its edge.
        const long x = editor->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, 12L);
        const long y = editor->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, 12L);
        const QPoint at(static_cast<int>(x) + 1, static_cast<int>(y) + 2);
        int caretWhenShown = -1;
        // Handling the context menu event blocks until the menu closes, so the answer has to come
        // from a timer that polls for the popup.
        QTimer user;  // the menu runs its own loop: answer it once it is up
        user.setInterval(10);
        QObject::connect(&user, &QTimer::timeout, [&] {
            QWidget* menu = QApplication::activePopupWidget();
            if (!menu) return;
            user.stop();
            // Read while the menu is up and before its item runs, so it proves that the right
            // click itself moved the caret and not the command.
            caretWhenShown = GetSelStart();
            if (auto* item = menu->findChild<QAction*>(QStringLiteral("EditTagAction")))
                item->trigger();
            // Triggering the action does not take the menu down. Closing it ends its loop and lets
            // sendEvent return, whether or not the item was found.
            menu->close();
        });
        user.start();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, editor->viewport()->mapToGlobal(at));
        QApplication::sendEvent(editor->viewport(), &event);
        QCOMPARE(caretWhenShown, 12);
        QCOMPARE(g_commands, std::vector<std::string>{"command_edittag"});
    }

    void boundKeysRunTheirCommand_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("ctrlB") << int(Qt::Key_B) << int(Qt::ControlModifier)
                               << QByteArray("command_boldfont") << QByteArray("<b></b>x");
        QTest::newRow("ctrlAlt7") << int(Qt::Key_7) << int(Qt::ControlModifier | Qt::AltModifier)
                                  << QByteArray("command_h1") << QByteArray("x");
        QTest::newRow("ctrlShiftBIsAnotherEntry")
            << int(Qt::Key_B) << int(Qt::ControlModifier | Qt::ShiftModifier)
            << QByteArray("command_big") << QByteArray("x");
        // Shift with the digit 1 can arrive as "!", yet the entry in the file names the key 1. The
        // press must still find that entry.
        QTest::newRow("ctrlShiftExclamIsDigitOne")
            << int(Qt::Key_Exclam) << int(Qt::ControlModifier | Qt::ShiftModifier)
            << QByteArray("command_h2") << QByteArray("x");
        QTest::newRow("ctrlQUnbound")
            << int(Qt::Key_Q) << int(Qt::ControlModifier) << QByteArray() << QByteArray("x");
        QTest::newRow("plainKeyTypes")
            << int(Qt::Key_B) << int(Qt::NoModifier) << QByteArray() << QByteArray("bx");
    }

    void boundKeysRunTheirCommand() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QByteArray, command);
        QFETCH(QByteArray, text);
        const std::string path = TempFile("ShortCut.def");
        // As the rows show, mode 1 answers to Ctrl, 3 to Ctrl with Shift and 5 to Ctrl with Alt.
        // Key1 and Key5 describe the same combination: the earlier entry wins, so command_second
        // must not run.
        WriteFile(path,
                  "[ShortCut]\r\nCount=5\r\n"
                  "Key1_Mode=1\r\nKey1_Char=B\r\nKey1_command=command_boldfont\r\n"
                  "Key2_Mode=5\r\nKey2_Char=7\r\nKey2_command=command_h1\r\n"
                  "Key3_Mode=3\r\nKey3_Char=B\r\nKey3_command=command_big\r\n"
                  "Key4_Mode=3\r\nKey4_Char=1\r\nKey4_command=command_h2\r\n"
                  "Key5_Mode=1\r\nKey5_Char=B\r\nKey5_command=command_second\r\n");
        // Setting the path alone is not relied on: the settings are updated right after it, and
        // the document is opened under the new bindings.
        Engine().shortcutsPath = path;
        UpdateEditorSetings();
        OpenEditBuffor("x");
        QTest::keyClick(Editor(), static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
        if (command.isEmpty()) {
            QVERIFY(g_commands.empty());
        } else {
            // Exactly one command per press. A second one would mean that the duplicate entry or
            // an entry with other modifiers ran too.
            QCOMPARE(static_cast<int>(g_commands.size()), 1);
            QCOMPARE(B(g_commands[0]), command);
        }
        QCOMPARE(B(GetText()), text);
    }

    void attributeListOffersTheTagsParameters() {
        const std::string path = TempFile("VadeVeVaruz.dat");
        QVERIFY(CreateDefinitionsFile(path));
        QVERIFY(AddTag(path, "img", "Rysunek"));
        // Stored in the order src, border, alt, ismap, with border deleted again. The list is
        // expected without it and in alphabetical order, so neither the storing order nor a
        // removed entry may show.
        QVERIFY(StoreParameter(path, "img", "src=\"\"", kParameterKindImage,
                               W("Adres pliku z rysunkiem")));
        QVERIFY(StoreParameter(path, "img", "border", kParameterKindOther, "Ramka"));
        QVERIFY(StoreParameter(path, "img", "alt=\"\"", kParameterKindOther, W("Tekst zastępczy")));
        QVERIFY(StoreParameter(path, "img", "ismap", kParameterKindSwitch, ""));
        QVERIFY(DeleteParameter(path, "img", "border"));
        Engine().definitionsPath = path;
        NewEditFile();
        TSourceEditor* editor = Editor();
        // The definition is stored as "img", so the tag name has to be matched without regard to
        // case.
        QTest::keyClicks(editor, QStringLiteral("<IMG "));
        QTRY_VERIFY(editor->isListActive());
        QStringList items;
        // Down on the last item leaves the selection where it was, so reading the same text twice
        // means the end of the list. Five turns are more than the three items need, and afterwards
        // the last one, src, is highlighted.
        for (int i = 0; i < 5; ++i) {
            char buffer[64] = {};
            editor->SendScintilla(QsciScintillaBase::SCI_AUTOCGETCURRENTTEXT, 0UL,
                                  static_cast<void*>(buffer));
            if (!items.isEmpty() && items.last() == QString::fromUtf8(buffer)) break;
            items << QString::fromUtf8(buffer);
            QTest::keyClick(editor, Qt::Key_Down);
        }
        QCOMPARE(items, (QStringList{"alt=\"\"", "ismap", "src=\"\""}));
        // The highlighted parameter's description is shown beside the list.
        QCOMPARE(editor->ShownDescription(), QStringLiteral("Adres pliku z rysunkiem"));
        QTest::keyClick(editor, Qt::Key_Up);
        QCOMPARE(editor->ShownDescription(), QString());  // ismap has none
        QTest::keyClick(editor, Qt::Key_Up);
        QCOMPARE(editor->ShownDescription(), QStringLiteral("Tekst zastępczy"));

        // The letter moves the choice from alt back to src, and Return accepts it. The list and
        // the description beside it go together.
        QTest::keyClicks(editor, QStringLiteral("s"));
        QTest::keyClick(editor, Qt::Key_Return);
        QVERIFY(!editor->isListActive());
        QCOMPARE(editor->ShownDescription(), QString());
        QCOMPARE(B(GetText()), QByteArray("<IMG src=\"\""));
        // "<IMG src=" takes positions 0 to 8 and the opening quote position 9, so 10 is between
        // the quotes, ready for the value.
        QCOMPARE(GetSelStart(), 10);

        // A switch is inserted as stored, the caret after it.
        QTest::keyClick(editor, Qt::Key_End);
        QTest::keyClicks(editor, QStringLiteral(" "));
        QTRY_VERIFY(editor->isListActive());
        QTest::keyClicks(editor, QStringLiteral("is"));
        QTest::keyClick(editor, Qt::Key_Tab);
        QCOMPARE(B(GetText()), QByteArray("<IMG src=\"\" ismap"));
        QCOMPARE(GetSelStart(), 17);
    }

    void attributeListRespectsTheSettingAndTheContext() {
        const std::string path = TempFile("VadeVeVaruz2.dat");
        QVERIFY(CreateDefinitionsFile(path));
        QVERIFY(AddTag(path, "a", "Odnośnik"));
        QVERIFY(StoreParameter(path, "a", "href=\"\"", kParameterKindLink, "Adres"));
        Engine().definitionsPath = path;
        NewEditFile();
        TSourceEditor* editor = Editor();
        // Types into the same document on each call, so every text continues the one before. The
        // short wait gives the list, which does not open during the key press, time to appear;
        // cancelling it keeps an open list out of the next try.
        auto offered = [editor](const QString& typed) {
            QTest::keyClicks(editor, typed);
            QTest::qWait(20);
            const bool active = editor->isListActive();
            editor->cancelList();
            return active;
        };
        // The space is inside an attribute value whose quote is still open, so no attribute can
        // start there. The next text closes that quote and the tag before trying another.
        QVERIFY(!offered(QStringLiteral("<a title=\"x ")));
        QVERIFY(!offered(QStringLiteral("\"> <b ")));  // no definition of b
        QVERIFY(offered(QStringLiteral("<a ")));
        QVERIFY(Settings()->WriteBool("Help", "VadeVeVaruz", false));
        // The same text was offered a list two lines earlier, so the setting alone makes the
        // difference. It is read while typing, without reopening the document.
        QVERIFY(!offered(QStringLiteral("<a ")));
        // Settings last for the whole run, so the list is switched on again for the tests that
        // follow.
        QVERIFY(Settings()->WriteBool("Help", "VadeVeVaruz", true));
    }

    void openReadsTheFileExactly() {
        const std::string path = TempFile("alfa.html");
        // The length is given because the piece starts with a zero byte. Bytes 0x81 and 0x98 have
        // no character in Windows-1250, and the last one is a lone CR in a CRLF file: opening must
        // neither drop nor convert any of them.
        const std::string bytes = W("<p>żółć</p>\r\n") + std::string("\0\x81\x98\r", 4) + "end";
        WriteFile(path, bytes);
        QVERIFY(OpenEditFile(path));
        QCOMPARE(B(GetText()), B(bytes));
        QCOMPARE(B(GetCurrentFileName()), B(path));
        QCOMPARE(Window()->windowTitle(), QStringLiteral("alfa.html - Ketra II"));
        auto* tabs = Window()->findChild<QTabWidget*>(QStringLiteral("EditTabs"));
        QVERIFY(tabs);
        QCOMPARE(tabs->tabText(tabs->currentIndex()), QStringLiteral("alfa.html"));
        // The star in the tab follows the modified flag, whether an edit sets it or
        // SetModifiedFlagTo does.
        InsertHTMLTag("<b>", "</b>");
        QCOMPARE(tabs->tabText(tabs->currentIndex()), QStringLiteral("alfa.html *"));
        SetModifiedFlagTo(false);
        QCOMPARE(tabs->tabText(tabs->currentIndex()), QStringLiteral("alfa.html"));
        SetModifiedFlagTo(true);
        QCOMPARE(tabs->tabText(tabs->currentIndex()), QStringLiteral("alfa.html *"));
        // Opening it again shows the same tab.
        NewEditFile();
        QVERIFY(OpenEditFile(path));
        // The first document and the new one: opening the path a second time added none.
        QCOMPARE(Window()->DocumentCount(), 2);
        QCOMPARE(B(GetCurrentFileName()), B(path));
    }

    void droppedFilesAreOpened() {
        const std::string path = TempFile("upuszczony.html");
        WriteFile(path, "<p>x</p>");
        NewEditFile();
        QMimeData text;
        text.setText(QStringLiteral("tekst"));
        // A drag without file addresses is refused, which leaves it to be dropped as plain text.
        QVERIFY(!Editor()->OpenDroppedFiles(&text));
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
        QVERIFY(Editor()->OpenDroppedFiles(&data));
        // host_.openDocument is empty here, so the engine opens the file itself, again from the
        // event loop and not during the drop.
        QTRY_COMPARE(Window()->DocumentCount(), 2);
        QCOMPARE(B(GetCurrentFileName()), B(path));
        QCOMPARE(B(GetText()), QByteArray("<p>x</p>"));
    }

    void unreadableFileOpensNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("reason");
        QTest::newRow("missing") << QStringLiteral("missing.html")
                                 << QByteArray("plik nie istnieje.");
        // The empty name stands for the settings folder itself, a path that exists but is not a
        // file.
        QTest::newRow("folder") << QString() << QByteArray("to jest folder.");
    }

    void unreadableFileOpensNothing() {
        QFETCH(QString, name);
        QFETCH(QByteArray, reason);
        const std::string path = name.isEmpty() ? config_->Path() : TempFile(name.toStdString());
        NewEditFile();
        QVERIFY(!OpenEditFile(path));
        // A failed opening leaves the document that was there as the current one, adds no empty
        // tab and reports once.
        QCOMPARE(Window()->DocumentCount(), 1);
        QCOMPARE(B(GetCurrentFileName()), QByteArray("nowy.html"));
        QCOMPARE(boxes_->Messages().size(), std::size_t(1));
        QCOMPARE(B(boxes_->LastMessage()),
                 B("Nie można otworzyć pliku \"" + path + "\": " + reason.toStdString()));
    }

    void recentListNewestFirstWithoutDuplicates() {
        std::vector<std::string> files;
        // Five files for four places: opening them pushes out whatever earlier tests left in the
        // list, and the first file along with it.
        for (int n = 1; n <= 5; ++n) {
            files.push_back(TempFile("recent" + std::to_string(n) + ".html"));
            WriteFile(files.back(), "x");
            QVERIFY(OpenEditFile(files.back()));
        }
        auto recent = [] {
            std::vector<std::string> list;
            for (int n = 1; n <= 4; ++n)
                list.push_back(
                    Settings()->ReadString("Opened Documents", "Document" + std::to_string(n), ""));
            return list;
        };
        QCOMPARE(recent(), (std::vector<std::string>{files[4], files[3], files[2], files[1]}));
        QVERIFY(OpenEditFile(files[2]));
        // A file already listed moves to the front and the others keep their order, so nothing
        // drops out.
        QCOMPARE(recent(), (std::vector<std::string>{files[2], files[4], files[3], files[1]}));
        // The name of a new document is not a file to come back to, so it stays out of the list. A
        // real path given by renaming goes in front and pushes out the oldest, files[1].
        ChangeEditedFileName("nowy.html");
        QCOMPARE(recent()[0], files[2]);
        ChangeEditedFileName(TempFile("renamed.html"));
        QCOMPARE(recent(), (std::vector<std::string>{TempFile("renamed.html"), files[2], files[4],
                                                     files[3]}));
    }

    void replaceDialogReplacesAll_data() {
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("wholeWords");
        QTest::addColumn<bool>("regex");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("message");
        const QString text = QStringLiteral("Ala ma kota, ala MA psa; Żółw ŻÓŁW żółwie");
        QTest::newRow("ignoringCase")
            << "ala"
            << "Ola" << false << false << false << "Ola ma kota, Ola MA psa; Żółw ŻÓŁW żółwie"
            << "Zamieniono 2 wystąpienia.";
        // Case is ignored for Polish letters too, so all three forms match. The third is the
        // beginning of "żółwie", from which "ie" is left.
        QTest::newRow("polishLettersIgnoringCase")
            << "żółw"
            << "x" << false << false << false << "Ala ma kota, ala MA psa; x x xie"
            << "Zamieniono 3 wystąpienia.";
        // "MA" differs in case, which leaves one match. The message has its own form for a single
        // replacement.
        QTest::newRow("wholeWordsMatchingCase")
            << "ma"
            << "mają" << true << true << false << "Ala mają kota, ala MA psa; Żółw ŻÓŁW żółwie"
            << "Zamieniono 1 wystąpienie.";
        // "\1" is the first group of the match, so "kota" becomes "<k>" and "psa" becomes "<p>".
        QTest::newRow("regularExpression")
            << "([kp])(ota|sa)"
            << "<\\1>" << false << false << true << "Ala ma <k>, ala MA <p>; Żółw ŻÓŁW żółwie"
            << "Zamieniono 2 wystąpienia.";
        // The space at the end is part of the text searched for. Trimmed, it would match the
        // beginning of "kota".
        QTest::newRow("nothingFound")
            << "kot "
            << "y" << false << false << false << text << "Nie znaleziono tekstu \"kot \".";
    }

    void replaceDialogReplacesAll() {
        QFETCH(QString, find);
        QFETCH(QString, replacement);
        QFETCH(bool, matchCase);
        QFETCH(bool, wholeWords);
        QFETCH(bool, regex);
        QFETCH(QString, expected);
        QFETCH(QString, message);
        OpenEditBuffor(ToWin1250(QStringLiteral("Ala ma kota, ala MA psa; Żółw ŻÓŁW żółwie")));
        ExecuteReplace();
        TFindDialog* dialog = Window()->FindDialog();
        QVERIFY(dialog && dialog->isVisible() && dialog->ReplaceMode());
        // Every option is set, whether on or off, so the result does not depend on what the dialog
        // held before.
        dialog->findChild<QComboBox*>(QStringLiteral("FindText"))->setCurrentText(find);
        dialog->findChild<QComboBox*>(QStringLiteral("ReplaceText"))->setCurrentText(replacement);
        dialog->findChild<QCheckBox*>(QStringLiteral("MatchCase"))->setChecked(matchCase);
        dialog->findChild<QCheckBox*>(QStringLiteral("WholeWords"))->setChecked(wholeWords);
        dialog->findChild<QCheckBox*>(QStringLiteral("RegularExpression"))->setChecked(regex);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("ReplaceAllButton")),
                          Qt::LeftButton);
        // The expected texts are Unicode, the engine's text is Windows-1250, so it is converted
        // before comparing.
        QCOMPARE(FromWin1250(GetText()), expected);
        QCOMPARE(QString::fromStdString(boxes_->LastMessage()), message);
        dialog->close();
    }

    void findNextRepeatsTheSearch() {
        OpenEditBuffor(W("<p>łza</p> <P>ŁZA</P>"));
        ExecuteFindFirst();
        TFindDialog* dialog = Window()->FindDialog();
        QVERIFY(dialog && !dialog->ReplaceMode());
        dialog->findChild<QComboBox*>(QStringLiteral("FindText"))
            ->setCurrentText(QStringLiteral("ŁZA"));
        dialog->findChild<QCheckBox*>(QStringLiteral("MatchCase"))->setChecked(false);
        dialog->findChild<QCheckBox*>(QStringLiteral("WholeWords"))->setChecked(false);
        dialog->findChild<QCheckBox*>(QStringLiteral("RegularExpression"))->setChecked(false);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("FindNextButton")),
                          Qt::LeftButton);
        // The first "łza" follows the three characters of "<p>"; the second starts at 14. Both
        // match "ŁZA" since case is ignored.
        QCOMPARE(GetSelStart(), 3);
        QCOMPARE(GetSelLength(), 3);
        dialog->close();
        // The dialog is closed by now, so the search repeats the text and options last used in it.
        ExecuteFindNext();
        QCOMPARE(GetSelStart(), 14);
        ExecuteFindNext();  // round the end
        QCOMPARE(GetSelStart(), 3);
        // The other way from the menu of the window.
        Window()->findChild<QAction*>(QStringLiteral("FindPreviousAction"))->trigger();
        QCOMPARE(GetSelStart(), 14);
        QVERIFY(boxes_->Messages().empty());
    }

    void goToLineAndCount() {
        OpenEditBuffor(W("ąą\r\nęę\r\nźź\r\nżż"));
        QCOMPARE(GetLinesCount(), 4);
        JumpToLine(2);
        QCOMPARE(GetSelStart(), 8);
        JumpToLine(-1);
        QCOMPARE(GetSelStart(), 0);
        JumpToLine(99);
        QCOMPARE(GetSelStart(), 12);
    }

    void clipboardKeepsPolishLettersAndTheLineBreaks() {
        OpenEditBuffor(W("źdźbło\r\n"));
        SetSelStart(0);
        SetSelLength(6);
        CopyToClipBoard();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("źdźbło"));
        // Three things to settle on pasting: an LF, a lone CR, and "ñ", which Windows-1250 lacks.
        QApplication::clipboard()->setText(QStringLiteral("ą\nę\rñ"));
        SetSelStart(8);
        PasteFromClipBoard();
        QCOMPARE(B(GetText()), B(W("źdźbło\r\ną\r\nę\r\n&#241;")));
        // Pasted at 8: "ą" and a break make 3, "ę" and a break 3 more, and the reference "&#241;"
        // 6, which gives 20.
        QCOMPARE(GetSelStart(), 20);
        SetSelStart(0);
        SetSelLength(2);
        CutToClipBoard();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("źd"));
        QCOMPARE(B(GetText()), B(W("źbło\r\ną\r\nę\r\n&#241;")));
    }

    void tagPartnersAndStyleSheetsAreMarked() {
        const std::string text = "<style>p { color: red }</style><div><p>x</p></div>";
        OpenEditBuffor(text);
        TSourceEditor* editor = Editor();
        // Asks whether an indicator covers a position. The page is plain ASCII, so offsets found
        // in the string are also the component's byte positions.
        auto marked = [editor](int indicator, std::size_t position) {
            return editor->SendScintilla(QsciScintillaBase::SCI_INDICATORVALUEAT, indicator,
                                         static_cast<long>(position)) != 0;
        };
        const std::size_t div = text.find("<div>") + 1;
        const std::size_t closing = text.find("</div>") + 2;
        SetSelStart(static_cast<int>(div + 1));
        // The marks are set some time after the caret moves, hence the waiting check. Indicator 8
        // covers the names of both the start and the end tag, but not of the paragraph between
        // them.
        QTRY_VERIFY(marked(8, closing));
        QVERIFY(marked(8, div));
        QVERIFY(!marked(8, text.find("<p>x") + 1));
        SetSelStart(0);
        // With the caret out of the div its mark has to go, not just be joined by another.
        QTRY_VERIFY(!marked(8, closing));
        // Selector, property and value of the style sheet, each in its colour.
        QTRY_VERIFY(marked(9, text.find("p {")));
        QVERIFY(marked(10, text.find("color")));
        QVERIFY(marked(11, text.find("red")));
        // The same letter "p" outside the style element is a tag name and must not be coloured as
        // a selector.
        QVERIFY(!marked(9, text.find("<p>x") + 1));
    }

    void lineNumbersWidenWithTheText() {
        OpenEditBuffor("a\r\nb");
        const int narrow = Editor()->marginWidth(0);
        std::string text;
        // Line numbers grow from one digit to six, which the first width cannot hold.
        for (int n = 0; n < 120000; ++n) text += "x\r\n";
        SetText(text);
        QTRY_VERIFY(Editor()->marginWidth(0) > narrow);
    }

    void foreignCharactersStayThemselvesAndCountAsTheirReferences() {
        NewEditFile();
        QTest::keyClicks(Editor(), QStringLiteral("a"));
        // A key event with no key code, just the text it types. It is sent twice, so the second
        // "ñ" is typed with a reference already counted before the caret.
        QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("ñ"));
        QApplication::sendEvent(Editor(), &typed);
        QTest::keyClicks(Editor(), QStringLiteral("b"));
        QApplication::sendEvent(Editor(), &typed);
        QApplication::clipboard()->setText(QStringLiteral("😀"));
        PasteFromClipBoard();
        QCoreApplication::processEvents();
        QCOMPARE(Editor()->text(), QStringLiteral("añbñ😀"));
        QCOMPARE(B(GetText()), QByteArray("a&#241;b&#241;&#128512;"));
        // In the system's text "a" and "b" count 1 each, the two "ñ" 6 each as "&#241;" and the
        // emoji 9 as "&#128512;": 23, although the editor shows five characters.
        QCOMPARE(GetSelStart(), 23);
        // A position inside a reference takes in its whole character.
        SetSelStart(3);
        // Positions 1 to 6 are the first reference. One character taken from position 3 therefore
        // widens to the whole "ñ", start and length both adjusted.
        SetSelLength(1);
        QCOMPARE(B(GetSelText()), QByteArray("&#241;"));
        QCOMPARE(GetSelStart(), 1);
        QCOMPARE(GetSelLength(), 6);
        // Position 8 is where the second reference starts, after "a", six characters and "b". Its
        // six characters are one "ñ" in the editor.
        ReplaceTextArea(8, 6, "-");
        QCOMPARE(Editor()->text(), QStringLiteral("añb-😀"));
    }

    // A text handed over to be taken goes in whole although its pages are given back on the way
    // (several pieces, a piece ending inside a page, bytes beyond ASCII at the ends), and the
    // string is empty afterwards.
    void aTextTakenByTheDocumentGoesInWhole() {
        std::string page = "<p>Zażółć 😀";
        // Runs past three mebibytes by some thousands of bytes, so the last piece is a short one.
        // The running numbers make each stretch different, so a piece lost, repeated or misplaced
        // cannot compare equal.
        for (int i = 0; page.size() < 3 * 1048576 + 5000; ++i) page += std::to_string(i) + " gęślą ";
        page += "jaźń</p>";
        // Copied before the call, since the document empties the string it is given.
        const std::string kept = page;
        QVERIFY(OpenEditDocumentTaking("nowy.html", page, EditFileState()));
        QVERIFY(page.empty());
        QVERIFY(Editor()->UnicodeBytes() == kept);
    }

    // A command that reads the whole text and sets it again with one part changed (the head
    // editors do) leaves every other byte as it was, characters without a Windows-1250 form
    // included; undo gives back the file's text exactly.
    void settingTheWholeTextChangesOnlyWhatDiffers() {
        // Holds what a trip through Windows-1250 could spoil: Cyrillic, Greek, a tick and emoji,
        // Polish letters as UTF-8, and the single byte 0xB3, which is not valid UTF-8 by itself.
        const std::string page =
            "<html><head><title>Привет ✓</title></head>\n<body title=\"Ωμέγα\">Cześć 😀 \xB3"
            "<script>var s = \"Cześć 😀 Привет\";</script></body></html>\n";
        QVERIFY(OpenEditDocument("nowy.html", page, EditFileState()));
        const std::string text = GetText();
        const std::size_t head = text.find("<title>");
        // The text read has references where the page has characters. Passed back whole, they must
        // be recognised as unchanged, or the page would end up with the references written out.
        SetText(text.substr(0, head) + "<meta name=\"author\" content=\"Ania\">" +
                text.substr(head));
        std::string expected = page;
        expected.insert(page.find("<title>"), "<meta name=\"author\" content=\"Ania\">");
        QCOMPARE(B(Editor()->UnicodeBytes()), B(expected));
        QVERIFY(Editor()->DocumentModified());
        // The same text again changes nothing at all.
        SetText(GetText());
        // One undo reaches the file's text, which also proves that setting the same text again
        // left no undo step of its own.
        DoDocumentUndo();
        QCOMPARE(B(Editor()->UnicodeBytes()), B(page));
        // A changed part that keeps a character as its reference keeps the character.
        const int body = static_cast<int>(GetText().find("<body"));
        const int length = static_cast<int>(GetText().find('>', body)) - body + 1;
        const std::string tag = GetText().substr(body, length);
        // The tag read contains "Ωμέγα" as references, and the changed tag still does. The range
        // is replaced with it, and the letters in the document must stay letters.
        ReplaceTextArea(body, length, tag.substr(0, tag.size() - 1) + " class=\"x\">");
        QVERIFY(Editor()->UnicodeBytes().find("<body title=\"Ωμέγα\" class=\"x\">") !=
                std::string::npos);
        // The tag grew by the ten characters of ' class="x"', and the caret stands after it.
        QCOMPARE(GetSelStart(), body + length + 10);
    }

    // Replacements at random whole characters agree with the same replacement done on the
    // system's text, references and bytes of their own included.
    void replacementsAgreeWithTheSystemsText() {
        const std::string page = "<p title=\"Привет\">Ωμέγα 😀 \xB3 żółw ✓</p>\r\n<i>x</i>";
        QVERIFY(OpenEditDocument("nowy.html", page, EditFileState()));
        // A plain string changed step by step as the system's text should be. It is compared after
        // each step, so a failure points to the first replacement that went wrong.
        std::string model = GetText();
        // The pieces include references to characters Windows-1250 lacks, a byte that is a Polish
        // letter there, an empty text that makes the step a deletion, and a line break.
        const char* const pieces[] = {"a", "&#1055;", "\xBF", "&#10003;", "", "<b>", "\r\n"};
        // A fixed seed gives the same sequence in each run, so a failing step can be repeated.
        std::mt19937 random(7);
        for (int step = 0; step < 300; ++step) {
            // Whole characters of the system's text: where the editor's units start.
            std::vector<int> starts;
            const std::string bytes = Editor()->UnicodeBytes();
            int position = 0;
            for (std::size_t i = 0; i < bytes.size();) {
                starts.push_back(position);
                char32_t codePoint = 0;
                // Where no valid sequence starts, as at the byte 0xB3, the size is raised to 1.
                // The byte then counts as a character of its own and the loop moves on.
                const std::size_t size = std::max<std::size_t>(
                    1, Utf8SequenceAt(reinterpret_cast<const unsigned char*>(bytes.data()) + i,
                                      bytes.size() - i, &codePoint));
                position += static_cast<int>(Win1250FromUtf8Text(bytes.data() + i, size).size());
                i += size;
            }
            starts.push_back(position);
            const int from = starts[random() % starts.size()];
            // Never before the start, so the length passed on is zero or more; equal ends make it
            // a plain insertion.
            const int to = std::max(from, starts[random() % starts.size()]);
            const std::string text = pieces[random() % 7];
            // The text given is put in the document's line breaks, all of it.
            if (random() % 2) {
                ReplaceTextArea(from, to - from, text);
                // Here only the inserted piece is converted. A range may end between a CR and its
                // LF, and the parted halves then stay in the text as they are, while the SetText
                // branch converts the whole text.
                model = model.substr(0, from) + ConvertLineBreaks(text, LineBreak::CRLF) +
                        model.substr(to);
            } else {
                const std::string whole = model.substr(0, from) + text + model.substr(to);
                SetText(whole);
                model = ConvertLineBreaks(whole, LineBreak::CRLF);
            }
            QCOMPARE(B(GetText()), B(model));
        }
    }

    // What the dialogs read of a page instead of all of it: its kind, the part through the body
    // tag and the tags they list, as GetText gives them (a character Windows-1250 lacks as its
    // reference).
    void dialogsReadTheKindAndTheHeadOfThePage() {
        QVERIFY(OpenEditDocument("nowy.html",
                                 "<!DOCTYPE html>\n<html><head><title>Zażółć 😀</title></head>\n"
                                 "<BODY class=\"a > b\">\n<p>treść <A name=\"żółw😀\">x</a>"
                                 "<abbr>y</abbr></p></body></html>",
                                 EditFileState()));
        QCOMPARE(GetDocumentKind(), DocumentKind::Html5);
        const std::string text = GetText();
        // The head ends with the body tag. The ">" inside its quoted class must not be taken for
        // the end of the tag, and the tag is found although written in capitals.
        QCOMPARE(B(GetDocumentHead()), B(text.substr(0, text.find("\n<p>"))));
        QVERIFY(GetDocumentHead().find("&#128512;") != std::string::npos);
        // The names given are beginnings of tags, matched without regard to case: "<a" also takes
        // "<abbr>". End tags are not listed.
        QCOMPARE(GetDocumentTags({"<a"}),
                 (std::vector<std::string>{W("<A name=\"żółw&#128512;\">"), "<abbr>"}));

        QVERIFY(OpenEditDocument("nowy.html", "<p>ą</p>", EditFileState()));
        QCOMPARE(GetDocumentKind(), DocumentKind::Unknown);
        // Without a body tag there is no place to stop, so the head is the whole text.
        QCOMPARE(B(GetDocumentHead()), B(GetText()));
    }

    void searchFindsAndReplacesCharactersWithoutAWindows1250Form() {
        QVERIFY(OpenEditDocument("nowy.html", "😀 Привет, привет \xB3", EditFileState()));
        ExecuteFindFirst();
        TFindDialog* dialog = Window()->FindDialog();
        dialog->findChild<QComboBox*>(QStringLiteral("FindText"))
            ->setCurrentText(QStringLiteral("ПРИВЕТ"));
        dialog->findChild<QCheckBox*>(QStringLiteral("MatchCase"))->setChecked(false);
        dialog->findChild<QCheckBox*>(QStringLiteral("WholeWords"))->setChecked(false);
        dialog->findChild<QCheckBox*>(QStringLiteral("RegularExpression"))->setChecked(false);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("FindNextButton")),
                          Qt::LeftButton);
        dialog->close();
        QCOMPARE(GetSelStart(), 10);  // after "&#128512; "
        // Six Cyrillic letters, each a seven-character reference such as "&#1055;", make the 42
        // characters of the match.
        QCOMPARE(B(GetSelText()), B(GetText().substr(10, 42)));
        QCOMPARE(GetSelLength(), 42);
        SearchOptions options;
        options.text = QStringLiteral("привет");
        options.matchCase = false;
        options.replacement = QStringLiteral("мир");
        // Both words go, the capitalised one too, and the text put in is Cyrillic as well.
        QCOMPARE(Editor()->ReplaceAll(options), 2);
        options.text = QStringLiteral("ł");  // the stray byte reads as its letter
        options.replacement = QStringLiteral("L");
        QCOMPARE(Editor()->ReplaceAll(options), 1);
        QCOMPARE(Editor()->text(), QStringLiteral("😀 мир, мир L"));

        // Far into a long text, past many characters of two UTF-16 units.
        QString page;
        for (int i = 0; i < 300; ++i) page += QStringLiteral("😀 ąx%1 ").arg(i);
        QVERIFY(OpenEditDocument("nowy.html", page.toStdString(), EditFileState()));
        options.text = QStringLiteral("ąx299");
        options.replacement = QStringLiteral("Ω");
        // The caret is put past 250 emoji, so positions in bytes, in UTF-16 units and in the
        // system's text are far apart when the search starts.
        SetSelStart(static_cast<int>(GetText().find("x250")));
        QVERIFY(Editor()->FindNext(options));
        QCOMPARE(B(GetSelText()), B(W("ąx299")));
        QVERIFY(!Editor()->ReplaceNext(options));  // replaced; no other match
        options.text = QStringLiteral("x1");
        // Of the numbers 0 to 299, those beginning with 1 are 1, 10 to 19 and 100 to 199: 1 + 10 +
        // 100.
        QCOMPARE(Editor()->ReplaceAll(options), 111);
        QCOMPARE(Editor()->text(),
                 page.replace(QStringLiteral("ąx299"), QStringLiteral("Ω"))
                     .replace(QStringLiteral("x1"), QStringLiteral("Ω")));
    }

    // Activating the window with a document whose file another program changed asks once for
    // that change; Tak reads the file again (undo gives the edits back).
    void aFileChangedOnDiskIsOfferedForReading() {
        const std::string path = TempFile("zmieniany.html");
        WriteFile(path, "<meta charset=utf-8><p>Привет</p>\n");
        QVERIFY(OpenEditFile(path));
        QCOMPARE(GetEditFileState().charset, std::string("utf-8"));
        // Makes the document modified, so reading the file again would lose something and the
        // question has to say so.
        SetSelStart(0);
        SetSelText("<!-- moje -->");
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(Window(), &activate);
        // The check on activation may run from the event loop, so events get some time before the
        // test concludes that nothing was asked.
        QTest::qWait(20);
        QVERIFY(boxes_->Questions().empty());  // nothing changed on disk

        WriteFile(path, "<meta charset=utf-8><p>Ωμέγα i Привет</p>\n");
        // No keeps the document as it is and counts as the answer to this particular change, so
        // activating the window again is quiet until the file changes once more.
        boxes_->QueueYesNo(kAnswerNo);
        QApplication::sendEvent(Window(), &activate);
        QTRY_COMPARE(boxes_->Questions().size(), std::size_t(1));
        QVERIFY(boxes_->Questions()[0].text.find("zostaną utracone") != std::string::npos);
        QApplication::sendEvent(Window(), &activate);
        QTest::qWait(20);
        QCOMPARE(boxes_->Questions().size(), std::size_t(1));  // the same change: not again

        WriteFile(path, "<meta charset=utf-8><p>Ωμέγα, Привет i ✓</p>\n");
        boxes_->QueueYesNo(kAnswerYes);
        QApplication::sendEvent(Window(), &activate);
        QTRY_COMPARE(boxes_->Questions().size(), std::size_t(2));
        QCOMPARE(B(Editor()->UnicodeBytes()), B("<meta charset=utf-8><p>Ωμέγα, Привет i ✓</p>\n"));
        QVERIFY(!Editor()->DocumentModified());
        // The remembered state of the file is renewed along with the text, so the version just
        // read is the one later changes are measured against.
        QCOMPARE(GetEditFileState().size, static_cast<long long>(ReadFile(path).size()));
        // One step goes back to the edited first version. The version refused in between was never
        // read, so it does not appear in the undo history.
        DoDocumentUndo();
        QCOMPARE(B(Editor()->UnicodeBytes()), B("<!-- moje --><meta charset=utf-8><p>Привет</p>\n"));
    }

    void saveTemporaryWritesTheDeclaredCharset_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        const QString declared = QStringLiteral(
            "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">żółw");
        // The declaration is honoured and already correct, so the copy is the text in UTF-8 with
        // nothing added.
        QTest::newRow("utf8Declared") << declared << declared.toUtf8();
        // The browser is told what the editor decided.
        QTest::newRow("nothingDeclared")
            << QStringLiteral("<p>żółw")
            << QByteArray("<html>\r\n<head>\r\n <meta HTTP-EQUIV=\"Content-Type\" content=\"text/html; "
                          "CHARSET=windows-1250\">\r\n</head>\r\n<body>\r\n<p>\xBF\xF3\xB3w\r\n"
                          "</body>\r\n</html>");
    }

    void saveTemporaryWritesTheDeclaredCharset() {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        OpenEditBuffor(ToWin1250(text));
        // Two copies of an unchanged document still get names of their own, so a later copy does
        // not overwrite one that is being shown.
        const std::string first = SaveTemporary();
        const std::string second = SaveTemporary();
        QVERIFY(!first.empty());
        QVERIFY(first != second);
        QCOMPARE(B(first.substr(0, TempFolder().size())), B(TempFolder()));
        QCOMPARE(B(ReadFile(first)), bytes);
    }

    void saveTemporaryOfASavedDocumentPointsBackAtItsFolder() {
        const std::string path = TempFile("strona.html");
        WriteFile(path, "<html><head><title>t</title></head><body><img src=a.png></body></html>");
        QVERIFY(OpenEditFile(path));
        const std::string copy = ReadFile(SaveTemporary());
        // The folder with its slash at the end. The copy lies elsewhere, so without this element,
        // put first in the head, "a.png" would be looked for beside the copy.
        const std::string base =
            "<base href=\"file://" + path.substr(0, path.rfind('/') + 1) + "\">";
        QCOMPARE(B(copy), B("<html><head>" + base + "<title>t</title></head><body><img src=a.png>"
                            "</body></html>"));
        QCOMPARE(B(GetText()).contains("<base"), false);  // the document itself is left alone
    }

    void optionsDialogStoresAndEveryDocumentApplies() {
        NewEditFile();
        NewEditFile();
        // The options dialog is modal and ExecuteEditorSetup returns after it closes, so the timer
        // is set first and fills the dialog in from within its loop.
        QTimer::singleShot(0, this, [] {
            auto* dialog = qobject_cast<TEditorSetup*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Opcje edytora"));
            dialog->findChild<QSpinBox*>(QStringLiteral("TabWidth"))->setValue(7);
            dialog->findChild<QSpinBox*>(QStringLiteral("FontSize"))->setValue(15);
            dialog->findChild<QCheckBox*>(QStringLiteral("UseSpaces"))->setChecked(true);
            dialog->findChild<QCheckBox*>(QStringLiteral("WordWrap"))->setChecked(true);
            dialog->findChild<QCheckBox*>(QStringLiteral("ShowWhiteSpace"))->setChecked(true);
            dialog->findChild<QCheckBox*>(QStringLiteral("ShowLineBreaks"))->setChecked(true);
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("OKButton")),
                              Qt::LeftButton);
        });
        ExecuteEditorSetup(&host_);
        QCOMPARE(Settings()->ReadInteger("Editor Options", "TabWidth", 0), 7);
        // The box says spaces and the stored setting says tabs, so a checked box is stored as
        // false.
        QCOMPARE(Settings()->ReadBool("Editor Options", "UseTabs", true), false);
        UpdateEditorSetings();
        // Two documents are open, so this proves that the update reaches the one in the background
        // too, and not just the current one.
        for (TEditDocument* document : Window()->Documents()) {
            TSourceEditor* editor = document->Editor();
            QCOMPARE(editor->tabWidth(), 7);
            QVERIFY(!editor->indentationsUseTabs());
            QCOMPARE(editor->wrapMode(), QsciScintilla::WrapWord);
            QCOMPARE(editor->whitespaceVisibility(), QsciScintilla::WsVisible);
            QVERIFY(editor->eolVisibility());
        }
        // Cancel stores nothing.
        QTimer::singleShot(0, this, [] {
            auto* dialog = qobject_cast<TEditorSetup*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->findChild<QSpinBox*>(QStringLiteral("TabWidth"))->setValue(2);
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("CancelButton")),
                              Qt::LeftButton);
        });
        ExecuteEditorSetup(&host_);
        QCOMPARE(Settings()->ReadInteger("Editor Options", "TabWidth", 0), 7);
        // Puts the defaults back, in the stored settings and then in the engine, so later tests do
        // not run with a tab width of 7.
        QVERIFY(Settings()->EraseSection("Editor Options"));
        UpdateEditorSetings();
    }

    // "</" typed completes the end tag of the open element; with the option, a start tag's ">"
    // adds its end tag after the caret. The completion goes with the typed key in one undo step.
    void typedEndTagsComeWithTheKeyInOneUndoStep() {
        NewEditFile();
        TSourceEditor* editor = Editor();
        editor->LoadText("<table><tr><td>x");
        editor->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
        QTest::keyClicks(editor, "<");
        QTest::keyClicks(editor, "/");
        // The innermost open element is td, so its name completes the tag and not that of tr or
        // table.
        QCOMPARE(B(editor->Text()), B("<table><tr><td>x</td>"));
        editor->undo();
        // Undo removes the slash together with the completion, and leaves the "<" typed before it.
        QCOMPARE(B(editor->Text()), B("<table><tr><td>x<"));

        EditorOptions options = EditorOptions::Load();
        // The option is changed in this editor's copy and not stored, so loading the options again
        // at the end is enough to take it back.
        options.endTagOnGreater = true;
        editor->ApplyOptions(options);
        editor->LoadText("<p>");
        editor->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
        // The first ">" typed is inside the quoted value and must add nothing; the one after the
        // quote ends the tag. The caret stays between the two tags, where the "<br>" then goes.
        QTest::keyClicks(editor, "<em class=\"a>b\">");
        QCOMPARE(B(editor->Text()), B("<p><em class=\"a>b\"></em>"));
        QCOMPARE(editor->SelectionStart(), long(std::string("<p><em class=\"a>b\">").size()));
        QTest::keyClicks(editor, "<br>");  // an empty element gets none
        QCOMPARE(B(editor->Text()), B("<p><em class=\"a>b\"><br></em>"));
        editor->ApplyOptions(EditorOptions::Load());
    }

    // The documents open at exit come back with their carets, selections, folds and bookmarks;
    // a new document is left to the journal, a file gone since is skipped and named.
    void theSessionComesBackAsItWasLeft() {
        host_.openDocument = nullptr;
        const std::string a = TempFile("sesja-a.html");
        const std::string b = TempFile("sesja-b.html");
        std::string page = "<html>\n<body>\n<div>\n<p>x</p>\n</div>\n";
        for (int i = 0; i < 80; ++i) page += "<p>wiersz " + std::to_string(i) + "</p>\n";
        page += "</body>\n</html>\n";
        WriteFile(a, page);
        WriteFile(b, page);
        QVERIFY(OpenEditFile(b));
        Editor()->SetBookmarkLines({3, 40});
        Editor()->setCursorPosition(2, 0);
        Editor()->ToggleFoldAtCaret();  // the div
        QVERIFY(OpenEditFile(a));
        // Anchor and caret differ, so the direction of the selection is checked as well. Setting a
        // selection scrolls it into view, which is why the first visible line is set after it.
        Editor()->SendScintilla(QsciScintillaBase::SCI_SETSEL, 10L, 14L);
        Editor()->SendScintilla(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, 30L);
        NewEditFile();
        // The new document was opened last. Activating this one makes it the current document of
        // the session, which is checked after restoring.
        Window()->Activate(Window()->FindDocument(a));
        QVERIFY(SaveEditorSession());

        Window()->DiscardAllDocuments();
        // Three documents were open and two come back: the new one has no file and is not counted.
        QCOMPARE(RestoreEditorSession(), 2);
        QCOMPARE(Window()->Documents().size(), std::size_t(2));
        QCOMPARE(CurrentDocument()->FileName(), a);
        QCOMPARE(Editor()->SendScintilla(QsciScintillaBase::SCI_GETANCHOR), 10L);
        QCOMPARE(Editor()->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS), 14L);
        QCOMPARE(Editor()->SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE), 30L);
        TSourceEditor* second = Window()->FindDocument(b)->Editor();
        QCOMPARE(second->BookmarkLines(), (std::vector<int>{3, 40}));
        QCOMPARE(second->FoldedLines(), (std::vector<int>{2}));

        ::unlink(b.c_str());
        // Discarding the documents does not touch the saved session, so the same one is restored
        // again, now with one of its files missing.
        Window()->DiscardAllDocuments();
        QCOMPARE(RestoreEditorSession(), 1);
        QVERIFY(Window()->StatusBar()->currentMessage().contains(QString::fromStdString(b)));
    }
};

// Creates the QApplication and runs the slots in the order they are declared. The class with
// Q_OBJECT is defined in this source, so its generated code has to be included after it.
QTEST_MAIN(EngineTest)
#include "Engine_test.moc"
