/*
 * Translates presentational attributes of HTML start tags into style declarations and back, with
 * the table kForms steering both directions. Html5Markup cuts the markup into tags and passes
 * start tags to Html5Tag, which gathers declarations from DeclarationsOf and merges them into the
 * style attribute. AttributeForm goes the other way: TakeAttribute removes matching declarations
 * from the parsed style and gives the attribute value they stand for. WithoutRestyledAttributes
 * uses the same rows to find attributes that an edited style has replaced. A changed row therefore
 * affects output, reading back and clean-up together; the table is constant and no other state is
 * kept between calls.
 */
#include "common/CssForm.h"

#include "common/AttributeText.h"
#include "common/StyleDeclarations.h"
#include "common/TagAttributes.h"
#include "common/TextUtils.h"

#include <cctype>
#include <vector>

namespace {

// The kind picks the branch in both DeclarationsOf and TakeAttribute, so a new kind needs a case
// in each, and the two must undo one another.
enum class Kind {
    Length,    // "50" -> 50px, "50%" -> 50%, into each property
    Percent,   // "50%" into the property; a number stays an attribute
    Value,     // as written, into each property
    Url,       // url(...) into each property
    Border,    // "0" -> border:0, "2" -> border:2px solid
    Keywords,  // one value -> its declarations
    Flag,      // present -> its declarations
    Dropped,   // no HTML5 form
};

// The form text is split without any checking: blanks separate properties, "|" separates choices,
// and each choice needs its "=", because both directions cut the choice there.
struct FormEntry {
    // The blank at either end is part of the format: AppliesTo looks for the name with a blank on
    // both sides, so the first and last names need theirs too.
    const char* tags;       // " img embed ": the tags it applies to
    const char* attribute;  // lower case
    Kind kind;
    // Length, Value, Url: the properties, blank-separated. Keywords: "Value=decl;decl|..."
    // (the value as the dialogs spell it; the first of equal declarations reads back).
    // Flag: the declarations.
    const char* form;
};

// Order matters where declarations repeat: Middle, AbsMiddle and Center all write
// vertical-align:middle, and TakeAttribute stops at the first match, so all three read back as
// Middle. In the same way AbsBottom comes back as Bottom.
const char* const kImageAlign =
    "Left=float:left|Right=float:right|Top=vertical-align:top|Middle=vertical-align:middle|"
    "Bottom=vertical-align:bottom|TextTop=vertical-align:text-top|"
    "BaseLine=vertical-align:baseline|AbsMiddle=vertical-align:middle|"
    "AbsBottom=vertical-align:bottom|Center=vertical-align:middle";
// The declarations differ from choice to choice here and in kVerticalAlign, so each listed value
// reads back as itself.
const char* const kCellAlign =
    "Left=text-align:left|Center=text-align:center|Right=text-align:right|"
    "Justify=text-align:justify";
const char* const kVerticalAlign =
    "Top=vertical-align:top|Middle=vertical-align:middle|Bottom=vertical-align:bottom|"
    "BaseLine=vertical-align:baseline";

// An attribute may have several rows, such as align or width, but their tag lists must not
// overlap, since FindForm returns the first row that fits. The row order is also the order in
// which AttributeForm appends attributes. For font sizes the absolute numbers stand before the
// relative ones, so font-size:x-large reads back as 5 and not as +2.
const FormEntry kForms[] = {
    {" table td th ", "width", Kind::Length, "width"},
    {" table tr td th ", "height", Kind::Length, "height"},
    {" table tr td th body ", "bgcolor", Kind::Value, "background-color"},
    {" table td th body ", "background", Kind::Url, "background-image"},
    {" table ", "align", Kind::Keywords,
     "Left=float:left|Right=float:right|Center=margin-left:auto;margin-right:auto"},
    {" tr td th ", "align", Kind::Keywords, kCellAlign},
    {" tr td th ", "valign", Kind::Keywords, kVerticalAlign},
    {" table ", "cellspacing", Kind::Length, "border-spacing"},
    {" table ", "cellpadding", Kind::Dropped, ""},
    {" td th ", "nowrap", Kind::Flag, "white-space:nowrap"},
    {" img embed iframe ", "align", Kind::Keywords, kImageAlign},
    {" img embed ", "border", Kind::Border, ""},
    {" img ", "hspace", Kind::Length, "margin-left margin-right"},
    {" img ", "vspace", Kind::Length, "margin-top margin-bottom"},
    {" embed ", "autostart", Kind::Dropped, ""},
    {" embed ", "loop", Kind::Dropped, ""},
    {" hr ", "width", Kind::Length, "width"},
    {" hr ", "size", Kind::Length, "height"},
    {" hr ", "align", Kind::Keywords,
     "Left=margin-left:0;margin-right:auto|Right=margin-left:auto;margin-right:0|"
     "Center=margin-left:auto;margin-right:auto"},
    {" hr ", "noshade", Kind::Flag, "border-style:solid"},
    {" hr ", "color", Kind::Value, "color background-color"},
    {" body ", "text", Kind::Value, "color"},
    {" body ", "bgproperties", Kind::Keywords, "Fixed=background-attachment:fixed"},
    {" body ", "link", Kind::Dropped, ""},
    {" body ", "vlink", Kind::Dropped, ""},
    {" body ", "alink", Kind::Dropped, ""},
    {" font basefont ", "size", Kind::Keywords,
     "1=font-size:x-small|2=font-size:small|3=font-size:medium|4=font-size:large|"
     "5=font-size:x-large|6=font-size:xx-large|7=font-size:xxx-large|+1=font-size:larger|"
     "-1=font-size:smaller|+2=font-size:x-large|+3=font-size:xx-large|+4=font-size:xxx-large|"
     "-2=font-size:x-small"},
    {" font basefont ", "face", Kind::Value, "font-family"},
    {" font basefont ", "color", Kind::Value, "color"},
    {" iframe ", "frameborder", Kind::Keywords,
     "Yes=border-style:inset|0=border:0|1=border-style:inset"},
    {" iframe ", "width", Kind::Percent, "width"},
    {" iframe ", "height", Kind::Percent, "height"},
    {" iframe ", "scrolling", Kind::Dropped, ""},
    {" iframe ", "marginwidth", Kind::Dropped, ""},
    {" iframe ", "marginheight", Kind::Dropped, ""},
};


// Empty parts are kept and the result has at least one element, even for empty text. TakeAttribute
// relies on this when it takes the front of the list.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

// The blanks around the name make this a whole-word search: "t" is not found in " table td th ",
// while "td" is. The tag name must already be in lower case.
bool AppliesTo(const FormEntry& entry, const std::string& tagName) {
    return std::string(entry.tags).find(" " + tagName + " ") != std::string::npos;
}

// The result points into the constant table and so stays valid; null means that the table has no
// row for this attribute on this tag, which is different from a row of kind Dropped.
const FormEntry* FindForm(const std::string& tagName, const std::string& attribute) {
    const std::string name = LowerCase(tagName);
    const std::string lower = LowerCase(attribute);
    for (const FormEntry& entry : kForms)
        if (lower == entry.attribute && AppliesTo(entry, name)) return &entry;
    return nullptr;
}

struct Declaration {
    std::string property;  // lower case
    std::string value;
};

// Pieces of the style text that declare nothing are left out, so a style attribute written back
// from this list no longer has them. Properties are lower-cased here, which lets the later
// comparisons use plain equality.
std::vector<Declaration> ReadDeclarations(const std::string& style) {
    std::vector<Declaration> list;
    for (const StyleDeclaration& piece : StyleDeclarations(style))
        if (piece.declares) list.push_back({LowerCase(piece.property), piece.value});
    return list;
}

// "prop:value;" pieces as the style page writes them, blank-separated.
std::string StyleText(const std::vector<Declaration>& list) {
    std::string text;
    for (const Declaration& d : list) {
        if (!text.empty()) text += ' ';
        text += d.property + ":" + d.value + ";";
    }
    return text;
}

// Only the leading digits count: "50" gives 50px, "50%" stays 50%, "50px" gives 50px again, and
// "0" or "00" gives a bare 0. Text after the digits other than an immediate percent sign is
// dropped.
std::string CssLength(const std::string& value) {
    const std::string text = Trimmed(value);
    std::size_t digits = 0;
    while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits]))) ++digits;
    // Text that does not begin with a digit, such as "auto" or an empty value, passes through
    // trimmed; the border case tests for the empty result.
    if (digits == 0) return text;
    if (digits < text.size() && text[digits] == '%') return text.substr(0, digits + 1);
    const std::string number = text.substr(0, digits);
    return number.find_first_not_of('0') == std::string::npos ? "0" : number + "px";
}

