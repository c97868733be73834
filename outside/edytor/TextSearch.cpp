/*
 * Finds one match of a plain text or a regular expression and prepares the text to put in its
 * place. FindInText turns away an empty search, brings the start into range and passes on to
 * FindPlain or FindExpression. Both fill match only when they return Found. For an expression the
 * replacement goes through ExpandReplacement, which takes it to UTF-8 and back.
 */
#include "TextSearch.h"

#include "common/ReplacementText.h"

#include <QRegularExpression>

namespace {

bool IsWordCharacter(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Only the neighbours of the match are looked at; the start and the end of the text count as word
// limits.
bool IsWholeWord(const QString& text, qsizetype start, qsizetype length) {
    const bool before = start > 0 && IsWordCharacter(text[start - 1]);
    const bool after = start + length < text.size() && IsWordCharacter(text[start + length]);
    return !before && !after;
}

Qt::CaseSensitivity Sensitivity(const SearchOptions& options) {
    return options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

SearchStatus FindPlain(const QString& text, const SearchOptions& options, qsizetype from,
                       bool backwards, SearchMatch& match) {
    const QString& needle = options.text;
    const Qt::CaseSensitivity cs = Sensitivity(options);
    // lastIndexOf counts a negative start from the end of the text, so from 0 must not become -1:
    // that would search the whole text again.
    qsizetype at = backwards ? (from > 0 ? text.lastIndexOf(needle, from - 1, cs) : -1)
                             : text.indexOf(needle, from, cs);
    // A hit within a longer word is passed by one position, not by the needle's length, so
    // overlapping hits are tested too.
    while (at >= 0 && options.wholeWords && !IsWholeWord(text, at, needle.size()))
        at = backwards ? (at > 0 ? text.lastIndexOf(needle, at - 1, cs) : -1)
                       : text.indexOf(needle, at + 1, cs);
    if (at < 0) return SearchStatus::NotFound;
    match.start = at;
    match.length = needle.size();
    match.replacement = options.replacement;
    return SearchStatus::Found;
}

SearchStatus FindExpression(const QString& text, const SearchOptions& options, qsizetype from,
                            bool backwards, SearchMatch& match) {
    QRegularExpression::PatternOptions patternOptions =
        QRegularExpression::UseUnicodePropertiesOption;
    if (!options.matchCase) patternOptions |= QRegularExpression::CaseInsensitiveOption;
    // The inner group keeps alternatives together: without it, in "cat|dog" each word would be
    // tested on one side only.
    const QString pattern = options.wholeWords
                                ? QStringLiteral("(?<![\\w])(?:%1)(?![\\w])").arg(options.text)
                                : options.text;
    const QRegularExpression expression(pattern, patternOptions);
    if (!expression.isValid()) return SearchStatus::InvalidExpression;
    QRegularExpressionMatch found;
    if (backwards) {
        // Matches are walked from the start and the last one before from is kept: with matches at
        // 2, 9 and 15 and from at 9, the one at 2.
        auto it = expression.globalMatch(text);
        while (it.hasNext()) {
            QRegularExpressionMatch next = it.next();
            if (next.capturedStart() >= from) break;
            found = next;
        }
    } else {
        found = expression.match(text, from);
    }
    if (!found.hasMatch()) return SearchStatus::NotFound;
    match.start = found.capturedStart();
    match.length = found.capturedLength();
    match.replacement =
        ExpandReplacement(options.replacement, found.capturedTexts(), QStringLiteral("\n"));
    return SearchStatus::Found;
}

}  // namespace

SearchStatus FindInText(const QString& text, const SearchOptions& options, qsizetype from,
                        bool backwards, SearchMatch& match) {
    if (options.text.isEmpty()) return SearchStatus::NotFound;
    from = std::clamp<qsizetype>(from, 0, text.size());
    return options.regularExpression ? FindExpression(text, options, from, backwards, match)
                                     : FindPlain(text, options, from, backwards, match);
}

QString ExpandReplacement(const QString& replacement, const QStringList& groups,
                          const QString& lineBreak) {
    std::vector<std::string> utf8Groups;
    utf8Groups.reserve(static_cast<std::size_t>(groups.size()));
    for (const QString& group : groups) utf8Groups.push_back(group.toStdString());
    return QString::fromStdString(ExpandReplacementText(replacement.toStdString(), utf8Groups,
                                                        lineBreak.toStdString()));
}
