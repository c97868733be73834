/*
 * Shows the table model as a scaled picture with rulers and turns mouse and keyboard input into
 * calls on the model. A change of the model triggers Repaint, which draws the table into one
 * image; Compose copies that to a second image, adds the guide line of a running drag and
 * schedules paintEvent, which puts the copy on screen. Painting and hit tests take their pixel
 * positions from the same RowEdges and ColumnEdges, so a click meets the cell that is drawn there.
 * A press chooses the drag mode, moves follow it and the release applies the new size.
 */
#include "TablerGrid.h"

#include "FormDraw.h"
#include "platform/Encoding.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace {

constexpr QRgb kGrey = 0x808080;

// Round to nearest, halves to even (the default rounding mode).
int Round(double value) {
    return static_cast<int>(std::lrint(value));
}

// A value outside this range means the cell has no colour of its own: the background stays
// unfilled and the text is black.
bool HasColor(std::int32_t color) {
    return color >= 0 && color <= 0xFFFFFF;
}

QColor ToQColor(std::int32_t color) {
    // Red sits in the lowest byte and blue in the highest: 0xFF8000 becomes red 0, green 128, blue
    // 255.
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

bool SameGroup(const TCellData* a, const TCellData* b) {
    return a && b && a->Merged && b->Merged && a->Group == b->Group;
}

// Boundary tolerances in pixels: a row boundary within 3 above or below, a column boundary from
// 1 (the first) or 2 (later ones) left of it to 1 right of it.
constexpr int kRowTolerance = 3;
constexpr int kRowScanAhead = 10;
constexpr int kRowTopMargin = 4;

}  // namespace

TTablerGrid::TTablerGrid(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Tabler2000"));
    setFocusPolicy(Qt::StrongFocus);
    // Moves must arrive without a pressed button too, so that the cursor shape can change over a
    // boundary.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
    model_.changed = [this] { Repaint(); };
}

// Pixels per table unit across. A table measured in pixels that fits both ways is shown at 1: in a
// 630 x 430 widget a 300 x 100 table would get 2 and 4, both above 1, so the scale is 1. Otherwise
// each direction is stretched or shrunk on its own to fill the widget less 30 pixels. ScaleY has
// to use the same condition, or the directions would switch separately.
double TTablerGrid::ScaleX() const {
    const TTableData& table = model_.Table();
    const double x = std::max(1, width() - 30) / static_cast<double>(std::max(1, table.Width));
    const double y = std::max(1, height() - 30) / static_cast<double>(std::max(1, table.Height));
    if (x > 1 && y > 1 && table.WidthUnit == 0 && table.HeightUnit == 0) return 1;
    return x;
}

double TTablerGrid::ScaleY() const {
    const TTableData& table = model_.Table();
    const double x = std::max(1, width() - 30) / static_cast<double>(std::max(1, table.Width));
    const double y = std::max(1, height() - 30) / static_cast<double>(std::max(1, table.Height));
    if (x > 1 && y > 1 && table.WidthUnit == 0 && table.HeightUnit == 0) return 1;
    return y;
}

std::vector<int> TTablerGrid::RowEdges() const {
    const double sy = ScaleY();
    // One entry more than there are rows. Each height is rounded before it is added, so rows of
    // equal height look equal: at scale 1.5 two rows of 5 units take 8 pixels each.
    std::vector<int> edges{kOrigin};
    for (const TRowData& row : model_.Table().Rows)
        edges.push_back(edges.back() + Round(sy * row.Height));
    return edges;
}

std::vector<int> TTablerGrid::ColumnEdges(int row) const {
    std::vector<int> edges{kOrigin};
    const TRowData* line = model_.RowAt(row);
    if (!line) return edges;
    const double sx = ScaleX();
    for (const TCellData& cell : line->Cells) edges.push_back(edges.back() + Round(sx * cell.Width));
    return edges;
}

