/*
 * Turns an edited table model back into HTML by collecting byte-range edits against the source
 * text and splicing them in, so untouched bytes are copied as they are. Source and model are
 * linked through the Extra strings, which name the row and cell a slot came from. WriteBack first
 * claims source rows, then finds the slots where HTML cells begin, drops empty rows, decides where
 * changed sizes go, and assembles the text row by row. Later steps read what the earlier ones
 * stored in its members, so their order matters. TagWriter handles the edits of one start tag, and
 * Applied performs them.
 */
#include "TableWriteBack.h"

#include "TableHTML.h"
#include "common/hexwork.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <set>

namespace {

// Replaces the source bytes from start up to end with text. With start equal to end it is a pure
// insertion, and with an empty text a removal. Offsets refer to the unedited source, so edits can
// be collected in any order without shifting each other.
struct Edit {
    std::size_t start = 0;
    std::size_t end = 0;
    std::string text;
};

// text[begin, end) with the edits that lie inside it.
std::string Applied(const std::string& text, std::size_t begin, std::size_t end,
                    std::vector<Edit> edits) {
    // The stable sort keeps edits with the same start in the order they were pushed.
    std::stable_sort(edits.begin(), edits.end(),
                     [](const Edit& a, const Edit& b) { return a.start < b.start; });
    std::string out;
    std::size_t pos = begin;
    for (const Edit& edit : edits) {
        // An edit that begins inside a range already replaced, or reaches outside the requested
        // range, is dropped whole. After a removal of bytes 10 to 20, an edit starting at 15 is
        // skipped, while an insertion at 20 still goes in.
        if (edit.start < pos || edit.start < begin || edit.end > end) continue;
        out.append(text, pos, edit.start - pos);
        out += edit.text;
        pos = edit.end;
    }
    out.append(text, pos, end - pos);
    return out;
}

// An empty text counts as blank too, since the search then finds nothing.
bool IsBlankText(const std::string& text) {
    return text.find_first_not_of(" \t\r\n\f") == std::string::npos;
}

// The blanks after the last tag of a text between rows: the indentation of the next row.
std::string Indentation(const std::string& between) {
    // From a line break, "</thead><tbody>", a line break and two spaces, only the last line break
    // and the two spaces remain. Without a tag the whole text is returned, which may hold more
    // than blanks, so Assemble tests it before repeating it.
    const std::size_t tagEnd = between.rfind('>');
    return tagEnd == std::string::npos ? between : between.substr(tagEnd + 1);
}

// "e12:0,1" -> cell 12, row offset 0, column offset 1.
struct CellOrigin {
    // A value of -1 means the slot comes from no source cell.
    int cell = -1;
    int dr = 0;
    int dc = 0;
};

// Any deviation from the expected form, or a cell number not below cellCount, gives the default
// origin with cell -1. The two offsets are parsed but not checked against the cell's spans.
CellOrigin OriginOf(const std::string& extra, std::size_t cellCount) {
    CellOrigin origin;
    if (extra.size() < 2 || extra[0] != 'e') return origin;
    char* end = nullptr;
    const long cell = std::strtol(extra.c_str() + 1, &end, 10);
    if (*end != ':') return origin;
    const long dr = std::strtol(end + 1, &end, 10);
    if (*end != ',') return origin;
    const long dc = std::strtol(end + 1, &end, 10);
    if (*end != '\0' || cell < 0 || static_cast<std::size_t>(cell) >= cellCount) return origin;
    origin.cell = static_cast<int>(cell);
    origin.dr = static_cast<int>(dr);
    origin.dc = static_cast<int>(dc);
    return origin;
}

// Returns -1 for text that is no row mark or a number outside the source. Two edited rows may give
// the same number; Run decides which of them keeps it.
int RowOriginOf(const std::string& extra, std::size_t rowCount) {
    if (extra.size() < 2 || extra[0] != 'r') return -1;
    char* end = nullptr;
    const long row = std::strtol(extra.c_str() + 1, &end, 10);
    if (*end != '\0' || row < 0 || static_cast<std::size_t>(row) >= rowCount) return -1;
    return static_cast<int>(row);
}

// Values other than 1 and 2 give "left".
const char* AlignWord(std::uint8_t align) {
    return align == 1 ? "center" : align == 2 ? "right" : "left";
}

// Values other than 0 and 2 give "middle".
const char* VAlignWord(std::uint8_t valign) {
    return valign == 0 ? "top" : valign == 2 ? "bottom" : "middle";
}

// Two values stand for no colour, kTableNoColor and -1. Both give an empty string, which makes
// TagWriter::Set drop the property.
std::string ColorText(std::int32_t color) {
    return color == kTableNoColor || color == -1 ? std::string() : ColorToHTML(color);
}

// The edits of one start tag: values put into their places, properties dropped, new ones
// added after its last attribute (as attributes, or declarations of its style attribute).
class TagWriter {
public:
    // Only a reference to the tag is kept, so the tag must outlive the writer.
    TagWriter(const TableSourceTag& tag, bool css) : tag_(tag), css_(css) {}

