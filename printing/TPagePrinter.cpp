/*
 * Turns plain text into pages and paints them. Layout does the measuring for one printer: it reads
 * margins and fonts, fixes the page geometry, takes the time for the header codes and has
 * BreakLines fill rows_, from which it derives pageStarts_. DrawPage and Paint only read that
 * result, so the name, settings and text must be set before Layout, and Layout run again when one
 * of them or the printer changes. Body text is kept as QString, names and header values as
 * Windows-1250, the form in which header codes are expanded.
 */
#include "printing/TPagePrinter.h"

#include "platform/Encoding.h"
#include "printing/HeaderLayout.h"
#include "printing/PrintFonts.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QHash>
#include <QLocale>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace {

// Keep this plain ASCII: Title reads it as Latin-1, while Layout puts it in front of a
// Windows-1250 name, and ASCII reads the same in both.
const char* const kTitlePrefix = "Ketra II Perennial - ";
// The mark at the end of a line cut at the margin (word wrap off), and the one for a font
// without that character.
constexpr char32_t kCutMark = 0x2192;  // →
constexpr char16_t kCutMarkFallback = 0x00BB;  // »
// Frame lines sit this far outside the text, in the margin.
constexpr qreal kFrameGapMm = 1.5;

std::string Utf8(const std::string& win1250) {
    return FromWin1250(win1250).toStdString();
}

std::string Win1250(const QString& text) {
    return ToWin1250WithQuestionMarks(text);
}

// Pads each tab to the next multiple of tabWidth, counted in characters of the output so far: at
// width 8, a tab after 3 characters adds 5 spaces and one after 8 adds 8. tabWidth must be above
// zero, since it is a divisor.
QString ExpandTabs(const QString& line, int tabWidth) {
    if (!line.contains(QLatin1Char('\t'))) return line;
    QString out;
    out.reserve(line.size() + 4 * tabWidth);
    for (QChar c : line) {
        if (c == QLatin1Char('\t'))
            out += QString(tabWidth - out.size() % tabWidth, QLatin1Char(' '));
        else
            out += c;
    }
    return out;
}

qreal SpacingFactor(LineSpacing spacing) {
    switch (spacing) {
        case LineSpacing::OneAndHalf:
            return 1.5;
        case LineSpacing::Double:
            return 2.0;
        case LineSpacing::Single:
            break;
    }
    return 1.0;
}

}  // namespace

// Both kinds of slash end the folder part, so "/home/x/list.txt" gives "list.txt"; a path with
// neither is taken whole. Searching bytes works on UTF-8 because neither slash can occur inside a
// multi-byte character.
void TPagePrinter::SetFileName(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    fileName_ = Win1250(
        QString::fromUtf8(slash == std::string::npos ? path.c_str() : path.c_str() + slash + 1));
}

QString TPagePrinter::Title() const {
    return QString::fromLatin1(kTitlePrefix) + FromWin1250(fileName_);
}

