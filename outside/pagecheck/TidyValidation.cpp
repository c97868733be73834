/*
 * Runs libtidy over a text in memory, either to list its problems or to return it tidied. Both
 * ways take the same lock, make a fresh tidy document for the one call, set its options, parse and
 * then repair. Validation receives tidy's messages through a callback while these steps run, so
 * the callback and its target list are set before parsing; the list is sorted by position at the
 * end. Clean-up saves the repaired document to a buffer and can put the text's own document type
 * declaration back in front.
 */
#include "TidyValidation.h"

#include "TidyMessages.h"

#include <tidy/tidy.h>
#include <tidy/tidybuffio.h>

#include <algorithm>
#include <mutex>

namespace {

// Tidy keeps process-wide state (its message language, its allocator).
std::mutex g_tidyRuns;

// Owns one tidy document and its error buffer for a single run, so each early return of the
// callers releases both. Copying is deleted because two copies would release the same document.
class TidyRun {
public:
    TidyRun() : doc_(tidyCreate()) { tidyBufInit(&errors_); }
    ~TidyRun() {
        tidyBufFree(&errors_);
        tidyRelease(doc_);
    }
    TidyRun(const TidyRun&) = delete;
    TidyRun& operator=(const TidyRun&) = delete;

    TidyDoc Doc() const { return doc_; }

    // The common settings: UTF-8 in, a tab one column, no output to the terminal.
    bool Prepare() {
        // The chain stops at the first setting refused. tidySetErrorBuffer returns a status
        // number, negative on failure, while the option setters return a Bool, hence the different
        // test. The high TidyShowErrors keeps tidy from cutting off the errors of a bad page after
        // its small default number.
        return tidySetErrorBuffer(doc_, &errors_) >= 0 &&
               tidyOptSetValue(doc_, TidyInCharEncoding, "utf8") &&
               tidyOptSetValue(doc_, TidyOutCharEncoding, "utf8") &&
               tidyOptSetInt(doc_, TidyTabSize, 1) && tidyOptSetBool(doc_, TidyQuiet, yes) &&
               tidyOptSetBool(doc_, TidyShowWarnings, yes) &&
               tidyOptSetInt(doc_, TidyShowErrors, 1000000) &&
               tidyOptSetBool(doc_, TidyShowInfo, no);
    }