    // attribute or css may be nullptr when the property has only one form; an empty value
    // drops the property.
    void Set(const TableSourcePlace& place, const char* attribute, const char* css,
             const std::string& attributeValue, const std::string& cssValue) {
        // A property already written as an attribute stays one, whatever css_ says. For a bare
        // attribute such as "border" there is no value to replace, so the equals sign and quoted
        // value are inserted after it, giving border="2".
        if (place.kind == TableSourcePlace::kAttribute) {
            if (attributeValue.empty())
                edits_.push_back({place.removeStart, place.removeEnd, {}});
            else if (place.flag)
                edits_.push_back({place.valueEnd, place.valueEnd,
                                  std::string("=") + tag_.quote + attributeValue + tag_.quote});
            else
                edits_.push_back({place.valueStart, place.valueEnd, attributeValue});
            return;
        }
        // Likewise a declaration in the style attribute is changed in place, so one property never
        // ends up written in both forms.
        if (place.kind == TableSourcePlace::kCss) {
            if (cssValue.empty())
                edits_.push_back({place.removeStart, place.removeEnd, {}});
            else
                edits_.push_back({place.valueStart, place.valueEnd, cssValue});
            return;
        }
        // A property the source lacks goes into the style if the table prefers CSS or the property
        // has no attribute form. Text colour therefore becomes a declaration even in a table using
        // old attributes, while rowspan, which has no CSS name, becomes an attribute. An empty
        // value for an absent property adds nothing.
        if ((css && (css_ || !attribute)) && !cssValue.empty())
            newCss_.push_back(std::string(css) + ": " + cssValue);
        else if (attribute && !attributeValue.empty())
            newAttributes_.push_back(std::string(attribute) + "=" + tag_.quote + attributeValue +
                                     tag_.quote);
    }

    void Remove(const TableSourcePlace& place) {
        if (place.present()) edits_.push_back({place.removeStart, place.removeEnd, {}});
    }

