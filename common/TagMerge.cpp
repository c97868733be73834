#include "common/TagMerge.h"

#include "common/AttributeText.h"
#include "common/StyleDeclarations.h"
#include "common/TagAttributes.h"
#include "common/TextUtils.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {


// Two missing attributes are the same, a missing and a present one are not. A flag differs from an
// attribute with an empty value, and values are compared with case.
bool SameAttribute(const TagAttributeSpan* a, const TagAttributeSpan* b) {
    if (!a || !b) return a == b;
    return a->hasValue == b->hasValue && a->value == b->value;
}

// Where a new attribute goes: after the last attribute, before ">" or "/>".
std::size_t InsertPosition(const std::string& tag) {
    const std::vector<TagAttributeSpan> list = ReadTagAttributes(tag);
    if (!list.empty()) return list.back().end;
    std::size_t i = tag.empty() ? 0 : 1;
    while (i < tag.size() && !IsHtmlBlank(tag[i]) && tag[i] != '>' &&
           !(tag[i] == '/' && i + 1 < tag.size() && tag[i + 1] == '>'))
        ++i;
    return i;
}

// The flag form brings its own leading blank, because the text goes in directly behind the tag
// name or the previous attribute.
std::string Written(const TagAttributeSpan& attribute) {
    return attribute.hasValue ? WrittenAttribute(attribute.name, attribute.value)
                              : " " + attribute.name;
}

// One declaration of a style value: the text between two ";".
struct Declaration {
    std::string text;
    std::string property;  // lower case, "" for a blank piece
    std::string value;     // trimmed
};

std::vector<Declaration> Declarations(const std::string& style) {
    std::vector<Declaration> list;
    for (const StyleDeclaration& piece : StyleDeclarations(style))
        list.push_back({piece.text, piece.declares ? LowerCase(piece.property) : std::string(),
                        piece.value});
    return list;
}

const Declaration* FindDeclaration(const std::vector<Declaration>& list,
                                   const std::string& property) {
    for (const Declaration& piece : list)
        if (!piece.property.empty() && piece.property == property) return &piece;
    return nullptr;
}

// The original style value with the declarations changed between before and after.
std::string MergeStyle(const std::string& original, const std::string& before,
                       const std::string& after) {
    std::vector<Declaration> result = Declarations(original);
    const std::vector<Declaration> was = Declarations(before);
    const std::vector<Declaration> now = Declarations(after);
    std::vector<std::string> properties;
    for (const auto* list : {&was, &now})
        for (const Declaration& piece : *list)
            if (!piece.property.empty() &&
                std::find(properties.begin(), properties.end(), piece.property) ==
                    properties.end())
                properties.push_back(piece.property);
    for (const std::string& property : properties) {
        const Declaration* b = FindDeclaration(was, property);
        const Declaration* a = FindDeclaration(now, property);
        if (b && a && b->value == a->value) continue;
        if (!b && !a) continue;
        std::size_t at = 0;
        while (at < result.size() && result[at].property != property) ++at;
        if (!a) {
            if (at < result.size()) result.erase(result.begin() + static_cast<long>(at));
            continue;
        }
        if (at < result.size()) {
            Declaration& piece = result[at];
            const std::size_t colon = piece.text.find(':');
            std::size_t valueStart = colon + 1;
            while (valueStart < piece.text.size() && IsHtmlBlank(piece.text[valueStart])) ++valueStart;
            std::size_t valueEnd = piece.text.size();
            while (valueEnd > valueStart && IsHtmlBlank(piece.text[valueEnd - 1])) --valueEnd;
            piece.text.replace(valueStart, valueEnd - valueStart, a->value);
            piece.value = a->value;
            continue;
        }
        // Before a trailing blank piece (the text after the last ";"), so that ends stay alike.
        std::size_t insert = result.size();
        if (insert > 0 && Trimmed(result[insert - 1].text).empty()) --insert;
        const bool first = insert == 0;
        result.insert(result.begin() + static_cast<long>(insert),
                      Declaration{(first ? "" : " ") + Trimmed(a->text), a->property, a->value});
    }
    std::string joined;
    bool any = false;
    for (std::size_t i = 0; i < result.size(); ++i) {
        if (i > 0) joined += ';';
        joined += result[i].text;
        any = any || !result[i].property.empty();
    }
    return any ? joined : std::string();
}

