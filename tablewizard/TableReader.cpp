/*
 * Turns one HTML table of a document into a grid of rows and cells, together with the text offsets
 * where its sizes, colours, alignments and contents were found. The entry point finds the
 * innermost table around a position and hands its range to a Reader, which works in four steps:
 * scan the tags, lay the cells out on a slot grid, settle the sizes, fill the model. The steps
 * share the Reader's members and must run in that order, because each one relies on what the
 * earlier ones checked. The first failure stops the work with a message naming the document line.
 * Offsets are relative to the start of the table text, and the table's own start is added only for
 * messages.
 */
#include "TableReader.h"

#include "common/TagAttributes.h"
#include "common/TagScan.h"
#include "common/TextUtils.h"
#include "common/hexwork.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <optional>

namespace {

// Past this the grid is no longer something to edit by hand; the merge counter's own limit
// (TTabler2000::kMaxMergeCounter) bounds the groups.
constexpr int kMaxRowsOrColumns = 1000;
// The limit is inclusive: 31998 merged cells are still read, and Grid fails on the one after that.
constexpr int kMaxGroups = 32000 - 2;
// A row without a height of its own in a pixel table with no height.
constexpr int kDefaultRowPixels = 20;

// The ranges are spelled out so that the result does not depend on the C locale. The slash is not
// a name character, so NextTag steps over it separately for end tags.
bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           c == '-' || c == ':' || c == '_';
}

// One tag of the text: its name in lower case ("/td" for an end tag), its range.
struct Tag {
    // Can also be "#raw" for a script or style. Scan has no branch for that name, so such content
    // simply stays part of the cell around it.
    std::string name;
    std::size_t start = 0;
    std::size_t end = 0;  // after ">"
};

// The next tag from `from` on; comments, raw text of scripts and styles and a "<" that opens
// no tag are skipped. false at the end of the text.
bool NextTag(const std::string& text, std::size_t from, Tag& tag) {
    std::size_t i = from;
    while ((i = text.find('<', i)) != std::string::npos) {
        // A comment is jumped over whole, so a "<td>" written inside one never reaches the caller.
        // A comment that is not closed hides the rest of the text and ends the scan.
        if (text.compare(i, 4, "<!--") == 0) {
            const std::size_t close = text.find("-->", i + 4);
            if (close == std::string::npos) return false;
            i = close + 3;
            continue;
        }
        std::size_t j = i + 1;
        if (j < text.size() && text[j] == '/') ++j;
        const std::size_t nameStart = j;
        while (j < text.size() && IsNameChar(text[j])) ++j;
        // No name follows, as in "a < b" or "<!DOCTYPE": move one character on and look for the
        // next "<".
        if (j == nameStart) {
            ++i;
            continue;
        }
        // The scan starts after the name and gives the place of the closing ">". A tag that is
        // never closed counts as the end of the text.
        const TagScanResult scan = ScanTag(text, j);
        if (scan.close == TagScanResult::npos) return false;
        // The slash is kept in the name: for "</TD>" at i = 0, j stops at 4, and the three
        // characters from 1 give "/td".
        tag.name = LowerCase(text.substr(i + 1, j - i - 1));
        tag.start = i;
        tag.end = scan.close + 1;
        // A "<" in a script or style is not markup. The tag's end is moved to the "</script" or
        // "</style" that follows, so a caller who continues from tag.end skips the raw text in one
        // step.
        if (tag.name == "script" || tag.name == "style") {
            const std::size_t close = LowerCase(text).find("</" + tag.name, tag.end);
            // The raw text is content; its end tag is read as the next tag.
            if (close == std::string::npos) return false;
            tag.end = close;
            tag.name = "#raw";
        }
        return true;
    }
    return false;
}

// Lines count from 1: the number of line feeds before the offset, plus one. An offset past the end
// is cut to the document's size. It walks the text from the start, which is acceptable because it
// is only used to build an error message.
std::size_t LineOf(const std::string& document, std::size_t offset) {
    return 1 + static_cast<std::size_t>(
                   std::count(document.begin(), document.begin() + static_cast<long>(
                                  std::min(offset, document.size())), '\n'));
}

std::string Place(const std::string& document, std::size_t offset) {
    return " (wiersz " + std::to_string(LineOf(document, offset)) + " dokumentu)";
}

// A number of a size: "120", "120px", "30%", "33.3%"; nothing for other units.
struct Length {
    std::int32_t value = 0;
    bool percent = false;
};

// Reads the leading number and then looks at what remains as the unit. "33.3%" gives 33 with
// percent set, "120.5px" gives 121, and "12em", "-5", "auto" and empty text give nothing. Halves
// round up because 0.5 is added before the fraction is cut off.
std::optional<Length> ParseLength(const std::string& raw) {
    const std::string text = LowerCase(Trimmed(raw));
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || number < 0 || number > 1e6) return std::nullopt;
    const std::string unit = Trimmed(std::string(end));
    Length length;
    length.value = static_cast<std::int32_t>(number + 0.5);
    if (unit == "%")
        length.percent = true;
    else if (!unit.empty() && unit != "px")
        return std::nullopt;
    return length;
}

// Requires a digit first, so "-1", "+2" and empty text are refused, while "2x" is read as 2. Zero
// is passed on, since it has a meaning of its own for rowspan.
std::optional<int> ParseSpan(const std::string& raw) {
    const std::string text = Trimmed(raw);
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) return std::nullopt;
    return std::atoi(text.c_str());
}

