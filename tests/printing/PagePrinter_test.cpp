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

// The last line ends in a line break too. That adds no empty row, so count lines give exactly
// count printed rows.
std::string NumberedLines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += "wiersz " + std::to_string(i) + "\r\n";
    return text;
}

// The page numbers the footers of the PDF's pages show ("Strona -k-"), in order.
QList<int> FooterNumbers(const QStringList& pages) {
    QList<int> numbers;
    for (const QString& page : pages) {
        // "Strona -" is 8 characters long, so "Strona -12-" is cut to "12-" and then to "12". A
        // page whose last line is no footer, or that has no lines, yields -1 and keeps its place
        // in the list, so the comparison fails at that page.
        const QString last = Lines(page).value(Lines(page).size() - 1).trimmed();
        numbers << (last.startsWith(QStringLiteral("Strona -")) ? last.mid(8).chopped(1).toInt()
                                                                : -1);
    }
    return numbers;
}

// "1 3..N": the page numbers, N standing for the last page.
QList<int> Expand(const QString& pattern, int last) {
    QList<int> pages;
    auto number = [last](const QString& token) { return token == "N" ? last : token.toInt(); };
    for (const QString& token : pattern.split(QLatin1Char(' '))) {
        const QStringList ends = token.split(QStringLiteral(".."));
        // A token without ".." is both the first and the last of its ends, so it adds one page.
        // With last = 4, "1 3..N" gives 1, 3, 4.
        for (int p = number(ends.first()); p <= number(ends.last()); ++p) pages << p;
    }
    return pages;
}

}  // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name, which then runs once for each row.
class PagePrinterTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test and each data row, so settings stored by one row cannot reach the
    // next.
    void init() {
        env_ = std::make_unique<PrintTestEnvironment>();
        pdf_ = env_->File("wydruk.pdf");
    }
    // Frees the old environment at once. Left to init, the new one would be built while the old
    // one still existed, since the assignment destroys the old object last.
    void cleanup() { env_.reset(); }

    void emptyStorePrintsCentredNameAndPageNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty document") << QString();
        QTest::newRow("three lines") << QStringLiteral("<html>\r\n<p>tekst</p>\r\n</html>");
    }
    void emptyStorePrintsCentredNameAndPageNumber() {
        QFETCH(QString, text);
        PrintDocument(nullptr, PdfJob("/home/ala/strona/index.html", text.toStdString(), {pdf_}));
        const QStringList pages = PdfPages(pdf_);
        QCOMPARE(pages.size(), 1);
        const QStringList lines = Lines(pages[0]);
        // The job was given a full path, but the header shows just the file name.
        QCOMPARE(lines.first().trimmed(), QStringLiteral("index.html"));
        QCOMPARE(lines.last().trimmed(), QStringLiteral("Strona -1-"));
        if (!text.isEmpty()) {
            QCOMPARE(lines.mid(1, 3), (QStringList{"<html>", "<p>tekst</p>", "</html>"}));
            // Centred: well inside the line, the body starts at its left end.
            QVERIFY(lines.first().indexOf("index.html") > 10);
            QVERIFY(lines.last().indexOf("Strona") > 10);
        }
        QVERIFY(env_->Boxes().Messages().empty());
    }

    void charactersBeyondWindows1250PrintAsThemselves() {
        PrintDocument(nullptr, PdfJob("a.html", "<p>Привет, łódź</p>", {pdf_}));
        // Index 0 is the header, so the text of the document starts at 1. The value() calls return
        // empty results if nothing was printed, which fails the comparison without a crash.
        QCOMPARE(Lines(PdfPages(pdf_).value(0)).value(1), QStringLiteral("<p>Привет, łódź</p>"));
    }

    void longDocumentGoesOnOverPages() {
        int pageCount = 0;
        PrintDocument(nullptr, PdfJob("a.html", NumberedLines(200), {pdf_}, nullptr, &pageCount));
        const QStringList pages = PdfPages(pdf_);
        // At least three pages are needed so that there is one between the first and the last.
        QVERIFY(pages.size() > 2);
        QCOMPARE(pages.size(), pageCount);
        QCOMPARE(FooterNumbers(pages), Expand("1..N", pageCount));
        // Every line once, in order, across the pages.
        QStringList body;
        // Drops the first and last line of the page, its header and footer, which leaves size - 2
        // body rows.
        for (const QString& page : pages) body += Lines(page).mid(1, Lines(page).size() - 2);
        QCOMPARE(body.size(), 200);
        for (int i = 0; i < 200; ++i) QCOMPARE(body[i], QStringLiteral("wiersz %1").arg(i + 1));
    }

    void rangeAndCopies_data() {
        QTest::addColumn<bool>("range");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("copies");
        QTest::addColumn<bool>("collate");
        QTest::addColumn<bool>("lastFirst");
        QTest::addColumn<QString>("expected");
        // Without a range the from and to values of 0 have no effect.
        QTest::newRow("all pages") << false << 0 << 0 << 1 << true << false << "1..N";
        QTest::newRow("pages 2 to 3") << true << 2 << 3 << 1 << true << false << "2 3";
        QTest::newRow("range past the end") << true << 2 << 99 << 1 << true << false << "2..N";
        QTest::newRow("two copies collated") << true << 1 << 2 << 2 << true << false << "1 2 1 2";
        QTest::newRow("two copies one page at a time")
            << true << 1 << 2 << 2 << false << false << "1 1 2 2";
        // Reversing applies inside each copy: pages 2 to 3 twice come out as 3 2 3 2 and not as 3
        // 3 2 2.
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
        PrintDocument(nullptr, PdfJob("a.html", NumberedLines(200), answer, nullptr, &pageCount));
        QCOMPARE(FooterNumbers(PdfPages(pdf_)), Expand(expected, pageCount));
    }

    void pagesFollowThePaperChosenInTheDialog() {
        int pageCount = 0;
        PdfAnswer answer{pdf_};
        answer.a5 = true;
        PrintDocument(nullptr, PdfJob("a.html", NumberedLines(200), answer, nullptr, &pageCount));
        const QStringList pages = PdfPages(pdf_);
        // pageCount still holds the number laid out before A5 was picked, so the smaller paper
        // must give more pages than that. The footers are therefore checked against the pages
        // really found in the PDF.
        QVERIFY2(pages.size() > pageCount, qPrintable(QString::number(pages.size())));
        QCOMPARE(FooterNumbers(pages), Expand("1..N", pages.size()));
    }

    void cancelledDialogPrintsNothing() {
        int asked = 0;
        PdfAnswer answer{pdf_};
        answer.cancel = true;
        PrintDocument(nullptr, PdfJob("a.html", "tekst", answer, &asked));
        // Shows that the dialog was reached, so the missing file is due to the cancelling and not
        // to an earlier stop.
        QCOMPARE(asked, 1);
        QVERIFY(!QFile::exists(QString::fromStdString(pdf_)));
    }

    void settingsThatCannotPrintAreReported_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("margin not a number") << "LeftMargin"
                                             << "abc"
                                             << "Margines lewy „abc”";
        // With the unit set to inches the default margin of 25 is taken as 25 inches, or 635 mm,
        // more than the page has.
        QTest::newRow("inches with the default numbers") << "Meassureunits"
                                                         << "1"
                                                         << "marginesach";
        // On A4, 280 mm on top and the default 25 mm below make 305 mm, more than the 297 mm
        // height.
        QTest::newRow("top and bottom fill the page") << "TopMargin"
                                                      << "280"
                                                      << "marginesach";
        // Likewise across the page: 25 + 190 = 215 mm against a width of 210 mm.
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
        // The settings are checked before the dialog opens, so the user is not asked about a job
        // that cannot print.
        QCOMPARE(asked, 0);
        QVERIFY(!QFile::exists(QString::fromStdString(pdf_)));
        QCOMPARE(env_->Boxes().Messages().size(), std::size_t(1));
        QVERIFY2(QString::fromStdString(env_->Boxes().LastMessage()).contains(message),
                 env_->Boxes().LastMessage().c_str());
    }

    void headerCodesPrint() {
        env_->Set("HeaderText", "&lA&&B&xC&r&p");
        env_->Set("FooterText", "&cdnia &d");
        PrintDocument(nullptr, PdfJob("a.html", "tekst", {pdf_}));
        const QStringList lines = Lines(PdfPages(pdf_).value(0));
        QVERIFY(lines.size() >= 3);
        // "A&&B&xC" becomes "A&B C", because "&&" is one ampersand and the unknown "&x" a space.
        // The page number 1 closes the line from the right-hand part.
        QVERIFY2(lines.first().startsWith("A&B C") && lines.first().endsWith(" 1"),
                 qPrintable(lines.first()));
        const QString date = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
        QCOMPARE(lines.last().trimmed(), "dnia " + date);
    }

    void wrappedLinesGoOnPrinted_data() {
        QTest::addColumn<bool>("wrap");
        QTest::newRow("wrap off") << false;
        QTest::newRow("wrap on") << true;
    }
    void wrappedLinesGoOnPrinted() {
        QFETCH(bool, wrap);
        env_->Set("WordWrap", wrap ? "1" : "0");
        std::string line;
        // The thirty words make 230 characters, 10 of 7 and 20 of 8 with their spaces, too many
        // for one row, so "KONIEC" falls beyond the right margin unless the line is wrapped.
        for (int i = 0; i < 30; ++i) line += "slowo" + std::to_string(i) + " ";
        PrintDocument(nullptr, PdfJob("a.html", line + "KONIEC\r\nnastepny", {pdf_}));
        const QStringList lines = Lines(PdfPages(pdf_).value(0));
        // Without wrap the rest of the line is cut at the margin; with it, nothing is lost.
        QCOMPARE(lines.join(' ').contains("KONIEC"), wrap);
        // The first 2 are the header and the footer. Wrapped, the long line takes 4 rows and
        // "nastepny" 1; unwrapped, they take one row each.
        QCOMPARE(lines.size(), wrap ? 2 + 4 + 1 : 2 + 2);
        QCOMPARE(lines.value(lines.size() - 2), QStringLiteral("nastepny"));
    }

    void spacingAndUnitsShapeThePage() {
        // Values stay in the store from call to call, so each call builds on the ones before it.
        // The call with HeaderFontSize, for instance, still has single spacing and the inch
        // margins.
        auto pagesFor = [this](const std::vector<std::pair<std::string, std::string>>& values) {
            for (const auto& [name, value] : values) env_->Set(name, value);
            TPagePrinter pages;
            pages.SetSettings(ReadPrintSettings(&env_->Store()));
            pages.SetText(QString::fromStdString(NumberedLines(300)));
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            // Layout returns an empty text on success. The -1 cannot be taken for a page count and
            // makes the comparisons below fail.
            return pages.Layout(printer).empty() ? pages.PageCount() : -1;
        };
        const int single = pagesFor({{"Spacing", "0"}});
        const int half = pagesFor({{"Spacing", "1"}});
        const int twice = pagesFor({{"Spacing", "2"}});
        QVERIFY(single > 1);
        QVERIFY2(single < half && half < twice,
                 qPrintable(QStringLiteral("%1 %2 %3").arg(single).arg(half).arg(twice)));
        // Double spacing halves the rows on a page, so the page count about doubles; the 1 allows
        // for a last page that is partly filled. With 6 pages at single spacing, at least 11 are
        // expected.
        QVERIFY(twice >= 2 * single - 1);
        // One inch is 25.4 mm; a larger header font leaves fewer rows.
        const int millimetres = pagesFor({{"Spacing", "0"}, {"TopMargin", "50,8"}});
        // The other margins are not quite equal, 1 inch being 25.4 mm against the default 25 mm,
        // but the difference is too small to change the number of pages.
        QCOMPARE(pagesFor({{"Meassureunits", "1"},
                           {"LeftMargin", "1"},
                           {"RightMargin", "1"},
                           {"TopMargin", "2"},
                           {"BottomMargin", "1"}}),
                 millimetres);
        QVERIFY(millimetres > single);
        // Compared with millimetres because the inch margins from the previous call are still in
        // force and give that same count.
        QVERIFY(pagesFor({{"HeaderFontSize", "200"}}) > millimetres);
    }

    void frameLines_data() {
        QTest::addColumn<QString>("side");
        for (const char* side : {"LeftBorder", "RightBorder", "TopBorder", "BottomBorder"})
            QTest::newRow(side) << side;
    }
    void frameLines() {
        QFETCH(QString, side);
        env_->Set(side.toStdString(), "1");
        TPagePrinter pages;
        pages.SetSettings(ReadPrintSettings(&env_->Store()));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        QVERIFY(pages.Layout(printer).empty());

        // The page at a tenth of the printer's resolution: 120 dots an inch.
        const QRectF paper = printer.pageLayout().fullRectPixels(printer.resolution());
        QImage image((paper.size() / 10).toSize(), QImage::Format_RGB32);
        // A new QImage holds undefined pixels, so without this fill the dark spots found below
        // could be leftovers of memory.
        image.fill(Qt::white);
        QPainter painter(&image);
        // DrawPage works in printer dots, so the painter shrinks them to the size of the image.
        painter.scale(0.1, 0.1);
        pages.DrawPage(painter, 1);
        // Ends the drawing before the pixels of the image are read.
        painter.end();

        // Lines 1.5 mm outside the 25 mm margins, along the middle of each side.
        const int near = qRound(23.5 / 25.4 * 120);
        const QPoint middle(image.width() / 2, image.height() / 2);
        // The top and bottom probes stand 200 dots to the right of the middle, because the default
        // header and footer are centred and their text could be taken for a line.
        const struct {
            const char* side;
            QPoint at;
        } probes[] = {{"LeftBorder", {near, middle.y()}},
                      {"RightBorder", {image.width() - 1 - near, middle.y()}},
                      {"TopBorder", {middle.x() + 200, near}},
                      {"BottomBorder", {middle.x() + 200, image.height() - 1 - near}}};
        // All four places are probed for each side, so a line drawn where none was asked for fails
        // as well.
        for (const auto& probe : probes) {
            bool dark = false;
            // Looks at a square of 5 by 5 dots, since rounding may shift the thin line by a dot or
            // so. Grey below 160 counts, as scaling can leave the line paler than black.
            for (int dx = -2; dx <= 2; ++dx)
                for (int dy = -2; dy <= 2; ++dy)
                    dark = dark || qGray(image.pixel(probe.at + QPoint(dx, dy))) < 160;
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
        QTest::newRow("empty lines kept") << "\r\n\r\nx" << false << QStringList{"", "", "x"};
        // Tab stops lie 4 columns apart: a tab at the start of a line becomes 4 spaces, and one
        // after "ab" becomes 2.
        QTest::newRow("tabs to the next stop")
            << "\tx\r\nab\tc" << false << QStringList{"    x", "ab  c"};
        // The row keeps its whole text when wrapping is off, so the cutting at the margin does not
        // show in Rows().
        QTest::newRow("long line cut when not wrapping")
            << "WWxyz" << false << QStringList{"WWxyz"};
        // Each W run fills a row by itself, so a word of two runs and "xyz" is broken inside the
        // word into three rows.
        QTest::newRow("long word broken") << "WWxyz" << true << QStringList{"W", "W", "xyz"};
        // The run does not fit after "ab ", so the break comes at the space, which stays at the
        // end of the first row. The next word is too long for one row and is split.
        QTest::newRow("broken after the last space")
            << "ab Wcd" << true << QStringList{"ab ", "W", "cd"};
        QTest::newRow("short line not wrapped") << "ab cd" << true << QStringList{"ab cd"};
    }
    void linesTabsAndWrap() {
        QFETCH(QString, text);
        QFETCH(bool, wrap);
        QFETCH(QStringList, rows);
        PrintSettings settings = ReadPrintSettings(&env_->Store());
        settings.wordWrap = wrap;
        TPagePrinter pages;
        pages.SetSettings(settings);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        // As many characters as fit in a row between the default margins of 25 mm.
        const qreal width = printer.pageLayout().fullRectPixels(printer.resolution()).width() -
                            2 * 25 * printer.resolution() / 25.4;
        // Measured for the printer, because widths taken for the screen would be at another
        // resolution and give a wrong column count.
        const QFontMetricsF metrics(PrintFont(settings.text), &printer);
        // The cast rounds down. One character more would not fit in the row, and the expected
        // breaks would all shift.
        const int columns = static_cast<int>(width / metrics.horizontalAdvance(QLatin1Char('W')));
        const QString run(columns, QLatin1Char('W'));
        // Text and settings must both be set before Layout, which fills the rows compared below.
        // The expected rows get the same replacement, so the table holds whatever the font's
        // width.
        pages.SetText(text.replace(QLatin1Char('W'), run));
        QVERIFY(pages.Layout(printer).empty());
        QStringList expected;
        for (const QString& row : rows) expected << QString(row).replace(QLatin1Char('W'), run);
        QCOMPARE(QStringList(pages.Rows().begin(), pages.Rows().end()), expected);
    }

private:
    std::unique_ptr<PrintTestEnvironment> env_;
    std::string pdf_;
};

// Supplies main() with the application object that fonts and printing need. The include after it
// brings in the code moc generates for the Q_OBJECT class, which has to follow the class because
// that is defined in this source and not in a header.
QTEST_MAIN(PagePrinterTest)
#include "PagePrinter_test.moc"
