#pragma once
// The document a dialog is opened on, as the dialog reads it. A dialog asks only for what it
// reads, and each part is made only when asked: most dialogs want the page's kind, read from the
// start of the text; the head dialogs (META, BODY) the part through the body's start tag; the
// dialogs that list names (link and map names, the base font) the tags they list; only the form
// dialog (frame names) asks for all of it, a copy that takes tens of milliseconds on a page of
// 20 MB.
// Texts are Windows-1250, as in the rest of the calling form (TagDialogCalls.h).

#include "common/DocumentKind.h"

#include <string>
#include <vector>

class DialogDocument {
public:
    [[nodiscard]] virtual DocumentKind Kind() const = 0;
    // From the start through the body's start tag (common/DocumentHead.h).
    [[nodiscard]] virtual const std::string& Head() const = 0;
    // The tags from each place the text holds one of starts (common/DocumentTags.h).
    [[nodiscard]] virtual std::vector<std::string> Tags(
        const std::vector<std::string>& starts) const = 0;
    [[nodiscard]] virtual const std::string& Text() const = 0;

protected:
    ~DialogDocument() = default;
};