std::int32_t ParseColor(const std::string& raw) {
    std::string text = Trimmed(raw);
    // "#abc" is "#aabbcc" in CSS.
    if (text.size() == 4 && text[0] == '#')
        text = std::string("#") + text[1] + text[1] + text[2] + text[2] + text[3] + text[3];
    // The six characters after "#" are checked here, so a malformed code such as "#12345g" gives
    // no colour without ColorFromHTML being asked. Other spellings go to that function as they
    // are.
    if (text.size() == 7 && text[0] == '#') {
        for (std::size_t i = 1; i < 7; ++i)
            if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return kTableNoColor;
    }
    // The colour helper and the table model each have their own constant for "no colour", so one
    // is translated into the other.
    const int color = ColorFromHTML(text);
    return color == kNoColor ? kTableNoColor : color;
}

// 0 is left, 1 centre, 2 right. An unknown word gives nothing rather than 0, so that the caller
// keeps the value inherited from the row or the tag's default.
std::optional<std::uint8_t> ParseAlign(const std::string& raw) {
    const std::string text = LowerCase(Trimmed(raw));
    if (text == "left" || text == "justify" || text == "start") return 0;
    if (text == "center" || text == "middle") return 1;
    if (text == "right" || text == "end") return 2;
    return std::nullopt;
}

// 0 is top, 1 middle, 2 bottom; an unknown word gives nothing, as with ParseAlign.
std::optional<std::uint8_t> ParseVAlign(const std::string& raw) {
    const std::string text = LowerCase(Trimmed(raw));
    if (text == "top" || text == "baseline") return 0;
    if (text == "middle" || text == "center") return 1;
    if (text == "bottom") return 2;
    return std::nullopt;
}

// The attributes and style declarations of one start tag, with their places in the table text.
class TagProperties {
public:
    // Keeps a reference to the text, which must outlive this object. The spans from
    // ReadTagAttributes are offsets within the tag, so tag.start is added wherever a place is
    // stored. The start must be set before the loop, because ValueEnd reads the text through it.
    TagProperties(const std::string& text, const Tag& tag) : text_(text) {
        info_.start = tag.start;
        info_.tagEnd = tag.end;
        const std::string tagText = text.substr(tag.start, tag.end - tag.start);
        attributes_ = ReadTagAttributes(tagText);
        std::size_t nameEnd = 1;
        while (nameEnd < tagText.size() && IsNameChar(tagText[nameEnd])) ++nameEnd;
        // The end of the tag name, which stands when there are no attributes; the loop below moves
        // it to the end of the last one. For "<td>" at offset 100 it is 103.
        info_.attributesEnd = tag.start + nameEnd;
        bool quoteSeen = false;
        for (const TagAttributeSpan& span : attributes_) {
            info_.attributesEnd = tag.start + span.end;
            if (!span.hasValue) continue;
            const std::size_t valueEnd = ValueEnd(span);
            // The first quoted value decides which quote character is recorded for the tag; later
            // ones do not change it.
            if (!quoteSeen && valueEnd < tagText.size() &&
                (tagText[valueEnd] == '"' || tagText[valueEnd] == '\'')) {
                info_.quote = tagText[valueEnd];
                quoteSeen = true;
            }
        }
        if (const TagAttributeSpan* style = FindTagAttribute(attributes_, "style");
            style && style->hasValue) {
            info_.hasStyle = true;
            info_.styleValueEnd = tag.start + ValueEnd(*style);
            // The start is counted back from the end by the value's length, so the value has to be
            // exactly as long as its text in the source. Attribute does the same.
            info_.styleValueStart = info_.styleValueEnd - style->value.size();
            ReadDeclarations();
        }
    }

    const TableSourceTag& Info() const { return info_; }

    // The attribute's value and place; the place stays absent when it has none.
    std::string Attribute(const char* name, TableSourcePlace& place) const {
        // A missing attribute and one without a value both return empty text. Callers tell them
        // apart by place.present(), and a missing attribute leaves the place untouched, so the
        // place passed in has to be fresh.
        const TagAttributeSpan* span = FindTagAttribute(attributes_, name);
        if (!span) return {};
        place.kind = TableSourcePlace::kAttribute;
        place.removeStart = info_.start + span->blankStart;
        place.removeEnd = info_.start + span->end;
        if (span->hasValue) {
            place.valueEnd = info_.start + ValueEnd(*span);
            place.valueStart = place.valueEnd - span->value.size();
        } else {
            // A flag ("<table border>"): its value would follow the name.
            place.flag = true;
            place.valueStart = place.valueEnd = info_.start + span->nameEnd;
        }
        return span->value;
    }
    bool HasAttribute(const char* name) const {
        return FindTagAttribute(attributes_, name) != nullptr;
    }

    // The names were lowered when the style was read, so the name asked for must be in lower case.
    // The value is cut from the text by its place and has no blanks around it.
    std::string Declaration(const char* name, TableSourcePlace& place) const {
        for (const Declared& declared : declarations_)
            if (declared.name == name) {
                place = declared.place;
                return text_.substr(place.valueStart, place.valueEnd - place.valueStart);
            }
        return {};
    }

