/*
 * Turns the head of a document into the fields of the META editor and the edited fields back into
 * a record with change bits. ReadMetaFields and BuildMetaResult both walk the table from
 * MetaTextRows, so a text is described in one place. Values pass through DecodeHeadValue on the
 * way in and EncodeHeadValue on the way out. BuildMetaResult needs the fields as first shown as
 * well as the edited ones, since a change bit is the difference between the two.
 */
#include "MetaEditorText.h"

#include "common/HTMLEdit.h"
#include "common/TextUtils.h"
#include "common/Win1250.h"

#include <cctype>

// The position is the code page number held in MetaFields, and the strings are both compared with
// the document's declaration and written to the record. Reordering changes what a forced number
// selects.
const char* const kMetaCodePages[4] = {"Windows-1250", "ISO-8859-2", "UTF-8", "Ascii"};

const char* const kMetaSubjectClasses[76] = {
    "Advertising and Marketing", "Agriculture", "Antiques", "Arts and Crafts", "Avaition", "Bar",
    "Business Banking", "Business Supplies", "Business and Economy", "Career Services", "Catalogs",
    "Children", "Christmass", "Commercial", "Communications", "Communications and Networking",
    "Computer Multimedia", "Computers", "Construction", "Consumer", "Consumer Children",
    "Consumer Electronics", "Design", "Drinks", "Education", "Emergency Services", "Engineering",
    "Entertainment", "Entertainment - Information", "Entertainment - Software",
    "Entertainment - Support", "Entertainment Site", "Family", "Family Services", "Flags",
    "Flowers", "Flowers and Gardening", "Food and Beverage", "Freelance Services", "Fund Raising",
    "General Hardware", "General Merchandise", "General Software", "Gift Baskets", "Gifts",
    "Government", "Hardware", "Hardware Peripherals", "Health", "Health Nursing", "Hobbies",
    "Human Resources", "Index Site", "Internet", "Internet Services", "Macintosh", "Mass Storage",
    "Math", "Media", "Media Services", "Medical", "Medical Dentistry", "Medical Equipment",
    "Museums", "Personal", "Recreational", "Science", "Security Services", "Social Science",
    "Software", "Sports", "Tourism Airlines", "Travel Agents", "Veterinary", "Web Hosting",
    "Web Programming"};

namespace {

// Plain range tests, because the character functions of the C library are not defined for
// arbitrary char32_t values.
bool IsAsciiAlpha(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
bool IsAsciiAlnum(char32_t c) { return IsAsciiAlpha(c) || (c >= U'0' && c <= U'9'); }

// Length of the named reference "&name;" starting at pos, 0 when there is none.
std::size_t NamedReferenceLength(const std::u32string& text, std::size_t pos) {
    std::size_t end = pos + 1;
    if (end >= text.size() || !IsAsciiAlpha(text[end])) return 0;
    while (end < text.size() && IsAsciiAlnum(text[end])) ++end;
    // For "&nbsp;" at position 0 the scan stops at index 5, the semicolon, and the length is 5 - 0
    // + 1 = 6. Without a semicolon the text is no reference.
    return end < text.size() && text[end] == ';' ? end - pos + 1 : 0;
}

// The character of a reference at value[pos] ("&" included) and its length; 0 when it is not
// one the reader decodes.
std::size_t DecodeReference(const std::string& value, std::size_t pos, char32_t& decoded) {
    static const struct {
        const char* name;
        char32_t code;
    } kNamed[] = {{"&amp;", U'&'}, {"&lt;", U'<'}, {"&gt;", U'>'}, {"&quot;", U'"'},
                  {"&apos;", U'\''}};
    // Eight characters cover the longest name in the table, "&quot;" with six. Lower case lets
    // "&AMP;" match too.
    const std::string lower = LowerCase(value.substr(pos, 8));
    for (const auto& named : kNamed) {
        if (lower.compare(0, std::char_traits<char>::length(named.name), named.name) == 0) {
            decoded = named.code;
            return std::char_traits<char>::length(named.name);
        }
    }
    // At least one character must follow "&#", since value[i] is read below without another check.
    if (pos + 2 >= value.size() || value[pos + 1] != '#') return 0;
    std::size_t i = pos + 2;
    const bool hex = value[i] == 'x' || value[i] == 'X';
    if (hex) ++i;
    const std::size_t digitsStart = i;
    std::uint32_t code = 0;
    // Eight digits at most keep the code within 32 bits, as eight hex digits reach 0xFFFFFFFF at
    // the most. A ninth digit stands where the semicolon is expected, so the reference is refused.
    for (; i < value.size() && i - digitsStart < 8; ++i) {
        // The cast matters for bytes above 127: a negative char passed to isdigit or isxdigit is
        // undefined behaviour.
        const unsigned char c = static_cast<unsigned char>(value[i]);
        if (hex ? !std::isxdigit(c) : !std::isdigit(c)) break;
        const std::uint32_t digit = std::isdigit(c) ? c - '0' : (std::tolower(c) - 'a' + 10);
        code = code * (hex ? 16 : 10) + digit;
    }
    if (i == digitsStart || i >= value.size() || value[i] != ';') return 0;
    // Zero, surrogates and values past the end of Unicode are not characters, so such a reference
    // stays as literal text.
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    decoded = static_cast<char32_t>(code);
    // For "&#x41;" the digits start at index 3, the code is 0x41 and the semicolon is at 5, giving
    // length 6.
    return i - pos + 1;
}

}  // namespace

const std::vector<MetaTextRow>& MetaTextRows() {
    using F = MetaFields;
    using R = THTMLMetaData;
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // The title row has an empty attribute, which ReadMetaFields takes as the sign to call
    // GetTitle.
    static const std::vector<MetaTextRow> kRows = {
        {&F::keywords, &R::Keywords, kMetaKeywords, "name", "KeyWords", "Keywords"},
        {&F::description, &R::Description, kMetaDescription, "name", "Description", "Description"},
        {&F::author, &R::Author, kMetaAuthor, "name", "Author", "Author"},
        {&F::copyright, &R::Copyright, kMetaCopyright, "name", "Copyright", "Copyright"},
        {&F::revisitAfter, &R::RevisitAfter, kMetaRevisitAfter, "name", "revisit-after",
         "RevisitAfter"},
        {&F::classification, &R::Classification, kMetaClassification, "name", "classification",
         "Classification"},
        {&F::robots, &R::Robots, kMetaRobots, "name", "robots", "Robots"},
        {&F::distribution, &R::Distribution, kMetaDistribution, "name", "distribution",
         "Distribution"},
        {&F::rating, &R::Rating, kMetaRating, "name", "rating", "Rating"},
        {&F::replyTo, &R::ReplyTo, kMetaReplyTo, "http-equiv", "reply-to", "EMail"},
        {&F::refresh, &R::Refresh, kMetaRefresh, "http-equiv", "refresh", "Refresh"},
        {&F::title, &R::Title, kMetaTitle, "", "", "Title"},
    };
    return kRows;
}

std::u32string DecodeHeadValue(const std::string& value) {
    std::u32string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size();) {
        char32_t decoded = 0;
        // Length 0 covers both an ordinary character and an "&" that starts nothing decodable;
        // either way one byte is converted and the loop moves on by one.
        const std::size_t length = value[i] == '&' ? DecodeReference(value, i, decoded) : 0;
        if (length > 0) {
            out += decoded;
            i += length;
        } else {
            out += Win1250ToUnicode(static_cast<unsigned char>(value[i]));
            ++i;
        }
    }
    return out;
}

