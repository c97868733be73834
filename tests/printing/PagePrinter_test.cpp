// The page printer and the print procedure, printing to PDF files read back with pdftotext.

#include "tests/printing/PrintTesting.h"

#include "common/TextUtils.h"
#include "printing/PrintFonts.h"
#include "printing/PrintSettings.h"
#include "printing/TPagePrinter.h"

#include <QDate>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QTest>

#include <memory>
#include <vector>

namespace {

// Each line carries its own number, so a lost, repeated or misplaced line shows up when the PDF is
// read back. The text ends with a line break.
std::string NumberedLines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += "wiersz " + std::to_string(i) + "\r\n";
    return text;
}

// The page numbers the footers of the PDF's pages show ("Strona -k-"), in order.
QList<int> FooterNumbers(const QStringList& pages) {
    QList<int> numbers;
    for (const QString& page : pages) {
        // For a page with no lines the index is -1, and value() then gives an empty string, which
        // counts as no footer.
        const QString last = Lines(page).value(Lines(page).size() - 1).trimmed();
        // "Strona -" is 8 characters long, so "Strona -12-" becomes "12-" and then 12. A page
        // without such a footer gives -1, so it cannot pass for a numbered one.
        numbers << (last.startsWith(QStringLiteral("Strona -")) ? last.mid(8).chopped(1).toInt()
                                                                : -1);
    }
    return numbers;
}

// "1 3..N": the page numbers, N standing for the last page.
QList<int> Expand(const QString& pattern, int last) {
    // With last = 5, "1 3..N" gives 1, 3, 4, 5.
    QList<int> pages;
    auto number = [last](const QString& token) { return token == "N" ? last : token.toInt(); };
    for (const QString& token : pattern.split(QLatin1Char(' '))) {
        const QStringList ends = token.split(QStringLiteral(".."));
        // A token without ".." splits into a single piece, so first and last are the same and the
        // loop runs once. A range whose start lies past its end adds nothing.
        for (int p = number(ends.first()); p <= number(ends.last()); ++p) pages << p;
    }
    return pages;
}

// A4 in points and the default margins of 25 mm.
constexpr double kPageWidth = 595.0;
// 25 mm is about 70.87 points, which leaves a printable width of about 453.3 points.
constexpr double kMargin = 25 / 25.4 * 72;
constexpr double kPrintableWidth = kPageWidth - 2 * kMargin;
constexpr double kPageMiddle = kPageWidth / 2;

// The words of the page's first line (the header).
QList<PdfWord> HeaderWords(const QList<PdfWord>& words) {
    // The smallest yMin marks the top line. Words within one point of it belong to that line,
    // whatever their order in the PDF.
    QList<PdfWord> line;
    if (words.isEmpty()) return line;
    double top = words.first().yMin;
    for (const PdfWord& w : words) top = std::min(top, w.yMin);
    for (const PdfWord& w : words)
        if (std::abs(w.yMin - top) < 1) line << w;
    // CheckApartAndInside compares neighbours and other callers read words by position, so the
    // order must run from left to right.
    std::sort(line.begin(), line.end(),
              [](const PdfWord& a, const PdfWord& b) { return a.xMin < b.xMin; });
    return line;
}

// No two words of the line overlap, and all stay inside the margins.
void CheckApartAndInside(const QList<PdfWord>& line) {
    // A failed QVERIFY marks the test as failed but returns only from this helper. The calling
    // test goes on, so it needs its own checks before it reads words from the list.
    QVERIFY(!line.isEmpty());
    for (int i = 0; i < line.size(); ++i) {
        // One point of slack at each margin absorbs rounding: words may span from about 69.9 to
        // 525.1 points. Neighbouring words, in contrast, must be more than one point apart.
        QVERIFY2(line[i].xMin >= kMargin - 1 && line[i].xMax <= kPageWidth - kMargin + 1,
                 qPrintable(line[i].text));
        if (i > 0)
            QVERIFY2(line[i].xMin > line[i - 1].xMax + 1,
                     qPrintable(line[i - 1].text + " / " + line[i].text));
    }
}

}  // namespace