namespace {

// Index k of the span (edges[k], edges[k + 1]] holding the coordinate; the first span also
// holds its own start. -1 outside.
int SpanAt(const std::vector<int>& edges, int coordinate) {
    // For edges 20, 50, 80 the coordinates 20 and 50 give 0, 51 gives 1 and 81 gives -1.
    if (edges.size() < 2 || coordinate < edges.front()) return -1;
    for (size_t k = 0; k + 1 < edges.size(); ++k)
        if (coordinate <= edges[k + 1]) return static_cast<int>(k);
    return -1;
}

}  // namespace

int TTablerGrid::RowAtPoint(QPoint point) const {
    return SpanAt(RowEdges(), point.y());
}

int TTablerGrid::ColumnAtPoint(QPoint point) const {
    const int row = RowAtPoint(point);
    if (row < 0) return -1;
    return SpanAt(ColumnEdges(row), point.x());
}

namespace {

// The tolerance shrinks with the spans on both sides of a boundary, so a point inside a cell a
// few pixels high still hits the cell.
int Tolerance(int wanted, int before, int after) {
    // With 3 wanted, neighbours of 10 pixels or more allow the full 3, a neighbour of 4 pixels
    // allows 1, and one of 3 pixels leaves just the boundary itself.
    return std::min(wanted, std::max(0, (std::min(before, after) - 1) / 3));
}

}  // namespace

// Returns the row above the boundary, which is the one a drag resizes. The table's outer edges are
// left out because the model needs a following row to take the difference. Edges ascend, so the
// scan can stop early.
int TTablerGrid::RowBoundaryAt(QPoint point) const {
    if (point.x() < kOrigin) return -1;
    const std::vector<int> edges = RowEdges();
    // The boundaries between rows: edges[1] .. edges[size - 2].
    for (size_t k = 0; k + 2 < edges.size(); ++k) {
        const int boundary = edges[k + 1];
        if (boundary > point.y() + kRowScanAhead) break;
        const int tolerance =
            Tolerance(kRowTolerance, boundary - edges[k], edges[k + 2] - boundary);
        if (std::abs(point.y() - boundary) <= tolerance && boundary - kOrigin > kRowTopMargin)
            return static_cast<int>(k);
    }
    return -1;
}

int TTablerGrid::ColumnBoundaryAt(QPoint point) const {
    const int row = RowAtPoint(point);
    if (row < 0) return -1;
    const std::vector<int> edges = ColumnEdges(row);
    for (size_t k = 0; k + 2 < edges.size(); ++k) {
        // Negative to the left of the boundary. Between wide columns a later boundary at x = 100
        // is hit from 98 to 101, the first one from 99 to 101.
        const int d = point.x() - edges[k + 1];
        const int low = -Tolerance(k == 0 ? 1 : 2, edges[k + 1] - edges[k], edges[k + 2] - edges[k + 1]);
        const int high = Tolerance(1, edges[k + 1] - edges[k], edges[k + 2] - edges[k + 1]);
        if (d >= low && d <= high) return static_cast<int>(k);
    }
    return -1;
}

void TTablerGrid::SelectCell(int row, int col) {
    setFocus(Qt::OtherFocusReason);
    model_.SelectCell(row, col);
}

bool TTablerGrid::ClearCells() {
    if (!model_.ClearCells()) return false;
    emit clicked();
    return true;
}

// --- Painting -------------------------------------------------------------------------------