std::string EncodeHeadValue(const std::u32string& value) {
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char32_t c = value[i];
        switch (c) {
            case U'&':
                // Only the "&" is handled here; the name after it is copied by the next turns of
                // the loop. "&copy;" stays whole, "R&D" becomes "R&amp;D", and a typed "&#945;"
                // becomes "&amp;#945;" because a digit reference is not a named one.
                out += NamedReferenceLength(value, i) > 0 ? "&" : "&amp;";
                break;
            case U'<': out += "&lt;"; break;
            case U'>': out += "&gt;"; break;
            case U'"': out += "&quot;"; break;
            default: {
                // A negative result means the character has no Windows-1250 byte: Greek alpha,
                // U+03B1, is written as "&#945;".
                const int byte = UnicodeToWin1250(c);
                if (byte >= 0)
                    out += static_cast<char>(byte);
                else
                    out += "&#" + std::to_string(static_cast<std::uint32_t>(c)) + ";";
            }
        }
    }
    return out;
}

MetaFields ReadMetaFields(const std::string& document, std::optional<int> forcedCodePage) {
    MetaFields fields;
    for (const MetaTextRow& row : MetaTextRows())
        fields.*row.field =
            DecodeHeadValue(*row.attribute ? GetMetaContentBy(document, row.attribute, row.value)
                                           : GetTitle(document));
    fields.noCache = LowerCase(GetMetaContentBy(document, "name", "pragma")) == "no-cache";
    // The default is put in while reading, so it is part of the fields as first shown and does not
    // count as a change when left alone.
    if (fields.revisitAfter.empty()) fields.revisitAfter = U"30 Days";

    if (forcedCodePage) {
        const int forced = *forcedCodePage;
        // A forced value of 7 selects item 0, so a forced code page is never out of the list.
        fields.codePage = forced >= 0 && forced < 4 ? forced : 0;
    }
    // Either declaration form: <meta charset> or the content-type element.
    const std::string declared = DocumentCharset(document);
    // With no match declaredCodePage stays -1, and without a forced value codePage becomes -1 too.
    for (int i = 0; i < 4; ++i)
        if (SameText(declared, kMetaCodePages[i])) fields.declaredCodePage = i;
    if (!forcedCodePage) fields.codePage = fields.declaredCodePage;
    return fields;
}

THTMLMetaData BuildMetaResult(const MetaFields& fields, const MetaFields& filled) {
    THTMLMetaData meta;
    meta.Accepted = 255;
    for (const MetaTextRow& row : MetaTextRows()) {
        // Each text is encoded into the record, changed or not; only the bit tells them apart. The
        // comparison uses the decoded texts, so a different spelling of the same character in the
        // document is no change.
        meta.*row.record = EncodeHeadValue(fields.*row.field);
        if (fields.*row.field != filled.*row.field) meta.ChangedFields |= row.bit;
    }
    // A code page of -1 has no name, so Charset is left as the record was created.
    if (fields.codePage >= 0 && fields.codePage < 4) meta.Charset = kMetaCodePages[fields.codePage];
    // Compared with the declared page, not with filled.codePage: if the document declares UTF-8
    // (2) and the settings force 0, the bit is set although the user touched nothing.
    if (fields.codePage != filled.declaredCodePage) meta.ChangedFields |= kMetaCharset;
    meta.NoCache = fields.noCache;
    if (fields.noCache != filled.noCache) meta.ChangedFields |= kMetaNoCache;
    return meta;
}
