// Tables of documents read into the wizard's model and written back: unchanged they give the
// same bytes; an edit changes only its own bytes; what the model cannot hold is refused.

#include "TableReader.h"
#include "TableWriteBack.h"
#include "Tabler2000.h"
#include "common/TextUtils.h"
#include "tests/support/NuChecker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// Hand-written: upper-case names, both quotes and none, widths in pixels, Polish text
// (Windows-1250).
const std::string kHandWritten =
    "<TABLE WIDTH='600' BORDER=1 CELLPADDING=4>\n"
    "  <TR>\n"
    "    <TD WIDTH=200 BGCOLOR='#FFCC00'>Nazwa</TD>\n"
    "    <TD width=\"400\" align=right>Cena</td>\n"
    "  </TR>\n"
    "  <tr>\n"
    "    <td>Jab\xB3ka</td>\n"
    "    <td align=\"right\">3,50 z\xB3</td>\n"
    "  </tr>\n"
    "</TABLE>";

// From a CMS: classes, ids, data attributes, a caption, column groups, thead and tbody, CSS.
const std::string kCms =
    "<table class=\"table table-striped\" id=\"cennik\" data-sortable=\"true\">\n"
    "<caption>Cennik us\xB3ug</caption>\n"
    "<colgroup><col class=\"a\"><col></colgroup>\n"
    "<thead>\n"
    "<tr><th scope=\"col\">Us\xB3uga</th><th scope=\"col\" style=\"width: 30%; text-align: "
    "right\">Cena</th></tr>\n"
    "</thead>\n"
    "<tbody>\n"
    "<tr class=\"odd\"><td>Strzy\xBF" "enie</td><td style=\"text-align: right\">50 z\xB3</td></tr>\n"
    "<tr class=\"even\"><td>Farbowanie</td><td style=\"text-align: right\">120 z\xB3</td></tr>\n"
    "</tbody>\n"
    "</table>";

// Merged headers.
const std::string kMergedHeaders =
    "<table border=\"1\">\n"
    " <tr><th rowspan=\"2\">Miasto</th><th colspan=\"2\">Temperatura</th></tr>\n"
    " <tr><th>min</th><th>max</th></tr>\n"
    " <tr><td>Krak\xF3w</td><td>-3</td><td>5</td></tr>\n"
    "</table>";

// Markup, line breaks, entities, a comment and a table inside cells; end tags left out.
const std::string kNested =
    "<table>\n"
    "<tr><td><b>Uwaga:</b> tekst<br>\n"
    "druga linia &amp; wi\xEA" "cej</td><td><table><tr><td>wewn\xB9trz</td></tr></table></td>\n"
    "<tr><td><!-- </td> --><a href=\"x.html\">link</a><td>bez ko\xF1" "ca\n"
    "</table>";

// A table as the wizard itself writes it, with a merged pair of cells. ExtendSelection alone is
// enough because NewTable has already put the anchor at (0,0).
std::string WizardTable() {
    TTabler2000 t;
    EXPECT_TRUE(t.NewTable(3, 3, 300, 90, 0));
    EXPECT_TRUE(t.SetCellsText("a<b>b</b>"));
    t.ExtendSelection(0, 1);
    EXPECT_TRUE(t.MergeCells());
    std::string html = t.TableHTML();
    // Cuts the "\r\n" after </table>. A table read from a document ends with its end tag, so the
    // extra line end would make the comparison fail.
    return html.substr(0, html.size() - 2);
}

// Text around the table, so that it does not start at position 0 of the document. None of it may
// turn up in what is exported.
const std::string kBefore = "<p>przed</p>\r\n";
const std::string kAfter = "\r\n<p>po</p>\r\n";

// The table in a document, read with the caret a few characters into it, loaded into the
// wizard's model.
struct Opened {
    // Has to be kept as long as the model is exported, since its source holds the bytes the table
    // was read from. Its table is moved into the model by Open and must not be read afterwards.
    TableReading reading;
    TTabler2000 model;
};