    // The attribute, or else the declaration.
    std::string Either(const char* attribute, const char* css, TableSourcePlace& place) const {
        // The test is on the place, not on the value: an attribute that is there but empty still
        // wins over the style. A place left over from an earlier lookup would therefore stop the
        // style from being read.
        std::string value = Attribute(attribute, place);
        if (place.present()) return value;
        return Declaration(css, place);
    }

private:
    struct Declared {
        std::string name;
        TableSourcePlace place;
    };

    // A span's value ends where its closing quote is, or at its end when it has none.
    std::size_t ValueEnd(const TagAttributeSpan& span) const {
        // Works on offsets within the tag. For width="120" the span ends at 11 and the value has 3
        // characters, so the opening quote is looked for at 11 - 3 - 2 = 6; it matches the last
        // character, and the value ends at 10. An unquoted value that merely ends in a quote has
        // no matching one there and keeps its full length.
        const std::size_t end = span.end;
        const char last = end > 0 ? text_[info_.start + end - 1] : 0;
        if ((last == '"' || last == '\'') && end >= span.value.size() + 2) {
            const char opening = text_[info_.start + end - span.value.size() - 2];
            if (opening == last) return end - 1;
        }
        return end;
    }

    // Splits the style value at semicolons and records two ranges for each declaration: the
    // trimmed value, and the stretch to cut when the declaration is removed. In "color:red;
    // width:10px", counted from the start of the style, the first value is 6 to 9 and its cut is 0
    // to 11, taking the semicolon and the blank along so that "width" moves up to the front.
    void ReadDeclarations() {
        std::size_t i = info_.styleValueStart;
        const std::size_t stop = info_.styleValueEnd;
        while (i < stop) {
            std::size_t semicolon = text_.find(';', i);
            // The search runs over the whole table text, so a semicolon beyond the style attribute
            // has to be pulled back to its end.
            if (semicolon == std::string::npos || semicolon > stop) semicolon = stop;
            const std::size_t colon = text_.find(':', i);
            // A piece without a colon, such as the empty one between two semicolons, is no
            // declaration and is passed over. The comparison with the semicolon keeps it from
            // borrowing the colon of the next piece.
            if (colon != std::string::npos && colon < semicolon) {
                Declared declared;
                declared.name = LowerCase(Trimmed(text_.substr(i, colon - i)));
                std::size_t valueStart = colon + 1;
                while (valueStart < semicolon && IsHtmlBlank(text_[valueStart])) ++valueStart;
                std::size_t valueEnd = semicolon;
                while (valueEnd > valueStart && IsHtmlBlank(text_[valueEnd - 1])) --valueEnd;
                declared.place.kind = TableSourcePlace::kCss;
                declared.place.valueStart = valueStart;
                declared.place.valueEnd = valueEnd;
                std::size_t removeStart = i;
                while (removeStart < colon && IsHtmlBlank(text_[removeStart])) ++removeStart;
                declared.place.removeStart = removeStart;
                // The last declaration may have no semicolon; its cut then ends where the style
                // value ends.
                std::size_t removeEnd = semicolon < stop ? semicolon + 1 : semicolon;
                while (removeEnd < stop && IsHtmlBlank(text_[removeEnd])) ++removeEnd;
                declared.place.removeEnd = removeEnd;
                declarations_.push_back(declared);
            }
            i = semicolon + 1;
        }
    }

    const std::string& text_;
    TableSourceTag info_;
    std::vector<TagAttributeSpan> attributes_;
    std::vector<Declared> declarations_;
};

// Sizes for every row (column): those given, and the rest of the total shared out among the
// missing ones (without a total: defaultEach, or the mean of those given). Each at least
// kMinCellSize, the model's smallest.
std::vector<std::int32_t> SharedOut(const std::vector<std::optional<std::int32_t>>& given,
                                    std::optional<std::int32_t> total, std::int32_t defaultEach) {
    constexpr std::int32_t kMinCellSize = 4;
    // Summed in 64 bits, because many large sizes could exceed the 32-bit range.
    std::int64_t known = 0;
    int knownCount = 0;
    for (const auto& value : given)
        if (value) {
            known += *value;
            ++knownCount;
        }
    const int missing = static_cast<int>(given.size()) - knownCount;
    std::int64_t rest = 0;
    // With a total of 100 and sizes 30, -, -, - the rest is 70. With neither total nor default,
    // sizes 100, 60, - give the mean 80 to the third, and when no size is given at all the missing
    // ones get 50 each. Given sizes that already exceed the total leave a rest of 0.
    if (total)
        rest = std::max<std::int64_t>(0, *total - known);
    else if (defaultEach > 0)
        rest = std::int64_t{defaultEach} * missing;
    else
        rest = (knownCount > 0 ? known / knownCount : 50) * missing;
    std::vector<std::int32_t> sizes;
    int k = 0;
    for (const auto& value : given) {
        std::int32_t size = 0;
        if (value) {
            size = *value;
        } else {
            // rest div missing each, the remainder one unit each to the last ones.
            size = static_cast<std::int32_t>(rest / missing + (k >= missing - rest % missing ? 1 : 0));
            ++k;
        }
        // Raising small sizes can push the sum above the total. Model therefore adds up the final
        // sizes instead of taking over the declared total.
        sizes.push_back(std::max(kMinCellSize, size));
    }
    return sizes;
}