const QStaticText& TTablerGrid::Layout(const std::string& text, int width, int align,
                                       const QFont& font) {
    // Laying text out is most of the cost of painting a big table, and a repaint mostly lays
    // out what the last one did: layouts are kept by text, width, alignment and font.
    if (font != layoutFont_ || layouts_.size() > 20000) {
        // The key does not hold the font, so a new font makes all the stored layouts useless. The
        // count limit keeps the cache from growing without end while texts and widths change.
        layouts_.clear();
        layoutFont_ = font;
    }
    // The separator keeps the fields apart: without it text "a1" at width 5 and text "a" at width
    // 15 would share one key.
    const std::string key = text + '\x1F' + std::to_string(width) + '\x1F' + std::to_string(align);
    auto found = layouts_.find(key);
    if (found != layouts_.end()) return found->second;
    const QString unicode = FromWin1250(text);
    QStaticText layout(unicode);
    // Markup typed into a cell is shown as it is, not interpreted as rich text.
    layout.setTextFormat(Qt::PlainText);
    layout.setPerformanceHint(QStaticText::AggressiveCaching);
    const QFontMetrics metrics(font);
    // Wrapped at words only when the text is wider than the area.
    if (metrics.horizontalAdvance(unicode) > width || unicode.contains(QLatin1Char('\n'))) {
        // Lines of wrapped text are aligned here within the given width; text that fits on one
        // line is shifted by Paint instead.
        QTextOption option(align == 1 ? Qt::AlignHCenter : align == 2 ? Qt::AlignRight : Qt::AlignLeft);
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.setTextWidth(std::max(1, width));
    }
    // Laid out with this font now, so that the size Paint reads belongs to the font it draws with.
    layout.prepare(QTransform(), font);
    // The result refers into the cache, so the caller must be done with it before the next call,
    // which may clear the cache.
    return layouts_.emplace(key, std::move(layout)).first->second;
}

void TTablerGrid::Repaint() {
    if (table_.size() != size()) table_ = QImage(size(), QImage::Format_RGB32);
    if (table_.isNull()) return;
    QPainter painter(&table_);
    Paint(painter);
    painter.end();
    Compose();
}

void TTablerGrid::Compose() {
    // The table does not change while a boundary is dragged: its picture is kept and only the
    // guide line is drawn over a copy.
    picture_ = table_;
    if (dragMode_ == kDragRow || dragMode_ == kDragColumn) {
        // The two images share their pixels until this painter writes; then picture_ gets its own
        // copy and table_ stays without the line.
        QPainter painter(&picture_);
        painter.setPen(QPen(Qt::black, 1, Qt::DashDotLine));
        if (dragMode_ == kDragRow)
            painter.drawLine(0, dragPosition_, width(), dragPosition_);
        else
            painter.drawLine(dragPosition_, 0, dragPosition_, height());
    }
    update();
}

void TTablerGrid::paintEvent(QPaintEvent*) {
    // Covers a picture not yet made for the present size. Repaint brings the sizes into line, so
    // the next paint event draws directly.
    if (picture_.size() != size()) Repaint();
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
}

void TTablerGrid::PaintRulers(QPainter& painter) {
    const int w = width();
    const int h = height();
    const QColor face = palette().color(QPalette::Button);
    const QColor grey = QColor::fromRgb(kGrey);
    auto band = [&](const QRect& rect) {
        painter.fillRect(rect, face);
        painter.setPen(Qt::white);
        painter.drawLine(rect.topLeft(), rect.topRight());
        painter.drawLine(rect.topLeft(), rect.bottomLeft());
        painter.setPen(grey);
        painter.drawLine(rect.bottomLeft(), rect.bottomRight());
        painter.drawLine(rect.topRight(), rect.bottomRight());
    };
    band(QRect(QPoint(1, 1), QPoint(w - 2, kRulerWidth)));
    painter.setPen(grey);
    painter.drawLine(kRulerWidth, 1, kRulerWidth, kRulerWidth);
    painter.setPen(Qt::white);
    painter.drawLine(kRulerWidth + 1, 1, kRulerWidth + 1, kRulerWidth);
    band(QRect(QPoint(1, kRulerWidth + 1), QPoint(kRulerWidth, h - 2)));

    // One tick per 10 table units; too dense to tell apart (under 2 pixels) means none.
    painter.setPen(Qt::black);
    // At scale 1 a tick stands every 10 pixels. The test below also keeps out a step of 0, with
    // which the loop would not end.
    const int stepX = Round(10 * ScaleX());
    if (stepX >= 2)
        for (int i = stepX; i <= w; i += stepX) painter.drawLine(kOrigin + i, 11, kOrigin + i, 19);
    const int stepY = Round(10 * ScaleY());
    if (stepY >= 2)
        for (int i = stepY; i <= h; i += stepY) painter.drawLine(11, kOrigin + i, 19, kOrigin + i);
}

