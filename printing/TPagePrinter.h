#pragma once
// The text page printer: lays the plain text of a document out in pages for one printer and its
// paper, and draws them with a header and a footer line (header codes of HeaderCodes.h), in the
// fonts, line spacing, margins, frame lines and word wrap of PrintSettings. The same drawing
// serves the printer, a PDF file and the preview.
//
// Text: CR LF, LF and a lone CR each end a line, tabs go to the
// next stop of the edit window's tab width. With word wrap (the default) a line longer than the
// printable width goes on in the next row, broken after the last space that fits (within a word
// when none does); without it, the line is cut at the edge and ends with a mark ("→", or "»"
// in a font without it). An empty text is one page with header and footer. The three parts of a
// header or footer line share its width (HeaderLayout.h), each cut with "…" where it does not fit.

#include "printing/HeaderCodes.h"
#include "printing/PrintSettings.h"

#include <QFont>
#include <QRectF>
#include <QString>

#include <functional>
#include <string>
#include <vector>

class QPainter;
class QPrinter;

class TPagePrinter {
public:
    // The document's name (a UTF-8 path; the folder is dropped): "&f", "&F" and the title.
    void SetFileName(const std::string& path);
    void SetSettings(const PrintSettings& settings) { settings_ = settings; }
    void SetText(const QString& text) { text_ = text; }

    // "Ketra II Perennial - " and the file name: the print job's name and "&i".
    QString Title() const;
    const PrintSettings& Settings() const { return settings_; }

    // Lays the text out for the printer's paper and resolution (the printer is switched to full
    // page: the margins are the settings'). An empty message when it worked; otherwise a Polish
    // message for the user, and no pages. Dates and times of the header codes are taken now.
    [[nodiscard]] std::string Layout(QPrinter& printer);
    // Pages of the last layout; 0 before one worked.
    int PageCount() const { return static_cast<int>(pageStarts_.size()); }
    // Printed rows of the last layout, for the whole text.
    const std::vector<QString>& Rows() const { return rows_; }

    // Draws page (1-based) of the last layout; painter is active on the printer laid out for.
    void DrawPage(QPainter& painter, int page) const;

    enum class PaintResult { Done, Cancelled, Failed };
    // Draws the pages in the order given, each on a new sheet. progress (when set) is asked
    // before each sheet with the count done and the total; false cancels: the job is aborted.
    [[nodiscard]] PaintResult Paint(
        QPrinter& printer, const std::vector<int>& pages,
        const std::function<bool(int done, int total)>& progress = nullptr) const;

private:
    struct Geometry {
        QRectF area;   // inside the margins
        QRectF body;   // the rows: the area without header and footer
        QRectF frame;  // where the frame lines go
        qreal rowStep = 0;
        qreal bodyAscent = 0;
        qreal headerHeight = 0;
        qreal footerHeight = 0;
        qreal lineWidth = 0;
    };
    void BreakLines(const QString& text, qreal width, const QFont& font, QPrinter& printer);
    void DrawHeaderLine(QPainter& painter, const std::string& format, const QFont& font,
                        const QRectF& where, int page) const;

    std::string fileName_;  // Windows-1250, no folder
    PrintSettings settings_;
    QString text_;

    HeaderValues header_;
    QFont bodyFont_;
    QFont headerFont_;
    QFont footerFont_;
    Geometry geometry_;
    int rowsPerPage_ = 1;
    std::vector<QString> rows_;
    std::vector<int> pageStarts_;  // index into rows_ of each page's first row
};
