// The bar's opening and saving with the real editor engine (offscreen): what the user sees in
// the edit window and what reaches the file, including the engine's own question on closing.

#include "common/AtomicFile.h"
#include "common/FileStamp.h"
#include "common/MessageBoxes.h"
#include "common/TextUtils.h"
#include "edytor.h"
#include "platform/HostApplication.h"
#include "shell/TMain.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TempDir.h"

#include <QApplication>
#include <QFile>
#include <QTabWidget>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

std::string Bytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& file, const std::string& bytes) {
    // The temporary stream is closed at the end of this statement, so the file is complete on
    // return.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The current tab shows the document as modified (its name marked with " *").
bool CurrentTabModified() {
    auto* tabs = ExportEditor()->findChild<QTabWidget*>(QStringLiteral("EditTabs"));
    return tabs && tabs->tabText(tabs->currentIndex()).endsWith(QStringLiteral(" *"));
}

// Ends in a bare line feed, and the tests' bodies do too, so the files built from it have one
// style of line end.
const char* const kHead =
    "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"></head>\n";

// The program started on a file (or on a new document), its commands doing nothing.
struct Program {
    // Declared before the bar, which is built with a reference to it, and so destroyed after it.
    HostApplication host;
    TMain bar;
    // An empty path starts the program on a new document. Starting is not finished on return: the
    // tests wait for ISEditor() before they touch the engine.
    explicit Program(const std::string& file) : bar(host, file) {
        bar.runCommand = [](const std::string&) {};
        bar.show();
    }
    // The engine keeps the host it was started with: it goes before the host does.
    ~Program() { UnloadEditor(); }
};

}  // namespace

class EngineDocumentsTest : public QObject {
    Q_OBJECT

private slots:
    // The engine sets up the settings and the message boxes when it starts; the test answers
    // the boxes from then on.
    void init() { config_ = std::make_unique<TempConfigHome>(true); }
    void cleanup() {
        // ~Program has already unloaded the engine by now, so this second call must cope with none
        // being loaded. It comes before the config home is removed, since the engine set up its
        // settings there.
        UnloadEditor();
        config_.reset();
    }

    void utf8DocumentOpensAsTheSystemsTextAndClosingWithTakSavesIt() {
        ScriptedMessageBoxes boxes;
        TempDir dir;
        const std::string path = dir.File("łódź.html");
        WriteBytes(path, std::string(kHead) + "<body>Zażółć „gęślą”</body></html>\n");
        Program program(path);
        QTRY_VERIFY(ISEditor());
        // Declared after `boxes` and `program`, so it is taken down first and the scripted boxes
        // are still alive while it is in place.
        MessageBoxesGuard answers(boxes);
        QCOMPARE(GetCurrentFileName(), path);
        QCOMPARE(GetText(),
                 Win1250FromUtf8(std::string(kHead) + "<body>Zażółć „gęślą”</body></html>\n"));

        // The text is in windows-1250, one byte to a character, so the byte offset found here can
        // serve as the caret position.
        SetSelStart(static_cast<int>(GetText().find("</body>")));
        SetSelText(Win1250FromUtf8(" jaźń"));
        // Queued beforehand, since the question comes up inside CloseAllWindows() and has to find
        // its answer there.
        boxes.QueueYesNoCancel(kAnswerYes);
        QVERIFY(CloseAllWindows());
        QCOMPARE(boxes.Questions().size(), std::size_t(1));
        // The typed windows-1250 letters reach the file as UTF-8, in the set the page declares.
        QCOMPARE(Bytes(path), std::string(kHead) + "<body>Zażółć „gęślą” jaźń</body></html>\n");
        QVERIFY(boxes.Messages().empty());
    }