    // Call it once, after all Set and Remove calls: it turns the collected additions into edits
    // and moves the list out of the writer.
    std::vector<Edit> Finish(const std::string& text) {
        if (!newCss_.empty()) {
            std::string declarations;
            for (const std::string& one : newCss_)
                declarations += (declarations.empty() ? "" : "; ") + one;
            if (tag_.hasStyle) {
                const std::string before =
                    text.substr(tag_.styleValueStart, tag_.styleValueEnd - tag_.styleValueStart);
                const std::size_t last = before.find_last_not_of(" \t\r\n");
                std::string joint;
                // The joint depends on how the existing style ends: "color: red" needs "; " before
                // the next declaration, "color: red;" only a space, and a blank style nothing.
                if (last != std::string::npos) joint = before[last] == ';' ? " " : "; ";
                edits_.push_back({tag_.styleValueEnd, tag_.styleValueEnd, joint + declarations});
            } else {
                // Without a style attribute the declarations become a new one, queued behind the
                // other new attributes so that a single insertion below covers them all.
                newAttributes_.push_back(std::string("style=") + tag_.quote + declarations +
                                         tag_.quote);
            }
        }
        std::string added;
        for (const std::string& one : newAttributes_) added += " " + one;
        if (!added.empty()) edits_.push_back({tag_.attributesEnd, tag_.attributesEnd, added});
        return std::move(edits_);
    }

private:
    const TableSourceTag& tag_;
    bool css_;
    std::vector<Edit> edits_;
    std::vector<std::string> newCss_, newAttributes_;
};

// HTML attributes take a bare number for pixels, so 120 gives "120" here but "120px" in CssSize.
std::string AttributeSize(std::int32_t value, bool percent) {
    return std::to_string(value) + (percent ? "%" : "");
}

std::string CssSize(std::int32_t value, bool percent) {
    return std::to_string(value) + (percent ? "%" : "px");
}

// One cell of the edited model that begins an HTML cell.
struct Anchor {
    // Position in the edited grid, not in the source.
    int row = 0;
    int col = 0;
    int rowSpan = 1;
    int colSpan = 1;
    int reused = -1;    // the source cell it is, or -1 for a new one
    int template_ = -1;  // for a new one: the source cell it copies its tag from
    // Left empty, the size in the source stays as it is; PlaceSizes fills these in.
    std::optional<std::int32_t> width, height;  // sizes to write on it
};

// Group numbers count only when both slots are marked Merged; otherwise equal numbers mean
// nothing.
bool SameGroup(const TCellData& a, const TCellData& b) {
    return a.Merged && b.Merged && a.Group == b.Group;
}

// Works on references to the source and the edited model, so both must live until Run returns. An
// object serves for one Run, since the anchors are appended to a member list.
class WriteBack {
public:
    WriteBack(const TableSource& source, const TTableData& edited)
        : source_(source), edited_(edited), text_(source.text) {}

    std::string Run() {
        rowOrigin_.assign(edited_.Rows.size(), -1);
        std::vector<bool> rowUsed(source_.rows.size(), false);
        for (std::size_t r = 0; r < edited_.Rows.size(); ++r) {
            const int origin = RowOriginOf(edited_.Rows[r].Extra, source_.rows.size());
            // The first edited row naming a source row claims it. A later row with the same mark,
            // such as a copy, keeps origin -1 and is written as a new row.
            if (origin >= 0 && !rowUsed[static_cast<std::size_t>(origin)]) {
                rowUsed[static_cast<std::size_t>(origin)] = true;
                rowOrigin_[r] = origin;
            }
        }
        // A new table in place of the one read.
        if (!KeepsRowsOf(source_, edited_) || source_.cells.empty()) {
            // Past this branch there is at least one source row and one source cell, which the
            // template cell 0 and the first call of between(0) depend on. The trailing line break
            // is cut because the table's text ends right after its end tag.
            std::string html = TableHTML(edited_);
            if (html.size() >= 2 && html.compare(html.size() - 2, 2, "\r\n") == 0)
                html.resize(html.size() - 2);
            return html;
        }
        FindAnchors();
        LeaveOutEmptyRows();
        PlaceSizes();
        return Assemble();
    }

private:
    // There is no bounds check, and Cols takes its count from row 0, so the other rows must have
    // at least as many cells.
    const TCellData& Cell(int r, int c) const {
        return edited_.Rows[static_cast<std::size_t>(r)].Cells[static_cast<std::size_t>(c)];
    }
    int Rows() const { return static_cast<int>(edited_.Rows.size()); }
    int Cols() const { return edited_.Rows.empty() ? 0 : static_cast<int>(edited_.Rows[0].Cells.size()); }
    // The same unit is used for heights as for widths.
    bool Percent() const { return edited_.WidthUnit != 0; }

