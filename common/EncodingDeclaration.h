#pragma once
// Writing the encoding a document declares, in the form its kind of file uses: HTML in its
// META elements (both forms where they are, <meta charset> or the content-type element for a
// page that has none, as SetCharsetDeclaration does) and in an XML declaration that names an
// encoding; XML in its declaration; a style sheet in "@charset" at its start. Scripts declare
// nothing. Everything else of the text stays as it was; a line break added is the text's own.

#include "common/DocumentEncoding.h"

#include <string>

// The name a declaration of the encoding carries ("windows-1250", "UTF-8", "UTF-16").
[[nodiscard]] std::string DeclarationName(const std::string& encoding);

// The text declaring the encoding (kept name).
[[nodiscard]] std::string WithEncodingDeclaration(const std::string& text, FileKind kind,
                                                  const std::string& encoding);
