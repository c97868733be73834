#pragma once
// What the "Edytor META" window reads from the document's head and gives back to the main
// program. The fields hold the texts as the user sees them (Unicode): character references
// in the document are read as the characters they stand for, and a typed value is written with
// "&", "<", ">" and '"' as references, so the head reads the same after the next edit.

#include "tagdialogs/TagDialogRecords.h"

#include <optional>
#include <string>
#include <vector>

// The "Strona kodowa" items, in list order.
extern const char* const kMetaCodePages[4];
// The "Klasyfikacja" items, in list order.
extern const char* const kMetaSubjectClasses[76];

struct MetaFields {
    std::u32string title;
    std::u32string description;
    std::u32string keywords;
    std::u32string author;
    std::u32string copyright;
    std::u32string replyTo;
    std::u32string rating;
    std::u32string classification;
    std::u32string robots;
    std::u32string distribution;
    std::u32string revisitAfter;
    std::u32string refresh;
    int codePage = -1;          // index into kMetaCodePages, -1 for none
    int declaredCodePage = -1;  // what the document declares, whatever the settings force
    bool noCache = false;
};

// The texts of the editor, one row each: the field, the record's field and its bit, the META
// element it is read from (name= or http-equiv= the value; the title is no META element) and the
// widget that shows it.
struct MetaTextRow {
    std::u32string MetaFields::*field;
    std::string THTMLMetaData::*record;
    MetaFieldBit bit;
    const char* attribute;  // "name" or "http-equiv"; "" for the title
    const char* value;
    const char* widget;
};
[[nodiscard]] const std::vector<MetaTextRow>& MetaTextRows();

// The fields of a document (Windows-1250). forcedCodePage is the "CodePage" value of the
// settings, when there is one: it selects the code page whatever the document declares
// (a value outside the list selects the first item).
[[nodiscard]] MetaFields ReadMetaFields(const std::string& document,
                                        std::optional<int> forcedCodePage);

// The record for the main program: the texts in Windows-1250 as they go into the head, and
// which fields differ from filled (the fields as the dialog showed them from the document;
// a code page the settings force counts as changed when the document declares another).
[[nodiscard]] THTMLMetaData BuildMetaResult(const MetaFields& fields, const MetaFields& filled);

// A document value as it reads: "&amp;", "&lt;", "&gt;", "&quot;", "&apos;" and numeric
// references decoded; any other text (a named reference such as "&nbsp;" included) as it is.
[[nodiscard]] std::u32string DecodeHeadValue(const std::string& value);
// A typed value as it goes into the head: "&" (unless it starts a named reference), "<", ">"
// and '"' as references; a character without a Windows-1250 byte as "&#N;".
[[nodiscard]] std::string EncodeHeadValue(const std::u32string& value);