// Works in two passes: first all backgrounds and lines, then texts and form elements. In a single
// pass the background of a later cell would cover the text of a merge group that reaches into it.
void TTablerGrid::Paint(QPainter& painter) {
    const int w = width();
    const int h = height();
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.setPen(QColor::fromRgb(kGrey));
    painter.drawRect(0, 0, w - 1, h - 1);
    PaintRulers(painter);

    const TTableData& table = model_.Table();
    const int rows = model_.RowCount();
    const int cols = model_.ColCount();
    if (rows == 0 || cols == 0) return;
    const std::vector<int> yEdges = RowEdges();
    std::vector<std::vector<int>> xEdges;
    xEdges.reserve(static_cast<size_t>(rows));
    for (int r = 0; r < rows; ++r) xEdges.push_back(ColumnEdges(r));
    const TCellRect selection = model_.SelectionRect();
    auto selected = [&selection](int r, int c) {
        return r >= selection.Top && r <= selection.Bottom && c >= selection.Left &&
               c <= selection.Right;
    };
    // Spacing does not move the cells apart here; borders and contents are drawn inward by half of
    // it, so spacing 4 gives 2 pixels.
    const int inset = table.CellSpacing / 2;
    const QColor highlight = palette().color(QPalette::Highlight);
    const QColor highlightText = palette().color(QPalette::HighlightedText);
    const QColor grey = QColor::fromRgb(kGrey);
    QPen solidGrey(grey);
    QPen dashedGrey(grey, 1, Qt::DashDotLine);

    // Cells: background, borders, grid lines, focus mark.
    for (int r = 0; r < rows; ++r) {
        const int y = yEdges[static_cast<size_t>(r)];
        const int y2 = yEdges[static_cast<size_t>(r) + 1];
        for (int c = 0; c < cols; ++c) {
            const TCellData* cell = model_.CellAt(r, c);
            const int x = xEdges[static_cast<size_t>(r)][static_cast<size_t>(c)];
            const int x2 = xEdges[static_cast<size_t>(r)][static_cast<size_t>(c) + 1];
            // A QRect made from two points includes both corners, and the pixels at x2 and y2
            // belong to the next cells, hence the - 1.
            const QRect box(QPoint(x, y), QPoint(x2 - 1, y2 - 1));
            if (selected(r, c))
                painter.fillRect(box, highlight);
            else if (HasColor(cell->BgColor))
                painter.fillRect(box, ToQColor(cell->BgColor));

            const QRect inner = box.adjusted(inset, inset, -inset, -inset);
            painter.setPen(Qt::black);
            if (cell->BorderLeft > 0) painter.drawLine(inner.topLeft(), inner.bottomLeft());
            if (cell->BorderRight > 0) painter.drawLine(inner.topRight(), inner.bottomRight());
            if (cell->BorderTop > 0) painter.drawLine(inner.topLeft(), inner.topRight());
            if (cell->BorderBottom > 0) painter.drawLine(inner.bottomLeft(), inner.bottomRight());

            auto side = [&](const TCellData* neighbour, QPoint from, QPoint to) {
                // A neighbour outside the table is nullptr and counts as another group, so the
                // outer edge is solid.
                painter.setPen(SameGroup(cell, neighbour) ? dashedGrey : solidGrey);
                painter.drawLine(from, to);
            };
            side(model_.CellAt(r, c - 1), box.topLeft(), box.bottomLeft());
            side(model_.CellAt(r, c + 1), box.topRight(), box.bottomRight());
            side(model_.CellAt(r - 1, c), box.topLeft(), box.topRight());
            side(model_.CellAt(r + 1, c), box.bottomLeft(), box.bottomRight());

            if (cell->Focused) {
                painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
                painter.drawRect(box.adjusted(1, 1, -1, -1));
            }
        }
    }

    // Texts and form elements, once per merge group over its whole area.
    QFont font(QStringLiteral("Arial CE"));
    font.setStyleHint(QFont::SansSerif);
    // In a pixel table the text shrinks and grows with the picture; with a height in percent it
    // stays at 10 points. A point size must be above 0.
    font.setPointSize(table.HeightUnit == 1 ? 10 : std::max(1, Round(10 * ScaleX())));
    painter.setFont(font);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const TCellData* cell = model_.CellAt(r, c);
            if (cell->Merged && (SameGroup(cell, model_.CellAt(r, c - 1)) ||
                                 SameGroup(cell, model_.CellAt(r - 1, c))))
                continue;  // not the group's top-left cell
            int lastCol = c;
            int lastRow = r;
            if (cell->Merged) {
                while (SameGroup(cell, model_.CellAt(r, lastCol + 1))) ++lastCol;
                while (SameGroup(cell, model_.CellAt(lastRow + 1, c))) ++lastRow;
            }
            if (cell->Text.empty() && !cell->FormData) continue;
            const int x = xEdges[static_cast<size_t>(r)][static_cast<size_t>(c)];
            const int y = yEdges[static_cast<size_t>(r)];
            const QRect area = QRect(QPoint(x + 2, y + 2),
                                     QPoint(xEdges[static_cast<size_t>(r)][static_cast<size_t>(lastCol) + 1] - 1,
                                            yEdges[static_cast<size_t>(lastRow) + 1] - 1))
                                   .adjusted(inset, inset, -inset, -inset);
            if (area.width() <= 0 || area.height() <= 0) continue;
            if (!cell->Text.empty()) {
                painter.setPen(selected(r, c)           ? highlightText
                               : HasColor(cell->FontColor) ? ToQColor(cell->FontColor)
                                                           : QColor(Qt::black));
                const QStaticText& layout = Layout(cell->Text, area.width(), cell->Align, font);
                const QSizeF needed = layout.size();
                QPoint at = area.topLeft();
                // Area 100 and text width 61.2 leave 38 free, so centred text moves 19 to the
                // right and right-aligned text 38.
                if (needed.width() < area.width()) {
                    const int free = area.width() - static_cast<int>(std::ceil(needed.width()));
                    if (cell->Align == 1) at.rx() += free / 2;
                    if (cell->Align == 2) at.rx() += free;
                }
                // Rounded up so that no line is cut: area 40 and text 15 leave 25, which moves the
                // text down by 12 in the middle or 25 at the bottom. Text that is too high starts
                // at the top.
                const int freeHeight = area.height() - static_cast<int>(std::ceil(needed.height()));
                if (cell->VAlign != 0 && freeHeight > 0)
                    at.ry() += cell->VAlign == 1 ? freeHeight / 2 : freeHeight;
                // Clipping is set just for text that overflows, and restore lifts it again for the
                // next cells.
                const bool clip = freeHeight < 0 || needed.width() > area.width();
                if (clip) {
                    painter.save();
                    painter.setClipRect(area);
                }
                painter.drawStaticText(at, layout);
                if (clip) painter.restore();
            }
            if (cell->FormData)
                DrawFormElement(painter, palette(), *cell->FormData, area, cell->Align, cell->VAlign);
        }
    }
}

void TTablerGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Repaint();
}

void TTablerGrid::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    Repaint();
}

// --- Mouse ----------------------------------------------------------------------------------

void TTablerGrid::mousePressEvent(QMouseEvent* event) {
    // Cleared first, so that a press that hits nothing leaves no earlier drag running.
    dragMode_ = kDragNone;
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint point = event->position().toPoint();
    if (const int row = RowBoundaryAt(point); row >= 0) {
        const double sy = ScaleY();
        dragIndex_ = row;
        dragStart_ = dragPosition_ = point.y();
        // Down to here the next row keeps 6 units. At scale 1, with a next row of 30 and the press
        // at y = 100, the limit is 124.
        dragUpper_ = Round(sy * (model_.RowAt(row + 1)->Height - 6) + point.y());
        // Up to here the resized row keeps 3 units: a row of 20 pressed at y = 100 gives 83. The
        // limit itself is excluded while moving, so at scale 1 the row ends at 4 or more.
        dragLower_ = Round(point.y() - sy * (model_.RowAt(row)->Height - 3));
        dragMode_ = kDragRow;
        return;
    }
    if (const int col = ColumnBoundaryAt(point); col >= 0) {
        // The column found by the hit test is the one resized, so every row changes alike.
        const int row = RowAtPoint(point);
        const double sx = ScaleX();
        dragIndex_ = col;
        // Measured from the boundary itself, not from the pointer, so the release puts the
        // boundary where the pointer is.
        dragStart_ = ColumnEdges(row)[static_cast<size_t>(col) + 1];
        dragPosition_ = point.x();
        dragUpper_ = Round(sx * (model_.CellAt(row, col + 1)->Width - 6) + point.x());
        dragLower_ = Round(point.x() - sx * (model_.CellAt(row, col)->Width - 3));
        dragMode_ = kDragColumn;
        return;
    }
    const int row = RowAtPoint(point);
    const int col = ColumnAtPoint(point);
    if (row < 0 || col < 0) return;
    // Shift+click extends the selection from its anchor, as the arrows with Shift do.
    if (event->modifiers() & Qt::ShiftModifier) {
        setFocus(Qt::MouseFocusReason);
        model_.ExtendSelection(row, col);
    } else {
        SelectCell(row, col);
    }
    dragMode_ = kDragSelect;
}

