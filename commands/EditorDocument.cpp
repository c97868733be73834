/*
 * Serves the parts of one document to a dialog, from the whole text once text_ is held and from
 * the editor until then, so a call of Text() also changes where parts read later come from.
 */
#include "commands/EditorDocument.h"

#include "commands/EditorCalls.h"
#include "common/DocumentHead.h"
#include "common/DocumentTags.h"

#include <utility>

EditorDocument::EditorDocument(EditorCalls& editor) : editor_(editor) {}

EditorDocument::EditorDocument(EditorCalls& editor, std::string text)
    : editor_(editor), text_(std::move(text)) {}

DocumentKind EditorDocument::Kind() const {
    if (!kind_) kind_ = text_ ? DocumentKindOf(*text_) : editor_.GetDocumentKind();
    return *kind_;
}

const std::string& EditorDocument::Head() const {
    if (!head_)
        head_ = text_ ? text_->substr(0, DocumentHeadLength(*text_)) : editor_.GetDocumentHead();
    return *head_;
}

std::vector<std::string> EditorDocument::Tags(const std::vector<std::string>& starts) const {
    if (!text_) return editor_.GetDocumentTags(starts);
    std::vector<std::string> tags;
    // The tags found are views into text_, so each is copied into a string that the caller owns.
    for (std::string_view tag : TagsStartingWith(*text_, starts)) tags.emplace_back(tag);
    return tags;
}

const std::string& EditorDocument::Text() const {
    if (!text_) text_ = editor_.GetEditedBuffor();
    return *text_;
}