    // Scans the grid in reading order and makes an anchor for every slot that does not continue a
    // merge group from the left or from above. For a group on rows 1 and 2, columns 0 and 1, slot
    // (1,0) becomes an anchor spanning 2 by 2 and the other three are passed over.
    void FindAnchors() {
        std::vector<bool> used(source_.cells.size(), false);
        anchorsOfRow_.assign(edited_.Rows.size(), {});
        int lastTemplate = 0;
        for (int r = 0; r < Rows(); ++r)
            for (int c = 0; c < Cols(); ++c) {
                const TCellData& cell = Cell(r, c);
                if (cell.Merged && ((c > 0 && SameGroup(cell, Cell(r, c - 1))) ||
                                    (r > 0 && SameGroup(cell, Cell(r - 1, c)))))
                    continue;
                Anchor anchor;
                anchor.row = r;
                anchor.col = c;
                if (cell.Merged) {
                    // Counting starts from zero because both loops include the slot itself, so
                    // each span comes out as at least 1. Only the top and left edges are measured,
                    // which relies on groups being rectangles.
                    anchor.colSpan = anchor.rowSpan = 0;
                    for (int k = c; k < Cols() && SameGroup(cell, Cell(r, k)); ++k) ++anchor.colSpan;
                    for (int k = r; k < Rows() && SameGroup(cell, Cell(k, c)); ++k) ++anchor.rowSpan;
                }
                const CellOrigin origin = OriginOf(cell.Extra, source_.cells.size());
                if (origin.cell >= 0) {
                    lastTemplate = origin.cell;
                    // Only the top-left slot of a source cell may reuse it, and only once. With
                    // two slots marked "e5:0,0" the first is cell 5 itself and the second a new
                    // cell modelled on it; a slot marked "e5:0,1" that begins a cell is new as
                    // well.
                    if (origin.dr == 0 && origin.dc == 0 && !used[static_cast<std::size_t>(origin.cell)]) {
                        used[static_cast<std::size_t>(origin.cell)] = true;
                        anchor.reused = origin.cell;
                    }
                }
                // A slot with no origin copies the tag of the last source cell met in reading
                // order, or of cell 0 if none has been met.
                anchor.template_ = anchor.reused >= 0 ? anchor.reused : lastTemplate;
                // Indexes are stored instead of pointers, because anchors_ may reallocate while it
                // grows.
                anchorsOfRow_[static_cast<std::size_t>(r)].push_back(anchors_.size());
                anchors_.push_back(anchor);
            }
    }

    // A row in which no cell begins would be an empty <tr>, which HTML does not allow: such a
    // row is left out (as the wizard's own tables do) and the spans over it shrink, unless the
    // source had it so.
    void LeaveOutEmptyRows() {
        leftOut_.assign(edited_.Rows.size(), false);
        bool any = false;
        for (std::size_t r = 0; r < edited_.Rows.size(); ++r) {
            const int origin = rowOrigin_[r];
            // A source row that had no cells itself stays, so an unedited table with such a row
            // comes back unchanged.
            leftOut_[r] = anchorsOfRow_[r].empty() &&
                          (origin < 0 || !source_.rows[static_cast<std::size_t>(origin)].cells.empty());
            any = any || leftOut_[r];
        }
        if (!any) return;
        for (Anchor& anchor : anchors_) {
            // Counts the spanned rows that will be written: a rowspan of 3 with its middle row
            // left out becomes 2. CellProperties later compares this reduced span with the source.
            int kept = 0;
            for (int r = anchor.row; r < anchor.row + anchor.rowSpan; ++r)
                kept += leftOut_[static_cast<std::size_t>(r)] ? 0 : 1;
            anchor.rowSpan = std::max(1, kept);
        }
    }