// One of these attributes on the table, a row or a cell is enough for the source to count as
// written with attributes instead of CSS. Only their presence matters, not their values.
bool IsPresentational(const TagProperties& tag) {
    for (const char* name : {"width", "height", "bgcolor", "align", "valign", "cellspacing"})
        if (tag.HasAttribute(name)) return true;
    return false;
}

// The reader's working state for one cell before the grid is known.
struct ReadCell {
    // The declared spans below are what the tag says. The spans and position inside this cell are
    // valid only after Grid has cut them to the row group and placed the cell.
    TableSourceCell cell;
    int declaredRowSpan = 1;  // 0: to the end of the row group
    int declaredColSpan = 1;
    std::optional<Length> width, height;
};

struct ReadRow {
    TableSourceRow row;
    // Rows with equal numbers that follow each other form one group, and a rowspan cannot leave
    // it.
    int group = 0;  // row group (thead, tbody ...) index
    std::optional<Length> height;
    std::optional<std::uint8_t> align, vAlign;
};

// Serves a single reading: Run moves the collected source out at the end, so a Reader cannot be
// run a second time.
class Reader {
public:
    Reader(const std::string& document, std::size_t start, std::size_t end)
        : document_(document), start_(start) {
        source_.text = document.substr(start, end - start);
        source_.documentStart = start;
    }

    TableReading Run() {
        TableReading reading;
        // The chain stops at the first step that fails, so the error comes from that step. Sizes
        // and Model index the grid without checks and may only run once Grid has accepted it.
        if (!Scan() || !Grid() || !Sizes()) {
            reading.error = error_;
            return reading;
        }
        // Has to come before the move below, as it takes the widths, heights and text from source_
        // and adds the cells and rows to it.
        Model(reading);
        reading.source = std::move(source_);
        reading.ok = true;
        return reading;
    }

private:
    // Returns false so that a step can report and leave in one statement. The offset is relative
    // to the table text; start_ turns it into a place in the document.
    bool Fail(const std::string& message, std::size_t offset) {
        error_ = message + Place(document_, start_ + offset) + ".";
        return false;
    }

    // Content and cell both end here, which is right for a cell without an end tag. The branch for
    // "/td" then moves the cell's end past that tag. Does nothing when no cell is open.
    void CloseCell(std::size_t at) {
        if (openCell_ < 0) return;
        TableSourceCell& cell = cells_[static_cast<std::size_t>(openCell_)].cell;
        cell.contentEnd = cell.end = at;
        openCell_ = -1;
    }

    void CloseRow(std::size_t end) {
        if (!rowOpen_) return;
        rows_.back().row.end = end;
        rowOpen_ = false;
    }

    // The row's end when it has no end tag: after its last cell.
    std::size_t ImplicitRowEnd() const {
        const TableSourceRow& row = rows_.back().row;
        if (row.cells.empty()) return row.tag.tagEnd;
        return cells_[static_cast<std::size_t>(row.cells.back())].cell.end;
    }

    // The cell goes first, because the row's end is taken from the end of its last cell, which is
    // not known until that cell is closed.
    void CloseImplicitly(std::size_t at) {
        CloseCell(at);
        if (rowOpen_) CloseRow(ImplicitRowEnd());
    }