    // Returns tidy's status: 0 for no complaints, 1 for warnings, 2 for errors, negative when
    // parsing failed. Callers therefore test only the sign.
    int Parse(const std::string& text) {
        TidyBuffer input;
        tidyBufInit(&input);
        // Tidy only reads the buffer it is lent.
        tidyBufAttach(&input, reinterpret_cast<byte*>(const_cast<char*>(text.data())),
                      static_cast<uint>(text.size()));
        const int status = tidyParseBuffer(doc_, &input);
        // The bytes belong to the caller's string, so the buffer lets go of them; tidyBufFree here
        // would free memory that tidy did not allocate.
        tidyBufDetach(&input);
        return status;
    }

private:
    TidyDoc doc_;
    TidyBuffer errors_;
};

// Picks the levels that become problems; any other level, such as TidyInfo, is dropped.
bool Reported(TidyReportLevel level) {
    switch (level) {
        case TidyWarning:
        case TidyAccess:
        case TidyError:
        case TidyBadDocument:
        case TidyFatal:
            return true;
        default:
            return false;
    }
}

// Turns the arguments of a message into text in tidy's order. Each argument gives exactly one
// entry, whatever its type, because PolishTidyMessage compares their number with the places in its
// sentence.
std::vector<std::string> Arguments(TidyMessage message) {
    std::vector<std::string> arguments;
    TidyIterator it = tidyGetMessageArguments(message);
    // tidyGetNextMessageArgument advances the iterator and sets it to null after the last
    // argument.
    while (it) {
        TidyMessageArgument argument = tidyGetNextMessageArgument(message, &it);
        switch (tidyGetArgType(message, &argument)) {
            case tidyFormatType_STRING: {
                ctmbstr value = tidyGetArgValueString(message, &argument);
                arguments.emplace_back(value ? value : "");
                break;
            }
            case tidyFormatType_INT:
                arguments.push_back(std::to_string(tidyGetArgValueInt(message, &argument)));
                break;
            case tidyFormatType_UINT:
                arguments.push_back(std::to_string(tidyGetArgValueUInt(message, &argument)));
                break;
            case tidyFormatType_DOUBLE:
                arguments.push_back(std::to_string(tidyGetArgValueDouble(message, &argument)));
                break;
            default:
                // An empty entry for an unhandled type keeps the later arguments in their right
                // places.
                arguments.emplace_back();
                break;
        }
    }
    return arguments;
}

// Called by tidy for each message during a run. It has no other parameter, so it finds the list to
// fill through the application data that ValidateWithTidy attached to the document.
Bool CollectMessage(TidyMessage message) {
    auto* problems =
        static_cast<std::vector<PageProblem>*>(tidyGetAppData(tidyGetMessageDoc(message)));
    const TidyReportLevel level = tidyGetMessageLevel(message);
    // Nothing is muted; tidy 5.6 leaves its muted flag unset, so it is not asked.
    if (problems && Reported(level)) {
        PageProblem problem;
        problem.kind = level == TidyWarning || level == TidyAccess ? ProblemKind::Warning
                                                                   : ProblemKind::Error;
        problem.line = std::max(0, tidyGetMessageLine(message));
        problem.column = problem.line > 0 ? std::max(1, tidyGetMessageColumn(message)) : 0;
        ctmbstr key = tidyGetMessageKey(message);
        ctmbstr text = tidyGetMessageDefault(message);
        // A null key becomes "", which matches no row, so tidy's default text is kept.
        problem.message = PolishTidyMessage(key ? key : "", Arguments(message), text ? text : "");
        problems->push_back(std::move(problem));
    }
    return no;  // nothing goes to tidy's own output
}

// Returns the position of the first character after an optional byte order mark, white space and
// comments, or the text's size when a comment is not closed. In "  <!-- a --> <!DOCTYPE html>" the
// comment ends before 12 and the result is 13. The start must not lie past the end of the text, as
// compare would throw.
std::size_t SkipSpaceAndComments(const std::string& text, std::size_t at) {
    if (text.compare(at, 3, "\xEF\xBB\xBF") == 0) at += 3;
    for (;;) {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\r' ||
                                    text[at] == '\n' || text[at] == '\f'))
            ++at;
        if (text.compare(at, 4, "<!--") != 0) return at;
        const std::size_t end = text.find("-->", at + 4);
        if (end == std::string::npos) return text.size();
        at = end + 3;
    }
}