// Fills a parameter instead of returning a value because ASSERT needs a void function. A failed
// ASSERT returns from here alone: the caller goes on with a model that was not loaded.
void Open(const std::string& table, Opened& opened) {
    const std::string document = kBefore + table + kAfter;
    // kBefore is 14 characters long, so the caret is at 17, inside the word "<TABLE". The start
    // found must still be 14, the position of the "<".
    opened.reading = ReadTableAt(document, kBefore.size() + 3);
    ASSERT_TRUE(opened.reading.ok) << opened.reading.error;
    EXPECT_EQ(opened.reading.source.documentStart, kBefore.size());
    ASSERT_TRUE(opened.model.LoadTable(std::move(opened.reading.table),
                                       opened.reading.mergeCounter));
}

// Puts the original bytes and the present model together. It changes neither, so it can be called
// after an edit as well as on a table just read.
std::string Export(const Opened& opened) {
    return WrittenBack(opened.reading.source, opened.model.Table());
}

// Anchor first, then the opposite corner; the other order would drop the extent again.
void Select(TTabler2000& t, int row1, int col1, int row2, int col2) {
    t.SelectCell(row1, col1);
    t.ExtendSelection(row2, col2);
}

// Swaps the first occurrence and no other, so the search text has to be long enough to hit the
// right place. In nested calls the inner replacement is done first and the outer one searches its
// result.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // A missing text has already failed the test above. Without this check, replace would throw on
    // npos and end the test with a less useful message.
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

}  // namespace

// The tables differ in case of names, quoting, line ends and missing end tags, and each of these
// has to come back as it was. Nothing is edited between reading and exporting.
TEST(TableWriteBack, OpenedAndExportedUnchangedGivesTheSameBytes) {
    for (const std::string& table : {kHandWritten, kCms, kMergedHeaders, kNested, WizardTable()}) {
        Opened opened;
        Open(table, opened);
        EXPECT_EQ(Export(opened), table);
    }
}

TEST(TableWriteBack, TheModelHoldsWhatTheTableSays) {
    Opened hand;
    Open(kHandWritten, hand);
    const TTabler2000& t = hand.model;
    ASSERT_EQ(t.RowCount(), 2);
    ASSERT_EQ(t.ColCount(), 2);
    EXPECT_EQ(t.Table().WidthUnit, 0);
    EXPECT_EQ(t.CellAt(0, 0)->Width, 200);
    // This cell has no width of its own in the text. It takes the 400 of its column from row 0.
    EXPECT_EQ(t.CellAt(1, 1)->Width, 400);
    EXPECT_EQ(t.Table().Border, 1);
    // #FFCC00 has red first, the model has red in the lowest byte, so the number reads 0x00CCFF.
    EXPECT_EQ(t.CellAt(0, 0)->BgColor, 0x00CCFF);
    EXPECT_EQ(t.CellAt(0, 1)->Align, 2);
    EXPECT_EQ(t.CellAt(1, 0)->Text, "Jab\xB3ka");

    Opened merged;
    Open(kMergedHeaders, merged);
    const TTabler2000& m = merged.model;
    ASSERT_EQ(m.RowCount(), 3);
    ASSERT_EQ(m.ColCount(), 3);
    // (1,0) is covered by "Miasto", which spans rows 0 and 1. Asked about a covered cell,
    // MergedSize answers for the whole group.
    EXPECT_EQ(m.MergedSize(1, 0).Height, m.RowAt(0)->Height + m.RowAt(1)->Height);
    // Compares pointers: the covered cell (0,2) has to lead to the very cell (0,1) that carries
    // colspan="2".
    EXPECT_EQ(m.AnchorCell(0, 2), m.CellAt(0, 1));
    EXPECT_EQ(m.CellAt(2, 0)->Text, "Krak\xF3w");
    // Sizes the table leaves out share 100 %.
    EXPECT_EQ(m.Table().WidthUnit, 1);
    EXPECT_EQ(m.CellAt(0, 0)->Width + m.CellAt(0, 1)->Width + m.CellAt(0, 2)->Width, 100);

    Opened nested;
    Open(kNested, nested);
    // Cell text is the raw markup between the tags. The line break and the entity stay as written,
    // which the unchanged export depends on.
    EXPECT_EQ(nested.model.CellAt(0, 0)->Text,
              "<b>Uwaga:</b> tekst<br>\ndruga linia &amp; wi\xEA" "cej");
    EXPECT_EQ(nested.model.CellAt(0, 1)->Text, "<table><tr><td>wewn\xB9trz</td></tr></table>");
    // The cell has no end tag, so it runs up to </table> and takes the line break with it.
    EXPECT_EQ(nested.model.CellAt(1, 1)->Text, "bez ko\xF1" "ca\n");

    Opened cms;
    Open(kCms, cms);
    EXPECT_EQ(cms.model.CellAt(0, 1)->Width, 30);
    // Only the second column states a width, 30 %, and the first gets the rest: 100 - 30 = 70.
    EXPECT_EQ(cms.model.CellAt(0, 0)->Width, 70);
    EXPECT_EQ(cms.model.CellAt(0, 0)->Align, 1);  // a th centres
    EXPECT_EQ(cms.model.CellAt(1, 1)->Align, 2);
}