    bool Scan() {
        const std::string& text = source_.text;
        Tag tag;
        if (!NextTag(text, 0, tag) || tag.name != "table") return Fail("To nie jest tabela", 0);
        const TagProperties table(text, tag);
        source_.table = table.Info();
        tableWidth_ = ParseLength(table.Either("width", "width", tableWidthPlace_));
        tableHeight_ = ParseLength(table.Either("height", "height", tableHeightPlace_));
        std::string spacing = table.Attribute("cellspacing", source_.cellSpacing);
        if (!source_.cellSpacing.present())
            spacing = table.Declaration("border-spacing", source_.cellSpacing);
        // Browsers space cells by 2 pixels when nothing says otherwise.
        source_.cellSpacingValue = 2;
        // A value that ParseLength refuses, such as "1px 2px", keeps the 2 set above, although the
        // place is still recorded.
        if (source_.cellSpacing.present())
            if (const auto length = ParseLength(spacing)) source_.cellSpacingValue = length->value;
        const std::string border = table.Attribute("border", source_.border);
        // A bare "border" or an empty value means a border of 1, as in HTML; border="0" gives 0.
        if (source_.border.present())
            source_.borderValue = Trimmed(border).empty() ? 1 : std::atoi(border.c_str());
        presentational_ = IsPresentational(table);

        int depth = 0;  // tables nested in cells
        bool inCaption = false;
        std::size_t i = tag.end;
        for (;;) {
            // The text ran out before the table's own end tag. That also happens when an unclosed
            // comment or script swallows it.
            if (!NextTag(text, i, tag)) return Fail("Tabela nie ma końca (</table>)", i);
            i = tag.end;
            const std::string& name = tag.name;
            if (name == "table") {
                // Nested tables are allowed in a cell or a caption, where they are mere content.
                // The open cell stays open while depth is above 0, so deeper levels pass this test
                // too.
                if (openCell_ < 0 && !inCaption)
                    return Fail("Tabela w tabeli poza komórką", tag.start);
                ++depth;
                continue;
            }
            if (name == "/table") {
                if (depth > 0) {
                    --depth;
                    continue;
                }
                CloseImplicitly(tag.start);
                break;
            }
            // Rows and cells of a nested table belong to the content of the outer cell. This has
            // to come after the two table branches, which keep the depth right.
            if (depth > 0) continue;
            // Everything in a caption is ignored until its end tag; otherwise tags in it could be
            // taken for rows or cells of this table.
            if (inCaption) {
                inCaption = name != "/caption";
                continue;
            }
            if (name == "tr") {
                // HTML allows the end tags of cells and rows to be left out, so a new row ends
                // whatever is still open.
                CloseImplicitly(tag.start);
                if (static_cast<int>(rows_.size()) >= kMaxRowsOrColumns)
                    return Fail("Tabela ma więcej niż " + std::to_string(kMaxRowsOrColumns) +
                                    " wierszy, tyle kreator nie mieści",
                                tag.start);
                ReadRow row;
                const TagProperties properties(text, tag);
                row.row.tag = properties.Info();
                row.group = group_;
                row.height = ParseLength(properties.Either("height", "height", row.row.height));
                TableSourcePlace ignored;
                if (auto align = ParseAlign(properties.Either("align", "text-align", ignored)))
                    row.align = align;
                // Must be cleared between the two lookups. With the place of "align" still in it,
                // a row without "valign" would look as if it had one, and its "vertical-align"
                // style would not be read.
                ignored = {};
                if (auto valign =
                        ParseVAlign(properties.Either("valign", "vertical-align", ignored)))
                    row.vAlign = valign;
                presentational_ = presentational_ || IsPresentational(properties);
                rows_.push_back(std::move(row));
                rowOpen_ = true;
            } else if (name == "td" || name == "th") {
                // Only the previous cell is closed, since the row goes on.
                CloseCell(tag.start);
                if (!rowOpen_) return Fail("Komórka poza wierszem (brak <tr>)", tag.start);
                if (!ReadCellTag(tag)) return false;
            } else if (name == "/td" || name == "/th") {
                // An end tag with no open cell is ignored. openCell_ is the last cell read, so
                // after CloseCell has reset it, cells_.back() still is the cell just closed.
                if (openCell_ >= 0) {
                    CloseCell(tag.start);
                    cells_.back().cell.end = tag.end;
                }
            } else if (name == "/tr") {
                CloseCell(tag.start);
                CloseRow(tag.end);
            } else if (name == "thead" || name == "tbody" || name == "tfoot" ||
                       name == "/thead" || name == "/tbody" || name == "/tfoot") {
                CloseImplicitly(tag.start);
                // Only a start tag opens a new group. Rows standing directly in the table before
                // the first group have number 0, and the rows of the first group have 1.
                if (name[0] != '/') ++group_;
            } else if (name == "caption" || name == "colgroup" || name == "col" ||
                       name == "/colgroup") {
                CloseImplicitly(tag.start);
                inCaption = name == "caption";
            }
        }
        source_.cssStyle = !presentational_;
        return true;
    }

    bool ReadCellTag(const Tag& tag) {
        const std::string& text = source_.text;
        const TagProperties properties(text, tag);
        ReadCell read;
        TableSourceCell& cell = read.cell;
        cell.tag = properties.Info();
        std::size_t nameEnd = tag.start + 1;
        while (nameEnd < text.size() && IsNameChar(text[nameEnd])) ++nameEnd;
        // Cut from the text again because tag.name is in lower case; here the spelling of the
        // source, such as "TD", is kept.
        cell.name = text.substr(tag.start + 1, nameEnd - tag.start - 1);
        // The cell starts out empty, and its ends move when CloseCell is called. The reference to
        // the row below needs an open row, which the caller has checked.
        cell.contentStart = cell.contentEnd = cell.end = tag.end;
        const ReadRow& row = rows_.back();

        const std::string rowSpan = properties.Attribute("rowspan", cell.rowSpanPlace);
        const std::string colSpan = properties.Attribute("colspan", cell.colSpanPlace);
        if (cell.rowSpanPlace.present()) {
            const auto span = ParseSpan(rowSpan);
            if (!span) return Fail("Nie rozumiem rowspan=\"" + rowSpan + "\"", tag.start);
            read.declaredRowSpan = *span;
        }
        if (cell.colSpanPlace.present()) {
            const auto span = ParseSpan(colSpan);
            if (!span) return Fail("Nie rozumiem colspan=\"" + colSpan + "\"", tag.start);
            // colspan="0" is one column in HTML.
            read.declaredColSpan = std::max(1, *span);
        }
        read.width = ParseLength(properties.Either("width", "width", cell.width));
        read.height = ParseLength(properties.Either("height", "height", cell.height));
        // The background is looked for in the order "bgcolor", "background-color", "background".
        // The first one present settles both the colour and its place, even when its text is no
        // colour.
        std::string bg = properties.Attribute("bgcolor", cell.bgColor);
        if (!cell.bgColor.present()) bg = properties.Declaration("background-color", cell.bgColor);
        if (!cell.bgColor.present()) {
            TableSourcePlace shorthand;
            const std::string value = properties.Declaration("background", shorthand);
            // Only a plain colour: an image or a gradient is no colour the model can hold.
            if (shorthand.present() && ParseColor(value) != kTableNoColor) {
                cell.bgColor = shorthand;
                bg = value;
            }
        }
        cell.bg = cell.bgColor.present() ? ParseColor(bg) : kTableNoColor;
        const std::string fg = properties.Declaration("color", cell.fontColor);
        cell.fg = cell.fontColor.present() ? ParseColor(fg) : kTableNoColor;
        const bool header = LowerCase(cell.name) == "th";
        // The row's alignment comes first, then the default: centred for a header cell, left for
        // others. The cell's own setting replaces either. Vertically the default is the middle for
        // both kinds.
        cell.alignValue = row.align.value_or(header ? 1 : 0);
        if (auto align = ParseAlign(properties.Either("align", "text-align", cell.align)))
            cell.alignValue = *align;
        cell.vAlignValue = row.vAlign.value_or(1);
        if (auto valign = ParseVAlign(properties.Either("valign", "vertical-align", cell.vAlign)))
            cell.vAlignValue = *valign;
        const std::string widths = properties.Declaration("border-width", cell.borderWidth);
        (void)properties.Declaration("border-style", cell.borderStyle);
        if (cell.borderWidth.present()) ReadBorders(widths, cell.borders);
        presentational_ = presentational_ || IsPresentational(properties);

        // cells_.size() is the index the new cell is about to get, so both uses have to come
        // before the push_back.
        rows_.back().row.cells.push_back(static_cast<int>(cells_.size()));
        openCell_ = static_cast<int>(cells_.size());
        cells_.push_back(std::move(read));
        return true;
    }