// Only the text's letters A to Z are lowered, so the prefix must be given in lower case. A text
// that ends before the prefix does is no match.
bool StartsWithNoCase(const std::string& text, std::size_t at, const char* prefix) {
    for (std::size_t i = 0; prefix[i]; ++i) {
        if (at + i >= text.size()) return false;
        char c = text[at + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

}  // namespace

// The result is ok even when problems were found; it fails only when tidy could not be set up or
// could not parse the text.
ValidationResult ValidateWithTidy(const std::string& utf8) {
    ValidationResult result;
    std::lock_guard<std::mutex> lock(g_tidyRuns);
    // Declared after the result and the lock, so it is destroyed first: tidy is released while the
    // lock is still held and the list it points to still exists.
    TidyRun run;
    tidySetAppData(run.Doc(), &result.problems);
    if (!run.Prepare() || !tidySetMessageCallback(run.Doc(), &CollectMessage)) {
        result.failure = "Nie udało się przygotować sprawdzania (biblioteka tidy).";
        return result;
    }
    const int parsed = run.Parse(utf8);
    // Attributes are looked at by the repair, before the diagnostics.
    if (parsed >= 0 && tidyCleanAndRepair(run.Doc()) >= 0) tidyRunDiagnostics(run.Doc());
    if (parsed < 0) {
        result.failure = "Biblioteka tidy nie mogła przeczytać dokumentu.";
        return result;
    }
    std::stable_sort(result.problems.begin(), result.problems.end(),
                     [](const PageProblem& a, const PageProblem& b) {
                         return a.line != b.line ? a.line < b.line : a.column < b.column;
                     });
    result.ok = true;
    return result;
}

// Tidies the text by the given options; on failure the text stays empty and the reason is set.
CleanUpResult CleanUpWithTidy(const std::string& utf8, const CleanUpOptions& options) {
    CleanUpResult result;
    std::lock_guard<std::mutex> lock(g_tidyRuns);
    TidyRun run;
    TidyDoc doc = run.Doc();
    // Numbers out of range are pulled in rather than refused: 40 indent spaces become 16, a wrap
    // of -1 becomes 0. With keepDoctype tidy is told to write no declaration, because the original
    // one is put back below and would otherwise stand twice. TidyForceOutput makes tidy write a
    // result even for a text with errors.
    const bool prepared =
        run.Prepare() &&
        tidyOptSetInt(doc, TidyIndentContent, options.indent ? TidyAutoState : TidyNoState) &&
        tidyOptSetInt(doc, TidyIndentSpaces, std::clamp(options.indentSpaces, 0, 16)) &&
        tidyOptSetInt(doc, TidyWrapLen, std::max(0, options.wrap)) &&
        tidyOptSetValue(doc, TidyDoctype, options.keepDoctype ? "omit" : "html5") &&
        tidyOptSetBool(doc, TidyMark, no) && tidyOptSetBool(doc, TidyForceOutput, yes) &&
        tidyOptSetBool(doc, TidyDropEmptyElems, no) && tidyOptSetBool(doc, TidyDropEmptyParas, no) &&
        tidyOptSetBool(doc, TidyPreserveEntities, yes) && tidyOptSetBool(doc, TidyFixUri, no) &&
        tidyOptSetInt(doc, TidyBodyOnly, TidyAutoState) && tidyOptSetValue(doc, TidyNewline, "LF") &&
        tidyOptSetInt(doc, TidyVertSpace, TidyNoState);
    if (!prepared) {
        result.failure = "Nie udało się przygotować porządkowania (biblioteka tidy).";
        return result;
    }
    TidyBuffer output;
    tidyBufInit(&output);
    int status = run.Parse(utf8);
    if (status >= 0) status = tidyCleanAndRepair(doc);
    if (status >= 0) status = tidySaveBuffer(doc, &output);
    // Empty output counts as success only for an empty text; otherwise the caller would get
    // nothing in place of a document.
    if (status >= 0 && (output.size > 0 || utf8.empty())) {
        if (output.bp) result.text.assign(reinterpret_cast<const char*>(output.bp), output.size);
        // A text without a declaration stays without one.
        if (options.keepDoctype) {
            const std::string doctype = LeadingDoctype(utf8);
            if (!doctype.empty()) result.text.insert(0, doctype + "\n");
        }
        result.ok = true;
    } else {
        result.failure = "Biblioteka tidy nie uporządkowała dokumentu: zawiera błędy, których "
                         "nie umie poprawić.";
    }
    tidyBufFree(&output);
    return result;
}

// Returns the declaration as it is spelled in the text, up to and including the first ">":
// "<!doctype html><p>" gives "<!doctype html>". One that is not closed counts as none.
std::string LeadingDoctype(const std::string& text) {
    const std::size_t start = SkipSpaceAndComments(text, 0);
    if (!StartsWithNoCase(text, start, "<!doctype")) return std::string();
    const std::size_t end = text.find('>', start);
    if (end == std::string::npos) return std::string();
    return text.substr(start, end + 1 - start);
}