    // Which source column each edited column is: that of its first cell that is no copy of
    // the cell to its left.
    int ColumnOrigin(int c) const {
        // Slots whose Extra equals that of their left neighbour are skipped, so a column copied
        // from the one before it counts as new and gives -1. The offset matters inside a colspan:
        // a cell at source column 2 seen with column offset 1 means column 3.
        for (int r = 0; r < Rows(); ++r) {
            const TCellData& cell = Cell(r, c);
            if (c > 0 && Cell(r, c - 1).Extra == cell.Extra) continue;
            const CellOrigin origin = OriginOf(cell.Extra, source_.cells.size());
            if (origin.cell < 0) continue;
            return source_.cells[static_cast<std::size_t>(origin.cell)].col + origin.dc;
        }
        return -1;
    }

    // Every changed width goes on the cells of its column that had one, or else on the first
    // cell of the column; heights likewise on the row (or its cells that had one).
    void PlaceSizes() {
        // If the source gave no widths and the number of columns changed, differing widths are
        // only recalculated estimates and nothing is written. With the same number of columns, a
        // difference counts as an edit.
        const bool widthsWritable =
            source_.widthsDeclared || static_cast<std::size_t>(Cols()) == source_.widths.size();
        for (int c = 0; c < Cols(); ++c) {
            const int origin = ColumnOrigin(c);
            // The first row's value stands for the whole column.
            const std::int32_t width = Cell(0, c).Width;
            const bool changed =
                origin < 0 ? source_.widthsDeclared
                           : widthsWritable &&
                                 width != source_.widths[static_cast<std::size_t>(origin)];
            if (!changed) continue;
            Anchor* first = nullptr;
            bool carried = false;
            for (Anchor& anchor : anchors_) {
                // Cells over several columns are passed over, since their width would not be that
                // of this column.
                if (anchor.col != c || anchor.colSpan != 1) continue;
                if (!first) first = &anchor;
                // Each kept cell that already had a width is updated, so no old value in the
                // column contradicts the new one.
                if (anchor.reused >= 0 &&
                    source_.cells[static_cast<std::size_t>(anchor.reused)].width.present()) {
                    anchor.width = width;
                    carried = true;
                }
            }
            if (!carried && first) first->width = width;
        }
        rowHeight_.assign(edited_.Rows.size(), std::nullopt);
        // Sizes the source did not give are the model's guesses: the halves of an inserted
        // row (column) or the sum after a deletion are no sizes the user chose.
        const bool heightsWritable =
            source_.heightsDeclared || edited_.Rows.size() == source_.rows.size();
        for (int r = 0; r < Rows(); ++r) {
            const int origin = rowOrigin_[static_cast<std::size_t>(r)];
            const std::int32_t height = edited_.Rows[static_cast<std::size_t>(r)].Height;
            const bool changed =
                origin < 0 ? source_.heightsDeclared
                           : heightsWritable &&
                                 height != source_.heights[static_cast<std::size_t>(origin)];
            if (!changed) continue;
            const bool rowCarries =
                origin >= 0 && source_.rows[static_cast<std::size_t>(origin)].height.present();
            // Height can stand on the row, on its cells or on both, and each place that had one is
            // updated. If neither had one, it goes on the row tag.
            bool cellsCarry = false;
            if (origin >= 0)
                for (const std::size_t index : anchorsOfRow_[static_cast<std::size_t>(r)]) {
                    Anchor& anchor = anchors_[index];
                    // A cell spanning several rows keeps its height, which is not the height of
                    // this row alone.
                    if (anchor.rowSpan == 1 && anchor.reused >= 0 &&
                        source_.cells[static_cast<std::size_t>(anchor.reused)].height.present()) {
                        anchor.height = height;
                        cellsCarry = true;
                    }
                }
            if (rowCarries || !cellsCarry) rowHeight_[static_cast<std::size_t>(r)] = height;
        }
    }