void TTablerGrid::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    // A second button held down ends this match, and the move then merely sets the cursor shape.
    const bool leftOnly = event->buttons() == Qt::LeftButton;
    if (leftOnly && dragMode_ == kDragSelect) {
        const int row = RowAtPoint(point);
        const int col = ColumnAtPoint(point);
        // Skipped while the pointer stays in one cell, since each extension repaints the whole
        // table.
        if (row >= 0 && col >= 0 && !(TCellPos{row, col} == TCellPos{model_.Row(), model_.Col()}))
            model_.ExtendSelection(row, col);
        return;
    }
    if (leftOnly && dragMode_ == kDragRow) {
        // Beyond the limits the guide line stays at its last allowed place, and the release uses
        // that place. Compose is enough, as the table itself has not changed.
        if (dragLower_ < point.y() && point.y() < dragUpper_) {
            dragPosition_ = point.y();
            Compose();
        }
        return;
    }
    if (leftOnly && dragMode_ == kDragColumn) {
        if (dragLower_ + 3 < point.x() && point.x() < dragUpper_ - 3) {
            dragPosition_ = point.x();
            Compose();
        }
        return;
    }
    if (RowBoundaryAt(point) >= 0)
        setCursor(Qt::SizeVerCursor);
    else if (ColumnBoundaryAt(point) >= 0)
        setCursor(Qt::SizeHorCursor);
    else
        unsetCursor();
}

void TTablerGrid::EndDrag() {
    // Reset before Repaint, or Compose would draw the guide line again.
    dragMode_ = kDragNone;
    Repaint();
}