    // "1px", "1px 2px", ... in the CSS order top, right, bottom, left.
    static void ReadBorders(const std::string& text, std::int32_t borders[4]) {
        std::vector<std::int32_t> values;
        std::size_t i = 0;
        while (i < text.size() && values.size() < 4) {
            while (i < text.size() && IsHtmlBlank(text[i])) ++i;
            std::size_t j = i;
            while (j < text.size() && !IsHtmlBlank(text[j])) ++j;
            if (j > i) {
                const auto length = ParseLength(text.substr(i, j - i));
                // Words such as "thin", other units and percentages count as 0 but still take
                // their position, so the widths after them stay on the right sides.
                values.push_back(length && !length->percent ? length->value : 0);
            }
            i = j;
        }
        if (values.empty()) return;
        const std::size_t n = values.size();
        // Missing sides are copied as in CSS: "1px 2px" gives 1, 2, 1, 2, and "1px 2px 3px" gives
        // 1, 2, 3, 2, the left side following the right.
        borders[0] = values[0];
        borders[1] = n > 1 ? values[1] : values[0];
        borders[2] = n > 2 ? values[2] : values[0];
        borders[3] = n > 3 ? values[3] : borders[1];
    }

    // The slots of the grid: which cell covers each, as HTML lays a table out.
    bool Grid() {
        if (rows_.empty()) return Fail("Tabela nie ma żadnego wiersza", 0);
        const int rowCount = static_cast<int>(rows_.size());
        // A slot holds the index of the cell covering it, or -1 while it is free. The lines grow
        // as cells are placed, and a rowspan can fill slots in lines whose own cells have not been
        // handled yet.
        slots_.assign(rows_.size(), {});
        for (int r = 0; r < rowCount; ++r) {
            // A rowspan reaches at most to the end of its row group.
            int groupEnd = r;
            while (groupEnd + 1 < rowCount &&
                   rows_[static_cast<std::size_t>(groupEnd + 1)].group ==
                       rows_[static_cast<std::size_t>(r)].group)
                ++groupEnd;
            int c = 0;
            for (const int index : rows_[static_cast<std::size_t>(r)].row.cells) {
                ReadCell& read = cells_[static_cast<std::size_t>(index)];
                auto& line = slots_[static_cast<std::size_t>(r)];
                // Slots taken by a rowspan from above are stepped over, so a row's first cell may
                // land in a later column than 0.
                while (c < static_cast<int>(line.size()) && line[static_cast<std::size_t>(c)] >= 0)
                    ++c;
                // In a group ending with row 4, a cell in row 3 with rowspan 4 gets min(4, 4 - 3 +
                // 1) = 2 rows, and rowspan 0 gets the same 2.
                const int rowSpan = read.declaredRowSpan == 0
                                        ? groupEnd - r + 1
                                        : std::min(read.declaredRowSpan, groupEnd - r + 1);
                const int colSpan = read.declaredColSpan;
                if (c + colSpan > kMaxRowsOrColumns)
                    return Fail("Tabela ma więcej niż " + std::to_string(kMaxRowsOrColumns) +
                                    " kolumn, tyle kreator nie mieści",
                                read.cell.tag.start);
                for (int dr = 0; dr < rowSpan; ++dr) {
                    auto& slotRow = slots_[static_cast<std::size_t>(r + dr)];
                    for (int dc = 0; dc < colSpan; ++dc) {
                        const auto at = static_cast<std::size_t>(c + dc);
                        if (slotRow.size() <= at) slotRow.resize(at + 1, -1);
                        // Happens when a wide cell starts in a free slot but runs into a rowspan.
                        // If row 0 has a cell in column 1 with rowspan 2, a cell with colspan 2 at
                        // column 0 of row 1 meets it in column 1. The model's merged groups are
                        // rectangles, so overlapping ones are refused.
                        if (slotRow[at] >= 0)
                            return Fail("Komórka w wierszu " + std::to_string(r + 1) +
                                            ", kolumnie " + std::to_string(c + 1) +
                                            " zachodzi na komórkę scaloną z wiersza " +
                                            std::to_string(cells_[static_cast<std::size_t>(
                                                                      slotRow[at])]
                                                               .cell.row +
                                                           1) +
                                            " - takiej grupy kreator nie zapisze jako "
                                            "prostokąta",
                                        read.cell.tag.start);
                        slotRow[at] = index;
                    }
                }
                read.cell.row = r;
                read.cell.col = c;
                read.cell.rowSpan = rowSpan;
                read.cell.colSpan = colSpan;
                if (rowSpan * colSpan > 1 && ++groups_ > kMaxGroups)
                    return Fail("Tabela ma więcej niż " + std::to_string(kMaxGroups) +
                                    " scalonych komórek, tyle kreator nie mieści",
                                read.cell.tag.start);
                c += colSpan;
            }
        }
        std::size_t columns = 0;
        for (const auto& line : slots_) columns = std::max(columns, line.size());
        for (int r = 0; r < rowCount; ++r) {
            const auto& line = slots_[static_cast<std::size_t>(r)];
            const auto missing = std::find(line.begin(), line.end(), -1);
            // Browsers accept ragged rows, but here a row that is short or has a hole is refused,
            // not padded. After this loop all lines are equally long and have no free slot, which
            // Sizes and Model rely on.
            if (line.size() < columns || missing != line.end()) {
                const std::size_t have =
                    static_cast<std::size_t>(std::count_if(line.begin(), line.end(),
                                                           [](int s) { return s >= 0; }));
                return Fail("Wiersz " + std::to_string(r + 1) + " tabeli ma " +
                                std::to_string(have) + " z " + std::to_string(columns) +
                                " kolumn - kreator potrzebuje wierszy równej długości",
                            rows_[static_cast<std::size_t>(r)].row.tag.start);
            }
        }
        return true;
    }

