// Abbreviations expanded by the shipped expander in Qt's JavaScript engine: the expected HTML and
// caret for a table of abbreviations, the same as node gives for the same script (when node is on
// the machine), and what cannot be expanded left alone with a reason.
#include "AbbreviationEngine.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cstdio>
#include <memory>
#include <string>

namespace {

const std::string kScript = KETRA_EMMET_SCRIPT;

struct Case {
    const char* line;
    const char* indent;
    const char* html;  // "|" marks the caret
    std::size_t start;
};

std::string WithCaret(const AbbreviationExpansion& e) {
    return e.html.substr(0, e.caret) + "|" + e.html.substr(e.caret);
}

TEST(Abbreviations, ExpandIntoHtmlWithTheCaretAtTheFirstEmptyPlace) {
    const Case cases[] = {
        {"ul>li.item*3>a", "",
         "<ul>\n\t<li class=\"item\"><a href=\"|\"></a></li>\n\t<li class=\"item\"><a href=\"\"></a>"
         "</li>\n\t<li class=\"item\"><a href=\"\"></a></li>\n</ul>",
         0},
        {"table>tr*2>td*3", "",
         "<table>\n\t<tr>\n\t\t<td>|</td>\n\t\t<td></td>\n\t\t<td></td>\n\t</tr>\n\t<tr>\n\t\t<td>"
         "</td>\n\t\t<td></td>\n\t\t<td></td>\n\t</tr>\n</table>",
         0},
        {"div#main.box", "", "<div id=\"main\" class=\"box\">|</div>", 0},
        {"<p>Tekst p>b", "", "<p><b>|</b></p>", 9},
        {"  nav>a", "  ", "<nav><a href=\"|\"></a></nav>", 2},
        {"ż div", "", "<div>|</div>", 3},  // bytes, not characters
    };
    for (const Case& c : cases) {
        const AbbreviationExpansion e =
            ExpandAbbreviationWith(kScript, c.line, std::string(c.line).size(), c.indent);
        ASSERT_TRUE(e.ok) << c.line << ": " << e.error;
        EXPECT_EQ(WithCaret(e), c.html) << c.line;
        EXPECT_EQ(e.start, c.start) << c.line;
    }
}

TEST(Abbreviations, LeavesWhatItCannotExpand) {
    for (const char* line : {"", "   ", "lorem", "p>lorem5", "a[", "<p>"}) {
        const AbbreviationExpansion e =
            ExpandAbbreviationWith(kScript, line, std::string(line).size(), "");
        EXPECT_FALSE(e.ok) << line;
        EXPECT_FALSE(e.error.empty()) << line;
    }
    const AbbreviationExpansion missing = ExpandAbbreviationWith("/nonexistent/emmet.cjs", "p", 1, "");
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.error.find("/nonexistent/emmet.cjs"), std::string::npos);
}

// The same script in node, with the same options.
std::string NodeExpansion(const std::string& abbreviation) {
    const std::string program =
        "const e = require('" + kScript + "'); process.stdout.write(e.default(process.argv[1], "
        "{options: {'output.field': (i, p) => i === 1 && !p ? '|' : (p || ''), "
        "'output.indent': '\\t'}}));";
    const std::string command = "node -e \"" + program + "\" '" + abbreviation + "' 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe) return {};
    std::string out;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe.get())) out.append(buffer, n);
    return out;
}

TEST(Abbreviations, MatchWhatTheExpanderGivesInNode) {
    if (std::system("node --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "node is not installed";
    for (const char* a : {"ul>li.item*3>a", "table>tr*2>td*3", "div#main.box", "header+main+footer",
                          "form>input:text+button[type=submit]{Wyślij}", "img[alt=Łódź]",
                          "ol>li*2>{Punkt $}", "section>h2{Tytuł}+p"}) {
        const AbbreviationExpansion e = ExpandAbbreviationWith(kScript, a, std::string(a).size(), "");
        ASSERT_TRUE(e.ok) << a << ": " << e.error;
        // Without an empty place node gives no mark; the caret then goes to the end.
        std::string node = NodeExpansion(a);
        if (node.find('|') == std::string::npos) node += "|";
        EXPECT_EQ(WithCaret(e), node) << a;
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
