// Documents with very long lines (minified pages): the editor lays such a line out again only
// where an edit changed it, so the places of its characters after edits must be those of a
// fresh layout of the same text; and such a document shows no highlighting, says why, and gets
// it back when a text of ordinary lines replaces it.
#include <QtTest>

#include "EditDocument.h"
#include "EditorOptions.h"
#include "LineBreaks.h"
#include "SearchOptions.h"
#include "SourceEditor.h"

#include <QLabel>

#include <Qsci/qscilexer.h>

#include <string>
#include <vector>

namespace {

// About 150 000 bytes on one line: tags, Polish letters, a control character, a byte that is no
// UTF-8 and a character outside the basic plane, repeated; a tab at tabAt if not negative.
std::string LongLine(long tabAt = -1) {
    const std::string piece =
        "<p class=\"a\">Zażółć gęślą jaźń <b>x</b>\x01 \xff <i>\xf0\x9f\x98\x80</i> lorem ipsum;";
    std::string line;
    while (line.size() < 150000) line += piece;
    if (tabAt >= 0) line.insert(static_cast<std::size_t>(tabAt), "\t");
    return line;
}

void Show(TSourceEditor& editor) {
    editor.resize(900, 300);
    editor.show();
    editor.grab();  // lays the visible lines out
}

// Where the characters at the sample bytes are drawn, from the line's start.
std::vector<long> Places(TSourceEditor& editor, const std::vector<long>& bytes) {
    editor.SendScintilla(QsciScintillaBase::SCI_SETXOFFSET, 0UL);
    std::vector<long> places;
    for (long byte : bytes)
        places.push_back(editor.SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, byte));
    return places;
}

// "" when every place is within a pixel of the one wanted, else the first that is not.
QString FirstDifference(const std::vector<long>& bytes, const std::vector<long>& got,
                        const std::vector<long>& want) {
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (std::abs(got[i] - want[i]) > 1)
            return QStringLiteral("byte %1: %2 instead of %3").arg(bytes[i]).arg(got[i]).arg(want[i]);
    return QString();
}

}  // namespace

