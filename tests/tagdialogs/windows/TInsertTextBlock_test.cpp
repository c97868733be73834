// The text paste wizard: every conversion on small texts (line breaks of every kind, the empty
// clipboard), the table counts, and the two steps through the window's widgets.

#include "tagdialogs/TInsertTextBlock.h"
#include "tagdialogs/TextPasteConversions.h"

#include <QApplication>
#include <QButtonGroup>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Takes the paste wizard from plain text to finished markup. Fill gets the text, the list of the
// first step picks the conversion, Next leads to the numbering or separator buttons, and a second
// press converts and accepts, after which Result holds the bytes. Paste walks this path for a
// ConversionCase, and the remaining tests look at counts, captions and keys along the way. Input
// may use any kind of line break, output uses CR LF, and characters outside Windows-1250 become
// numeric references.
struct ConversionCase {
    const char* name;
    int conversion;  // TInsertTextBlock::Conversion
    // Becomes the end of the button's object name; -1 matches no button, so the wizard's own
    // choice stands.
    int choice;      // numbering or separator button
    // UTF-8, whereas the expected text is in Windows-1250 bytes.
    const char* input;
    const char* expected;
};

// What the window gives for the input pasted, converted with the choice.
std::string Paste(const ConversionCase& c, const QString& other = QString()) {
    TInsertTextBlock dialog;
    dialog.Fill(QString::fromUtf8(c.input));
    // The enum value is used as the row, so the list must keep the order of Conversion.
    dialog.findChild<QListWidget*>("PasteAs")->setCurrentRow(c.conversion);
    auto* next = dialog.findChild<QPushButton*>("Next");
    next->click();
    const char* group =
        c.conversion == TInsertTextBlock::Numbered ? "Numbering" : "Separator";
    // A missing button is no failure here: that is how a case with choice -1 leaves the separator
    // alone.
    if (auto* button = dialog.findChild<QRadioButton*>(QString::fromLatin1(group) +
                                                       QString::number(c.choice)))
        button->setChecked(true);
    // Null and empty differ: a null string leaves the field untouched, an empty one clears it.
    if (!other.isNull()) dialog.findChild<QLineEdit*>("OtherSeparator")->setText(other);
    next->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.name;
    return dialog.Result();
}

class PasteConversion : public testing::TestWithParam<ConversionCase> {};

TEST_P(PasteConversion, GivesTheExactText) {
    EXPECT_EQ(Paste(GetParam()), GetParam().expected);
}