    bool Sizes() {
        const std::size_t rowCount = rows_.size();
        const std::size_t columns = slots_[0].size();
        // One unit for both directions, from the table's width, else from the cells'.
        bool anyPixelWidth = false;
        for (const ReadCell& read : cells_)
            if (read.width && !read.width->percent) anyPixelWidth = true;
        // The table's width decides when it could be read. Otherwise one cell width in pixels
        // makes the whole model use pixels, and a table with only percentages or no widths at all
        // uses percent.
        if (tableWidth_)
            percent_ = tableWidth_->percent;
        else
            percent_ = !anyPixelWidth;

        std::vector<std::optional<std::int32_t>> widths(columns);
        for (const ReadCell& read : cells_) {
            const TableSourceCell& cell = read.cell;
            // A cell spanning several columns does not say how wide each one is, so its width is
            // left out. Within a column the first width that can be converted counts.
            if (cell.colSpan != 1 || !read.width) continue;
            source_.widthsDeclared = true;
            auto& width = widths[static_cast<std::size_t>(cell.col)];
            if (!width) width = InUnit(*read.width, tableWidth_);
        }
        std::vector<std::optional<std::int32_t>> heights(rowCount);
        // The row's own height takes precedence; the cells below only fill in rows that have none
        // or whose height could not be converted.
        for (std::size_t r = 0; r < rowCount; ++r)
            if (rows_[r].height) {
                source_.heightsDeclared = true;
                heights[r] = InUnit(*rows_[r].height, tableHeight_);
            }
        for (const ReadCell& read : cells_) {
            const TableSourceCell& cell = read.cell;
            if (cell.rowSpan != 1 || !read.height) continue;
            source_.heightsDeclared = true;
            auto& height = heights[static_cast<std::size_t>(cell.row)];
            if (!height) height = InUnit(*read.height, tableHeight_);
        }
        // In percent both directions add up to 100, whatever the table's height says. In pixels
        // only a pixel size of the table is a usable total; without one, widths follow the mean
        // and rows the default.
        const auto total = [this](const std::optional<Length>& table) -> std::optional<std::int32_t> {
            if (percent_) return 100;
            if (table && !table->percent) return table->value;
            return std::nullopt;
        };
        source_.widths = SharedOut(widths, total(tableWidth_), 0);
        source_.heights = SharedOut(heights, total(tableHeight_), percent_ ? 0 : kDefaultRowPixels);
        return true;
    }

    // A length in the model's unit; nothing when it cannot be converted.
    std::optional<std::int32_t> InUnit(const Length& length,
                                       const std::optional<Length>& table) const {
        // In a pixel table 250 wide, 33% becomes (33 * 250 + 50) / 100 = 83. Pixels cannot be
        // turned into percent here, so such a size counts as missing and gets its part from
        // SharedOut.
        if (length.percent == percent_) return length.value;
        if (length.percent && table && !table->percent)
            return static_cast<std::int32_t>(
                (std::int64_t{length.value} * table->value + 50) / 100);
        return std::nullopt;
    }