    void failedSaveOnClosingKeepsTheDocumentOpen() {
        ScriptedMessageBoxes boxes;
        TempDir dir;
        // Braces are needed: with parentheses around std::string() the line would declare a
        // function.
        Program program{std::string()};
        // This folder is not created, so files.so cannot be loaded from it.
        program.bar.systemFolder = dir.File("System");  // no file dialogs: no name for the save
        QTRY_VERIFY(ISEditor());
        MessageBoxesGuard answers(boxes);
        SetText("<p>nowy</p>");
        boxes.QueueYesNoCancel(kAnswerYes);
        // Yes leads to a save, the save needs a name, and the dialog for it cannot be loaded. The
        // failure has to travel back as false, or the unsaved text would be lost with the window.
        QVERIFY(!CloseAllWindows());
        QVERIFY(ISEditor());
        QCOMPARE(boxes.LastMessage(),
                 std::string("Błąd dostępu do biblioteki \"files.so\"!. Funkcja nie może zostać "
                             "zrealizowana!"));
        // Leaves the document with nothing to save, so unloading the engine has no reason to ask
        // again.
        SetModifiedFlagTo(false);
    }

    // Real files opened by the program and saved again: undoing an edit in the middle gives the
    // file back byte for byte, and an edit changes only its own bytes, written in the file's
    // encoding.
    void filesSaveBackAsTheyWere_data() {
        QTest::addColumn<std::string>("name");
        QTest::addColumn<std::string>("bytes");
        QTest::addColumn<std::string>("shown");     // in the editor's text (UTF-8)
        QTest::addColumn<std::string>("inserted");  // "źle" typed before "MID", as written
        const std::string utf8Edit = "\xC5\xBAle";
        const std::string licence = "<!-- " + std::string(1500, '=') + " -->\n";
        QTest::newRow("utf-8 declared after a licence comment")
            << std::string("a.html")
            << licence + "<html><head><meta http-equiv=\"Content-Type\" "
                         "content=\"text/html; charset=utf-8\"></head>\n<body>treść MID "
                         "żółw</body></html>\n"
            << std::string("treść MID żółw") << utf8Edit;
        QTest::newRow("html5 meta charset")
            << std::string("b.html")
            << std::string("<!DOCTYPE html>\r\n<html lang=\"pl\"><head><meta charset=\"utf-8\">"
                           "</head>\r\n<body>Zażółć MID</body></html>\r\n")
            << std::string("Zażółć MID") << utf8Edit;
        QTest::newRow("undeclared utf-8 script")
            << std::string("c.js") << std::string("var s = \"Cześć 😀 Привет MID\";\n")
            << std::string("Cześć 😀 Привет MID") << utf8Edit;
        QTest::newRow("undeclared utf-8 style sheet")
            << std::string("d.css")
            << std::string("/* żółć */\r\np::before { content: \"→ ✓ MID\"; }\r\n")
            << std::string("→ ✓ MID") << utf8Edit;
        QTest::newRow("utf-8 with a byte order mark")
            << std::string("e.html") << std::string("\xEF\xBB\xBF<p>zażółć MID</p>\r\n")
            << std::string("zażółć MID") << utf8Edit;
        QTest::newRow("cyrillic greek and emoji in text attributes script and style")
            << std::string("f.html")
            << std::string("<html><head><meta charset=utf-8><style>p::after { content: \"✓ "
                           "Ω\" }</style></head>\n<body title=\"Привет\">Ωμέγα 😀 MID<script>"
                           "var s = \"Cześć 😀 Привет\";</script></body></html>\n")
            << std::string("var s = \"Cześć 😀 Привет\";") << utf8Edit;
        QTest::newRow("iso-8859-2")
            << std::string("g.html")
            << std::string("<meta http-equiv=\"Content-Type\" content=\"text/html; "
                           "charset=iso-8859-2\">\r\nZa\xBF\xF3\xB3\xE6 g\xEA\xB6l\xB1 MID\r\n")
            << std::string("Zażółć gęślą MID") << std::string("\xBCle");
        QTest::newRow("windows-1250")
            << std::string("h.html")
            << std::string("<meta charset=\"windows-1250\">\r\nZa\xBF\xF3\xB3\xE6 "
                           "g\xEA\x9Cl\xB9 MID\r\n")
            << std::string("Zażółć gęślą MID") << std::string("\x9Fle");
        QTest::newRow("iso-8859-1 read as windows-1252")
            << std::string("n.html")
            << std::string("<meta charset=\"iso-8859-1\">\r\n<p>Caf\xE9 \x80 \x93x\x94 MID</p>\r\n")
            << std::string("Café € “x” MID") << std::string("&#378;le");
        QTest::newRow("undeclared windows-1250 polish text")
            << std::string("i.html")
            << std::string("<p>Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 MID</p>\r\n")
            << std::string("Zażółć gęślą MID") << std::string("\x9Fle");
        QTest::newRow("us-ascii read as windows-1252")
            << std::string("m.html")
            << std::string("<meta charset=\"us-ascii\">\r\n<p>Za\xBF\xF3\xB3\xE6 MID</p>\r\n")
            << std::string("Za¿ó³æ MID") << std::string("&#378;le");
        QTest::newRow("bytes that are no utf-8 in a utf-8 page")
            << std::string("j.html")
            << std::string("<meta charset=utf-8><p>\xFF\xFE\xC3 zł MID</p>\n")
            << std::string("\xFF\xFE\xC3 zł MID") << utf8Edit;
        QTest::newRow("line feeds without a final break")
            << std::string("k.html") << std::string("<meta charset=utf-8>\nźdźbło MID\nkoniec")
            << std::string("źdźbło MID") << utf8Edit;
        QTest::newRow("crlf without a final break")
            << std::string("l.html") << std::string("<p>\r\nMID\r\nkoniec")
            << std::string("MID") << std::string("\x9Fle");
    }
    void filesSaveBackAsTheyWere() {
        QFETCH(std::string, name);
        QFETCH(std::string, bytes);
        QFETCH(std::string, shown);
        QFETCH(std::string, inserted);
        ScriptedMessageBoxes boxes;
        TempDir dir;
        const std::string path = dir.File(name);
        WriteBytes(path, bytes);
        Program program(path);
        TMain& bar = program.bar;
        QTRY_VERIFY(ISEditor());
        MessageBoxesGuard answers(boxes);
        QVERIFY(GetEditedUnicode().find(shown) != std::string::npos);

        const std::string& whole = bytes;
        SetSelStart(static_cast<int>(GetText().find("MID")));
        SetSelText(Win1250FromUtf8("źle"));
        DoDocumentUndo();
        QVERIFY(bar.Save());
        QCOMPARE(Bytes(path), whole);

        SetSelStart(static_cast<int>(GetText().find("MID")));
        SetSelText(Win1250FromUtf8("źle"));
        QVERIFY(bar.Save());
        std::string edited = whole;
        edited.insert(whole.find("MID"), inserted);
        QCOMPARE(Bytes(path), edited);
        QVERIFY(boxes.Messages().empty());
    }