// Undoes CssLength: "50px" becomes 50, while "50%", "0" and lengths in other units stay as they
// are. A bare "px" without a number is also left alone.
std::string AttributeLength(const std::string& value) {
    if (value.size() > 2 && SameText(value.substr(value.size() - 2), "px"))
        return value.substr(0, value.size() - 2);
    return value;
}

// A plain address goes in unquoted. One with a blank, quote, parenthesis or backslash would end or
// break the unquoted form, so it is put in single quotes: it's.png becomes url('it\'s.png').
std::string CssUrl(const std::string& value) {
    if (value.find_first_of(" \t\"'()\\") == std::string::npos) return "url(" + value + ")";
    std::string escaped;
    for (char c : value) {
        // Inside single quotes only the quote itself and the backslash need escaping; a double
        // quote can stand as it is.
        if (c == '\'' || c == '\\') escaped += '\\';
        escaped += c;
    }
    return "url('" + escaped + "')";
}

// Undoes CssUrl and also accepts double quotes. Text that is not wrapped in url(...) is returned
// unchanged.
std::string AttributeUrl(const std::string& value) {
    if (value.size() < 5 || !SameText(value.substr(0, 4), "url(") || value.back() != ')')
        return value;
    std::string inner = Trimmed(value.substr(4, value.size() - 5));
    if (inner.size() >= 2 && (inner[0] == '"' || inner[0] == '\'') && inner.back() == inner[0]) {
        std::string plain;
        for (std::size_t i = 1; i + 1 < inner.size(); ++i) {
            // A backslash is skipped and the character after it taken literally. The bound keeps
            // the closing quote out: a backslash directly before it has nothing to escape and is
            // kept.
            if (inner[i] == '\\' && i + 2 < inner.size()) ++i;
            plain += inner[i];
        }
        return plain;
    }
    return inner;
}

