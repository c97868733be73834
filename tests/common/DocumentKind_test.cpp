/*
 * Runs DocumentKindOf over a table of documents and compares the kind it gives with the one
 * expected for each. The kind depends on the DOCTYPE alone, which must be complete and may follow
 * only a byte order mark, blanks and comments.
 */
#include "common/DocumentKind.h"

#include <gtest/gtest.h>

namespace {

struct KindCase {
    const char* document;
    DocumentKind kind;
};

// The public id picks between HTML 4 and XHTML 1, while the legacy-compat SYSTEM id still means
// HTML5. The name must end after "html", so "htmlx" does not count.
const KindCase kCases[] = {
    {"<!DOCTYPE html>\n<html>", DocumentKind::Html5},
    {"<!doctype HTML >", DocumentKind::Html5},
    {"\xEF\xBB\xBF  <!-- made by hand -->\r\n<!DOCTYPE html><p>", DocumentKind::Html5},
    {"<!DOCTYPE html SYSTEM \"about:legacy-compat\">", DocumentKind::Html5},
    {"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
     "\"http://www.w3.org/TR/html4/loose.dtd\">",
     DocumentKind::Html4},
    {"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Frameset//EN\">", DocumentKind::Html4},
    {"<!DOCTYPE html PUBLIC '-//W3C//DTD XHTML 1.0 Strict//EN' 'x'>", DocumentKind::Xhtml1},
    // A public id we do not know, no declaration, one after content, one never closed.
    {"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2 Final//EN\">", DocumentKind::Unknown},
    {"<html><body>", DocumentKind::Unknown},
    {"<p>text</p><!DOCTYPE html>", DocumentKind::Unknown},
    {"<!-- never closed <!DOCTYPE html>", DocumentKind::Unknown},
    {"<!DOCTYPE html", DocumentKind::Unknown},
    {"<!DOCTYPE htmlx>", DocumentKind::Unknown},
    {"", DocumentKind::Unknown},
};

TEST(DocumentKindTest, ReadsTheDeclaration) {
    for (const KindCase& c : kCases) EXPECT_EQ(DocumentKindOf(c.document), c.kind) << c.document;
}

}  // namespace
