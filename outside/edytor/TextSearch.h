#pragma once
// Searching a document's text for the find and replace dialogs. Works on the text as Unicode,
// where one character of the document is one UTF-16 unit, so case is ignored by Unicode rules
// (Polish letters included) and positions are the document's character positions.

#include "SearchOptions.h"

#include <QString>

struct SearchMatch {
    qsizetype start = -1;
    qsizetype length = 0;
    QString replacement;  // the replacement text for this match, references expanded
};

enum class SearchStatus { Found, NotFound, InvalidExpression };

// Forwards: the first match starting at or after `from`. Backwards: the last match starting
// before `from`.
SearchStatus FindInText(const QString& text, const SearchOptions& options, qsizetype from,
                        bool backwards, SearchMatch& match);
// The replacement of a regular expression match: \0 ... \9 and $0 ... $9 are the captured
// groups, \n a line break (lineBreak), \t a tab, \\ a backslash. Other options take the text
// as it is.
QString ExpandReplacement(const QString& replacement, const QStringList& groups,
                          const QString& lineBreak);