// The declarations "a:1;b:2" of a keyword or flag form.
std::vector<Declaration> FixedDeclarations(const std::string& text) {
    return ReadDeclarations(text);
}

// An empty list means the attribute has nothing to say in CSS: a blank value, a keyword that is
// not listed, or a Dropped row. Html5Tag still removes such an attribute, whereas
// WithoutRestyledAttributes leaves it in place.
std::vector<Declaration> DeclarationsOf(const FormEntry& entry, const TagAttributeSpan& attribute) {
    std::vector<Declaration> list;
    const std::string& value = attribute.value;
    switch (entry.kind) {
        case Kind::Length:
        case Kind::Percent:
        case Kind::Value:
        case Kind::Url: {
            if (Trimmed(value).empty()) break;
            const std::string css = entry.kind == Kind::Length || entry.kind == Kind::Percent
                                        ? CssLength(value)
                                    : entry.kind == Kind::Url ? CssUrl(value)
                                                              : Trimmed(value);
            // A row with several properties gives each the same value: hspace="5" becomes
            // margin-left:5px and margin-right:5px.
            for (const std::string& property : Split(entry.form, ' '))
                list.push_back({property, css});
            break;
        }
        case Kind::Border: {
            const std::string css = CssLength(value);
            if (css.empty()) break;
            // A width alone would draw no border in CSS, as the default border style is none, so
            // "2" becomes 2px solid; zero needs no style.
            list.push_back({"border", css == "0" ? "0" : css + " solid"});
            break;
        }
        case Kind::Keywords:
            for (const std::string& choice : Split(entry.form, '|')) {
                const std::size_t equals = choice.find('=');
                if (SameText(choice.substr(0, equals), Trimmed(value)))
                    return FixedDeclarations(choice.substr(equals + 1));
            }
            break;
        case Kind::Flag:
            return FixedDeclarations(entry.form);
        case Kind::Dropped:
            break;
    }
    return list;
}

