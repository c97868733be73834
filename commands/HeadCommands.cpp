/*
 * Changes the head and the body start tag of a document. The body tag is replaced through a
 * selection in the editor, whereas head changes are worked out on a copy of the text, which the
 * caller or LinkExternalStyleSheet then writes back whole with SetText.
 */
#include "commands/HeadCommands.h"

#include "commands/CommandContext.h"
#include "commands/EditorCalls.h"
#include "common/HTMLEdit.h"
#include "common/LinkText.h"
#include "common/TextUtils.h"
#include "tagdialogs/TagDialogRecords.h"

namespace {

// One META element: the record member that holds its content, and the attribute name and value
// that identify it, such as name and "keywords".
struct MetaField {
    std::string THTMLMetaData::*field;
    const char* kind;
    const char* value;
};

// The order in which the fields are written; each works on the previous one's result.
const MetaField kMetaFields[] = {
    {&THTMLMetaData::Charset, "http-equiv", "Content-Type"},
    {&THTMLMetaData::Keywords, "name", "keywords"},
    {&THTMLMetaData::Description, "name", "Description"},
    {&THTMLMetaData::Author, "name", "Author"},
    {&THTMLMetaData::Copyright, "name", "Copyright"},
    {&THTMLMetaData::Classification, "name", "Classification"},
    {&THTMLMetaData::Rating, "name", "Rating"},
    {&THTMLMetaData::RevisitAfter, "name", "Revisit-after"},
    {&THTMLMetaData::Robots, "name", "Robots"},
    {&THTMLMetaData::Distribution, "name", "Distribution"},
    {&THTMLMetaData::ReplyTo, "http-equiv", "Reply-to"},
    {&THTMLMetaData::Refresh, "http-equiv", "Refresh"},
};

// The folder part of a file name with its separator; "" when the name has no folder.
std::string FolderOf(const std::string& fileName) {
    // Accepts both separators and keeps the last one: "/www/a/index.html" gives "/www/a/".
    const std::size_t slash = fileName.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : fileName.substr(0, slash + 1);
}

}  // namespace

void ApplyBodyTag(const std::string& bodyTag, const std::string& document, EditorCalls& editor) {
    if (bodyTag.empty()) return;
    // Lower-casing serves the search only; the position is 1-based and negative when there is no
    // body tag.
    const int start = FindFrom(1, LowerCase(document), "<body");
    if (start < 0) {
        editor.InsertHTMLTag(bodyTag, "</body>");
        return;
    }
    int end = FindTagEnd(document, start);
    // An unclosed tag runs to the end of the text.
    if (end < 0) end = static_cast<int>(document.size());
    // Shifts to the editor's 0-based count: in "<html><body>" the tag spans 7 to 12, so the
    // selection starts at 6 with length 6.
    editor.SetSelStart(start - 1);
    editor.SetSelLength(end - start + 1);
    editor.SetSelText(bodyTag);
}

std::string ApplyMetaData(const std::string& document, const THTMLMetaData& meta) {
    std::string text = document;
    for (const MetaField& field : kMetaFields) {
        const std::string& content = meta.*field.field;
        if (content.empty()) continue;
        // The charset field holds just the name, so "iso-8859-2" has to become "text/html;
        // CHARSET=iso-8859-2".
        const bool isCharset = field.field == &THTMLMetaData::Charset;
        text = SetMeta(text, field.kind, field.value,
                       isCharset ? "text/html; CHARSET=" + content : content);
    }
    text = SetMeta(text, "name", "Pragma", meta.NoCache ? "no-cache" : "");
    return SetTitle(text, meta.Title);
}

void LinkExternalStyleSheet(CommandContext& context) {
    EditorCalls& editor = context.editor;
    const std::string folder = FolderOf(editor.GetCurrentFileName());
    // Calling an empty std::function would throw, so a context without a chooser is treated like a
    // cancelled choice.
    const std::string chosen =
        context.chooseStyleSheet ? context.chooseStyleSheet(folder) : std::string();
    if (chosen.empty()) return;
    const std::string href = LinkTextFromPath(RelativeLink(chosen, folder));
    editor.SetText(SetHeadLink(editor.GetText(), "stylesheet", "text/css", href));
}