    // Writes only the properties that differ from the source cell. The old spans are passed
    // separately because a new cell has lost its template's span attributes and must be compared
    // with 1 and 1.
    void CellProperties(TagWriter& writer, const TableSourceCell& was, const TCellData& now,
                        const Anchor& anchor, int wasRowSpan, int wasColSpan) const {
        const bool percent = Percent();
        if (now.BgColor != was.bg)
            writer.Set(was.bgColor, "bgcolor", "background-color", ColorText(now.BgColor),
                       ColorText(now.BgColor));
        if (now.FontColor != was.fg)
            writer.Set(was.fontColor, nullptr, "color", {}, ColorText(now.FontColor));
        if (now.Align != was.alignValue)
            writer.Set(was.align, "align", "text-align", AlignWord(now.Align), AlignWord(now.Align));
        if (now.VAlign != was.vAlignValue)
            writer.Set(was.vAlign, "valign", "vertical-align", VAlignWord(now.VAlign),
                       VAlignWord(now.VAlign));
        // A span of 1 is the HTML default, so it is passed as an empty value, which drops the
        // attribute.
        if (anchor.rowSpan != wasRowSpan)
            writer.Set(was.rowSpanPlace, "rowspan", nullptr,
                       anchor.rowSpan > 1 ? std::to_string(anchor.rowSpan) : std::string(), {});
        if (anchor.colSpan != wasColSpan)
            writer.Set(was.colSpanPlace, "colspan", nullptr,
                       anchor.colSpan > 1 ? std::to_string(anchor.colSpan) : std::string(), {});
        const std::int32_t borders[4] = {now.BorderTop, now.BorderRight, now.BorderBottom,
                                         now.BorderLeft};
        // A change on one side rewrites all four as a single value in CSS order: top 1, left 2 and
        // the others 0 give "1px 0 0 2px". If no side is above zero, the empty value drops the
        // declaration.
        if (!std::equal(borders, borders + 4, was.borders)) {
            const bool any = std::any_of(borders, borders + 4, [](std::int32_t b) { return b > 0; });
            std::string widths;
            for (const std::int32_t b : borders)
                widths += (widths.empty() ? "" : " ") + (b > 0 ? std::to_string(b) + "px" : "0");
            writer.Set(was.borderWidth, nullptr, "border-width", {}, any ? widths : "");
            // CSS draws no border while its style is none, the default, so widths alone would stay
            // invisible.
            if (any && !was.borderStyle.present())
                writer.Set(was.borderStyle, nullptr, "border-style", {}, "solid");
        }
        if (anchor.width)
            writer.Set(was.width, "width", "width", AttributeSize(*anchor.width, percent),
                       CssSize(*anchor.width, percent));
        if (anchor.height)
            writer.Set(was.height, "height", "height", AttributeSize(*anchor.height, percent),
                       CssSize(*anchor.height, percent));
    }

    // Needs an anchor whose reused index is set. The range runs to the cell's end, so the content
    // and any end tag are copied unless the text changed.
    std::string KeptCell(const Anchor& anchor) const {
        const TableSourceCell& was = source_.cells[static_cast<std::size_t>(anchor.reused)];
        const TCellData& now = Cell(anchor.row, anchor.col);
        TagWriter writer(was.tag, source_.cssStyle);
        CellProperties(writer, was, now, anchor, was.rowSpan, was.colSpan);
        std::vector<Edit> edits = writer.Finish(text_);
        if (now.Text != was.text) edits.push_back({was.contentStart, was.contentEnd, now.Text});
        return Applied(text_, was.tag.start, was.end, std::move(edits));
    }

    // A new cell: the tag of the cell it was copied from, without that one's spans and sizes.
    std::string NewCell(const Anchor& anchor) const {
        // A copy, because its places are cleared below while the source must stay intact for other
        // cells.
        TableSourceCell was = source_.cells[static_cast<std::size_t>(anchor.template_)];
        TagWriter writer(was.tag, source_.cssStyle);
        for (TableSourcePlace* place : {&was.rowSpanPlace, &was.colSpanPlace, &was.width, &was.height}) {
            // The place is cleared after its removal is recorded, so a new span or size is added
            // as a fresh property. An edit at the old place would lie inside the removed range and
            // be skipped by Applied.
            writer.Remove(*place);
            *place = {};
        }
        CellProperties(writer, was, Cell(anchor.row, anchor.col), anchor, 1, 1);
        std::string cell = Applied(text_, was.tag.start, was.tag.tagEnd, writer.Finish(text_));
        cell += Cell(anchor.row, anchor.col).Text;
        // The end tag is written only if the template had one, with the name spelled as there.
        if (was.end > was.contentEnd) cell += "</" + was.name + ">";
        return cell;
    }