// The attribute value the declarations give, taking them out of the list; false when they do
// not hold this entry's form.
bool TakeAttribute(const FormEntry& entry, std::vector<Declaration>& list, std::string& value) {
    // The pointer leads into the list, so an erase makes it unusable; callers copy the value out
    // before they call takeAll.
    auto find = [&](const std::string& property) -> const Declaration* {
        for (const Declaration& d : list)
            if (d.property == property) return &d;
        return nullptr;
    };
    // All wanted declarations are checked before the first is erased, so a failed match leaves the
    // list untouched. The keyword case depends on this, as it tries one choice after another on
    // the same list.
    auto takeAll = [&](const std::vector<Declaration>& wanted) {
        for (const Declaration& w : wanted) {
            const Declaration* d = find(w.property);
            if (!d || !SameText(d->value, w.value)) return false;
        }
        for (const Declaration& w : wanted)
            for (auto it = list.begin(); it != list.end(); ++it)
                if (it->property == w.property) {
                    list.erase(it);
                    break;
                }
        return true;
    };
    switch (entry.kind) {
        case Kind::Length:
        case Kind::Percent:
        case Kind::Value:
        case Kind::Url: {
            const std::vector<std::string> properties = Split(entry.form, ' ');
            const Declaration* first = find(properties.front());
            if (!first) return false;
            // A pixel width stays in the style attribute; only a percentage becomes the attribute
            // again, matching the direction in which only percentages were moved out.
            if (entry.kind == Kind::Percent && (first->value.empty() || first->value.back() != '%'))
                return false;
            const std::string css = first->value;
            std::vector<Declaration> wanted;
            // The first property sets the value and the others must agree with it: equal left and
            // right margins of 5px read back as hspace 5, but 5px and 8px stay declarations.
            for (const std::string& property : properties) wanted.push_back({property, css});
            if (!takeAll(wanted)) return false;
            value = entry.kind == Kind::Length    ? AttributeLength(css)
                    : entry.kind == Kind::Percent ? css
                    : entry.kind == Kind::Url     ? AttributeUrl(css)
                                                  : css;
            return true;
        }
        case Kind::Border: {
            const Declaration* border = find("border");
            if (!border) return false;
            const std::string css = border->value;
            const std::size_t blank = css.find(' ');
            // Only the two shapes DeclarationsOf writes are accepted. "2px solid" is cut at its
            // blank and gives 2, while "1px solid red" is refused, because the attribute could not
            // carry the colour.
            if (css != "0" &&
                (blank == std::string::npos || !SameText(css.substr(blank), " solid")))
                return false;
            if (!takeAll({{"border", css}})) return false;
            value = AttributeLength(css.substr(0, blank));
            return true;
        }
        case Kind::Keywords:
            for (const std::string& choice : Split(entry.form, '|')) {
                const std::size_t equals = choice.find('=');
                if (takeAll(FixedDeclarations(choice.substr(equals + 1)))) {
                    value = choice.substr(0, equals);
                    return true;
                }
            }
            return false;
        case Kind::Flag:
            return takeAll(FixedDeclarations(entry.form));
        case Kind::Dropped:
            return false;
    }
    return false;
}

// Where the start tag at `at` ends (after its ">"), or npos.
std::size_t StartTagEnd(const std::string& markup, std::size_t at) {
    // The attributes are read first so that a ">" inside a quoted value does not count as the end;
    // the search for the closing one starts behind the last attribute.
    const std::string rest = markup.substr(at);
    const std::vector<TagAttributeSpan> list = ReadTagAttributes(rest);
    const std::size_t from = list.empty() ? 1 : list.back().end;
    const std::size_t close = rest.find('>', from);
    return close == std::string::npos ? close : at + close + 1;
}

