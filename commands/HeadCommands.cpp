/*
 * Rewrites the head and the body start tag of a document. ApplyMetaData works on strings alone and
 * returns the edited text; ReplaceKeepingCaret then carries such a result into the editor as the
 * smallest differing stretch. ApplyBodyTag and LinkExternalStyleSheet write to the editor
 * themselves. Positions found in the text count from 1, while the editor counts from 0, so each
 * crossing between them subtracts one.
 */
#include "commands/HeadCommands.h"

#include <algorithm>

#include "commands/CommandContext.h"
#include "commands/EditorCalls.h"
#include "common/HTMLEdit.h"
#include "common/LinkText.h"
#include "common/TextUtils.h"
#include "tagdialogs/TagDialogRecords.h"

namespace {

struct MetaField {
    // A pointer to member, so one loop can read a different string of THTMLMetaData for each row.
    std::string THTMLMetaData::*field;
    MetaFieldBit bit;
    const char* kind;
    const char* value;
};

// The order in which the fields are written; each works on the previous one's result.
const MetaField kMetaFields[] = {
    {&THTMLMetaData::Keywords, kMetaKeywords, "name", "keywords"},
    {&THTMLMetaData::Description, kMetaDescription, "name", "Description"},
    {&THTMLMetaData::Author, kMetaAuthor, "name", "Author"},
    {&THTMLMetaData::Copyright, kMetaCopyright, "name", "Copyright"},
    {&THTMLMetaData::Classification, kMetaClassification, "name", "Classification"},
    {&THTMLMetaData::Rating, kMetaRating, "name", "Rating"},
    {&THTMLMetaData::RevisitAfter, kMetaRevisitAfter, "name", "Revisit-after"},
    {&THTMLMetaData::Robots, kMetaRobots, "name", "Robots"},
    {&THTMLMetaData::Distribution, kMetaDistribution, "name", "Distribution"},
    {&THTMLMetaData::ReplyTo, kMetaReplyTo, "http-equiv", "Reply-to"},
    {&THTMLMetaData::Refresh, kMetaRefresh, "http-equiv", "Refresh"},
};

// The folder part of a file name with its separator; "" when the name has no folder.
std::string FolderOf(const std::string& fileName) {
    // Both separators count, and the last one is kept: "/www/a.html" gives "/www/", and "a.html"
    // gives "".
    const std::size_t slash = fileName.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : fileName.substr(0, slash + 1);
}

}  // namespace

void ApplyBodyTag(const std::string& bodyTag, const std::string& document, EditorCalls& editor) {
    if (bodyTag.empty()) return;
    // The search runs on a lower-case copy so that "<BODY" is found too; the position is then used
    // in the original text, and in the editor, so document has to begin where the editor's text
    // begins.
    const int start = FindFrom(1, LowerCase(document), "<body");
    if (start < 0) {
        editor.InsertHTMLTag(bodyTag, "</body>");
        return;
    }
    int end = FindTagEnd(document, start);
    // An unclosed tag runs to the end of the text.
    if (end < 0) end = static_cast<int>(document.size());
    editor.SetSelStart(start - 1);
    // Both ends belong to the tag. In "<html><body>" the tag runs from 7 to 12, so the selection
    // starts at 6 and is 6 long.
    editor.SetSelLength(end - start + 1);
    editor.SetSelText(bodyTag);
}

std::string ApplyMetaData(const std::string& document, const THTMLMetaData& meta) {
    const auto changed = [&meta](MetaFieldBit bit) { return (meta.ChangedFields & bit) != 0; };
    std::string text = document;
    // An emptied character set is skipped, unlike the fields below, where empty means removal.
    if (changed(kMetaCharset) && !meta.Charset.empty())
        text = SetCharsetDeclaration(text, meta.Charset);
    for (const MetaField& field : kMetaFields) {
        if (!changed(field.bit)) continue;
        const std::string& content = meta.*field.field;
        // A field the user emptied takes its element away.
        text = content.empty() ? RemoveMeta(text, field.kind, field.value)
                               : SetMeta(text, field.kind, field.value, content);
    }
    if (changed(kMetaNoCache))
        text = meta.NoCache ? SetMeta(text, "name", "Pragma", "no-cache")
                            : RemoveMeta(text, "name", "Pragma");
    return changed(kMetaTitle) ? SetTitle(text, meta.Title) : text;
}

void ReplaceKeepingCaret(EditorCalls& editor, const std::string& text, const std::string& edited) {
    // Read before the replacement, because the new place is worked out from the caret's place in
    // the old text.
    const int caret = editor.GetSelStart();
    std::size_t prefix = 0;
    const std::size_t shorter = std::min(text.size(), edited.size());
    while (prefix < shorter && text[prefix] == edited[prefix]) ++prefix;
    std::size_t suffix = 0;
    // The suffix may not reach into the prefix. For "aa" changed to "aaa" the prefix is 2 and the
    // suffix has to stay 0; counting the same letters twice would make the unsigned oldLength
    // below wrap around.
    while (suffix < shorter - prefix &&
           text[text.size() - 1 - suffix] == edited[edited.size() - 1 - suffix])
        ++suffix;
    const std::size_t oldLength = text.size() - prefix - suffix;
    editor.ReplaceTextArea(static_cast<int>(prefix), static_cast<int>(oldLength),
                           edited.substr(prefix, edited.size() - prefix - suffix));
    // Before the change it stays; after it, it moves with the text; inside it, to its end.
    const long delta = static_cast<long>(edited.size()) - static_cast<long>(text.size());
    // For "abXXcd" changed to "abYcd", prefix and suffix are 2 and delta is -1: caret 2 stays, 3
    // goes to 3, the end of the new part, and 5 goes to 4. With a pure insertion oldLength is 0,
    // so a caret right at that place moves behind the inserted text.
    long moved = caret;
    if (caret >= static_cast<long>(prefix + oldLength))
        moved = caret + delta;
    else if (caret > static_cast<long>(prefix))
        moved = static_cast<long>(edited.size() - suffix);
    editor.SetSelStart(static_cast<int>(moved));
}

void LinkExternalStyleSheet(CommandContext& context) {
    EditorCalls& editor = context.editor;
    const std::string folder = FolderOf(editor.GetCurrentFileName());
    // No chooser set and no file chosen both end as "", which leaves the document alone.
    const std::string chosen =
        context.chooseStyleSheet ? context.chooseStyleSheet(folder) : std::string();
    if (chosen.empty()) return;
    const std::string href = LinkTextFromPath(RelativeLink(chosen, folder));
    editor.SetText(SetHeadLink(editor.GetText(), "stylesheet", "text/css", href));
}