// Most tests run PrintDocument with a prepared dialog answer and read the PDF back, while the last
// few drive TPagePrinter directly to look at page counts, pixels or rows. A slot ending in _data
// supplies the rows for the slot of the same name without that ending.
class PagePrinterTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before every data row as well as before every plain test, so each row
    // gets a new environment and sets its own settings again.
    void init() {
        env_ = std::make_unique<PrintTestEnvironment>();
        pdf_ = env_->File("wydruk.pdf");
    }
    // Runs after failed rows too, so the environment is destroyed before init() builds the next
    // one.
    void cleanup() { env_.reset(); }

    void emptyStorePrintsCentredNameAndPageNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty document") << QString();
        QTest::newRow("three lines") << QStringLiteral("<html>\r\n<p>tekst</p>\r\n</html>");
    }
    void emptyStorePrintsCentredNameAndPageNumber() {
        QFETCH(QString, text);
        // The job gets a full path, but the default header must show only the file name.
        PrintDocument(nullptr, PdfJob("/home/ala/strona/index.html", text.toStdString(), {pdf_}));
        const QStringList pages = PdfPages(pdf_);
        // An empty document still prints one page, with its header and footer.
        QCOMPARE(pages.size(), 1);
        const QStringList lines = Lines(pages[0]);
        QCOMPARE(lines.first().trimmed(), QStringLiteral("index.html"));
        QCOMPARE(lines.last().trimmed(), QStringLiteral("Strona -1-"));
        // The empty document skips these checks, since it has no body text to mark the left end
        // against which the indents are measured.
        if (!text.isEmpty()) {
            QCOMPARE(lines.mid(1, 3), (QStringList{"<html>", "<p>tekst</p>", "</html>"}));
            // Centred: well inside the line, the body starts at its left end.
            QVERIFY(lines.first().indexOf("index.html") > 10);
            QVERIFY(lines.last().indexOf("Strona") > 10);
        }
        // A successful print must not show a message box.
        QVERIFY(env_->Boxes().Messages().empty());
    }

    void charactersBeyondWindows1250PrintAsThemselves() {
        // The Cyrillic letters are not in Windows-1250 while "łódź" is, so converting the text to
        // that code page on the way would lose the first word.
        PrintDocument(nullptr, PdfJob("a.html", "<p>Привет, łódź</p>", {pdf_}));
        QCOMPARE(Lines(PdfPages(pdf_).value(0)).value(1), QStringLiteral("<p>Привет, łódź</p>"));
    }

    void longDocumentGoesOnOverPages() {
        int pageCount = 0;
        PrintDocument(nullptr, PdfJob("a.html", NumberedLines(200), {pdf_}, nullptr, &pageCount));
        const QStringList pages = PdfPages(pdf_);
        // At least three pages are needed so that there is one with a page both before and after
        // it.
        QVERIFY(pages.size() > 2);
        QCOMPARE(pages.size(), pageCount);
        QCOMPARE(FooterNumbers(pages), Expand("1..N", pageCount));
        // Every line once, in order, across the pages.
        QStringList body;
        // Drops the header and the footer of each page: of n lines, the n - 2 from index 1 on are
        // body text.
        for (const QString& page : pages) body += Lines(page).mid(1, Lines(page).size() - 2);
        QCOMPARE(body.size(), 200);
        for (int i = 0; i < 200; ++i) QCOMPARE(body[i], QStringLiteral("wiersz %1").arg(i + 1));
    }

    // from and to matter only when range is true. The expected pattern is expanded with the page
    // count of the whole document, so N is its last page even when fewer pages are printed.
    void rangeAndCopies_data() {
        QTest::addColumn<bool>("range");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("copies");
        QTest::addColumn<bool>("collate");
        QTest::addColumn<bool>("lastFirst");
        QTest::addColumn<QString>("expected");
        QTest::newRow("all pages") << false << 0 << 0 << 1 << true << false << "1..N";
        QTest::newRow("pages 2 to 3") << true << 2 << 3 << 1 << true << false << "2 3";
        // An end past the last page is cut back to that page, with no error and no blank pages.
        QTest::newRow("range past the end") << true << 2 << 99 << 1 << true << false << "2..N";
        // Collated copies repeat the whole range, 1 2 and then 1 2 again; uncollated ones finish
        // all copies of a page before the next, 1 1 2 2.
        QTest::newRow("two copies collated") << true << 1 << 2 << 2 << true << false << "1 2 1 2";
        QTest::newRow("two copies one page at a time")
            << true << 1 << 2 << 2 << false << false << "1 1 2 2";
        // The reversal applies inside each collated copy, hence 3 2 3 2.
        QTest::newRow("last page first") << true << 2 << 3 << 2 << true << true << "3 2 3 2";
    }
    void rangeAndCopies() {
        QFETCH(bool, range);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, copies);
        QFETCH(bool, collate);
        QFETCH(bool, lastFirst);
        QFETCH(QString, expected);
        int pageCount = 0;
        PdfAnswer answer{pdf_, range, from, to, copies, collate};
        answer.lastFirst = lastFirst;
        // pageCount is filled in by the job and then stands for N in the expected pattern.
        PrintDocument(nullptr, PdfJob("a.html", NumberedLines(200), answer, nullptr, &pageCount));
        QCOMPARE(FooterNumbers(PdfPages(pdf_)), Expand(expected, pageCount));
    }

    void pagesFollowThePaperChosenInTheDialog() {
        int pageCount = 0;
        PdfAnswer answer{pdf_};
        answer.a5 = true;
        PrintDocument(nullptr, PdfJob("a.html", NumberedLines(200), answer, nullptr, &pageCount));
        const QStringList pages = PdfPages(pdf_);
        // The A5 sheet chosen in the dialog holds less text, so the PDF must have more pages than
        // the job reported. For that reason N below is the number of pages in the PDF and not
        // pageCount.
        QVERIFY2(pages.size() > pageCount, qPrintable(QString::number(pages.size())));
        QCOMPARE(FooterNumbers(pages), Expand("1..N", pages.size()));
    }

    void cancelledDialogPrintsNothing() {
        int asked = 0;
        PdfAnswer answer{pdf_};
        answer.cancel = true;
        PrintDocument(nullptr, PdfJob("a.html", "tekst", answer, &asked));
        // The dialog must have been shown exactly once; otherwise a missing file would prove
        // nothing about cancelling.
        QCOMPARE(asked, 1);
        QVERIFY(!QFile::exists(QString::fromStdString(pdf_)));
    }

    void settingsThatCannotPrintAreReported_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        // Text that is no number must be reported with both the margin's name and the value as it
        // was stored.
        QTest::newRow("margin not a number") << "LeftMargin"
                                             << "abc"
                                             << "Margines lewy „abc”";
        // The value 1 selects inches, so the default 25 turns into 25 inches a side, far more than
        // the paper measures.
        QTest::newRow("inches with the default numbers") << "Meassureunits"
                                                         << "1"
                                                         << "marginesach";
        // 280 mm plus the default bottom margin of 25 mm makes 305 mm, more than the 297 mm height
        // of A4.
        QTest::newRow("top and bottom fill the page") << "TopMargin"
                                                      << "280"
                                                      << "marginesach";
        // 190 mm plus the default left margin of 25 mm makes 215 mm, more than the 210 mm width of
        // A4.
        QTest::newRow("left and right fill the page") << "RightMargin"
                                                      << "190"
                                                      << "marginesach";
        QTest::newRow("text font taller than the page") << "FontSize"
                                                        << "999"
                                                        << "Czcionka";
        QTest::newRow("footer font taller than the page") << "FooterFontSize"
                                                          << "999"
                                                          << "Czcionka";
    }
    void settingsThatCannotPrintAreReported() {
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(QString, message);
        env_->Set(name.toStdString(), value.toStdString());
        int asked = 0;
        PrintDocument(nullptr, PdfJob("a.html", NumberedLines(5), {pdf_}, &asked));
        // The settings are checked before the dialog opens, so the user is not asked for a printer
        // when nothing can be printed.
        QCOMPARE(asked, 0);
        QVERIFY(!QFile::exists(QString::fromStdString(pdf_)));
        // One problem gives exactly one message, even where several settings take part in it.
        QCOMPARE(env_->Boxes().Messages().size(), std::size_t(1));
        QVERIFY2(QString::fromStdString(env_->Boxes().LastMessage()).contains(message),
                 env_->Boxes().LastMessage().c_str());
    }

    void headerCodesPrint() {
        // "&&" prints a single "&", "&x" comes out as a space, and "&r&p" puts the page number at
        // the right end. The line therefore starts with "A&B C" and ends with " 1".
        env_->Set("HeaderText", "&lA&&B&xC&r&p");
        env_->Set("FooterText", "&cdnia &d");
        PrintDocument(nullptr, PdfJob("a.html", "tekst", {pdf_}));
        const QStringList lines = Lines(PdfPages(pdf_).value(0));
        // Header, body and footer must all be there, or first() and last() could refer to the same
        // line.
        QVERIFY(lines.size() >= 3);
        QVERIFY2(lines.first().startsWith("A&B C") && lines.first().endsWith(" 1"),
                 qPrintable(lines.first()));
        // "&d" follows the short date format of the current locale, so the expected text is built
        // from that locale too.
        const QString date = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
        QCOMPARE(lines.last().trimmed(), "dnia " + date);
    }

    // Header parts of many lengths: each part is one word (L…, S…, P… for left, centre and
    // right), printed whole when it fits its room, else cut with "…"; no two overlap, none
    // leaves the printable width, the centre part stays in the middle.
    void headerPartsShareTheWidth_data() {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("centre");
        QTest::addColumn<int>("right");
        QTest::addColumn<QString>("whole");  // the parts printed whole
        QTest::newRow("three short") << 5 << 5 << 5 << "LSP";
        QTest::newRow("three long share in thirds") << 40 << 40 << 40 << "";
        // With both sides empty the centre may use the whole line, yet 100 characters are still
        // too many and get cut.
        QTest::newRow("long centre alone takes the line") << 0 << 100 << 0 << "";
        QTest::newRow("centre alone that fits") << 0 << 50 << 0 << "S";
        // The same 50 characters that fit alone in the row above are cut here, because the sides
        // need room and the centre part may not move off the middle.
        QTest::newRow("long centre between short sides") << 3 << 50 << 3 << "LP";
        // The short right part is printed whole, and only the long left part gives way.
        QTest::newRow("long left beside a short right") << 80 << 0 << 5 << "P";
        QTest::newRow("long left and right halve the line") << 80 << 0 << 80 << "";
        // The right side is empty, but the left part cannot use that room: the centre part stays
        // in the middle and blocks it.
        QTest::newRow("long left stops at a short centre") << 80 << 5 << 0 << "S";
        QTest::newRow("long right and centre") << 0 << 30 << 60 << "";
    }
    void headerPartsShareTheWidth() {
        QFETCH(int, left);
        QFETCH(int, centre);
        QFETCH(int, right);
        QFETCH(QString, whole);
        // Builds a capital followed by length small letters, so 3 gives "Llll". There is no space
        // in it, so the PDF reader returns each part as one word. Length 0 gives an empty string,
        // and the part is left out of the format.
        const auto part = [](const char* start, char fill, int length) {
            return length == 0 ? QString() : start + QString(length, QLatin1Char(fill));
        };
        const QString parts[3] = {part("L", 'l', left), part("S", 's', centre),
                                  part("P", 'p', right)};
        std::string format;
        // "lcr"[i] picks the code letter for the part, which gives a format such as
        // "&lLlll&cSsss&rPppp".
        for (int i = 0; i < 3; ++i)
            if (!parts[i].isEmpty()) format += std::string("&") + "lcr"[i] + parts[i].toStdString();
        env_->Set("HeaderText", format);
        env_->Set("FooterText", "");
        PrintDocument(nullptr, PdfJob("a.html", "tekst", {pdf_}));
        const QList<PdfWord> header = HeaderWords(PdfFirstPageWords(pdf_));
        CheckApartAndInside(header);
        for (int i = 0; i < 3; ++i) {
            if (parts[i].isEmpty()) continue;
            const PdfWord* word = nullptr;
            // Only the capital identifies a part, since the rest of the word may have been cut. A
            // part that vanished leaves word null and fails the next check.
            for (const PdfWord& w : header)
                if (w.text.startsWith(parts[i].left(1))) word = &w;
            QVERIFY2(word, qPrintable(parts[i]));
            if (whole.contains(parts[i][0])) {
                QCOMPARE(word->text, parts[i]);
            } else {
                // A cut part must end with the ellipsis, keep at least three of its own characters
                // and be an unchanged beginning of the full part.
                QVERIFY2(word->text.endsWith(QChar(0x2026)) && word->text.size() > 3 &&
                             parts[i].startsWith(word->text.chopped(1)),
                         qPrintable(word->text));
            }
            // Whole or cut, the middle of the centre part must lie within 2 points of 297.5.
            if (i == 1) QVERIFY(std::abs((word->xMin + word->xMax) / 2 - kPageMiddle) < 2);
        }
        // Only the row with three long parts has left == 40. A third of the printable width is
        // about 151 points.
        if (left == 40) {
            // Each of three long parts has about a third (less the gap, in whole characters).
            for (const PdfWord& w : header)
                QVERIFY2(std::abs((w.xMax - w.xMin) - kPrintableWidth / 3) < 30,
                         qPrintable(w.text));
        }
    }

    // The case that printed unreadably: a long file name on the left and the title in the centre.
    void longFileNameAndTitleDoNotOverlap() {
        env_->Set("HeaderText", "&l&f&c&i");
        const std::string name = "cennik-uslug-hydraulicznych-i-elektrycznych-na-rok-2024-wersja-"
                                 "poprawiona-po-uwagach-klienta.html";
        PrintDocument(nullptr, PdfJob("/srv/" + name, "tekst", {pdf_}));
        const QList<PdfWord> header = HeaderWords(PdfFirstPageWords(pdf_));
        CheckApartAndInside(header);
        // The file name is one word, so at least three more words of the title must be left beside
        // it.
        QVERIFY(header.size() >= 4);
        QVERIFY2(header.first().text.startsWith("cennik-uslug") &&
                     header.first().text.endsWith(QChar(0x2026)),
                 qPrintable(header.first().text));
        // The second word from the left begins the title, so the cut file name ended before it.
        QCOMPARE(header.value(1).text, QStringLiteral("Ketra"));
    }

    void wrappedLinesGoOnPrinted_data() {
        QTest::addColumn<QString>("stored");  // "WordWrap" as stored, "" for none
        QTest::addColumn<bool>("wrap");
        // The empty value leaves the setting unstored, so this row tests that wrapping is on by
        // default.
        QTest::newRow("default") << "" << true;
        QTest::newRow("wrap off") << "0" << false;
        QTest::newRow("wrap on") << "1" << true;
    }
    void wrappedLinesGoOnPrinted() {
        QFETCH(QString, stored);
        QFETCH(bool, wrap);
        if (!stored.isEmpty()) env_->Set("WordWrap", stored.toStdString());
        // The 30 words with their spaces make 230 characters, and "KONIEC" brings the line to 236,
        // too long for one row.
        std::string line;
        for (int i = 0; i < 30; ++i) line += "slowo" + std::to_string(i) + " ";
        PrintDocument(nullptr, PdfJob("a.html", line + "KONIEC\r\nnastepny", {pdf_}));
        const QStringList lines = Lines(PdfPages(pdf_).value(0));
        // With wrap nothing is lost; without it the line is cut at the margin with a mark.
        QCOMPARE(lines.join(' ').contains("KONIEC"), wrap);
        // Header and footer are 2 lines. With wrap the long line takes 4 rows and "nastepny" 1,
        // which makes 7; without wrap each takes 1 row, which makes 4.
        QCOMPARE(lines.size(), wrap ? 2 + 4 + 1 : 2 + 2);
        // The footer is the last line, so the end of the text is the one before it.
        QCOMPARE(lines.value(lines.size() - 2), QStringLiteral("nastepny"));
        const QString first = lines.value(1);
        // The cut mark is an arrow or "»", depending on the font, and must appear exactly when
        // wrapping is off.
        QCOMPARE(first.endsWith(QChar(0x2192)) || first.endsWith(QChar(0xBB)), !wrap);
    }

    void spacingAndUnitsShapeThePage() {
        // Returns the page count for 300 lines, or -1 when Layout reports an error. The values
        // stay in the store between calls, so each call adds to or overrides what the earlier ones
        // set.
        auto pagesFor = [this](const std::vector<std::pair<std::string, std::string>>& values) {
            for (const auto& [name, value] : values) env_->Set(name, value);
            TPagePrinter pages;
            pages.SetSettings(ReadPrintSettings(&env_->Store()));
            pages.SetText(QString::fromStdString(NumberedLines(300)));
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            return pages.Layout(printer).empty() ? pages.PageCount() : -1;
        };
        const int single = pagesFor({{"Spacing", "0"}});
        const int half = pagesFor({{"Spacing", "1"}});
        const int twice = pagesFor({{"Spacing", "2"}});
        QVERIFY(single > 1);
        QVERIFY2(single < half && half < twice,
                 qPrintable(QStringLiteral("%1 %2 %3").arg(single).arg(half).arg(twice)));
        // Double spacing halves the rows on a page and so about doubles the pages. The - 1 allows
        // for a last page that is only partly filled: 5 pages must become at least 9.
        QVERIFY(twice >= 2 * single - 1);
        // One inch is 25.4 mm; a larger header font leaves fewer rows.
        const int millimetres = pagesFor({{"Spacing", "0"}, {"TopMargin", "50,8"}});
        // All four margins are given anew, because the unit applies to every one of them. The
        // others change from 25 mm to 25.4 mm, which must not alter the page count.
        QCOMPARE(pagesFor({{"Meassureunits", "1"},
                           {"LeftMargin", "1"},
                           {"RightMargin", "1"},
                           {"TopMargin", "2"},
                           {"BottomMargin", "1"}}),
                 millimetres);
        QVERIFY(millimetres > single);
        // The inch margins from the call above are still stored, so only the header font differs
        // from the count it is compared with.
        QVERIFY(pagesFor({{"HeaderFontSize", "200"}}) > millimetres);
    }

    void frameLines_data() {
        QTest::addColumn<QString>("side");
        for (const char* side : {"LeftBorder", "RightBorder", "TopBorder", "BottomBorder"})
            QTest::newRow(side) << side;
    }
    void frameLines() {
        QFETCH(QString, side);
        // Only one border is switched on in each row, so the other three sides show whether a line
        // is drawn where none was asked for.
        env_->Set(side.toStdString(), "1");
        TPagePrinter pages;
        pages.SetSettings(ReadPrintSettings(&env_->Store()));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        // No text was set, yet the layout must succeed and give a page 1 to draw.
        QVERIFY(pages.Layout(printer).empty());

        // The page at a tenth of the printer's resolution: 120 dots an inch.
        const QRectF paper = printer.pageLayout().fullRectPixels(printer.resolution());
        QImage image((paper.size() / 10).toSize(), QImage::Format_RGB32);
        // A new QImage holds undefined pixels, so without the fill the probes could find dark
        // spots that were never drawn.
        image.fill(Qt::white);
        QPainter painter(&image);
        // DrawPage works in printer pixels, so the painter shrinks them to the size of the image.
        painter.scale(0.1, 0.1);
        pages.DrawPage(painter, 1);
        painter.end();

        // Lines 1.5 mm outside the 25 mm margins, along the middle of each side.
        const int near = qRound(23.5 / 25.4 * 120);
        const QPoint middle(image.width() / 2, image.height() / 2);
        const struct {
            const char* side;
            QPoint at;
        } probes[] = {{"LeftBorder", {near, middle.y()}},
                      {"RightBorder", {image.width() - 1 - near, middle.y()}},
                      {"TopBorder", {middle.x() + 200, near}},
                      {"BottomBorder", {middle.x() + 200, image.height() - 1 - near}}};
        for (const auto& probe : probes) {
            bool dark = false;
            // Looks at 5 by 5 dots around the point, since rounding can shift a thin line by a dot
            // or two and scaling can turn it grey.
            for (int dx = -2; dx <= 2; ++dx)
                for (int dy = -2; dy <= 2; ++dy)
                    dark = dark || qGray(image.pixel(probe.at + QPoint(dx, dy))) < 160;
            // The probe must be dark on the tested side and light on the other three.
            QVERIFY2(dark == (side == QLatin1String(probe.side)), probe.side);
        }
    }

    void linesTabsAndWrap_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<QStringList>("rows");
        // W stands for a run of as many "W" as fit in a row.
        QTest::newRow("every line-break style") << "a\r\nb\nc\rd\r\n"
                                                << false << QStringList{"a", "b", "c", "d"};
        // Each line break ends a row even when the row is empty, so two breaks before "x" give two
        // empty rows.
        QTest::newRow("empty lines kept") << "\r\n\r\nx" << false << QStringList{"", "", "x"};
        // Stops lie every 4 columns: a tab at the start becomes 4 spaces, and after "ab" only 2
        // are needed.
        QTest::newRow("tabs to the next stop")
            << "\tx\r\nab\tc" << false << QStringList{"    x", "ab  c"};
        // V stands for the run less its last character, M for the cut mark.
        QTest::newRow("long line cut with a mark when not wrapping")
            << "WWxyz" << false << QStringList{"VM"};
        // The limit itself is allowed: a line of exactly the row's length keeps its last character
        // and gets no mark.
        QTest::newRow("line that just fits is not cut") << "W" << false << QStringList{"W"};
        // With no space to break at, the word is split each time a row is full.
        QTest::newRow("long word broken") << "WWxyz" << true << QStringList{"W", "W", "xyz"};
        // The space stays at the end of the first row. "Wcd" is longer than a row by itself, so it
        // is broken again into "W" and "cd".
        QTest::newRow("broken after the last space")
            << "ab Wcd" << true << QStringList{"ab ", "W", "cd"};
        QTest::newRow("short line not wrapped") << "ab cd" << true << QStringList{"ab cd"};
    }
    void linesTabsAndWrap() {
        QFETCH(QString, text);
        QFETCH(bool, wrap);
        QFETCH(QStringList, rows);
        // Starts from the stored defaults and changes only the wrapping, so the font and margins
        // match those used in the width calculation below.
        PrintSettings settings = ReadPrintSettings(&env_->Store());
        settings.wordWrap = wrap;
        TPagePrinter pages;
        pages.SetSettings(settings);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        // As many characters as fit in a row between the default margins of 25 mm.
        const qreal width = printer.pageLayout().fullRectPixels(printer.resolution()).width() -
                            2 * 25 * printer.resolution() / 25.4;
        // Measures with the printer as the device, because font widths in screen pixels would give
        // a wrong number of columns.
        const QFontMetricsF metrics(PrintFont(settings.text), &printer);
        // The cast rounds down, as a character that fits only in part does not count.
        const int columns = static_cast<int>(width / metrics.horizontalAdvance(QLatin1Char('W')));
        const QString run(columns, QLatin1Char('W'));
        pages.SetText(text.replace(QLatin1Char('W'), run));
        QVERIFY(pages.Layout(printer).empty());
        // The arrow is expected only if the text font contains it; otherwise the mark is "»".
        const QString mark =
            metrics.inFontUcs4(0x2192) ? QString(QChar(0x2192)) : QString(QChar(0xBB));
        QStringList expected;
        // W must be replaced first: the run put in for V consists of W characters itself, and a
        // later W step would expand each of them again.
        for (const QString& row : rows)
            expected << QString(row)
                            .replace(QLatin1Char('W'), run)
                            .replace(QLatin1Char('V'), run.chopped(1))
                            .replace(QLatin1Char('M'), mark);
        QCOMPARE(QStringList(pages.Rows().begin(), pages.Rows().end()), expected);
    }

private:
    // Owns the environment of the current row; pdf_ is a path obtained from it in init().
    std::unique_ptr<PrintTestEnvironment> env_;
    std::string pdf_;
};

// Creates the application object that fonts and QPrinter need, then runs the slots. The .moc file
// is included below because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(PagePrinterTest)
#include "PagePrinter_test.moc"