// One edit and the text it should lead to. The expected text is derived from the source table, so
// whatever the edit should leave alone is compared too.
struct EditCase {
    const char* name;
    const std::string* table;
    std::function<void(TTabler2000&)> edit;
    std::function<std::string(const std::string&)> expected;
};

// The list is made on the first call and then shared by the tests that use it. Its functions
// capture nothing, so each can be run again on a freshly opened table.
const std::vector<EditCase>& EditCases() {
    static const std::vector<EditCase> cases = {
        {"cell text", &kHandWritten,
         [](TTabler2000& t) {
             t.SelectCell(1, 0);
             ASSERT_TRUE(t.SetCellsText("Gruszki"));
         },
         [](const std::string& s) { return Replaced(s, "Jab\xB3ka", "Gruszki"); }},
        {"text of a cell with markup", &kNested,
         [](TTabler2000& t) {
             t.SelectCell(1, 0);
             ASSERT_TRUE(t.SetCellsText("<i>nowy</i>"));
         },
         [](const std::string& s) {
             // The comment holds a "</td>" that does not end the cell. The replaced text therefore
             // covers the comment and the link together.
             return Replaced(s, "<!-- </td> --><a href=\"x.html\">link</a>", "<i>nowy</i>");
         }},
        {"column width", &kHandWritten,
         [](TTabler2000& t) { ASSERT_TRUE(t.SetColumnWidth(0, 250)); },
         [](const std::string& s) {
             // The two columns keep their sum of 600, so 250 for the first leaves 350 for the
             // second. The unquoted and the quoted spelling both stay, and row 1 gets no width.
             return Replaced(Replaced(s, "WIDTH=200", "WIDTH=250"), "width=\"400\"",
                             "width=\"350\"");
         }},
        {"column width in CSS", &kCms,
         [](TTabler2000& t) { ASSERT_TRUE(t.SetColumnWidth(0, 60)); },
         [](const std::string& s) {
             // 60 % for the first column takes it from 70 and lifts the second from 30 to 40. The
             // first header had no width, and its new one goes into a style, as its neighbour's
             // does.
             return Replaced(Replaced(s, "width: 30%", "width: 40%"), "<th scope=\"col\">",
                             "<th scope=\"col\" style=\"width: 60%\">");
         }},
        {"merge", &kMergedHeaders,
         [](TTabler2000& t) {
             Select(t, 2, 1, 2, 2);
             ASSERT_TRUE(t.MergeCells());
         },
         [](const std::string& s) {
             // The second cell disappears with its text, and the first keeps "-3" and gains the
             // colspan.
             return Replaced(s, "<td>-3</td><td>5</td>", "<td colspan=\"2\">-3</td>");
         }},
        {"split", &kMergedHeaders,
         [](TTabler2000& t) {
             t.SelectCell(0, 1);
             ASSERT_TRUE(t.SplitCells());
         },
         [](const std::string& s) {
             // The cell set free is written with the same tag as the one it came from, a th, and
             // without text.
             return Replaced(s, "<th colspan=\"2\">Temperatura</th>",
                             "<th>Temperatura</th><th></th>");
         }},
        {"row inserted", &kCms,
         [](TTabler2000& t) {
             t.SelectCell(1, 0);
             ASSERT_TRUE(t.InsertRow());
         },
         [](const std::string& s) {
             // The new row follows the selected one and takes over its class and its cells'
             // styles, but no text.
             return Replaced(s, "</tr>\n<tr class=\"even\">",
                             "</tr>\n<tr class=\"odd\"><td></td><td style=\"text-align: "
                             "right\"></td></tr>\n<tr class=\"even\">");
         }},
        // The new row lies wholly under merged cells: no cell begins in it, and an empty <tr>
        // is no valid HTML, so it is left out and the spans stay.
        {"row inserted under merged cells", &kMergedHeaders,
         [](TTabler2000& t) {
             // Row 0 consists of "Miasto" and "Temperatura", both merged. The copied row joins
             // their groups, so the model grows to four rows while the text stays the same.
             t.SelectCell(0, 0);
             ASSERT_TRUE(t.InsertRow());
         },
         [](const std::string& s) { return s; }},
        {"row deleted", &kMergedHeaders,
         [](TTabler2000& t) {
             t.SelectCell(2, 0);
             ASSERT_TRUE(t.DeleteRow());
         },
         [](const std::string& s) {
             // The line break and indent before the row go with it, so no blank line is left.
             return Replaced(s, "\n <tr><td>Krak\xF3w</td><td>-3</td><td>5</td></tr>", "");
         }},
        {"column deleted", &kHandWritten,
         [](TTabler2000& t) {
             t.SelectCell(0, 1);
             ASSERT_TRUE(t.DeleteColumn());
         },
         [](const std::string& s) {
             // The deleted column's 400 goes to its neighbour: 200 + 400 = 600. Each removed cell
             // takes the white space before it along.
             return Replaced(Replaced(Replaced(s, "WIDTH=200", "WIDTH=600"),
                                      "\n    <TD width=\"400\" align=right>Cena</td>", ""),
                             "\n    <td align=\"right\">3,50 z\xB3</td>", "");
         }},
        {"alignment as an attribute", &kHandWritten,
         [](TTabler2000& t) {
             t.SelectCell(1, 1);
             ASSERT_TRUE(t.SetCellsAlign(1));
         },
         [](const std::string& s) { return Replaced(s, "align=\"right\"", "align=\"center\""); }},
        {"background in CSS", &kCms,
         [](TTabler2000& t) {
             t.SelectCell(1, 1);
             ASSERT_TRUE(t.SetCellsColor(0x0000FF));
         },
         [](const std::string& s) {
             // The cell already has a style, so the colour is added to it and not given as
             // bgcolor. The search text includes ">50" because the row below has the same style.
             return Replaced(s, "text-align: right\">50", "text-align: right; background-color: Red\">50");
         }},
        {"background removed", &kHandWritten,
         [](TTabler2000& t) {
             t.SelectCell(0, 0);
             ASSERT_TRUE(t.SetCellsColor(kTableNoColor));
         },
         [](const std::string& s) { return Replaced(s, " BGCOLOR='#FFCC00'", ""); }},
        {"border and spacing", &kCms,
         [](TTabler2000& t) {
             t.SetBorder(2);
             t.SetCellSpacing(0);
         },
         [](const std::string& s) {
             // This table states neither value, so both are added after the last attribute, the
             // border as an attribute and the spacing as CSS.
             return Replaced(s, "data-sortable=\"true\">",
                             "data-sortable=\"true\" border=\"2\" style=\"border-spacing: 0px\">");
         }},
    };
    return cases;
}