std::string RenamedTag(const std::string& tag, std::size_t nameLength, const char* name) {
    return "<" + std::string(name) + tag.substr(1 + nameLength);
}

// Copies the tag piece by piece, leaving out table attributes and the style attribute with the
// blanks before them, then writes one merged style attribute at the end. FONT with size 5 and
// color red becomes a SPAN with the style "font-size:x-large; color:red;".
std::string Html5Tag(const std::string& tag) {
    const std::string name = TagNameOf(tag);
    const std::vector<TagAttributeSpan> list = ReadTagAttributes(tag);
    std::string result;
    std::size_t copied = 0;
    std::vector<Declaration> added;
    std::vector<Declaration> style;
    std::string styleName = "style";
    for (const TagAttributeSpan& attribute : list) {
        const bool isStyle = SameText(attribute.name, "style");
        const FormEntry* entry = isStyle ? nullptr : FindForm(name, attribute.name);
        if (!isStyle && !entry) continue;
        // A plain number on an IFRAME is still valid HTML5, so it is neither cut out nor turned
        // into a declaration.
        if (entry && entry->kind == Kind::Percent &&
            Trimmed(attribute.value).find('%') == std::string::npos)
            continue;
        result += tag.substr(copied, attribute.blankStart - copied);
        copied = attribute.end;
        if (isStyle) {
            styleName = attribute.name;
            style = ReadDeclarations(attribute.value);
        } else {
            for (const Declaration& d : DeclarationsOf(*entry, attribute)) added.push_back(d);
        }
    }
    std::size_t end = tag.size();
    // The closing ">" and a "/" before it are set aside so that the style attribute lands in front
    // of them. The bound at copied keeps the step back from reaching into an attribute that was
    // already cut out.
    if (end > copied && tag[end - 1] == '>') --end;
    if (end > copied && tag[end - 1] == '/') --end;
    // The style page's declarations first, then those of the fields it does not set.
    std::vector<Declaration> merged = style;
    // A property already present wins over a later one: with width:10% in the style attribute,
    // width="50" adds nothing.
    for (const Declaration& d : added) {
        bool set = false;
        for (const Declaration& s : merged) set = set || s.property == d.property;
        if (!set) merged.push_back(d);
    }
    result += tag.substr(copied, end - copied);
    if (!merged.empty()) result += WrittenAttribute(styleName, StyleText(merged));
    result += tag.substr(end);
    if (name == "font") return RenamedTag(result, 4, "span");
    if (name == "basefont") return RenamedTag(result, 8, "span");
    return result;
}

}  // namespace

// Text between tags, end tags other than those of FONT and BASEFONT, and anything else that opens
// with "<" are copied unchanged; start tags go through Html5Tag.
std::string Html5Markup(const std::string& markup) {
    std::string result;
    std::size_t at = 0;
    while (at < markup.size()) {
        const std::size_t open = markup.find('<', at);
        if (open == std::string::npos) break;
        result += markup.substr(at, open - at);
        const bool startTag =
            open + 1 < markup.size() && std::isalpha(static_cast<unsigned char>(markup[open + 1]));
        const bool endTag = open + 2 < markup.size() && markup[open + 1] == '/';
        const std::size_t end = startTag ? StartTagEnd(markup, open) : markup.find('>', open);
        if (end == std::string::npos) {
            // A tag that is not closed ends the conversion; everything from its "<" on is appended
            // as it stands by the final return.
            at = open;
            break;
        }
        // StartTagEnd already gives the position after the ">", while the plain search gives the
        // ">" itself, hence the extra one.
        const std::size_t stop = startTag ? end : end + 1;
        const std::string tag = markup.substr(open, stop - open);
        if (startTag) {
            result += Html5Tag(tag);
        } else if (endTag && (SameText(tag, "</font>") || SameText(tag, "</basefont>"))) {
            result += "</span>";
        } else {
            result += tag;
        }
        at = stop;
    }
    return result + markup.substr(at);
}