    // A file ends as it ended when it was read: a character typed at the start and saved
    // changes nothing else, a final line break is neither added nor dropped.
    void finalLineBreakStaysAsTheFileHadIt_data() {
        QTest::addColumn<std::string>("name");
        QTest::addColumn<std::string>("bytes");
        QTest::newRow("none") << std::string("a.html") << std::string("abc");
        QTest::newRow("none, line feeds") << std::string("a.txt") << std::string("a\nb");
        QTest::newRow("line feed") << std::string("b.html") << std::string("a\nb\n");
        QTest::newRow("cr lf") << std::string("c.html") << std::string("a\r\nb\r\n");
        QTest::newRow("cr") << std::string("d.html") << std::string("a\rb\r");
        QTest::newRow("none, cr") << std::string("e.html") << std::string("a\rb");
        QTest::newRow("utf-8 mark, none")
            << std::string("f.html") << std::string("\xEF\xBB\xBF<p>żółw</p>");
        QTest::newRow("empty script") << std::string("app.js") << std::string();
    }
    void finalLineBreakStaysAsTheFileHadIt() {
        QFETCH(std::string, name);
        QFETCH(std::string, bytes);
        ScriptedMessageBoxes boxes;
        TempDir dir;
        const std::string path = dir.File(name);
        WriteBytes(path, bytes);
        Program program(path);
        QTRY_VERIFY(ISEditor());
        MessageBoxesGuard answers(boxes);
        QVERIFY(program.bar.Save());
        QCOMPARE(Bytes(path), bytes);
        SetSelStart(0);
        SetSelText("X");
        QVERIFY(program.bar.Save());
        const std::size_t mark = bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
        std::string typed = bytes;
        typed.insert(mark, "X");
        QCOMPARE(Bytes(path), typed);
        QVERIFY(boxes.Messages().empty() && boxes.Questions().empty());
    }

