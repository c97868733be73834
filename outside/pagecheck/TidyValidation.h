#pragma once
// Validation and clean-up of an HTML text through libtidy, in process. The text is UTF-8 as the
// editing component holds it; lines and columns are counted as the editor counts them (1-based;
// CR LF, LF and CR each end a line; a column is a character, a tab one column). Safe to call
// from a thread other than the window's: one tidy run at a time.

#include <string>
#include <vector>

enum class ProblemKind { Error, Warning };

struct PageProblem {
    ProblemKind kind = ProblemKind::Warning;
    int line = 0;    // 0: the document as a whole
    int column = 0;  // 0 with line 0
    std::string message;  // UTF-8
};

struct ValidationResult {
    bool ok = false;          // false: the check itself failed (failure says why)
    std::string failure;      // UTF-8, for the user
    std::vector<PageProblem> problems;  // in the order of the text
};

[[nodiscard]] ValidationResult ValidateWithTidy(const std::string& utf8);

struct CleanUpOptions {
    bool indent = true;
    int indentSpaces = 2;
    int wrap = 0;  // column to wrap at; 0: no wrapping
    bool keepDoctype = true;
};

struct CleanUpResult {
    bool ok = false;
    std::string text;     // UTF-8, LF line breaks
    std::string failure;  // UTF-8, for the user
};

[[nodiscard]] CleanUpResult CleanUpWithTidy(const std::string& utf8, const CleanUpOptions& options);

// The document type declaration that starts the text (after white space and comments), "" when
// the text has none.
std::string LeadingDoctype(const std::string& text);