    // For a new row, model is the template row, so its attributes are copied and only the height
    // may be replaced.
    std::string RowTag(int r, const TableSourceRow& model) const {
        TagWriter writer(model.tag, source_.cssStyle);
        if (const auto& height = rowHeight_[static_cast<std::size_t>(r)])
            writer.Set(model.height, "height", "height", AttributeSize(*height, Percent()),
                       CssSize(*height, Percent()));
        return Applied(text_, model.tag.start, model.tag.tagEnd, writer.Finish(text_));
    }

    // The row as it stood, with its cells' edits, when it begins the same cells as before.
    bool SameCells(int r, const TableSourceRow& was) const {
        // Order counts as well as number, and a new cell has reused -1, which matches no source
        // index. A moved, added or missing cell therefore sends the row to the rebuilding path.
        const auto& anchors = anchorsOfRow_[static_cast<std::size_t>(r)];
        if (anchors.size() != was.cells.size()) return false;
        for (std::size_t k = 0; k < anchors.size(); ++k)
            if (anchors_[anchors[k]].reused != was.cells[k]) return false;
        return true;
    }

    std::string Row(int r, int templateRow) const {
        const int origin = rowOrigin_[static_cast<std::size_t>(r)];
        const TableSourceRow& model = source_.rows[static_cast<std::size_t>(origin >= 0 ? origin : templateRow)];
        const auto& anchors = anchorsOfRow_[static_cast<std::size_t>(r)];
        if (origin >= 0 && SameCells(r, model)) {
            // The text between the cells, comments included, is copied as it stands; pos marks the
            // end of what has been written from the source.
            std::string out = RowTag(r, model);
            std::size_t pos = model.tag.tagEnd;
            for (const std::size_t index : anchors) {
                const TableSourceCell& was = source_.cells[static_cast<std::size_t>(anchors_[index].reused)];
                out.append(text_, pos, was.tag.start - pos);
                out += KeptCell(anchors_[index]);
                pos = was.end;
            }
            out.append(text_, pos, model.end - pos);
            return out;
        }
        // Rebuilt from its parts: the text before the first cell, between cells, after the last.
        std::string lead, tail;
        std::vector<std::string> gaps;
        if (model.cells.empty()) {
            // In a row without cells everything after the start tag becomes the tail, so new cells
            // go in front of it.
            tail = text_.substr(model.tag.tagEnd, model.end - model.tag.tagEnd);
        } else {
            const TableSourceCell& first = source_.cells[static_cast<std::size_t>(model.cells.front())];
            const TableSourceCell& last = source_.cells[static_cast<std::size_t>(model.cells.back())];
            lead = text_.substr(model.tag.tagEnd, first.tag.start - model.tag.tagEnd);
            tail = text_.substr(last.end, model.end - last.end);
            for (std::size_t k = 1; k < model.cells.size(); ++k) {
                const TableSourceCell& a = source_.cells[static_cast<std::size_t>(model.cells[k - 1])];
                const TableSourceCell& b = source_.cells[static_cast<std::size_t>(model.cells[k])];
                gaps.push_back(text_.substr(a.end, b.tag.start - a.end));
            }
        }
        std::string out = RowTag(r, model) + lead;
        for (std::size_t k = 0; k < anchors.size(); ++k) {
            if (k > 0) {
                // Gaps are reused by position and the last one repeats: a row of two cells has one
                // gap, which then separates all the cells of a four-cell row. With a single source
                // cell the text before it serves as the gap, but only if blank, so that other
                // content is not duplicated.
                if (k - 1 < gaps.size())
                    out += gaps[k - 1];
                else if (!gaps.empty())
                    out += gaps.back();
                else if (IsBlankText(lead))
                    out += lead;
            }
            const Anchor& anchor = anchors_[anchors[k]];
            out += anchor.reused >= 0 ? KeptCell(anchor) : NewCell(anchor);
        }
        return out + tail;
    }