// A changed value quoted as its original was: single quotes stay single unless the value holds
// one; anything else is quoted as the dialogs quote. An unquoted original gets quotes, since a
// new value may hold what a bare value cannot.
std::string RequotedValue(const std::string& value, char originalQuote) {
    if (originalQuote == '\'' && value.find('\'') == std::string::npos) return "'" + value + "'";
    return QuotedAttributeValue(value);
}

// Where the value of an attribute with one begins (its quote, if any), past "=" and the blanks
// around it.
std::size_t ValueStart(const std::string& tag, const TagAttributeSpan& attribute) {
    std::size_t at = attribute.nameEnd;
    while (at < attribute.end && IsHtmlBlank(tag[at])) ++at;
    if (at < attribute.end && tag[at] == '=') ++at;
    while (at < attribute.end && IsHtmlBlank(tag[at])) ++at;
    return at;
}

// The first attribute of each name (without regard to case), found in one pass.
class AttributeIndex {
public:
    explicit AttributeIndex(const std::vector<TagAttributeSpan>& list) : list_(list) {
        for (std::size_t i = 0; i < list.size(); ++i) first_.emplace(LowerCase(list[i].name), i);
    }
    const TagAttributeSpan* Find(const std::string& lowerName) const {
        const auto it = first_.find(lowerName);
        return it == first_.end() ? nullptr : &list_[it->second];
    }

private:
    const std::vector<TagAttributeSpan>& list_;
    std::unordered_map<std::string, std::size_t> first_;
};

// A piece of the original tag replaced by new text; an insertion replaces nothing.
struct Edit {
    std::size_t from = 0;
    std::size_t to = 0;
    std::string text;
};

// The edit that writes one changed attribute into the tag, where the tag has it.
Edit EditFor(const std::string& tag, const std::string& name, const TagAttributeSpan& here,
             const TagAttributeSpan* before, const TagAttributeSpan* after) {
    const Edit removal{here.blankStart, here.end, std::string()};
    if (!after) return removal;
    std::string value = after->value;
    if (SameText(name, "style") && before && before->hasValue && after->hasValue) {
        value = MergeStyle(here.value, before->value, after->value);
        if (value.empty()) return removal;
    }
    if (here.hasValue && after->hasValue) {
        // Only the value changes: the blanks around "=" and the quote style stay.
        const std::size_t valueAt = ValueStart(tag, here);
        const char quote = valueAt < here.end ? tag[valueAt] : '\0';
        return {valueAt, here.end, RequotedValue(value, quote)};
    }
    return {here.nameEnd, here.end,
            after->hasValue ? "=" + QuotedAttributeValue(value) : std::string()};
}

}  // namespace

std::string MergeEditedTag(const std::string& original, const std::string& before,
                           const std::string& after) {
    if (before == after) return original;
    const std::vector<TagAttributeSpan> was = ReadTagAttributes(before);
    const std::vector<TagAttributeSpan> now = ReadTagAttributes(after);
    const std::vector<TagAttributeSpan> present = ReadTagAttributes(original);
    const AttributeIndex wasIndex(was), nowIndex(now), presentIndex(present);

    // Every name once, in the order the two tags name them; one edit each, against the original.
    std::unordered_set<std::string> seen;
    std::vector<Edit> edits;
    std::string added;  // new attributes, after the last one of the original
    for (const auto* list : {&was, &now})
        for (const TagAttributeSpan& attribute : *list) {
            const std::string key = LowerCase(attribute.name);
            if (!seen.insert(key).second) continue;
            const TagAttributeSpan* b = wasIndex.Find(key);
            const TagAttributeSpan* a = nowIndex.Find(key);
            if (SameAttribute(b, a)) continue;
            if (const TagAttributeSpan* here = presentIndex.Find(key))
                edits.push_back(EditFor(original, attribute.name, *here, b, a));
            else if (a)
                added += Written(*a);
        }
    std::sort(edits.begin(), edits.end(),
              [](const Edit& x, const Edit& y) { return x.from < y.from; });

    const std::size_t insertAt = InsertPosition(original);
    std::string tag;
    tag.reserve(original.size() + added.size());
    std::size_t at = 0;
    bool inserted = added.empty();
    for (const Edit& edit : edits) {
        // A value given to the last attribute (a flag before) stays with its name.
        if (!inserted && insertAt < edit.from) {
            tag.append(original, at, insertAt - at);
            tag += added;
            at = insertAt;
            inserted = true;
        }
        tag.append(original, at, edit.from - at);
        tag += edit.text;
        at = edit.to;
    }
    if (!inserted) {
        tag.append(original, at, insertAt - at);
        tag += added;
        at = insertAt;
    }
    tag.append(original, at, std::string::npos);
    return tag;
}
