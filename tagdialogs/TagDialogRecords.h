#pragma once
// The result records of the tag dialog functions, shared by the main program and every dialog
// library (tagdialogs, tabledialogs, framedialogs, forms, graph).
//
// Layout and versioning rules:
// - the caller owns the record: it creates it value-initialised, passes its address, reads it
//   after the call and may unload the library at once; the texts are std::string (Windows-1250
//   bytes), which crosses the boundary safely because every module links the same libstdc++;
// - the callee always fills the whole record: the dialog's output on OK, the empty record on
//   cancel or on any failure;
// - the records are plain structs; a field is only ever added at the end, never moved, removed
//   or retyped. A change that an older library could misread gets a new function name instead
//   (the caller looks functions up by name, so an old library then reports a missing function).

#include <cstdint>
#include <string>

// The tag a dialog composed: StartTag goes before the selection, EndTag after it. Both empty
// means nothing to insert.
struct THtmlTagData {
    std::string StartTag;
    std::string EndTag;
};

// The BODY editor's result: the complete new body start tag.
struct THtmlBodyTag {
    std::string BodyTag;
    std::int32_t Reserved = 0;  // kept for the record's shape; the caller does not read it
};

// Bits of THTMLMetaData::ChangedFields: the fields the user changed. The caller writes only
// these, so OK without a change leaves the document as it was.
enum MetaFieldBit : std::uint32_t {
    kMetaKeywords = 1u << 0,
    kMetaDescription = 1u << 1,
    kMetaAuthor = 1u << 2,
    kMetaCopyright = 1u << 3,
    kMetaRevisitAfter = 1u << 4,
    kMetaClassification = 1u << 5,
    kMetaRobots = 1u << 6,
    kMetaDistribution = 1u << 7,
    kMetaRating = 1u << 8,
    kMetaReplyTo = 1u << 9,
    kMetaRefresh = 1u << 10,
    kMetaCharset = 1u << 11,
    kMetaTitle = 1u << 12,
    kMetaNoCache = 1u << 13,
};

// The META editor's result, the fields in the order the editor fills them.
struct THTMLMetaData {
    std::int32_t Accepted = 0;  // non-zero when the dialog was confirmed
    std::string Keywords;
    std::string Description;
    std::string Author;
    std::string Copyright;
    std::string RevisitAfter;
    std::string Classification;
    std::string Robots;
    std::string Distribution;
    std::string Rating;
    std::string ReplyTo;
    std::string Refresh;
    std::string Unused;  // a text neither side uses
    std::string Charset;
    std::string Title;
    bool NoCache = false;
    std::uint32_t ChangedFields = 0;  // MetaFieldBit values
};
