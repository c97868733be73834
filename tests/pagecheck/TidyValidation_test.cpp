// Tidy's problems at the editor's lines and columns (Polish letters, CR LF, tabs), in Polish;
// a valid page without problems; the clean-up and its doctype.
#include "TidyValidation.h"
#include "TidyMessages.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs Tidy over small pages and compares the problems and the cleaned text with what is expected.
// Page wraps a body in a complete document, so that a listed problem comes from the body alone,
// and rewrites its line ends so that one case serves both LF and CR LF. ExpectProblem validates
// such a page and searches the result for one problem by line, column and Polish message. The
// clean-up test uses its own page, because the doctype is part of what it checks.
std::string Page(const std::string& body, const std::string& br = "\n") {
    std::string page = "<!DOCTYPE html>" + br + "<html lang=\"pl\">" + br + "<head>" + br +
                       "<meta charset=\"utf-8\">" + br + "<title>Strona</title>" + br + "</head>" +
                       br + "<body>" + br;
    for (char c : body) {
        if (c == '\n')
            page += br;
        else
            page += c;
    }
    return page + br + "</body>" + br + "</html>" + br;
}

// Lines and columns count from 1, and columns count characters, not the bytes of the UTF-8 text.
struct ProblemCase {
    const char* name;
    std::string body;  // from line 8 on
    int line;
    int column;
    ProblemKind kind;
    const char* message;
};

class TidyProblems : public ::testing::TestWithParam<ProblemCase> {};

// The problem is matched by place and message, and its kind is checked afterwards, so a wrong kind
// is reported as such and not as a missing problem. Other problems on the page are allowed. The
// function returns nothing because GoogleTest's fatal assertions require that.
void ExpectProblem(const std::string& page, const ProblemCase& c) {
    const ValidationResult result = ValidateWithTidy(page);
    ASSERT_TRUE(result.ok) << result.failure;
    std::string all;
    for (const PageProblem& problem : result.problems) {
        // Gathers what was listed, so a failure shows how near the result came.
        all += std::to_string(problem.line) + ":" + std::to_string(problem.column) + " " +
               problem.message + "\n";
        if (problem.line == c.line && problem.column == c.column && problem.message == c.message) {
            EXPECT_EQ(problem.kind, c.kind) << problem.message;
            return;
        }
    }
    ADD_FAILURE() << "expected " << c.line << ":" << c.column << " " << c.message << "\nlisted:\n"
                  << all;
}

TEST_P(TidyProblems, ListedAtTheirLineAndColumnWithLfAndCrLf) {
    const ProblemCase& c = GetParam();
    ExpectProblem(Page(c.body, "\n"), c);
    // The same line and column are expected again: the added CR must not shift either.
    ExpectProblem(Page(c.body, "\r\n"), c);
}

// The columns can be counted by hand. In "<p>Zażółć gęślą <b>" the tag takes 1 to 3, the first
// word 4 to 9, the second 11 to 15, so <b> is at 17; counting bytes would give more. In the second
// case the tab counts as one column, which puts the tag at 2.
INSTANTIATE_TEST_SUITE_P(
    Pages, TidyProblems,
    ::testing::Values(
        ProblemCase{"UnclosedElement", "<p>Zażółć gęślą <b>jaźń</p>", 8, 17, ProblemKind::Warning,
                    "brak </b> przed </p>"},
        ProblemCase{"UnknownAttribute", "<p>Łódź</p>\n\t<p kolor=\"zielony\">ą</p>", 9, 2,
                    ProblemKind::Warning, "<p>: nieznany atrybut \"kolor\""},
        ProblemCase{"DuplicateId", "<p id=\"a\">x</p>\n<p>źdźbło <span id=\"a\">y</span></p>", 9, 11,
                    ProblemKind::Warning, "<span>: identyfikator \"a\" został już użyty"},
        ProblemCase{"MissingAlt", "<p>Ćma <img src=\"a.png\"></p>", 8, 8, ProblemKind::Warning,
                    "<img>: brak atrybutu \"alt\""},
        ProblemCase{"StrayEndTag", "<div>ósmy</p></div>", 8, 10, ProblemKind::Warning,
                    "brak <p> (wstawiony domyślnie)"},
        ProblemCase{"UnknownElement", "<blink2>ę</blink2>", 8, 1, ProblemKind::Error,
                    "nieznany element <blink2>"}),
    [](const ::testing::TestParamInfo<ProblemCase>& info) { return info.param.name; });

TEST(TidyValidation, ValidHtml5PageHasNoProblem) {
    const ValidationResult result = ValidateWithTidy(
        Page("<main>\n<h1>Zażółć</h1>\n<p>Tekst <img src=\"a.png\" alt=\"Obraz\"></p>\n"
             "<section><ul><li>raz</li></ul></section>\n</main>"));
    ASSERT_TRUE(result.ok);
    // Each problem is reported separately, so a failure names them all and not just their number.
    for (const PageProblem& problem : result.problems)
        ADD_FAILURE() << problem.line << ":" << problem.column << " " << problem.message;
}

TEST(TidyValidation, UnknownKindKeepsTidysWordsAndArgumentsMustFit) {
    EXPECT_EQ(PolishTidyMessage("SOMETHING_NEW", {"<p>"}, "tidy says"), "tidy says");
    // This message needs two arguments and gets one, so Tidy's own words are kept instead of a
    // sentence with a gap. With both, as below, "b" is put between </ and > while "<p>" is used as
    // it stands.
    EXPECT_EQ(PolishTidyMessage("MISSING_ENDTAG_BEFORE", {"b"}, "missing </b>"), "missing </b>");
    EXPECT_EQ(PolishTidyMessage("MISSING_ENDTAG_BEFORE", {"b", "<p>"}, "x"), "brak </b> przed <p>");
}

TEST(TidyCleanUp, IndentsAndKeepsTheDoctypeAsWritten) {
    // The comment stands before the doctype, and the <p> and <b> are left open, which gives the
    // clean-up something to mend.
    const std::string page =
        "<!-- góra -->\n<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01//EN\">\n<html><head>"
        "<title>T</title></head><body><div><p>Zażółć &oacute;<b>x</div></body></html>\n";
    CleanUpOptions options;
    options.indentSpaces = 3;
    const CleanUpResult kept = CleanUpWithTidy(page, options);
    ASSERT_TRUE(kept.ok) << kept.failure;
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the text begins with the doctype, ahead of the comment.
    EXPECT_EQ(kept.text.rfind("<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01//EN\">\n", 0), 0u)
        << kept.text;
    EXPECT_NE(kept.text.find("\n   <div>"), std::string::npos) << kept.text;
    // The letters and the reference both stay as written: neither is turned into the other's form.
    EXPECT_NE(kept.text.find("Zażółć &oacute;"), std::string::npos) << kept.text;
    EXPECT_NE(kept.text.find("</b>"), std::string::npos) << kept.text;

    options.keepDoctype = false;
    const CleanUpResult html5 = CleanUpWithTidy(page, options);
    ASSERT_TRUE(html5.ok);
    EXPECT_NE(html5.text.find("<!DOCTYPE html>\n"), std::string::npos) << html5.text;
    // The old doctype has to be replaced, not merely joined by the new one.
    EXPECT_EQ(html5.text.find("4.01"), std::string::npos) << html5.text;
}

}  // namespace