    // The check on activation looks at what the file holds: a failed save that put the old
    // bytes back, or a new time alone, is no change; other bytes of the same size are.
    void onlyOtherBytesCountAsAChangeOnDisk() {
        ScriptedMessageBoxes boxes;
        TempDir dir;
        const std::string path = dir.File("strona.html");
        const std::string old = "<p>stara treść</p>\n";
        WriteBytes(path, old);
        // A second name makes the writer go in place: it puts the old text back on failure.
        QVERIFY(::link(path.c_str(), dir.File("druga nazwa.html").c_str()) == 0);
        Program program(path);
        QTRY_VERIFY(ISEditor());
        MessageBoxesGuard answers(boxes);
        SetSelStart(0);
        SetSelText("<!-- moje -->");
        const long long before = GetEditFileState().modifiedNs;
        SetReplaceFailurePoint([](ReplaceStep step) { return step == ReplaceStep::SyncFile; });
        QTest::qWait(20);  // a time the file system can tell from the last one
        QVERIFY(!program.bar.Save());
        SetReplaceFailurePoint(nullptr);
        QCOMPARE(Bytes(path), old);
        QCOMPARE(boxes.Messages().size(), std::size_t(1));
        QVERIFY(StampOfFile(path).modifiedNs != before);
        const auto activate = [] {
            QEvent event(QEvent::WindowActivate);
            QApplication::sendEvent(ExportEditor(), &event);
            QTest::qWait(20);
        };
        activate();
        QVERIFY(boxes.Questions().empty());

        // Touched by another program: the same bytes at a new time.
        const timespec times[2] = {{0, UTIME_NOW}, {1234567, 0}};
        QCOMPARE(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
        activate();
        QVERIFY(boxes.Questions().empty());
        QVERIFY(program.bar.Save());  // and the save does not ask either
        QVERIFY(boxes.Questions().empty());

        // Other bytes of the same length.
        std::string other = Bytes(path);
        other[1] = 'P';
        WriteBytes(path, other);
        QCOMPARE(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
        boxes.QueueYesNo(kAnswerNo);
        activate();
        QCOMPARE(boxes.Questions().size(), std::size_t(1));
        QVERIFY(boxes.Questions()[0].text.find("został zmieniony na dysku") != std::string::npos);
    }

    // A file removed on disk is noticed when the window is activated. Tak keeps the text as a
    // modified document and the save asks before making the file again; Nie closes it.
    void removedFileIsNoticed() {
        ScriptedMessageBoxes boxes;
        TempDir dir;
        const std::string path = dir.File("usunięty.html");
        WriteBytes(path, "<p>treść</p>\n");
        Program program(path);
        QTRY_VERIFY(ISEditor());
        MessageBoxesGuard answers(boxes);
        const auto activate = [] {
            QEvent event(QEvent::WindowActivate);
            QApplication::sendEvent(ExportEditor(), &event);
        };
        QVERIFY(QFile::remove(QString::fromStdString(path)));
        boxes.QueueYesNo(kAnswerYes);
        activate();
        QTRY_COMPARE(boxes.Questions().size(), std::size_t(1));
        QCOMPARE(boxes.Questions()[0].text,
                 "Plik \"" + path + "\" został usunięty z dysku. Zachować go w edytorze?");
        QVERIFY(CurrentTabModified());
        activate();
        QTest::qWait(20);
        QCOMPARE(boxes.Questions().size(), std::size_t(1));  // once

        boxes.QueueYesNo(kAnswerNo);
        QVERIFY(!program.bar.Save());
        QCOMPARE(boxes.Questions().back().text,
                 "Plik \"" + path + "\" został usunięty z dysku. Zapisać go ponownie?");
        QVERIFY(!QFile::exists(QString::fromStdString(path)));
        boxes.QueueYesNo(kAnswerYes);
        QVERIFY(program.bar.Save());
        QCOMPARE(Bytes(path), std::string("<p>treść</p>\n"));
        QVERIFY(!CurrentTabModified());

        // Removed again, not kept: the unchanged document goes.
        QVERIFY(QFile::remove(QString::fromStdString(path)));
        boxes.QueueYesNo(kAnswerNo);
        activate();
        QTRY_VERIFY(!ISEditor());
        QVERIFY(boxes.Messages().empty());
    }

    // Every way of opening a file that is open already shows its tab; saving over a file that
    // another program changed since asks first.
    void anOpenFileKeepsOneTabAndAChangeOnDiskIsAskedAbout() {
        ScriptedMessageBoxes boxes;
        TempDir dir;
        const std::string path = dir.File("strona.html");
        WriteBytes(path, "<meta charset=utf-8><p>żółw</p>\n");
        Program program(path);
        TMain& bar = program.bar;
        QTRY_VERIFY(ISEditor());
        MessageBoxesGuard answers(boxes);
        auto* tabs = ExportEditor()->findChild<QTabWidget*>(QStringLiteral("EditTabs"));
        // Puts a second, empty tab in front, so the file is now open in a tab that is not the
        // current one.
        NewEditFile();
        QVERIFY(IsFileOpenElsewhere(path));  // what a save as onto it would overwrite
        bar.HandedFile(path);
        // The same file under another spelling of its path; the symbolic link below gives it a
        // different name altogether. Both must lead to the tab that is there.
        QVERIFY(program.host.openDocument(dir.File("./strona.html")));
        QVERIFY(OpenEditFile(path));
        QVERIFY(QFile::link(QString::fromStdString(path),
                            QString::fromStdString(dir.File("odnośnik.html"))));
        QVERIFY(program.host.openDocument(dir.File("odnośnik.html")));
        // The file's tab and the new document's, after four further openings of the same file.
        QCOMPARE(tabs->count(), 2);
        QCOMPARE(GetCurrentFileName(), path);
        // It is the current document now, so it no longer counts as open elsewhere.
        QVERIFY(!IsFileOpenElsewhere(path));

        SetSelStart(0);
        SetSelText("<!-- moje -->");
        // Another program writes the file (a different size, so the change shows at once).
        WriteBytes(path, "<p>cudze zmiany</p>\n");
        boxes.QueueYesNo(kAnswerNo);
        // No means the save fails and the other program's bytes stay on disk.
        QVERIFY(!bar.Save());
        QCOMPARE(boxes.Questions().size(), std::size_t(1));
        QVERIFY(boxes.Questions()[0].text.find("został zmieniony na dysku") != std::string::npos);
        QCOMPARE(Bytes(path), std::string("<p>cudze zmiany</p>\n"));
        boxes.QueueYesNo(kAnswerYes);
        QVERIFY(bar.Save());
        // Yes writes the editor's whole text over the other program's, with no merging of the two.
        QCOMPARE(Bytes(path), std::string("<!-- moje --><meta charset=utf-8><p>żółw</p>\n"));
        // Saved now: the next save does not ask.
        QVERIFY(bar.Save());
        // Still the two questions from before, so a save that went through takes the file's new
        // state as the known one.
        QCOMPARE(boxes.Questions().size(), std::size_t(2));
    }

private:
    std::unique_ptr<TempConfigHome> config_;
};

QTEST_MAIN(EngineDocumentsTest)
#include "EngineDocuments_test.moc"