using W = TInsertTextBlock;
// A final line break, even with blanks after it, adds no item, but an empty line in the middle
// does. Table rows are filled up to the widest one: "a;b;c" and "d" give three cells each. Every
// separator counts, so two spaces in "a  b" make an empty cell between them. Table cells keep "<"
// and "&" as they are, while the HTML conversion escapes them without touching the references made
// for characters outside Windows-1250.
INSTANTIATE_TEST_SUITE_P(
    Cases, PasteConversion,
    testing::Values(
        ConversionCase{"UnformattedLfOnlyBecomesCrLf", W::Unformatted, 0, "a\nb\r\nc\rd",
                       "a\r\nb\r\nc\r\nd"},
        ConversionCase{"BulletsWithoutFinalBreak", W::Bulleted, 0, "a\nb\nc",
                       "<ul>\r\n <li>a\r\n <li>b\r\n <li>c\r\n</ul>"},
        ConversionCase{"FinalBreakAddsNoItem", W::Bulleted, 0, "a\r\nb\r\n  ",
                       "<ul>\r\n <li>a\r\n <li>b\r\n</ul>"},
        ConversionCase{"EmptyLineIsAnEmptyItem", W::Numbered, 0, "a\n\nb\n",
                       "<ol type=\"1\">\r\n <li>a\r\n <li>\r\n <li>b\r\n</ol>"},
        ConversionCase{"LowerRoman", W::Numbered, 1, "x", "<ol type=\"i\">\r\n <li>x\r\n</ol>"},
        ConversionCase{"UpperLetters", W::Numbered, 4, "x", "<ol type=\"A\">\r\n <li>x\r\n</ol>"},
        ConversionCase{"EmptyClipboardBullets", W::Bulleted, 0, "", "<ul>\r\n\r\n</ul>"},
        ConversionCase{"EmptyClipboardTable", W::Table, 0, "", "<table>\r\n</table>"},
        ConversionCase{"EmptyClipboardHtml", W::HtmlText, 0, "", ""},
        ConversionCase{"TableFillsShortRows", W::Table, 0, "a;b;c\r\nd\r\n",
                       "<table>\r\n"
                       " <tr>\r\n  <td>a</td>\r\n  <td>b</td>\r\n  <td>c</td>\r\n </tr>\r\n"
                       " <tr>\r\n  <td>d</td>\r\n  <td></td>\r\n  <td></td>\r\n </tr>\r\n"
                       "</table>"},
        ConversionCase{"TableRowsInLineOrder", W::Table, 0, "1\n2;3\n4",
                       "<table>\r\n"
                       " <tr>\r\n  <td>1</td>\r\n  <td></td>\r\n </tr>\r\n"
                       " <tr>\r\n  <td>2</td>\r\n  <td>3</td>\r\n </tr>\r\n"
                       " <tr>\r\n  <td>4</td>\r\n  <td></td>\r\n </tr>\r\n"
                       "</table>"},
        ConversionCase{"SpacesTwoInARowGiveAnEmptyCell", W::Table, W::Space, "a  b",
                       "<table>\r\n"
                       " <tr>\r\n  <td>a</td>\r\n  <td></td>\r\n  <td>b</td>\r\n </tr>\r\n"
                       "</table>"},
        // Copied from a spreadsheet: the tab is chosen by itself (no button pressed here).
        ConversionCase{"SpreadsheetCellsSplitAtTabs", W::Table, -1, "Nazwa\tCena\r\nChleb\t3,50\r\n",
                       "<table>\r\n"
                       " <tr>\r\n  <td>Nazwa</td>\r\n  <td>Cena</td>\r\n </tr>\r\n"
                       " <tr>\r\n  <td>Chleb</td>\r\n  <td>3,50</td>\r\n </tr>\r\n"
                       "</table>"},
        ConversionCase{"ExclamationCellsAreNotEscaped", W::Table, W::Exclamation, "<b>!&",
                       "<table>\r\n <tr>\r\n  <td><b></td>\r\n  <td>&</td>\r\n </tr>\r\n"
                       "</table>"},
        ConversionCase{"HtmlSyntaxEscapesAndBreaks", W::HtmlText, 0, "a<b & c>\nd",
                       "a&lt;b &amp; c&gt;<br>\r\nd"},
        ConversionCase{"OutsideWindows1250IsAReference", W::Unformatted, 0, "zażółć ☃ €",
                       "za\xBF\xF3\xB3\xE6 &#9731; \x80"},
        ConversionCase{"ReferenceIsNotEscapedBySyntax", W::HtmlText, 0, "☃<",
                       "&#9731;&lt;"}),
    [](const testing::TestParamInfo<ConversionCase>& info) { return info.param.name; });

TEST(PasteTable, OtherSeparatorIsItsFirstCharacterOrASemicolonWhenEmpty) {
    const ConversionCase c{"Other", W::Table, W::Other, "a§b;c", ""};
    // Splitting at "§" leaves the semicolon as ordinary text in the second cell.
    EXPECT_EQ(Paste(c, QString::fromUtf8("§")),
              "<table>\r\n <tr>\r\n  <td>a</td>\r\n  <td>b;c</td>\r\n </tr>\r\n</table>");
    // The input has no "-", so the whole line stays in one cell. The literal is split because "b"
    // is a hex digit.
    EXPECT_EQ(Paste(c, QString()),
              "<table>\r\n <tr>\r\n  <td>a\xA7" "b;c</td>\r\n </tr>\r\n</table>")
        << "the field stays at its \"-\"";
    // The cleared field falls back to the semicolon, and now "§" is the ordinary text.
    EXPECT_EQ(Paste(c, QStringLiteral("")),
              "<table>\r\n <tr>\r\n  <td>a\xA7" "b</td>\r\n  <td>c</td>\r\n </tr>\r\n</table>");
}

