/*
 * Turns the matches of a search into text edits and applies them to one file. ReplaceInFile
 * compares the stamp, reads the file, lets RewriteFileBytes ask for the edits through a callback,
 * and writes only when no check has ended the work before. The matches are found anew in the text
 * just read, so no positions from the earlier search are needed.
 */
#include "SiteReplace.h"

#include "AtomicFile.h"
#include "ReplacementText.h"
#include "SafeRead.h"
#include "TextUtils.h"

bool ReplacementEdits(const TextMatcher& matcher, const MatchRules& rules,
                      const std::string& replacement, const std::string& text,
                      std::vector<TextEdit>& edits) {
    const std::string lineBreak = LineBreakOf(text);
    return matcher.Find(
        text,
        [&](const TextMatch& match) {
            // Positions refer to the text before any replacement. Edits are appended in the order
            // of the matches and the vector is not cleared first, so the caller passes an empty
            // one.
            TextEdit edit;
            edit.start = match.start;
            edit.length = match.length;
            edit.text = rules.regularExpression
                            ? ExpandReplacementText(replacement, match.groups, lineBreak)
                            : replacement;
            edits.push_back(std::move(edit));
            return true;
        },
        rules.regularExpression);
}

FileReplaceResult ReplaceInFile(const std::string& path, const FileStamp& stamp,
                                const TextMatcher& matcher, const MatchRules& rules,
                                const std::string& replacement) {
    FileReplaceResult result;
    if (!StampOfFile(path).SameLook(stamp)) {
        result.outcome = FileReplaceOutcome::ChangedOnDisk;
        result.message = "Plik \"" + path + "\" zmienił się od wyszukania; pominięto go.";
        return result;
    }
    SafeReadResult read = ReadFileSafely(path, kMaxReadBytes);
    if (!read) {
        result.outcome = FileReplaceOutcome::Unreadable;
        result.message = read.message;
        return result;
    }
    // Both flags are set inside the callback and read after RewriteFileBytes returns, because the
    // callback can hand back nothing but edits.
    bool matched = true;
    bool holdable = true;
    const bool page = FileKindOf(path) == FileKind::Html;
    const FileRewrite rewrite = RewriteFileBytes(read.bytes, path, [&](const std::string& text) {
        std::vector<TextEdit> edits;
        matched = ReplacementEdits(matcher, rules, replacement, text, edits);
        // Each replacement is encoded and decoded again; a character the encoding lacks does not
        // come back the same. One such edit drops all of them, so a file is never changed in part.
        // Pages skip the test.
        if (!page) {
            const FileEncoding encoding = DecideFileEncoding(read.bytes, path);
            for (const TextEdit& edit : edits)
                if (DecodeFileBytes(EncodeFileText(edit.text, encoding), encoding) != edit.text)
                    holdable = false;
        }
        return holdable ? edits : std::vector<TextEdit>();
    });
    // Tested before the outcome of the rewrite, because the callback gave back no edits in this
    // case and that outcome cannot tell why.
    if (!holdable) {
        result.outcome = FileReplaceOutcome::Unrepresentable;
        result.message = "W kodowaniu pliku \"" + path +
                         "\" nie ma znaków zamiany, a w arkuszu stylów ani skrypcie nie mogą one "
                         "być odwołaniami &#N;; pominięto go.";
        return result;
    }
    if (rewrite.outcome == RewriteOutcome::NotExact) {
        result.outcome = FileReplaceOutcome::NotExact;
        result.message = "Pliku \"" + path +
                         "\" nie można zapisać w jego kodowaniu bez zmiany innych bajtów; "
                         "pominięto go.";
        return result;
    }
    // When matching failed the edits may cover only part of the matches, so nothing is written.
    if (rewrite.outcome == RewriteOutcome::Unchanged || !matched) return result;
    const ReplaceResult written = ReplaceFileAtomically(path, rewrite.bytes);
    if (!written) {
        result.outcome = FileReplaceOutcome::WriteFailed;
        result.message = SaveErrorMessage(path, written.error);
        return result;
    }
    result.outcome = FileReplaceOutcome::Written;
    // Set only after the write succeeded; in every other outcome the count stays 0.
    result.replaced = rewrite.edits;
    return result;
}
