// Encodings as the user meets them in the real program (offscreen): the editor window's status
// bar, the "Kodowanie" menu, and the questions a save asks about characters the file's
// encoding lacks and about a page that declares none.

#include "common/MessageBoxes.h"
#include "edytor.h"
#include "platform/HostApplication.h"
#include "shell/TMain.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TempDir.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <fstream>
#include <iterator>
#include <string>

namespace {

// Runs the real program on a file in a temporary folder and compares the status bar, the questions
// asked and the saved bytes with what is expected. A test writes its file, builds a Program on it
// and waits until the editor is up, because the editor is reached through global functions that
// need it loaded. Scripted answers take over only after that wait, and an answer is queued before
// the save that asks for it. Files are read and written in binary, so line breaks and encoded
// letters are compared as they stand.
std::string Bytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The stream is a temporary and closes at the end of the statement, so the bytes are on disk
// before the program opens the file. The string's own length is used, so zero bytes are written
// too.
void WriteBytes(const std::string& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The host is declared before the bar because the bar is built from it; members are built in this
// order and destroyed in reverse.
struct Program {
    HostApplication host;
    TMain bar;
    explicit Program(const std::string& file) : bar(host, file) {
        // Commands the bar would run go to an empty function, set before the bar is shown.
        bar.runCommand = [](const std::string&) {};
        bar.show();
    }
    // This body runs before the members are destroyed, so the editor goes while the bar and the
    // host still exist.
    ~Program() { UnloadEditor(); }
};

// A missing label and a hidden one both give an empty string. isHidden looks at the label's own
// state, so the result does not depend on whether the windows around it are shown.
QString Field(const char* name) {
    auto* label = ExportEditor()->findChild<QLabel*>(QString::fromLatin1(name));
    return label && !label->isHidden() ? label->text() : QString();
}

// Types the UTF-8 text before the first "MID" of the document.
void TypeBeforeMid(const std::string& utf8) {
    // The document must contain "MID", or the insert throws. The marker stays behind the new text,
    // so a second call adds after the first: "ż" and then "ó" give "żóMID".
    std::string text = GetEditedUnicode();
    text.insert(text.find("MID"), utf8);
    ReplaceEditedUnicode(text);
}

// Runs the menu action and answers its encoding dialog with that encoding (and mark).
void ChooseInMenu(const char* action, const QString& encoding, bool bom = false) {
    // The action opens a modal dialog and returns only when it closes, so the answer is scheduled
    // first and runs from the dialog's own event loop.
    QTimer::singleShot(0, [encoding, bom] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog && dialog->objectName() == QStringLiteral("EncodingDialog"));
        auto* list = dialog->findChild<QListWidget*>(QStringLiteral("EncodingList"));
        // The match is on the name stored with the item, such as "win-1250", not on the text the
        // list shows.
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->data(Qt::UserRole).toString() == encoding) list->setCurrentRow(i);
        // The mark is set only where the box exists and is enabled; elsewhere the argument has no
        // effect.
        if (auto* box = dialog->findChild<QCheckBox*>(QStringLiteral("BomBox")))
            if (box->isEnabled()) box->setChecked(bom);
        dialog->findChild<QPushButton*>(QStringLiteral("OK"))->click();
    });
    ExportEditor()->findChild<QAction*>(QString::fromLatin1(action))->trigger();
}

const std::string kCyrillicPage =
    "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">"
    "</head>\r\n<body><p>\xD2\xE5\xF1\xF2 MID</p></body></html>\r\n";  // "Тест"

}  // namespace

class DocumentEncodingsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around every data row, so each row gets a configuration of
    // its own.
    void init() { config_ = std::make_unique<TempConfigHome>(true); }
    void cleanup() {
        // Program's destructor has normally unloaded the editor by now. The configuration is
        // removed only after this call.
        UnloadEditor();
        config_.reset();
    }

    void statusBarShowsEncodingMarkLineBreaksAndCaret_data() {
        QTest::addColumn<std::string>("name");
        QTest::addColumn<std::string>("bytes");
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<QString>("lineBreak");
        QTest::newRow("windows-1251 page") << std::string("a.html") << kCyrillicPage
                                           << QStringLiteral("windows-1251")
                                           << QStringLiteral("CRLF (Windows)");
        // The length 8 is needed because the text holds zero bytes: FF FE, 7C 01 for "ż", 0A 00,
        // 62 00. Without it the string would end after five bytes, at the first zero.
        QTest::newRow("utf-16 with its mark")
            << std::string("b.txt") << std::string("\xFF\xFE\x7C\x01\n\0b\0", 8)  // ż: a byte 0x01
            << QStringLiteral("UTF-16LE z BOM") << QStringLiteral("LF (Unix)");
        QTest::newRow("undeclared style sheet")
            << std::string("c.css") << std::string("p {}\nq {}\n") << QStringLiteral("UTF-8")
            << QStringLiteral("LF (Unix)");
    }
    void statusBarShowsEncodingMarkLineBreaksAndCaret() {
        QFETCH(std::string, name);
        QFETCH(std::string, bytes);
        QFETCH(QString, encoding);
        QFETCH(QString, lineBreak);
        TempDir dir;
        const std::string path = dir.File(name);
        WriteBytes(path, bytes);
        Program program(path);
        QTRY_VERIFY(ISEditor());
        QCOMPARE(Field("EncodingField"), encoding);
        QCOMPARE(Field("LineBreakField"), lineBreak);
        SetSelStart(0);
        QTRY_COMPARE(Field("CaretField"), QStringLiteral("Wiersz 1, kolumna 1"));
        JumpToLine(1);
        SetSelStart(GetSelStart() + 1);
        QTRY_COMPARE(Field("CaretField"), QStringLiteral("Wiersz 2, kolumna 2"));
    }

    // The kind of HTML follows the declaration as it is typed.
    void statusBarShowsTheDocumentKind() {
        TempDir dir;
        const std::string path = dir.File("a.html");
        WriteBytes(path, "<!DOCTYPE html>\n<html lang=\"pl\"><body>MID</body></html>\n");
        Program program(path);
        QTRY_VERIFY(ISEditor());
        QTRY_COMPARE(Field("DocumentKindField"), QStringLiteral("HTML5"));
        ReplaceEditedUnicode(
            "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">\n<html><body>MID</body></html>");
        SetSelStart(1);
        QTRY_COMPARE(Field("DocumentKindField"), QStringLiteral("HTML 4.01"));
        ReplaceEditedUnicode("<html><body>MID</body></html>");
        SetSelStart(2);
        // Without a declaration there is no kind to name, and the field is empty or hidden.
        QTRY_COMPARE(Field("DocumentKindField"), QString());
    }

    // Read again as koi8-r: other letters, one undo step back to the first reading.
    void reopenAsAnotherEncodingIsOneUndoStep() {
        ScriptedMessageBoxes boxes;
        TempDir dir;
        const std::string path = dir.File("strona.html");
        WriteBytes(path, kCyrillicPage);
        Program program(path);
        QTRY_VERIFY(ISEditor());
        // Declared after the program, so it is destroyed before it, while the boxes, declared
        // first, outlive both.
        MessageBoxesGuard answers(boxes);
        const std::string first = GetEditedUnicode();
        QVERIFY(first.find("Тест") != std::string::npos);
        // The bytes D2 E5 F1 F2 read "Тест" in windows-1251 and "рЕЯР" in koi8-r. Encoding those
        // letters as koi8-r gives the same four bytes, which is why the save below leaves the file
        // unchanged.
        ChooseInMenu("ReopenAsAction", QStringLiteral("koi8-r"));
        QVERIFY(GetEditedUnicode().find("Тест") == std::string::npos);
        QCOMPARE(GetEditFileState().charset, std::string("koi8-r"));
        QCOMPARE(Field("EncodingField"), QStringLiteral("KOI8-R"));
        QVERIFY(program.bar.Save());
        QCOMPARE(Bytes(path), kCyrillicPage);  // nothing edited: the same bytes
        DoDocumentUndo();
        QCOMPARE(GetEditedUnicode(), first);
        QVERIFY(boxes.Messages().empty());
    }

    // Converted: the text's bytes and its declaration, in the form it had.
    void saveInEncodingConvertsAndDeclares_data() {
        QTest::addColumn<std::string>("name");
        QTest::addColumn<std::string>("bytes");
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<bool>("bom");
        QTest::addColumn<std::string>("saved");
        QTest::newRow("http-equiv page to utf-8") << std::string("a.html") << kCyrillicPage
            << QStringLiteral("utf-8") << false
            << std::string("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                           "charset=UTF-8\"></head>\r\n<body><p>Тест MID</p></body></html>\r\n");
        // The name picked in the dialog and the one written to the file differ: "win-1250" is
        // declared as "windows-1250". The letter "ż" becomes the single byte BF.
        QTest::newRow("style sheet to windows-1250")
            << std::string("b.css") << std::string("@charset \"UTF-8\";\n.a { content: \"ż MID\"; }\n")
            << QStringLiteral("win-1250") << false
            << std::string("@charset \"windows-1250\";\n.a { content: \"\xBF MID\"; }\n");
        // The expected length is the two-byte mark plus 53 characters of two bytes each. The
        // literal is split before the digits because a zero escape followed by 1, 0 or 6 would be
        // read as one octal number. BF is "ż" in iso-8859-2 and becomes 7C 01.
        QTest::newRow("xml declaration to utf-16")
            << std::string("c.xhtml")
            << std::string("<?xml version=\"1.0\" encoding=\"iso-8859-2\"?>\n<p>\xBF MID</p>\n")
            << QStringLiteral("utf-16le") << true
            << std::string("\xFF\xFE<\0?\0x\0m\0l\0 \0v\0e\0r\0s\0i\0o\0n\0=\0\"\0" "1\0.\0" "0\0\"\0 \0"
                           "e\0n\0c\0o\0d\0i\0n\0g\0=\0\"\0U\0T\0F\0-\0" "1\0" "6\0\"\0?\0>\0\n\0<\0p\0>\0"
                           "\x7C\x01 \0M\0I\0D\0<\0/\0p\0>\0\n\0",
                           2 + 2 * 53);
    }
    void saveInEncodingConvertsAndDeclares() {
        QFETCH(std::string, name);
        QFETCH(std::string, bytes);
        QFETCH(QString, encoding);
        QFETCH(bool, bom);
        QFETCH(std::string, saved);
        ScriptedMessageBoxes boxes;
        TempDir dir;
        const std::string path = dir.File(name);
        WriteBytes(path, bytes);
        Program program(path);
        QTRY_VERIFY(ISEditor());
        MessageBoxesGuard answers(boxes);
        // The caret is put at the marker, whose offset changes with the declaration:
        // "windows-1251" to "UTF-8" is 7 characters shorter. The offset is therefore looked up
        // again after the save.
        SetSelStart(static_cast<int>(GetText().find("MID")));
        ChooseInMenu("SaveInEncodingAction", encoding, bom);
        // Compared as hex, so zero bytes and bytes that are not text can be read in a failure
        // report.
        QCOMPARE(QByteArray::fromStdString(Bytes(path)).toHex(), QByteArray::fromStdString(saved).toHex());
        QCOMPARE(GetEditFileState().charset, encoding.toStdString());
        // The caret stays where it was in the text, the declaration changed before it.
        QCOMPARE(GetSelStart(), static_cast<int>(GetText().find("MID")));
        QVERIFY(boxes.Messages().empty());
        QVERIFY(boxes.Questions().empty());
    }

    // A letter windows-1251 lacks in a script: asked once; in the page's text: a reference
    // and a notice.
    void characterTheEncodingLacks_data() {
        QTest::addColumn<std::string>("page");
        QTest::addColumn<int>("answer");
        QTest::addColumn<std::string>("saved");
        QTest::addColumn<bool>("notice");
        const std::string head =
            "<html><head><meta charset=\"windows-1251\"><script>var s = \"MID\";</script></head>\n";
        // Windows-1251 has "ж", as E6, but not "ą", which is character 261. Script text does not
        // decode references, so "&#261;" would change the string there; going over to UTF-8 keeps
        // both letters and needs no notice.
        QTest::newRow("script, utf-8 chosen") << head << int(kAnswerYes)
            << std::string("<html><head><meta charset=\"UTF-8\"><script>var s = \"жąMID\";"
                           "</script></head>\n") << false;
        QTest::newRow("script, references kept") << head << int(kAnswerNo)
            << std::string("<html><head><meta charset=\"windows-1251\"><script>var s = "
                           "\"\xE6&#261;MID\";</script></head>\n") << true;
        // The answer -1 stands for no question expected. In page text a browser shows "&#261;" as
        // the letter, so the save goes on and only gives notice.
        QTest::newRow("page text: no question")
            << std::string("<html><head><meta charset=\"windows-1251\"></head><p>MID</p>\n") << -1
            << std::string("<html><head><meta charset=\"windows-1251\"></head><p>\xE6&#261;MID</p>\n")
            << true;
    }
    void characterTheEncodingLacks() {
        QFETCH(std::string, page);
        QFETCH(int, answer);
        QFETCH(std::string, saved);
        QFETCH(bool, notice);
        ScriptedMessageBoxes boxes;
        TempDir dir;
        const std::string path = dir.File("a.html");
        WriteBytes(path, page);
        Program program(path);
        QTRY_VERIFY(ISEditor());
        MessageBoxesGuard answers(boxes);
        TypeBeforeMid("жą");
        // An answer is queued only where a question is expected, and the count after the save must
        // agree: 1 or 0.
        if (answer >= 0) boxes.QueueYesNoCancel(answer);
        QVERIFY(program.bar.Save());
        QCOMPARE(boxes.Questions().size(), std::size_t(answer >= 0 ? 1 : 0));
        QCOMPARE(QByteArray::fromStdString(Bytes(path)).toHex(), QByteArray::fromStdString(saved).toHex());
        // The notice is known by the literal text "&#N;", not by the number of the replaced
        // letter.
        const QString shown = ExportEditor()->findChild<QStatusBar*>()->currentMessage();
        QCOMPARE(shown.contains(QStringLiteral("&#N;")), notice);
    }

    void cancelledQuestionSavesNothing() {
        ScriptedMessageBoxes boxes;
        TempDir dir;
        const std::string path = dir.File("a.js");
        WriteBytes(path, "var s = \"MID\";\n");
        Program program(path);
        QTRY_VERIFY(ISEditor());
        MessageBoxesGuard answers(boxes);
        // The text is plain ASCII, so the file's bytes stay the same in windows-1250, but from
        // here on the document has an encoding that lacks "ж".
        ChooseInMenu("SaveInEncodingAction", QStringLiteral("win-1250"));
        QCOMPARE(Bytes(path), std::string("var s = \"MID\";\n"));
        TypeBeforeMid("ж");
        boxes.QueueYesNoCancel(kAnswerCancel);
        // A cancelled question makes Save return false, and the file keeps the bytes of the save
        // before.
        QVERIFY(!program.bar.Save());
        QCOMPARE(Bytes(path), std::string("var s = \"MID\";\n"));
    }

    // A Polish letter typed into an undeclared ASCII page: the save offers the declaration, in
    // the document's line breaks; once declared, no more questions.
    void undeclaredPageIsOfferedADeclaration() {
        ScriptedMessageBoxes boxes;
        TempDir dir;
        const std::string path = dir.File("a.html");
        WriteBytes(path, "<html><head><title>t</title></head>\n<body>MID</body></html>\n");
        Program program(path);
        QTRY_VERIFY(ISEditor());
        MessageBoxesGuard answers(boxes);
        TypeBeforeMid("ż");
        boxes.QueueYesNo(kAnswerYes);
        QVERIFY(program.bar.Save());
        // The declaration goes right after the head tag, on a new line that ends the previous one
        // with LF, as the document does. "ż" is saved as BF, in line with the declared
        // windows-1250.
        QCOMPARE(QByteArray::fromStdString(Bytes(path)),
                 QByteArray("<html><head>\n <meta HTTP-EQUIV=\"Content-Type\" content=\"text/html; "
                            "CHARSET=windows-1250\"><title>t</title></head>\n<body>\xBFMID</body>"
                            "</html>\n"));
        // Windows-1250 has "ó" and the page is now declared, so this save has nothing to ask and
        // the count of questions stays at 1.
        TypeBeforeMid("ó");
        QVERIFY(program.bar.Save());
        QCOMPARE(boxes.Questions().size(), std::size_t(1));
    }

private:
    std::unique_ptr<TempConfigHome> config_;
};

QTEST_MAIN(DocumentEncodingsTest)
#include "DocumentEncodings_test.moc"