std::string TPagePrinter::Layout(QPrinter& printer) {
    // Cleared first, so that each early return below leaves PageCount at 0 and DrawPage draws
    // nothing, rather than keeping the pages of an older layout.
    rows_.clear();
    pageStarts_.clear();

    const struct {
        const char* name;
        const std::string& text;
    } margins[] = {{"Margines lewy", settings_.leftMargin},
                   {"Margines prawy", settings_.rightMargin},
                   {"Margines górny", settings_.topMargin},
                   {"Margines dolny", settings_.bottomMargin}};
    double margin[4] = {};
    for (int i = 0; i < 4; ++i)
        if (!ParseMargin(margins[i].text, margin[i]))
            return std::string(margins[i].name) + " „" + Utf8(margins[i].text) +
                   "” w ustawieniach wydruku nie jest liczbą. Popraw go w oknie „Opcje wydruku”.";

    printer.setFullPage(true);
    const qreal dpi = printer.resolution();
    const QRectF paper = printer.pageLayout().fullRectPixels(printer.resolution());
    // Pixels for one unit of margin: at 600 dpi a millimetre is 600 / 25.4, about 23.6, so a
    // margin of 25 mm takes about 591 pixels.
    const qreal perUnit = settings_.unit == MeasureUnit::Inches ? dpi : dpi / 25.4;

    bodyFont_ = PrintFont(settings_.text);
    headerFont_ = PrintFont(settings_.header);
    footerFont_ = PrintFont(settings_.footer);
    const QFontMetricsF body(bodyFont_, &printer);
    const QFontMetricsF header(headerFont_, &printer);
    const QFontMetricsF footer(footerFont_, &printer);
    const bool hasHeader = !settings_.headerText.empty();
    const bool hasFooter = !settings_.footerText.empty();
    const qreal widest = body.horizontalAdvance(QLatin1Char('W'));
    // Checked against the bare paper before the margins come in, so that a font too large for the
    // sheet is not blamed on the margins.
    if (body.lineSpacing() > paper.height() || widest > paper.width() ||
        (hasHeader && header.lineSpacing() > paper.height()) ||
        (hasFooter && footer.lineSpacing() > paper.height()))
        return "Czcionka wydruku jest większa niż strona. Zmniejsz ją w oknie „Opcje wydruku”.";

    Geometry g;
    g.area = QRectF(paper.left() + margin[0] * perUnit, paper.top() + margin[2] * perUnit,
                    paper.width() - (margin[0] + margin[1]) * perUnit,
                    paper.height() - (margin[2] + margin[3]) * perUnit);
    const qreal gap = body.lineSpacing() / 2;
    g.headerHeight = hasHeader ? header.lineSpacing() : 0;
    g.footerHeight = hasFooter ? footer.lineSpacing() : 0;
    g.body = g.area.adjusted(0, hasHeader ? g.headerHeight + gap : 0, 0,
                             hasFooter ? -(g.footerHeight + gap) : 0);
    // There must be room for one "W" across and one body line down; the row count below starts
    // from the height left after that line, which must not be negative. The negated >= also
    // refuses a NaN.
    if (!(g.area.width() >= widest) || !(g.body.height() >= body.lineSpacing()))
        return "Przy tych marginesach na stronie nie mieści się ani jeden wiersz tekstu. "
               "Zmniejsz marginesy w oknie „Opcje wydruku”.";
    g.rowStep = body.lineSpacing() * SpacingFactor(settings_.spacing);
    g.bodyAscent = body.ascent();
    const qreal pad = kFrameGapMm * dpi / 25.4;
    // Cut to the paper, because with margins under 1.5 mm the frame would otherwise fall off the
    // sheet.
    g.frame = g.area.adjusted(-pad, -pad, pad, pad).intersected(paper);
    g.lineWidth = dpi / 144;  // half a point
    geometry_ = g;
    // The first row needs only its own line height and each further one a full rowStep, so the
    // blank part of wide spacing is not demanded below the last row. With a body of 100, a line of
    // 10 and a step of 15, that is 1 + floor(90 / 15) = 7 rows, the last ending exactly at 100.
    rowsPerPage_ =
        1 + static_cast<int>(std::floor((g.body.height() - body.lineSpacing()) / g.rowStep));

    const QLocale locale;
    const QDateTime now = QDateTime::currentDateTime();
    header_ = HeaderValues();
    header_.fileName = fileName_;
    header_.printerFileName = fileName_;
    header_.title = kTitlePrefix + fileName_;
    header_.shortDate = Win1250(locale.toString(now.date(), QLocale::ShortFormat));
    header_.longDate = Win1250(locale.toString(now.date(), QLocale::LongFormat));
    header_.shortTime = Win1250(locale.toString(now.time(), QLocale::ShortFormat));
    header_.longTime = Win1250(locale.toString(now.time(), QLocale::LongFormat));

    BreakLines(text_, g.area.width(), bodyFont_, printer);
    for (std::size_t row = 0; row < rows_.size(); row += rowsPerPage_)
        pageStarts_.push_back(static_cast<int>(row));
    if (pageStarts_.empty()) pageStarts_.push_back(0);
    return std::string();
}

void TPagePrinter::BreakLines(const QString& text, qreal width, const QFont& font,
                              QPrinter& printer) {
    const QFontMetricsF metrics(font, &printer);
    const qreal widest = metrics.maxWidth();
    QHash<char16_t, qreal> advances;
    auto advance = [&](QChar c) {
        auto found = advances.constFind(c.unicode());
        if (found != advances.constEnd()) return *found;
        return *advances.insert(c.unicode(), metrics.horizontalAdvance(c));
    };
    // Ends a line cut at the margin, so the paper shows that it goes on.
    const QString cutMark = metrics.inFontUcs4(kCutMark) ? QString(QChar(kCutMark))
                                                          : QString(QChar(kCutMarkFallback));
    auto addLine = [&](const QString& raw) {
        QString line = ExpandTabs(raw, settings_.tabWidth);
        // Even if each character were as wide as the font's widest, the line would fit, so the
        // measuring is skipped. Empty lines also leave here with their one row; the wrap loop
        // below would give them none.
        if (line.size() * widest <= width) {
            rows_.push_back(std::move(line));
            return;
        }
        if (!settings_.wordWrap) {
            // The mark's width is set aside first, so the cut line with its mark still ends within
            // width.
            const qreal room = width - advance(cutMark[0]);
            qreal used = 0;
            qsizetype end = 0;
            while (end < line.size() && used + advance(line[end]) <= room) used += advance(line[end++]);
            if (end < line.size()) line = line.left(end) + cutMark;
            rows_.push_back(std::move(line));
            return;
        }
        qsizetype start = 0;
        while (start < line.size()) {
            qreal used = 0;
            qsizetype end = start;
            qsizetype lastSpace = -1;
            while (end < line.size()) {
                const qreal next = used + advance(line[end]);
                if (next > width && end > start) break;  // at least one character a row
                used = next;
                if (line[end] == QLatin1Char(' ')) lastSpace = end;
                ++end;
            }
            // The row goes back to just after its last space, unless the line is finished or the
            // row already stops there. With room for 9 equal characters, "one two three" first
            // takes "one two t", then steps back to "one two " and starts the next row at "three".
            // With no space in the row, the word is split where the room ran out.
            if (end < line.size() && lastSpace >= start && lastSpace + 1 < end) end = lastSpace + 1;
            rows_.push_back(line.mid(start, end - start));
            start = end;
        }
    };

    qsizetype lineStart = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) continue;
        addLine(text.mid(lineStart, i - lineStart));
        // CR LF is one break: without this skip, "a", CR, LF, "b" would print an empty row between
        // the two.
        if (c == QLatin1Char('\r') && i + 1 < size && text[i + 1] == QLatin1Char('\n')) ++i;
        lineStart = i + 1;
    }
    // A break at the very end ends the last line; it starts no empty one.
    if (lineStart < size) addLine(text.mid(lineStart));
}

