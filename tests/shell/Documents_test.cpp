// Opening and saving documents through the bar (offscreen), against the stand-in engine and a
// stand-in file dialog library loaded by name; the version viewer on a folder of modules.

#include "FakeEngine.h"
#include "fixtures/FakeFiles.h"

#include "common/AtomicFile.h"
#include "common/HTMLEdit.h"
#include "common/SettingsKey.h"
#include "common/TextUtils.h"
#include "platform/HostApplication.h"
#include "platform/SettingsStore.h"
#include "shell/DocumentText.h"
#include "shell/TMain.h"
#include "shell/VersionViewer1.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TempDir.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

Q_DECLARE_METATYPE(std::string)

namespace {

// Compared as a whole with the box shown, so the "!." in the middle is part of the expected text.
const std::string kLibraryError =
    "Błąd dostępu do biblioteki \"files.so\"!. Funkcja nie może zostać zrealizowana!";

// Reads in binary so that CR LF and NUL bytes arrive unchanged. A file that cannot be opened gives
// an empty string, which then fails the caller's comparison.
std::string Bytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the previous content. The stream closes on return, so the bytes are in the file before
// the caller opens it.
void WriteBytes(const std::string& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The charset is only written into the meta tag and the body bytes go in as given, so a test can
// build a page whose declaration does not match its bytes. An empty charset leaves the tag out.
// Both line breaks are CR LF.
std::string Page(const std::string& charset, const std::string& body) {
    const std::string meta =
        charset.empty()
            ? std::string()
            : "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=" + charset + "\">";
    return "<html><head>" + meta + "</head>\r\n<body>" + body + "</body></html>\r\n";
}

// The bar as the program makes it, shown and started, loading its file dialogs from `system`.
struct Bar {
    // The folder is set after the window is constructed but before it is shown, and commands are
    // replaced by a function that does nothing, so no test starts another program.
    explicit Bar(const std::string& system = KETRA_FAKE_SYSTEM,
                 const std::string& parameters = std::string())
        : window(host, parameters) {
        window.systemFolder = system;
        window.runCommand = [](const std::string&) {};
        window.show();
        // Waits for the engine to be given the focus, which marks the end of the start. On a
        // timeout the result is false and is kept in `started` for the test to check.
        started = QTest::qWaitFor([] { return Engine().Called("FocusEditor"); });
        // Without a start file the document gets the placeholder name of a new one. The tests of
        // saving rely on it: a document called "nowy.html" still has to ask for a name.
        if (parameters.empty()) Engine().fileName = "nowy.html";
    }
    // Finds the action by its object name and fires it directly, with no menu opened. The name has
    // to exist, as the result of findChild is used unchecked.
    void Trigger(const char* name) const {
        window.findChild<QAction*>(QString::fromLatin1(name))->trigger();
    }
    // Sends a mouse click to the tool button, so the button's own connection to the command is
    // covered as well.
    void Press(const char* button) const {
        QTest::mouseClick(window.findChild<QToolButton*>(QString::fromLatin1(button)),
                          Qt::LeftButton);
    }

    // Declared before the window, which is constructed with it; members are destroyed in reverse
    // order, so the host outlives the window.
    HostApplication host;
    TMain window;
    bool started = false;
};

}  // namespace

// QtTest runs init and cleanup around each data row, not just each function, so rows share no
// settings and no recorded calls.
class DocumentsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Held loaded for the whole run: the bar's loads and unloads only count up and down.
        library_ = ::dlopen(KETRA_FAKE_SYSTEM "/files.so", RTLD_NOW);
        QVERIFY2(library_, ::dlerror());
        // The function returns the address of the answers inside the library. The bar loads the
        // same file and so gets the same loaded copy: what a test writes here is what the dialogs
        // return, and their call counts can be read back here.
        answers_ = reinterpret_cast<FakeFilesAnswersProc>(::dlsym(library_, "FakeFiles"))();
    }
    void cleanupTestCase() { ::dlclose(library_); }
    void init() {
        Engine().Reset();
        *answers_ = FakeFilesAnswers();
        // The temporary config home comes first, because the next line asks for the default
        // settings path. The key installed before is remembered so that cleanup can put it back.
        config_ = std::make_unique<TempConfigHome>(true);
        store_ = std::make_unique<SettingsStore>(SettingsStore::DefaultSettingsPath());
        previous_ = InstallSettingsKey(store_.get());
    }
    void cleanup() {
        // Runs even when a check ended the test early, so a failure point set by one test cannot
        // break saves in the next. The global settings key is restored before the store it pointed
        // to is destroyed, and the config folder goes last.
        SetReplaceFailurePoint(nullptr);
        InstallSettingsKey(previous_);
        store_.reset();
        config_.reset();
    }

    // Open through the dialog, then edit (when `edited` is given) and save under the same name.
    void roundTrip_data() {
        QTest::addColumn<std::string>("file");
        QTest::addColumn<std::string>("shown");
        QTest::addColumn<std::string>("edited");
        QTest::addColumn<std::string>("saved");

        // Windows-1250 has the Polish letters and the curly quotes but not the emoji. U+1F600 is
        // 128512 in decimal, so the engine shows &#128512; and the save has to turn that back into
        // the emoji's UTF-8 bytes.
        const std::string utf8 = Page("utf-8", "Zażółć „gęślą” jaźń 😀");
        QTest::newRow("utf-8 with Polish letters, curly quotes and an emoji")
            << utf8 << Win1250FromUtf8(Page("utf-8", "Zażółć „gęślą” jaźń &#128512;"))
            << std::string() << utf8;  // the emoji goes back as it was
        // The two sets differ in a few Polish letters: ą is B1 in ISO-8859-2 and B9 in
        // Windows-1250, ś is B6 and 9C, ź is BC and 9F. The text shown therefore differs from the
        // file, and the save has to map these bytes back.
        const std::string iso = Page("iso-8859-2", "Za\xBF\xF3\xB3\xE6 g\xEA\xB6l\xB1 ja\xBC\xF1");
        QTest::newRow("iso-8859-2 kept byte for byte")
            << iso << Win1250FromUtf8(Page("iso-8859-2", "Zażółć gęślą jaźń")) << std::string()
            << iso;
        // As browsers read it: windows-1252, references for the letters it lacks.
        QTest::newRow("us-ascii saves as windows-1252")
            << Page("ascii", "tekst") << Page("ascii", "tekst")
            << Win1250FromUtf8(Page("ascii", "Zażółć gęślą jaźń"))
            << Page("ascii", "Za&#380;\xF3&#322;&#263; g&#281;&#347;l&#261; ja&#378;&#324;");
        // Both CR LF pairs made by Page become single line feeds. As the saved bytes must equal
        // the input, a save that wrote CR LF would fail this row.
        std::string lines = Page("utf-8", "żółw");
        lines = ReplaceAll(lines, "\r\n", "\n", true);
        QTest::newRow("line feeds stay line feeds")
            << lines << Win1250FromUtf8(lines) << std::string() << lines;
        // Nothing is declared, so the bytes are shown and saved as they are. The byte BF for ż
        // cannot begin a UTF-8 sequence, so this text cannot pass for UTF-8.
        const std::string plain = Win1250FromUtf8(Page("", "Zażółć"));
        QTest::newRow("no declared set stays in the system's own")
            << plain << plain << std::string() << plain;
    }
    void roundTrip() {
        QFETCH(std::string, file);
        QFETCH(std::string, shown);
        QFETCH(std::string, edited);
        QFETCH(std::string, saved);
        TempDir dir;
        const std::string path = dir.File("strona główna.html");
        WriteBytes(path, file);
        Bar bar;
        answers_->open = path;
        bar.Trigger("FileOpen");
        QCOMPARE(answers_->openCalls, 1);
        // The dialog function is handed the program's own host object.
        QCOMPARE(answers_->app, &bar.host);
        QCOMPARE(Engine().text, shown);
        QCOMPARE(Engine().fileName, path);

        // An empty `edited` means that the text is saved as it was opened. The modified flag is
        // set in both cases, so its clearing can be checked after the save.
        if (!edited.empty()) Engine().text = edited;
        Engine().modified = true;
        const std::string before = Engine().text;
        bar.Trigger("FileSave");
        QCOMPARE(answers_->saveCalls, 0);  // it has a name
        QCOMPARE(Bytes(path), saved);
        QCOMPARE(Engine().text, before);  // the edit window keeps its own text
        QVERIFY(!Engine().modified);
    }

    void newDocumentAsksForANameANamedOneOnlyOnSaveAs() {
        ScopedScriptedMessageBoxes boxes;
        TempDir dir;
        Bar bar;
        // Typed without a final line break: a new document ends with one all the same.
        std::string typed = Win1250FromUtf8(Page("utf-8", "łódź"));
        // Drops the closing CR LF. The file is later compared with the full Page, so the save has
        // to add the break again.
        typed.erase(typed.size() - 2);
        Engine().text = typed;
        Engine().modified = true;

        // An empty path from the dialog means that the user cancelled. The dialog was still called
        // once, but the name and the modified flag must stay as they were.
        answers_->save = "";  // cancelled
        bar.Trigger("FileSave");
        QCOMPARE(answers_->saveCalls, 1);
        QCOMPARE(Engine().fileName, std::string("nowy.html"));
        QVERIFY(Engine().modified);

        const std::string first = dir.File("podfolder/pierwsza.html");  // missing folders are made
        answers_->save = first;
        bar.Press("FileSaveButton");
        QCOMPARE(answers_->saveCalls, 2);
        // Shows the conversion and the added line break together: the engine held Windows-1250
        // without a final break, and the file holds UTF-8 with one.
        QCOMPARE(Bytes(first), Page("utf-8", "łódź"));
        QCOMPARE(Engine().fileName, first);
        QVERIFY(!Engine().modified);

        Engine().modified = true;
        bar.Trigger("FileSave");
        // The count stays at 2, since the document now has a name and a plain save does not ask
        // for one.
        QCOMPARE(answers_->saveCalls, 2);
        QVERIFY(!Engine().modified);

        const std::string second = dir.File("druga.html");
        answers_->save = second;
        bar.Trigger("FileSaveAs");
        QCOMPARE(answers_->saveCalls, 3);
        QCOMPARE(answers_->proposed, first);  // save as offers the document's own name
        QCOMPARE(Engine().fileName, second);
        bar.Trigger("FileOpen");
        QCOMPARE(answers_->proposed, second);  // open starts beside the current document
        QVERIFY(QFile::exists(QString::fromStdString(second)));
        QVERIFY(boxes.Messages().empty());

        // Not over a file another tab holds: the two would overwrite each other.
        Engine().openElsewhere = first;
        Engine().modified = true;
        answers_->save = first;
        bar.Trigger("FileSaveAs");
        QCOMPARE(Engine().fileName, second);
        QVERIFY(Engine().modified);
        QCOMPARE(Bytes(first), Page("utf-8", "łódź"));
        QVERIFY(boxes.LastMessage().find("jest otwarty w innej karcie") != std::string::npos);
    }

    // Drops on the editor, the resource manager and plug-ins open files through the host: the
    // file is read in the set it declares, so a save cannot encode it twice.
    void librariesOpenThroughTheProgramsOpen() {
        TempDir dir;
        const std::string path = dir.File("upuszczony.html");
        WriteBytes(path, Page("utf-8", "żółw"));
        const std::string picture = dir.File("obrazek.gif");
        // The length is given because the data holds NUL bytes: 6 for "GIF89a" and 7 after it make
        // 13. Without it the string would end at the first NUL, after 7 bytes.
        WriteBytes(picture, std::string("GIF89a\x01\x00\x01\x00\x00\x00\x00", 13));
        Bar bar;
        // The window fills in this callback on the host; it is checked first because calling an
        // empty one would throw.
        QVERIFY(bar.host.openDocument);

        QVERIFY(bar.host.openDocument(path));
        QCOMPARE(Engine().text, Win1250FromUtf8(Page("utf-8", "żółw")));
        QCOMPARE(Engine().fileName, path);

        // Emptied so that any text put in by the refused file would show.
        Engine().text.clear();
        QVERIFY(!bar.host.openDocument(picture));  // no text: passed over, as in the open dialog
        QVERIFY(Engine().text.empty());
    }

    // The engine saves through a host callback whose result tells it whether the document was
    // written: false after a cancelled dialog, true after a save. The document is still unnamed,
    // so both calls reach the dialog.
    void engineSavesThroughTheHost() {
        TempDir dir;
        Bar bar;
        QVERIFY(bar.host.saveCurrentDocument);
        Engine().text = Win1250FromUtf8(Page("utf-8", "żółw"));
        answers_->save = "";
        QVERIFY(!bar.host.saveCurrentDocument());
        answers_->save = dir.File("żółw.html");
        QVERIFY(bar.host.saveCurrentDocument());
        QCOMPARE(Bytes(answers_->save), Page("utf-8", "żółw"));
    }

    void failedSaveKeepsTheDocumentAndTheFile() {
        ScopedScriptedMessageBoxes boxes;
        TempDir dir;
        const std::string path = dir.File("stara.html");
        WriteBytes(path, Page("", "stara treść"));
        Bar bar;
        // The name is given to the engine directly, so the save goes straight to the existing file
        // without a dialog.
        Engine().fileName = path;
        Engine().text = Page("", "nowa treść");
        Engine().modified = true;
        // Makes the rename step of replacing a file fail. The old content must still be under the
        // name afterwards, and the document must still count as modified.
        SetReplaceFailurePoint([](ReplaceStep step) { return step == ReplaceStep::Rename; });

        bar.Trigger("FileSave");
        QCOMPARE(Bytes(path), Page("", "stara treść"));
        QVERIFY(Engine().modified);
        QCOMPARE(boxes.Messages().size(), std::size_t(1));
        QCOMPARE(boxes.LastMessage(), "Błąd I/O podczas zapisu do pliku \"" + path +
                                          "\": błąd wejścia/wyjścia. Dokument nie został zapisany.");

        // Under a new name the document keeps its old one.
        answers_->save = dir.File("nowa.html");
        // The failure point is still set, so this save fails too. Neither the new file nor the new
        // name may remain, and a second message brings the count to 2.
        bar.Trigger("FileSaveAs");
        QCOMPARE(Engine().fileName, path);
        QVERIFY(Engine().modified);
        QVERIFY(!QFile::exists(QString::fromStdString(answers_->save)));
        QCOMPARE(boxes.Messages().size(), std::size_t(2));
    }

    // Two causes are covered: a folder without the library, and a library that lacks the dialog
    // functions. Both must end in the same message. The plain save row reaches the dialog only
    // because Bar leaves the document with its placeholder name.
    void missingLibraryOrFunctionDropsTheCommand_data() {
        QTest::addColumn<std::string>("system");
        QTest::addColumn<QString>("item");
        QTest::newRow("no library, open") << std::string("/nonexistent/System") << "FileOpen";
        QTest::newRow("no library, save of a new document")
            << std::string("/nonexistent/System") << "FileSave";
        QTest::newRow("no open dialog in the library")
            << std::string(KETRA_NO_DIALOGS_SYSTEM) << "FileOpen";
        QTest::newRow("no save dialog in the library")
            << std::string(KETRA_NO_DIALOGS_SYSTEM) << "FileSaveAs";
    }
    void missingLibraryOrFunctionDropsTheCommand() {
        QFETCH(std::string, system);
        QFETCH(QString, item);
        ScopedScriptedMessageBoxes boxes;
        Bar bar(system);
        // Starting the window already recorded calls; only those made by the command are to count.
        Engine().calls.clear();
        Engine().modified = true;
        bar.Trigger(item.toLatin1().constData());
        QCOMPARE(boxes.Messages().size(), std::size_t(1));
        QCOMPARE(boxes.LastMessage(), kLibraryError);
        QVERIFY(!Engine().Called("OpenEditFile") && !Engine().Called("ChangeEditedFileName"));
        QVERIFY(Engine().modified);
    }

    // A file that is no text, through the dialog and handed over by a second start: the user
    // is asked; Nie opens nothing, Tak opens its bytes as Windows-1250, each one kept.
    void fileThatIsNoTextOpensOnlyWhenTheUserAgrees_data() {
        // Two ways of opening times two answers give four rows.
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("answer");
        for (const char* way : {"dialog", "handed"}) {
            QTest::addRow("%s Nie", way) << way << int(kAnswerNo);
            QTest::addRow("%s Tak", way) << way << int(kAnswerYes);
        }
    }
    void fileThatIsNoTextOpensOnlyWhenTheUserAgrees() {
        QFETCH(QString, way);
        QFETCH(int, answer);
        ScopedScriptedMessageBoxes boxes;
        TempDir dir;
        const std::string picture = dir.File("obrazek.html");
        // The size is given because of the NUL bytes: 8 bytes up to the second line feed, 4 more
        // to the CR, 4 for "IHDR" and the last 2 make 18. The name ends in .html, so the question
        // has to come from the content and not from the extension.
        const std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xB9\xFF", 18);
        WriteBytes(picture, bytes);
        Bar bar;
        Engine().calls.clear();
        Engine().text.clear();
        // Queued before the file is opened, since the question is asked while the opening runs.
        boxes.QueueYesNo(answer);
        if (way == QLatin1String("handed")) {
            bar.window.HandedFile(picture);
        } else {
            answers_->open = picture;
            bar.Press("FileOpenButton");
        }
        QCOMPARE(boxes.Questions().size(), std::size_t(1));
        QCOMPARE(boxes.Questions()[0].text,
                 "Plik \"" + picture + "\" nie wygląda na plik tekstowy. Otworzyć go mimo to?");
        QVERIFY(boxes.Messages().empty());
        if (answer == kAnswerYes) {
            QCOMPARE(Engine().fileName, picture);
            // Compares all 18 bytes, NULs included, so neither a cut at the first NUL nor a
            // changed line break would pass.
            QCOMPARE(Engine().text, bytes);
        } else {
            // The engine can be given a document by file or by buffer; after Nie neither may have
            // been called.
            QVERIFY(!Engine().Called("OpenEditFile") && !Engine().Called("OpenEditBuffor"));
        }
    }

    void openPassesOverCancel() {
        ScopedScriptedMessageBoxes boxes;
        Bar bar;
        Engine().calls.clear();
        answers_->open = "";
        bar.Trigger("FileOpen");
        QCOMPARE(answers_->openCalls, 1);
        QVERIFY(!Engine().Called("OpenEditFile") && !Engine().Called("OpenEditBuffor"));
        QVERIFY(boxes.Messages().empty() && boxes.Questions().empty());
    }

    // In the first row UTF-8 text is declared as ISO-8859-2, and in the second the byte BF stands
    // where UTF-8 needs a lead byte; both must give a notice. Plain ASCII has the same bytes in
    // these sets, so the last row fits its declaration and stays silent.
    void declaredSetThatDoesNotFitIsOpenedAsDeclaredWithANotice_data() {
        QTest::addColumn<std::string>("file");
        QTest::addColumn<bool>("notice");
        QTest::newRow("iso-8859-2 holding utf-8") << Page("iso-8859-2", "Zażółć") << true;
        QTest::newRow("utf-8 holding win-1250") << Win1250FromUtf8(Page("utf-8", "Zażółć")) << true;
        QTest::newRow("iso-8859-2 holding its own")
            << Page("iso-8859-2", "Za\xBF\xF3\xB3\xE6") << false;
        QTest::newRow("utf-8 holding utf-8") << Page("utf-8", "Zażółć") << false;
        QTest::newRow("iso-8859-2 holding plain ascii") << Page("iso-8859-2", "Zazolc") << false;
    }
    void declaredSetThatDoesNotFitIsOpenedAsDeclaredWithANotice() {
        QFETCH(std::string, file);
        QFETCH(bool, notice);
        TempDir dir;
        const std::string path = dir.File("a.html");
        WriteBytes(path, file);
        Bar bar;
        // Clears what the start may have left in the status bar, so a text found there later comes
        // from this opening.
        bar.window.statusBar()->clearMessage();
        answers_->open = path;
        bar.Trigger("FileOpen");
        // The declared set is used even where it does not fit; the notice comes in addition and
        // does not change the conversion.
        QCOMPARE(Engine().text, ConvertCharset(file, FileCharset(path), "win-1250"));
        const QString shown = bar.window.statusBar()->currentMessage();
        // Checks both directions: a notice where one is due, and an empty status bar where the
        // declaration fits.
        QCOMPARE(!shown.isEmpty(), notice);
        if (notice)
            QVERIFY2(shown.startsWith(QStringLiteral("Plik \"a.html\" deklaruje kodowanie ")),
                     qPrintable(shown));
    }

    void handedFileIsConvertedToTheSystemsText_data() {
        QTest::addColumn<std::string>("file");
        QTest::addColumn<std::string>("opened");
        QTest::newRow("utf-8") << Page("utf-8", "żółw") << Win1250FromUtf8(Page("utf-8", "żółw"));
        QTest::newRow("iso-8859-2")
            << Page("iso-8859-2", "\xBF\xF3\xB3w") << Win1250FromUtf8(Page("iso-8859-2", "żółw"));
        // An empty file is still a document: it opens under its name with no message.
        QTest::newRow("empty file") << std::string() << std::string();
    }
    void handedFileIsConvertedToTheSystemsText() {
        QFETCH(std::string, file);
        QFETCH(std::string, opened);
        ScopedScriptedMessageBoxes boxes;
        TempDir dir;
        const std::string path = dir.File("przekazany.html");
        WriteBytes(path, file);
        Bar bar;
        // The start has already called FocusEditor, so without this the check below would pass
        // whatever HandedFile did.
        Engine().calls.clear();
        Engine().text.clear();
        bar.window.HandedFile(path);
        QCOMPARE(Engine().text, opened);
        QVERIFY(Engine().Called("FocusEditor"));  // brought forward
        // In the empty file row the text was empty beforehand, so it is the name that shows the
        // file was opened.
        QCOMPARE(Engine().fileName, path);
        QVERIFY(boxes.Messages().empty());
    }

    void startFileAndRecentFilesAreConvertedToo() {
        TempDir dir;
        const std::string path = dir.File("ostatni.html");
        WriteBytes(path, Page("utf-8", "żółw"));
        const std::string shown = Win1250FromUtf8(Page("utf-8", "żółw"));
        {
            // The path is passed as the start parameter, so the file is opened by the start itself
            // with no command triggered. The inner scope ends this window before the second one is
            // made.
            Bar bar(KETRA_FAKE_SYSTEM, path);
            QCOMPARE(Engine().text, shown);
            QCOMPARE(Engine().fileName, path);
        }
        // Forgets the text and name left by the first window, which would otherwise satisfy the
        // same checks again.
        Engine().Reset();
        // Written to the store that init installed. It has to be there before the recent menu is
        // refreshed, because the MRU1 action is then expected to open it.
        QVERIFY(Settings()->WriteString("Opened Documents", "Document1", path));
        Bar bar;
        bar.window.RefreshRecentMenu();
        bar.Trigger("MRU1");
        QCOMPARE(Engine().text, shown);
        QCOMPARE(Engine().fileName, path);
    }

    // Each way of opening a name that cannot be read as a file: nothing opens, nothing hangs or
    // throws, the user is told why (a second start's file by this copy).
    void whatIsNoFileOpensNothingAndIsNamed_data() {
        // Crosses four ways of opening with five kinds of name, 20 rows in all, or 16 when run as
        // root, where the unreadable kind is left out.
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<std::string>("reason");
        for (const char* way : {"start", "recent", "dialog", "handed"}) {
            QTest::addRow("%s folder", way) << way << "folder" << std::string("to jest folder.");
            QTest::addRow("%s fifo", way)
                << way << "fifo" << std::string("to jest potok (FIFO), a nie zwykły plik.");
            QTest::addRow("%s missing", way)
                << way << "missing" << std::string("plik nie istnieje.");
            QTest::addRow("%s device", way)
                << way << "device" << std::string("to jest urządzenie, a nie zwykły plik.");
            if (::geteuid() != 0)  // root reads every file
                QTest::addRow("%s unreadable", way)
                    << way << "unreadable" << std::string("brak uprawnień do odczytu.");
        }
    }
    void whatIsNoFileOpensNothingAndIsNamed() {
        QFETCH(QString, way);
        QFETCH(QString, kind);
        QFETCH(std::string, reason);
        ScopedScriptedMessageBoxes boxes;
        TempDir dir;
        // The temporary folder itself serves the "folder" kind; the other kinds replace the path
        // below.
        std::string path = dir.Path();
        if (kind == QLatin1String("fifo")) {
            path = dir.File("potok.html");
            // Opening a FIFO for reading normally blocks until something opens it for writing, and
            // nothing does here. A program that simply opened the path would hang.
            QCOMPARE(::mkfifo(path.c_str(), 0600), 0);
        } else if (kind == QLatin1String("missing")) {
            path = dir.File("brak.html");
        } else if (kind == QLatin1String("device")) {
            // Reading this device gives no bytes, just like an empty file, so it can be told apart
            // only by its type.
            path = "/dev/null";
        } else if (kind == QLatin1String("unreadable")) {
            path = dir.File("tajny.html");
            WriteBytes(path, "<p>tajne</p>\n");
            QCOMPARE(::chmod(path.c_str(), 0), 0);
        }
        // Created late because the "start" way needs the path in the constructor. In that way the
        // recorded calls are kept, as the opening happens during construction; in the other ways
        // they are cleared afterwards.
        std::unique_ptr<Bar> bar;
        if (way == QLatin1String("start")) {
            bar = std::make_unique<Bar>(KETRA_FAKE_SYSTEM, path);
        } else {
            bar = std::make_unique<Bar>();
            Engine().calls.clear();
            if (way == QLatin1String("recent")) {
                QVERIFY(Settings()->WriteString("Opened Documents", "Document1", path));
                bar->window.RefreshRecentMenu();
                bar->Trigger("MRU1");
            } else if (way == QLatin1String("handed")) {
                bar->window.HandedFile(path);
                QVERIFY(Engine().Called("FocusEditor"));  // the text has the keys again
            } else {
                answers_->open = path;
                bar->Trigger("FileOpen");
            }
        }
        // The start must have run to its end even when its file was refused.
        QVERIFY(bar->started);
        QVERIFY(!Engine().Called("OpenEditFile") && !Engine().Called("OpenEditBuffor"));
        QCOMPARE(boxes.Messages().size(), std::size_t(1));
        QCOMPARE(boxes.LastMessage(), "Nie można otworzyć pliku \"" + path + "\": " + reason);
    }

    void versionViewerListsTheModulesThatCarryAVersion() {
        TempDir dir;
        const std::string system = dir.File("System");
        QVERIFY(QDir().mkpath(QString::fromStdString(system)));
        // Copied out of name order on purpose of the sorting check. beta.so carries no version and
        // gamma.dll has another extension, so only alfa.so and delta.so are to be listed.
        for (const auto& [from, to] : {std::pair{KETRA_VERSIONED_MODULE, "delta.so"},
                                       std::pair{KETRA_VERSIONED_MODULE, "alfa.so"},
                                       std::pair{KETRA_PLAIN_MODULE, "beta.so"},
                                       std::pair{KETRA_VERSIONED_MODULE, "gamma.dll"}})
            QVERIFY(
                QFile::copy(QString::fromUtf8(from), QString::fromStdString(system + "/" + to)));
        // The running test executable plays the part of the program and is expected to carry the
        // project's version itself.
        const std::string program = QCoreApplication::applicationFilePath().toStdString();
        const std::string version = KETRA_PROJECT_VERSION;

        TVersionViewer viewer(program, system);
        viewer.show();
        QCOMPARE(viewer.windowTitle(), QStringLiteral("Wersja modułów"));
        QTreeWidget* list = viewer.Modules();
        QCOMPARE(list->headerItem()->text(0), QStringLiteral("Nazwa modułu"));
        QCOMPARE(list->headerItem()->text(1), QStringLiteral("Wersja"));
        QCOMPARE(list->columnWidth(0), 200);
        QCOMPARE(list->topLevelItemCount(), 3);
        // The program comes first, by its file name without the folder, followed by the modules in
        // name order. One program and two modules make the three rows.
        const QString rows[3][2] = {
            {QStringLiteral("shell_Documents_test"), QString::fromStdString(version)},
            {QStringLiteral("alfa.so"), QString::fromStdString(version)},
            {QStringLiteral("delta.so"), QString::fromStdString(version)}};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(list->topLevelItem(i)->text(0), rows[i][0]);
            QCOMPARE(list->topLevelItem(i)->text(1), rows[i][1]);
        }

        // A program file without a note and a folder without modules: an empty list.
        QVERIFY(ModuleVersions(KETRA_PLAIN_MODULE, dir.File("brak")).empty());
    }

private:
    void* library_ = nullptr;
    // Points into the loaded library and is not owned; it is valid only while library_ is held
    // open.
    FakeFilesAnswers* answers_ = nullptr;
    // Declared before the store, so that if both are destroyed with the object the store goes
    // first, as in cleanup.
    std::unique_ptr<TempConfigHome> config_;
    std::unique_ptr<SettingsStore> store_;
    // Not owned; kept only to be installed again after each test.
    SettingsKey* previous_ = nullptr;
};

// Creates the QApplication that widgets need before running the tests. The generated moc source is
// included after it because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(DocumentsTest)
#include "Documents_test.moc"