class LongLinesTest : public QObject {
    Q_OBJECT
private slots:
    void findsLinesLongerThanTheLimit_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("longer");
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("exactly the limit") << QByteArray(10, 'a') << false;
        QTest::newRow("one over the limit") << QByteArray(11, 'a') << true;
        QTest::newRow("short lines, LF") << QByteArray("aaaa\nbbbbbbbbbb\ncc") << false;
        QTest::newRow("long last line") << QByteArray("aaaa\r\nbbbbbbbbbbbb") << true;
        QTest::newRow("long middle line, CR") << QByteArray("a\rbbbbbbbbbbbbbbb\rc") << true;
        QTest::newRow("CRLF is not counted") << QByteArray("aaaaaaaaaa\r\naaaaaaaaaa\r\n") << false;
    }
    void findsLinesLongerThanTheLimit() {
        QFETCH(QByteArray, text);
        QFETCH(bool, longer);
        QCOMPARE(HasLineLongerThan(text.toStdString(), 10), longer);
    }

    // Each edit is made in a shown editor whose line was laid out before; the places of the
    // characters after it must be those a new editor with the resulting text finds.
    void editsLeaveTheLineAsAFreshLayoutHasIt_data() {
        QTest::addColumn<long>("position");
        QTest::addColumn<long>("removed");
        QTest::addColumn<QByteArray>("inserted");
        QTest::addColumn<long>("tabAt");
        const long middle = 75000;
        QTest::newRow("letter typed at the start") << 0L << 0L << QByteArray("x") << -1L;
        QTest::newRow("letter typed at the end") << -1L << 0L << QByteArray("x") << -1L;
        QTest::newRow("Polish letter in the middle") << middle << 0L << QByteArray("ą") << -1L;
        QTest::newRow("tab in the middle") << middle << 0L << QByteArray("\t") << -1L;
        QTest::newRow("letter typed before a tab") << middle << 0L << QByteArray("x") << 140000L;
        QTest::newRow("letter typed after a tab") << middle << 0L << QByteArray("x") << 100L;
        QTest::newRow("bytes removed in the middle") << middle << 40L << QByteArray() << -1L;
        QTest::newRow("replaced by a wider text") << 10L << 3L << QByteArray("WWWWWWWW") << -1L;
        // -2: inside the first two-byte letter after the middle, so its bytes are read anew.
        QTest::newRow("lead byte inside a letter") << -2L << 0L << QByteArray("\xc5") << -1L;
        QTest::newRow("continuation after a lead byte") << -3L << 0L << QByteArray("\x81") << -1L;
        QTest::newRow("a line break near the end") << 149000L << 0L << QByteArray("\n") << -1L;
    }
    void editsLeaveTheLineAsAFreshLayoutHasIt() {
        QFETCH(long, position);
        QFETCH(long, removed);
        QFETCH(QByteArray, inserted);
        QFETCH(long, tabAt);
        TSourceEditor edited;
        edited.LoadUnicode(LongLine(tabAt));
        Show(edited);
        const long length = edited.SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
        const std::string before = edited.UnicodeBytes();
        if (position == -1) position = length;
        if (position == -2) position = static_cast<long>(before.find("ż", 75000)) + 1;
        // -3: after a lone lead byte put in first, which the inserted byte completes.
        if (position == -3) {
            position = 75000;
            edited.SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, static_cast<unsigned long>(position), "\xc5");
            ++position;
        }
        // Laid out with the caret at the far end too, so the layout held is the whole line.
        edited.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(length));
        edited.grab();
        edited.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(position));
        if (removed > 0)
            edited.SendScintilla(QsciScintillaBase::SCI_DELETERANGE,
                                 static_cast<unsigned long>(position), removed);
        if (!inserted.isEmpty())
            edited.SendScintilla(QsciScintillaBase::SCI_INSERTTEXT,
                                 static_cast<unsigned long>(position), inserted.constData());
        edited.grab();

        const std::string text = edited.UnicodeBytes();
        TSourceEditor fresh;
        fresh.LoadUnicode(text);
        Show(fresh);
        // On the first line, so the places are comparable: some before, at and after the edit.
        const long firstLineEnd = fresh.SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, 0UL);
        std::vector<long> bytes;
        for (long byte : {0L, 1L, position - 1, position, position + 1, position + 7, 100000L,
                          firstLineEnd - 1, firstLineEnd})
            if (byte >= 0 && byte <= firstLineEnd) bytes.push_back(byte);
        const std::vector<long> want = Places(fresh, bytes);
        const std::vector<long> got = Places(edited, bytes);
        const QString differs = FirstDifference(bytes, got, want);
        QVERIFY2(differs.isEmpty(), qPrintable(differs));
    }

    // From 4 000 bytes a line is laid out from single characters' widths: with the editor's
    // fixed-width font its characters stand where measuring the line in runs puts them.
    void aLineLaidOutFromSingleCharactersMatchesOneMeasuredInRuns() {
        std::string measured = LongLine().substr(0, 3990);
        while (measured.size() < 3999) measured += 'a';
        EditorOptions options;
        TSourceEditor inRuns;
        inRuns.ApplyOptions(options);
        inRuns.LoadUnicode(measured);
        Show(inRuns);
        TSourceEditor bySingle;
        bySingle.ApplyOptions(options);
        bySingle.LoadUnicode(measured + "bb");
        Show(bySingle);
        std::vector<long> bytes;
        for (long byte = 0; byte <= 3999; byte += 57) bytes.push_back(byte);
        bytes.push_back(3999);
        const std::vector<long> want = Places(inRuns, bytes);
        const std::vector<long> got = Places(bySingle, bytes);
        const QString differs = FirstDifference(bytes, got, want);
        QVERIFY2(differs.isEmpty(), qPrintable(differs));
    }

    // Beyond 16 million pixels single precision rounds a place to several pixels (8 here): a typed character
    // did not move the caret and the view did not follow it.
    void theFarEndOfAVeryLongLineIsPlacedExactly() {
        TSourceEditor editor;
        editor.LoadUnicode(std::string(10000000, 'a'));
        Show(editor);
        const long length = editor.SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
        editor.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(length));
        editor.grab();
        const std::vector<long> near = Places(editor, {1, 11});
        const std::vector<long> far = Places(editor, {length - 10, length});
        QVERIFY(near[1] - near[0] > 0);
        QVERIFY(std::abs((far[1] - far[0]) - (near[1] - near[0])) <= 1);
    }

    // A 10 MB line is laid out for the part in use only: what the user does at its far end
    // must land where it is shown.
    void aTenMegabyteLineWorksAtItsFarEnd() {
        const std::string piece = "<p class=\"a\">Zażółć gęślą jaźń <b>pchnąć</b> w tę łódź;</p> ";
        std::string text;
        while (text.size() < 10000000) text += piece;
        const long needle = static_cast<long>(text.size());
        text += "<b>IGŁA</b> " + piece + "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa";
        TSourceEditor editor;
        editor.LoadUnicode(text);
        Show(editor);
        editor.setFocus();
        QWidget* view = editor.viewport();
        const long length = editor.SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
        const auto caret = [&] { return editor.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS); };
        const auto shownAt = [&](long byte) {
            return QPoint(static_cast<int>(editor.SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, byte)),
                          static_cast<int>(editor.SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, byte)));
        };
        const auto onScreen = [&](long byte) {
            const QPoint at = shownAt(byte);
            return at.x() >= 0 && at.x() < view->width();
        };

        QTest::keyClick(&editor, Qt::Key_End, Qt::ControlModifier);
        editor.grab();
        QCOMPARE(caret(), length);
        QVERIFY(onScreen(length));
        QTest::keyClick(&editor, Qt::Key_X, Qt::NoModifier, 'x');
        editor.grab();
        QCOMPARE(caret(), length + 1);
        QVERIFY(onScreen(length + 1));
        // The typed letter is as wide as the letter before it (within the pixel places are cut to).
        const long charWidth = shownAt(length).x() - shownAt(length - 1).x();
        QVERIFY(charWidth > 0);
        QVERIFY(std::abs(shownAt(length + 1).x() - shownAt(length).x() - charWidth) <= 1);

        // A click a pixel into a letter puts the caret before it.
        const long clicked = length - 20;
        const int lineHeight = static_cast<int>(editor.SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, 0UL));
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, shownAt(clicked) + QPoint(1, lineHeight / 2));
        QCOMPARE(caret(), clicked);

        // Found from the start, far along the line, and shown; replaced there.
        QTest::keyClick(&editor, Qt::Key_Home, Qt::ControlModifier);
        SearchOptions options;
        options.text = QStringLiteral("igła");
        QVERIFY(editor.FindNext(options));
        editor.grab();
        const long found = needle + 3;
        QCOMPARE(editor.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART), found);
        QCOMPARE(editor.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND), found + 5);
        QVERIFY(onScreen(found));
        options.replacement = QStringLiteral("szpilka");
        editor.ReplaceNext(options);
        editor.grab();
        QCOMPARE(editor.UnicodeBytes().substr(static_cast<std::size_t>(found), 12), std::string("szpilka</b> "));
        QVERIFY(onScreen(found + 7));

        // Undone, the text is the one read, byte for byte.
        QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
        editor.grab();
        QVERIFY(editor.UnicodeBytes() == text);
    }

    // A wrapped line of 50 000 bytes (under the limit that turns wrapping off) breaks where a
    // line measured whole in runs does.
    void aLongWrappedLineBreaksAsAShortOne() {
        EditorOptions options;
        options.wordWrap = true;
        TSourceEditor shortLine;
        shortLine.ApplyOptions(options);
        shortLine.LoadUnicode(std::string(3999, 'a'));
        Show(shortLine);
        TSourceEditor longLine;
        longLine.ApplyOptions(options);
        longLine.LoadUnicode(std::string(50000, 'a'));
        Show(longLine);
        QVERIFY(!longLine.LongLines());
        const auto subLineStart = [](TSourceEditor& editor, int subLine) {
            const long x = editor.SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, 0L);
            const long height = editor.SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, 0UL);
            return editor.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMPOINT,
                                        static_cast<unsigned long>(x), subLine * height + height / 2);
        };
        const long perSubLine = subLineStart(shortLine, 1);
        QVERIFY(perSubLine > 10);
        const long subLines = longLine.SendScintilla(QsciScintillaBase::SCI_WRAPCOUNT, 0UL);
        QCOMPARE(subLines, (50000 + perSubLine - 1) / perSubLine);
        for (int subLine : {1, 2, static_cast<int>(subLines) / 2, static_cast<int>(subLines) - 1})
            QCOMPARE(subLineStart(longLine, subLine), subLine * perSubLine);
    }

    // The caret's column in the status bar is counted from an index on a long line: it must be
    // the component's own count of characters from the line's start, also after an edit.
    void theColumnOfAPlaceOnALongLineIsItsCharacterCount() {
        TSourceEditor editor;
        editor.LoadUnicode("<p>krótki</p>\r\n" + LongLine() + "\r\nkoniec");
        const long lineStart = editor.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, 1UL);
        const long lineEnd = editor.SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, 1UL);
        const auto counted = [&](long byte) {
            return editor.SendScintilla(QsciScintillaBase::SCI_COUNTCHARACTERS,
                                        static_cast<unsigned long>(lineStart), byte);
        };
        const auto check = [&] {
            for (long byte : {lineStart, lineStart + 4096, lineStart + 4097, lineStart + 75001, lineEnd - 1, lineEnd})
                QCOMPARE(editor.ColumnOf(static_cast<std::size_t>(byte)), counted(byte));
        };
        check();
        editor.SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, static_cast<unsigned long>(lineStart + 70000), "żółw 😀");
        check();
        const long nextLine = editor.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, 2UL);
        QCOMPARE(editor.ColumnOf(static_cast<std::size_t>(nextLine + 3)), 3L);  // after "kon"
    }

    // A long line pasted into a document of ordinary lines, or made by joining two lines.
    void aLongLineMadeByAnEditTurnsHighlightingOff_data() {
        QTest::addColumn<bool>("byJoining");
        QTest::newRow("pasted") << false;
        QTest::newRow("two lines joined") << true;
    }
    void aLongLineMadeByAnEditTurnsHighlightingOff() {
        QFETCH(bool, byJoining);
        TSourceEditor editor;
        const std::string half(60000, 'a');
        editor.LoadUnicode("<p>krótki</p>\r\n" + half + "\r\n" + half + "\r\n<p>koniec</p>");
        Show(editor);
        QVERIFY(!editor.LongLines());
        QSignalSpy told(&editor, &TSourceEditor::longLinesChanged);
        if (byJoining) {
            const long end = editor.SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, 1UL);
            editor.SendScintilla(QsciScintillaBase::SCI_DELETERANGE, static_cast<unsigned long>(end), 2L);
        } else {
            const std::string pasted = LongLine();
            editor.SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, 5UL, pasted.c_str());
        }
        QTRY_VERIFY(editor.LongLines());
        QCOMPARE(told.count(), 1);
        QCOMPARE(editor.SendScintilla(QsciScintillaBase::SCI_GETLEXER), long(QsciScintillaBase::SCLEX_NULL));
    }

    void aDocumentOfLongLinesHasNoHighlightingAndSaysWhy() {
        TEditDocument document;
        TSourceEditor* editor = document.Editor();
        EditorOptions options;
        options.wordWrap = true;
        editor->ApplyOptions(options);
        document.resize(900, 400);
        document.show();
        auto* notice = document.findChild<QLabel*>(QStringLiteral("LongLinesNotice"));
        QVERIFY(notice);
        QVERIFY(!notice->isVisible());

        editor->LoadUnicode("<html><body>" + LongLine() + "</body></html>\r\n<p>koniec</p>");
        QVERIFY(editor->LongLines());
        QVERIFY(notice->isVisible());
        QVERIFY(notice->text().contains(QStringLiteral("kolorowanie składni")));
        QCOMPARE(editor->SendScintilla(QsciScintillaBase::SCI_GETLEXER), long(QsciScintillaBase::SCLEX_NULL));
        QCOMPARE(editor->wrapMode(), QsciScintilla::WrapNone);
        QCOMPARE(editor->braceMatching(), QsciScintilla::NoBraceMatch);
        editor->grab();
        QCOMPARE(editor->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, 5UL), 0L);

        editor->LoadUnicode("<html><body><p>krótki</p></body></html>");
        QVERIFY(!editor->LongLines());
        QVERIFY(!notice->isVisible());
        QCOMPARE(editor->SendScintilla(QsciScintillaBase::SCI_GETLEXER), long(QsciScintillaBase::SCLEX_HTML));
        QCOMPARE(editor->wrapMode(), QsciScintilla::WrapWord);
        QCOMPARE(editor->braceMatching(), QsciScintilla::SloppyBraceMatch);
        editor->grab();
        // The tag is coloured again.
        QVERIFY(editor->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, 1UL) != 0L);
    }
};

QTEST_MAIN(LongLinesTest)
#include "LongLines_test.moc"