    void Model(TableReading& reading) {
        TTableData& table = reading.table;
        table.WidthUnit = table.HeightUnit = percent_ ? 1 : 0;
        table.CellSpacing = source_.cellSpacingValue;
        table.Border = source_.borderValue;
        table.Width = table.Height = 0;
        for (const std::int32_t w : source_.widths) table.Width += w;
        for (const std::int32_t h : source_.heights) table.Height += h;
        // Numbering goes on from the counter's initial value, and the counter is left at the last
        // number given out. Groups are numbered in the order their cells appear in the text.
        int group = reading.mergeCounter;
        std::map<int, int> groupOf;  // cell index -> group number
        for (std::size_t i = 0; i < cells_.size(); ++i)
            if (cells_[i].cell.rowSpan * cells_[i].cell.colSpan > 1)
                groupOf[static_cast<int>(i)] = ++group;
        reading.mergeCounter = group;
        table.Rows.resize(rows_.size());
        for (std::size_t r = 0; r < rows_.size(); ++r) {
            TRowData& row = table.Rows[r];
            row.Height = source_.heights[r];
            row.Extra = "r" + std::to_string(r);
            const auto& line = slots_[r];
            row.Cells.resize(line.size());
            // The model has a cell for each slot, so a merged cell is written once per slot it
            // covers, with the same text, colours and group number; only the width and the Extra
            // offset differ.
            for (std::size_t c = 0; c < line.size(); ++c) {
                TableSourceCell& from = cells_[static_cast<std::size_t>(line[c])].cell;
                TCellData& cell = row.Cells[c];
                // The text is cut out at the first slot the cell covers and reused for its others.
                if (from.text.empty() && from.contentEnd > from.contentStart)
                    from.text = source_.text.substr(from.contentStart,
                                                    from.contentEnd - from.contentStart);
                cell.Width = source_.widths[c];
                cell.Text = from.text;
                cell.BgColor = from.bg;
                cell.FontColor = from.fg;
                cell.Align = from.alignValue;
                cell.VAlign = from.vAlignValue;
                cell.BorderTop = from.borders[0];
                cell.BorderRight = from.borders[1];
                cell.BorderBottom = from.borders[2];
                cell.BorderLeft = from.borders[3];
                const auto found = groupOf.find(line[c]);
                if (found != groupOf.end()) {
                    cell.Merged = true;
                    cell.Group = found->second;
                }
                // Ties a model cell to its origin: the cell's index, then the row and column
                // offset within its span. Cell 5 starting in row 2 is "e5:1,0" in row 3 of its
                // first column.
                cell.Extra = "e" + std::to_string(line[c]) + ":" +
                             std::to_string(static_cast<int>(r) - from.row) + "," +
                             std::to_string(static_cast<int>(c) - from.col);
            }
        }
        // Comes last because the loop above still reads these cells. Their order is kept, so the
        // indexes stored in the rows and in Extra also fit source_.cells.
        for (ReadCell& read : cells_) source_.cells.push_back(std::move(read.cell));
        for (ReadRow& row : rows_) source_.rows.push_back(std::move(row.row));
    }

    // A reference used to work out line numbers in messages; the document must live as long as the
    // Reader.
    const std::string& document_;
    std::size_t start_;
    TableSource source_;
    std::string error_;
    std::vector<ReadRow> rows_;
    std::vector<ReadCell> cells_;
    std::vector<std::vector<int>> slots_;  // [row][column] -> cell index
    std::optional<Length> tableWidth_, tableHeight_;
    TableSourcePlace tableWidthPlace_, tableHeightPlace_;
    bool percent_ = true;
    bool presentational_ = false;
    bool rowOpen_ = false;
    // Index of the cell whose content is being read, or -1 between cells.
    int openCell_ = -1;
    int group_ = 0;
    int groups_ = 0;
};

}  // namespace

// Keeps a stack of the starts of open tables and pairs each end tag with the latest one. The start
// tag's "<" counts as inside and the character after "</table>" as outside. When the result is
// false, start and end are left unchanged.
bool FindTableAt(const std::string& document, std::size_t position, std::size_t& start,
                 std::size_t& end) {
    std::vector<std::size_t> open;
    bool found = false;
    Tag tag;
    for (std::size_t i = 0; NextTag(document, i, tag); i = tag.end) {
        if (tag.name == "table") {
            // A table starting after the position cannot hold it, so the search ends, but only
            // with nothing open: a later nested table must still be pushed, or its end tag would
            // be paired with the outer start.
            if (tag.start > position && open.empty()) break;
            open.push_back(tag.start);
        } else if (tag.name == "/table" && !open.empty()) {
            const std::size_t from = open.back();
            open.pop_back();
            // The innermost table holding the position is the last one closed around it
            // whose start is the latest.
            if (from <= position && position < tag.end && (!found || from > start)) {
                start = from;
                end = tag.end;
                found = true;
            }
            // Once the outermost table is closed and a match is known, no later table can hold the
            // position.
            if (open.empty() && found) break;
        }
    }
    return found;
}

TableReading ReadTableAt(const std::string& document, std::size_t position) {
    std::size_t start = 0;
    std::size_t end = 0;
    if (!FindTableAt(document, position, start, end)) {
        TableReading reading;
        reading.error = "Kursor nie stoi w tabeli (między <table> a </table>).";
        return reading;
    }
    return ReadTable(document, start, end);
}

// The range should run from "<table" to just after its "</table>", as FindTableAt gives it. Scan
// fails if the first tag in it is not a table or if the end tag is not inside.
TableReading ReadTable(const std::string& document, std::size_t start, std::size_t end) {
    return Reader(document, start, end).Run();
}
