#pragma once
// Which HTML a document is written in, read from its document type declaration: the dialogs
// write the obsolete presentational attributes of HTML 4.01 as CSS on HTML5 pages only.

#include <string>

enum class DocumentKind {
    Unknown,  // no declaration, or one we do not know: written as HTML 4.01
    Html5,    // <!DOCTYPE html> without a public id (any case)
    Html4,    // HTML 4.0 / 4.01, by the public id
    Xhtml1,   // XHTML 1.0 / 1.1, by the public id
};

// The declaration may follow a byte order mark, blanks and comments; nothing else.
[[nodiscard]] DocumentKind DocumentKindOf(const std::string& document);

// For the status bar: "HTML5", "HTML 4.01", "XHTML 1.x", "" for unknown.
[[nodiscard]] const char* DocumentKindName(DocumentKind kind);