TEST(TableWriteBack, AnEditChangesOnlyItsOwnBytes) {
    for (const EditCase& c : EditCases()) {
        // Puts the case's name on each failure in the loop body, also on those raised inside Open
        // or the edit.
        SCOPED_TRACE(c.name);
        Opened opened;
        Open(*c.table, opened);
        c.edit(opened.model);
        EXPECT_EQ(Export(opened), c.expected(*c.table));
    }
}

// Every edit of a table that passes the checker gives a table that passes it too.
TEST(TableWriteBack, EditedTablesPassTheCheckerWhereTheTablesDid) {
    std::vector<NuPage> inputs;
    for (const std::string* table : {&kHandWritten, &kCms, &kMergedHeaders, &kNested})
        inputs.push_back({"table" + std::to_string(inputs.size()), Html5Page(Utf8FromWin1250(*table))});
    const std::string inputErrors = NuCheckerErrors(inputs);
    ASSERT_EQ(inputErrors.find("Nu checker"), std::string::npos) << inputErrors;
    std::vector<NuPage> results;
    for (const EditCase& c : EditCases()) {
        // Builds the page again to find which input it was, since a case knows its table but not
        // the name the page was checked under.
        const std::string page = Html5Page(Utf8FromWin1250(*c.table));
        const auto input = std::find_if(inputs.begin(), inputs.end(),
                                        [&](const NuPage& p) { return p.html == page; });
        ASSERT_NE(input, inputs.end());
        // Skips cases whose source table already drew a message, as their result could not be
        // blamed on the edit. The slash and the quote around the name pin it down whole.
        if (inputErrors.find("/" + input->name + "\"") != std::string::npos) continue;
        Opened opened;
        Open(*c.table, opened);
        c.edit(opened.model);
        // The tables are Windows-1250 bytes, such as \xB3 for "ł". Conversion comes after the
        // export, because the model and the source hold the original bytes.
        results.push_back({c.name, Html5Page(Utf8FromWin1250(Export(opened)))});
    }
    // If each source table had been skipped, the last check would have nothing to look at and
    // would pass.
    ASSERT_FALSE(results.empty()) << inputErrors;
    EXPECT_EQ(NuCheckerErrors(results), "");
}