    // Walks the edited rows while stepping through the source rows, relying on kept rows standing
    // in their source order.
    std::string Assemble() const {
        TagWriter table(source_.table, source_.cssStyle);
        if (edited_.CellSpacing != source_.cellSpacingValue)
            table.Set(source_.cellSpacing, "cellspacing", "border-spacing",
                      std::to_string(edited_.CellSpacing), std::to_string(edited_.CellSpacing) + "px");
        if (edited_.Border != source_.borderValue)
            table.Set(source_.border, "border", nullptr, std::to_string(edited_.Border), {});
        std::string out = Applied(text_, 0, source_.table.tagEnd, table.Finish(text_));

        // Gives the text in front of source row k: blanks, but also section tags or comments lying
        // between rows.
        const auto between = [this](std::size_t k) {
            const std::size_t from = k == 0 ? source_.table.tagEnd : source_.rows[k - 1].end;
            return text_.substr(from, source_.rows[k].tag.start - from);
        };
        std::size_t next = 0;  // the next source row not written yet
        int lastRow = 0;
        std::string indentation = Indentation(between(0));
        for (int r = 0; r < Rows(); ++r) {
            // Leaving before next is advanced makes a left-out row count as deleted, so any
            // section tags in front of it are still written.
            if (leftOut_[static_cast<std::size_t>(r)]) continue;
            const int origin = rowOrigin_[static_cast<std::size_t>(r)];
            if (origin >= 0) {
                // Rows deleted before this one leave their section tags.
                for (; next < static_cast<std::size_t>(origin); ++next)
                    if (!IsBlankText(between(next))) out += between(next);
                const std::string before = between(static_cast<std::size_t>(origin));
                out += before;
                indentation = Indentation(before);
                next = static_cast<std::size_t>(origin) + 1;
                lastRow = origin;
            } else {
                // Only blanks are repeated for a new row; other text stays with the row it
                // preceded.
                out += IsBlankText(indentation) ? indentation : std::string();
            }
            // A new row is modelled on the last kept row above it, or on source row 0 if there is
            // none yet.
            out += Row(r, lastRow);
        }
        // Rows deleted at the end get the same treatment, since no later kept row would write the
        // tags before them.
        for (; next < source_.rows.size(); ++next)
            if (!IsBlankText(between(next))) out += between(next);
        const std::size_t tailStart = source_.rows.empty() ? source_.table.tagEnd : source_.rows.back().end;
        // Copies everything after the last source row, such as the closing section and table tags.
        out.append(text_, tailStart, std::string::npos);
        return out;
    }

    const TableSource& source_;
    const TTableData& edited_;
    const std::string& text_;
    // For each edited row its source row, or -1 for a new one.
    std::vector<int> rowOrigin_;
    std::vector<Anchor> anchors_;
    // For each edited row the indexes of its anchors in anchors_, left to right.
    std::vector<std::vector<std::size_t>> anchorsOfRow_;
    // Heights to write on the row tags; an empty entry leaves the tag's height alone.
    std::vector<std::optional<std::int32_t>> rowHeight_;
    std::vector<bool> leftOut_;
};

}  // namespace

// One matching row is enough, and duplicates do not matter here, unlike in Run, where each source
// row is claimed once.
bool KeepsRowsOf(const TableSource& source, const TTableData& edited) {
    for (const TRowData& row : edited.Rows)
        if (RowOriginOf(row.Extra, source.rows.size()) >= 0) return true;
    return false;
}

std::string WrittenBack(const TableSource& source, const TTableData& edited) {
    return WriteBack(source, edited).Run();
}