void TPagePrinter::DrawHeaderLine(QPainter& painter, const std::string& format, const QFont& font,
                                  const QRectF& where, int page) const {
    // A copy, because the method is const and the page number differs from page to page.
    HeaderValues values = header_;
    values.page = page;
    const HeaderLine line = ExpandHeaderCodes(format, values);
    const QString parts[3] = {FromWin1250(line.left), FromWin1250(line.centre),
                              FromWin1250(line.right)};
    painter.setFont(font);
    const QFontMetricsF metrics(font, painter.device());
    // A part of blanks only (a code with no value) takes no room.
    const auto needed = [&metrics](const QString& part) {
        return part.trimmed().isEmpty() ? 0.0 : metrics.horizontalAdvance(part);
    };
    const HeaderPartRoom room =
        ShareHeaderWidth(where.width(), 2 * metrics.horizontalAdvance(QLatin1Char(' ')),
                         needed(parts[0]), needed(parts[1]), needed(parts[2]));
    const qreal widths[3] = {room.left, room.centre, room.right};
    const qreal starts[3] = {where.left(), where.center().x() - room.centre / 2,
                             where.right() - room.right};
    const int aligns[3] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    for (int i = 0; i < 3; ++i) {
        if (widths[i] <= 0) continue;
        const QString shown = metrics.elidedText(parts[i], Qt::ElideRight, widths[i]);
        painter.drawText(QRectF(starts[i], where.top(), widths[i], where.height()),
                         aligns[i] | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, shown);
    }
}

void TPagePrinter::DrawPage(QPainter& painter, int page) const {
    if (page < 1 || page > PageCount()) return;
    const Geometry& g = geometry_;
    painter.save();
    painter.setPen(QPen(Qt::black, g.lineWidth));
    if (settings_.leftBorder) painter.drawLine(g.frame.topLeft(), g.frame.bottomLeft());
    if (settings_.rightBorder) painter.drawLine(g.frame.topRight(), g.frame.bottomRight());
    if (settings_.topBorder) painter.drawLine(g.frame.topLeft(), g.frame.topRight());
    if (settings_.bottomBorder) painter.drawLine(g.frame.bottomLeft(), g.frame.bottomRight());

    if (!settings_.headerText.empty())
        DrawHeaderLine(painter, settings_.headerText, headerFont_,
                       QRectF(g.area.left(), g.area.top(), g.area.width(), g.headerHeight), page);
    if (!settings_.footerText.empty())
        DrawHeaderLine(
            painter, settings_.footerText, footerFont_,
            QRectF(g.area.left(), g.area.bottom() - g.footerHeight, g.area.width(), g.footerHeight),
            page);

    painter.setFont(bodyFont_);
    // Set only after the header and footer are drawn, since they lie outside the body and the clip
    // would hide them. The restore below lifts it again for the next page.
    if (!settings_.wordWrap) painter.setClipRect(g.body);
    const std::size_t first = static_cast<std::size_t>(pageStarts_[page - 1]);
    const std::size_t end =
        page < PageCount() ? static_cast<std::size_t>(pageStarts_[page]) : rows_.size();
    // Text is drawn at its baseline, so the ascent is added to the top of the row.
    for (std::size_t row = first; row < end; ++row)
        painter.drawText(
            QPointF(g.body.left(), g.body.top() + (row - first) * g.rowStep + g.bodyAscent),
            rows_[row]);
    painter.restore();
}

TPagePrinter::PaintResult TPagePrinter::Paint(
    QPrinter& printer, const std::vector<int>& pages,
    const std::function<bool(int done, int total)>& progress) const {
    QPainter painter;
    if (!painter.begin(&printer)) return PaintResult::Failed;
    const int total = static_cast<int>(pages.size());
    for (int i = 0; i < total; ++i) {
        // For three pages, progress hears 0, 1 and 2 of 3 before the sheets, then 3 of 3 after the
        // last, where its answer is no longer used.
        if (progress && !progress(i, total)) {
            printer.abort();
            painter.end();
            return PaintResult::Cancelled;
        }
        // begin has already opened the first sheet, so a new one is asked for only from the second
        // page on.
        if (i > 0 && !printer.newPage()) {
            painter.end();
            return PaintResult::Failed;
        }
        DrawPage(painter, pages[static_cast<std::size_t>(i)]);
    }
    if (progress) progress(total, total);
    return painter.end() ? PaintResult::Done : PaintResult::Failed;
}
