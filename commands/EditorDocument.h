#pragma once
// The current document of the editor as a dialog reads it (tagdialogs/DialogDocument.h): each
// part is asked of the editor only when the dialog reads it, and once.

#include "tagdialogs/DialogDocument.h"

#include <optional>
#include <string>

class EditorCalls;

class EditorDocument final : public DialogDocument {
public:
    explicit EditorDocument(EditorCalls& editor);
    // A caller that has read the whole text already: the parts come from it.
    EditorDocument(EditorCalls& editor, std::string text);

    DocumentKind Kind() const override;
    const std::string& Head() const override;
    std::vector<std::string> Tags(const std::vector<std::string>& starts) const override;
    const std::string& Text() const override;

private:
    EditorCalls& editor_;
    mutable std::optional<DocumentKind> kind_;
    mutable std::optional<std::string> head_;
    mutable std::optional<std::string> text_;
};