// Works on one start tag. Matching rows take their declarations out of the parsed style one by
// one, and what remains is written back behind the new attributes.
std::string AttributeForm(const std::string& tag) {
    std::string name = TagNameOf(tag);
    std::string result = tag;
    if (name == "span") {
        name = "font";
        // The renaming comes before the attributes are read, because all positions used below
        // refer to the renamed text. A SPAN without a style attribute is therefore returned as
        // FONT too.
        result = RenamedTag(result, 4, "font");
    }
    const std::vector<TagAttributeSpan> list = ReadTagAttributes(result);
    const TagAttributeSpan* styleSpan = FindTagAttribute(list, "style");
    if (!styleSpan) return result;
    std::vector<Declaration> style = ReadDeclarations(styleSpan->value);
    std::string attributes;
    for (const FormEntry& entry : kForms) {
        // An attribute the tag already has is not added a second time; its declarations then stay
        // in the style attribute.
        if (!AppliesTo(entry, name) || FindTagAttribute(list, entry.attribute)) continue;
        std::string value;
        if (!TakeAttribute(entry, style, value)) continue;
        attributes += entry.kind == Kind::Flag ? " " + std::string(entry.attribute)
                                               : WrittenAttribute(entry.attribute, value);
    }
    // Without a match the style attribute keeps its exact spelling; it is rewritten from the
    // parsed list only when something was taken out of it.
    if (attributes.empty()) return result;
    const std::string rest = StyleText(style);
    const std::string styleText =
        rest.empty() ? std::string() : WrittenAttribute(styleSpan->name, rest);
    return result.substr(0, styleSpan->blankStart) + attributes + styleText +
           result.substr(styleSpan->end);
}

// Compares the style attributes before and after the edit. If TD had width="50" and the edit adds
// width:80px to its style, the width attribute goes and the declaration stays.
std::string WithoutRestyledAttributes(const std::string& original, const std::string& edited) {
    const std::string name = TagNameOf(original);
    auto declaredIn = [](const std::vector<TagAttributeSpan>& list) {
        const TagAttributeSpan* style = FindTagAttribute(list, "style");
        return style ? ReadDeclarations(style->value) : std::vector<Declaration>();
    };
    // Only property names are compared, because the edit may well have given the property another
    // value than the attribute has.
    auto declaresAll = [](const std::vector<Declaration>& style,
                          const std::vector<Declaration>& form) {
        for (const Declaration& wanted : form) {
            bool found = false;
            for (const Declaration& d : style) found = found || d.property == wanted.property;
            if (!found) return false;
        }
        return true;
    };
    const std::vector<TagAttributeSpan> was = ReadTagAttributes(original);
    const std::vector<TagAttributeSpan> now = ReadTagAttributes(edited);
    const std::vector<Declaration> wasStyle = declaredIn(was);
    const std::vector<Declaration> nowStyle = declaredIn(now);
    std::string result;
    std::size_t copied = 0;
    for (const TagAttributeSpan& attribute : now) {
        const FormEntry* entry = FindForm(name, attribute.name);
        if (!entry || !FindTagAttribute(was, attribute.name)) continue;
        if (entry->kind == Kind::Percent && Trimmed(attribute.value).find('%') == std::string::npos)
            continue;
        const std::vector<Declaration> form = DeclarationsOf(*entry, attribute);
        // If the original style already declared the whole form, attribute and declaration stood
        // side by side before the edit, so the attribute is kept.
        if (form.empty() || !declaresAll(nowStyle, form) || declaresAll(wasStyle, form)) continue;
        result.append(edited, copied, attribute.blankStart - copied);
        copied = attribute.end;
    }
    return result + edited.substr(copied);
}

// An attribute without a row counts as having a form, because the table lists only the obsolete
// ones; a Dropped row alone gives false.
bool HasHtml5Form(const std::string& tagName, const std::string& attribute) {
    const FormEntry* entry = FindForm(tagName, attribute);
    return !entry || entry->kind != Kind::Dropped;
}