TEST(PasteTable, CountsFollowTheSeparatorAndShowAtMostAHundredRows) {
    QString text;
    // More lines than the limit of 100, so the row count shows the limit and not the number of
    // lines.
    for (int i = 0; i < 150; ++i) text += QStringLiteral("a b;c\n");
    TInsertTextBlock dialog;
    dialog.Fill(text);
    dialog.findChild<QListWidget*>("PasteAs")->setCurrentRow(W::Table);
    dialog.findChild<QPushButton*>("Next")->click();
    auto* columns = dialog.findChild<QLineEdit*>("ColumnCount");
    auto* rows = dialog.findChild<QLineEdit*>("RowCount");
    EXPECT_EQ(columns->text(), "2");
    EXPECT_EQ(rows->text(), "100");
    EXPECT_TRUE(dialog.findChild<QRadioButton*>("Separator0")->isChecked()) << "no tab: Średnik";
    dialog.findChild<QRadioButton*>("Separator" + QString::number(W::Space))->setChecked(true);
    // Both separators give two columns: "a b" and "c" at the semicolon, "a" and "b;c" at the
    // space. Only the drop to 1 further down proves that the count follows the buttons.
    EXPECT_EQ(columns->text(), "2");
    auto* other = dialog.findChild<QLineEdit*>("OtherSeparator");
    EXPECT_FALSE(other->isEnabled());
    dialog.findChild<QRadioButton*>("Separator" + QString::number(W::Other))->setChecked(true);
    EXPECT_TRUE(other->isEnabled());
    EXPECT_EQ(columns->text(), "1") << "no \"-\" in the lines";
    // No text means no columns, whereas a line without the separator still counts as one.
    EXPECT_EQ(MeasureTable(U"", U';').columns, 0);
}

TEST(PasteWizard, StepsRenameTheButtonAndConvertUnderTheWaitingCaption) {
    TInsertTextBlock dialog;
    dialog.Fill(QStringLiteral("x"));
    auto* next = dialog.findChild<QPushButton*>("Next");
    auto* steps = dialog.findChildren<QStackedWidget*>().front();
    EXPECT_EQ(next->text(), "&Dalej");
    dialog.findChild<QListWidget*>("PasteAs")->setCurrentRow(W::HtmlText);
    next->click();
    EXPECT_EQ(next->text(), "&Zakończ");
    EXPECT_EQ(steps->currentIndex(), 1);
    next->click();
    // Can be read after the click because the wizard leaves the waiting caption in place when it
    // accepts.
    EXPECT_EQ(dialog.windowTitle(), "Wklej tekst (konwertuję...proszę czekać)");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(PasteWizard, WithNothingChosenFinishDoesNothing) {
    TInsertTextBlock dialog;
    dialog.Fill(QStringLiteral("x"));
    // Row -1 clears the choice in the list.
    dialog.findChild<QListWidget*>("PasteAs")->setCurrentRow(-1);
    auto* next = dialog.findChild<QPushButton*>("Next");
    next->click();
    // With a conversion chosen, two presses would accept the dialog; here the caption stays, and
    // Result gives back the text as it was filled in.
    next->click();
    EXPECT_EQ(dialog.windowTitle(), "Wklej tekst");
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Result(), "x");
}

TEST(PasteWizard, KeyboardAloneGoesThroughBothSteps) {
    TInsertTextBlock dialog;
    dialog.Fill(QStringLiteral("a<b"));
    // Focus and key presses need a visible window.
    dialog.show();
    auto* list = dialog.findChild<QListWidget*>("PasteAs");
    list->setFocus();
    // Four steps down must end on the HTML conversion, which the escaped "<" in the result
    // confirms; a new or moved list entry changes this number.
    for (int i = 0; i < 4; ++i) QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(dialog.findChild<QPushButton*>("Next")->text(), "&Zakończ");
    // Focus is looked up again because the step has changed; the dialog itself takes the key when
    // no widget has focus.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &dialog,
                    Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Result(), "a&lt;b");
}

}  // namespace