TEST(TableWriteBack, ANewTableInPlaceOfTheOneReadIsTheWizardsOwn) {
    Opened opened;
    Open(kHandWritten, opened);
    // Replaces the loaded table altogether. From then on the old source gives nothing to the
    // export, which equals the wizard's own HTML without its last "\r\n".
    ASSERT_TRUE(opened.model.NewTable(2, 2, 100, 100, 1));
    const std::string html = opened.model.TableHTML();
    EXPECT_EQ(Export(opened), html.substr(0, html.size() - 2));
}

TEST(TableWriteBack, TheInnermostTableAroundTheCaretIsRead) {
    const std::string document = "<table><tr><td>a<table id=in><tr><td>b</td></tr></table></td>"
                                 "</tr></table><table id=last><tr><td>c</td></tr></table>";
    // The carets stand inside the outer opening tag, just before the "b" of the inner table, and
    // inside the word "<table" of the last one. A caret within an opening tag already counts as
    // being in that table.
    struct Case {
        std::size_t caret;
        const char* starts;
    } cases[] = {{3, "<table><tr><td>a<table id=in>"},
                 {document.find("<td>b") + 4, "<table id=in>"},
                 {document.find("id=last") - 3, "<table id=last>"}};
    for (const Case& c : cases) {
        const TableReading reading = ReadTableAt(document, c.caret);
        ASSERT_TRUE(reading.ok) << reading.error;
        EXPECT_EQ(reading.source.text.rfind(c.starts, 0), 0u) << reading.source.text;
    }
}

TEST(TableWriteBack, WhatTheModelCannotHoldIsRefusedNamingTheReasonAndThePlace) {
    // In the first case "b" reaches down into row 2, column 2, and "c", two columns wide from
    // column 1, runs into it. In the second, row 2 has one cell where row 1 has two.
    struct Case {
        std::string document;
        const char* message;
    } cases[] = {
        {"<table>\n<tr><td>a</td><td rowspan=2>b</td></tr>\n<tr><td colspan=2>c</td></tr>\n"
         "</table>",
         "Komórka w wierszu 2, kolumnie 1 zachodzi na komórkę scaloną z wiersza 1 - takiej "
         "grupy kreator nie zapisze jako prostokąta (wiersz 3 dokumentu)."},
        {"<table>\n<tr><td>a<td>b</tr>\n<tr><td>c</tr>\n</table>",
         "Wiersz 2 tabeli ma 1 z 2 kolumn - kreator potrzebuje wierszy równej długości "
         "(wiersz 3 dokumentu)."},
        {"<table>\n<td>a</td></table>", "Komórka poza wierszem (brak <tr>) (wiersz 2 dokumentu)."},
        {"<table>\n</table>", "Tabela nie ma żadnego wiersza (wiersz 1 dokumentu)."},
        {"<table><tr><td colspan=x>a</td></tr></table>",
         "Nie rozumiem colspan=\"x\" (wiersz 1 dokumentu)."},
        {"<p>bez tabeli</p>", "Kursor nie stoi w tabeli (między <table> a </table>)."},
    };
    for (const Case& c : cases) {
        // Position 2 lies in the first tag of each document. That is the table's own tag, except
        // in the last case, where it is a <p> and no table is around it.
        const TableReading reading = ReadTableAt(c.document, 2);
        EXPECT_FALSE(reading.ok);
        // The whole message is compared, with its row, column and document line, which count from
        // 1 while the model counts from 0.
        EXPECT_EQ(reading.error, c.message);
    }
}