void TTablerGrid::mouseReleaseEvent(QMouseEvent* event) {
    if (dragMode_ == kDragRow) {
        // Turns pixels back into table units: 15 pixels at scale 1.5 are 10 units.
        const int delta = Round((dragPosition_ - dragStart_) / ScaleY());
        const int most = model_.MaxRowHeight(dragIndex_);
        // std::clamp needs an upper bound not below the lower one, but two rows of 4 give a limit
        // of 2. The model then refuses the height of 4, and the row stays.
        const int height = std::clamp(model_.RowAt(dragIndex_)->Height + delta,
                                      TTabler2000::kMinCellSize, std::max(TTabler2000::kMinCellSize, most));
        // Must precede SetRowHeight, whose callback repaints at once and would still show the
        // guide line. After a refusal no callback comes, so Repaint is called here.
        dragMode_ = kDragNone;
        if (!model_.SetRowHeight(dragIndex_, height)) Repaint();
        emit mouseReleased();
        return;
    }
    if (dragMode_ == kDragColumn) {
        const int col = dragIndex_;
        const TCellData* cell = model_.CellAt(0, col);
        const TCellData* next = model_.CellAt(0, col + 1);
        // A shift under 5 pixels counts as a click, not as a resize.
        if (!cell || !next || std::abs(dragPosition_ - dragStart_) < 5) {
            EndDrag();
            return;
        }
        const int delta = Round((dragPosition_ - dragStart_) / ScaleX());
        // A width that leaves either column too narrow drops the whole drag, where a row height
        // would be clamped.
        if (cell->Width + delta < TTabler2000::kMinCellSize ||
            next->Width - delta < TTabler2000::kMinCellSize) {
            EndDrag();
            return;
        }
        dragMode_ = kDragNone;
        // The model can still refuse, since it wants 6 units left for the next column, not 4.
        if (!model_.SetColumnWidth(col, cell->Width + delta)) {
            Repaint();
            return;
        }
        emit mouseReleased();
        return;
    }
    dragMode_ = kDragNone;
    QWidget::mouseReleaseEvent(event);
    emit mouseReleased();
}

void TTablerGrid::contextMenuEvent(QContextMenuEvent* event) {
    if (contextMenu_) contextMenu_->popup(event->globalPos());
}

// --- Keyboard -------------------------------------------------------------------------------

bool TTablerGrid::focusNextPrevChild(bool) {
    // Keeps Tab and Shift+Tab from moving the focus away; they arrive in keyPressEvent like other
    // keys.
    return false;
}

bool TTablerGrid::Step(int dRow, int dCol) {
    int row = model_.Row();
    int col = model_.Col();
    const TCellData* cell = model_.CellAt(row, col);
    if (!cell) return false;
    // A merged cell steps past the rest of its group along the direction.
    do {
        // Moves at least once, then on until the group or the table ends. From column 1 of a group
        // over columns 1-2 a step right lands on 3. If the table ends at column 2, the walk
        // reaches 3 and is clamped back to 2.
        row += dRow;
        col += dCol;
    } while (cell->Merged && SameGroup(cell, model_.CellAt(row, col)));
    row = std::clamp(row, 0, model_.RowCount() - 1);
    col = std::clamp(col, 0, model_.ColCount() - 1);
    SelectCell(row, col);
    return true;
}

void TTablerGrid::keyPressEvent(QKeyEvent* event) {
    // Arrows on the numeric keypad carry this modifier and should count as unmodified keys.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    // Esc goes on to the window, which runs its close sequence.
    if (event->key() == Qt::Key_Escape && modifiers == Qt::NoModifier) {
        event->ignore();
        return;
    }
    if (modifiers == Qt::NoModifier) {
        const int row = model_.Row();
        const int col = model_.Col();
        switch (event->key()) {
        case Qt::Key_PageUp:
            if (model_.CellAt(0, col)) SelectCell(0, col);
            break;
        case Qt::Key_PageDown:
            SelectCell(model_.RowCount() - 1, col);
            break;
        case Qt::Key_Home:
            if (model_.CellAt(row, 0)) SelectCell(row, 0);
            break;
        case Qt::Key_End:
            SelectCell(row, model_.ColCount() - 1);
            break;
        case Qt::Key_Left:
            // In the first column the key ends here, without the clicked signal.
            if (col == 0) return;
            Step(0, -1);
            break;
        case Qt::Key_Up:
            if (row == 0) return;
            Step(-1, 0);
            break;
        case Qt::Key_Right:
            Step(0, 1);
            break;
        case Qt::Key_Down:
            Step(1, 0);
            break;
        default:
            break;
        }
    }
    // Sent after the selection has moved, so a listener reads the new cell. Letters come this way
    // too and are then passed on by keyPressed; arrows have no printable text and stop here.
    emit clicked();
    const QString text = event->text();
    if (!text.isEmpty() && text.at(0).isPrint()) emit keyPressed(text);
}
