// "Edytor META": the fields filled from the document's head and the settings' code page, and
// the record its fields give, through the window's widgets.

#include "tagdialogs/TEdytorMeta2.h"

#include "common/SettingsKey.h"
#include "platform/Platform.h"
#include "tests/support/TempDir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Checks the META editor in both directions. ReadMetaFields turns a document into fields, Fill
// puts them into the widgets, and Result gives a record whose ChangedFields marks what has to be
// written. Documents and records hold Windows-1250 bytes while widgets hold Unicode, so the same
// text looks different on each side. LineText hides which kind of widget stands behind an object
// name. The MetaEditor tests pass no forced code page, while the MetaCodePage cases store one in
// temporary settings for MetaFieldsOfDocument to pick up.
QString LineText(const TEdytorMeta2& dialog, const char* name) {
    if (auto* line = dialog.findChild<QLineEdit*>(name)) return line->text();
    if (auto* list = dialog.findChild<QComboBox*>(name)) return list->currentText();
    if (auto* field = dialog.findChild<QPlainTextEdit*>(name)) return field->toPlainText();
    // The failure is needed besides the empty return value, since some tests expect an empty text
    // and a misspelt name would pass there.
    ADD_FAILURE() << name;
    return {};
}

TEST(MetaEditor, FillsItsFieldsFromTheHead) {
    // The Author literal is split after \xF3 because "d" is a hex digit and would be read as part
    // of the escape.
    const std::string document =
        "<html><head><title>Ceny &amp; &quot;oferty&quot;</title>\r\n"
        "<META NAME=\"keywords\" CONTENT=\"a, b\">\r\n"
        "<meta name=\"DESCRIPTION\" content=\"Ceny &gt; 100 &nbsp;&#9731;\">\r\n"
        "<meta name=\"Author\" content=\"Ala \xA3\xF3" "d\x9F\">\r\n"
        "<meta name=\"copyright\" content=\"(c)\">\r\n"
        "<meta name=\"Classification\" content=\"Math\">\r\n"
        "<meta name=\"ROBOTS\" content=\"NOINDEX\">\r\n"
        "<meta name=\"distribution\" content=\"Local\">\r\n"
        "<meta name=\"rating\" content=\"General\">\r\n"
        "<meta http-equiv=\"Reply-To\" content=\"ala@example.pl\">\r\n"
        "<meta http-equiv=\"REFRESH\" content=\"5;url=x.html\">\r\n"
        "<meta name=\"Pragma\" content=\"No-Cache\">\r\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-2\">\r\n"
        "</head></html>";
    TEdytorMeta2 dialog;
    dialog.Fill(ReadMetaFields(document, std::nullopt));
    EXPECT_EQ(LineText(dialog, "Title"), "Ceny & \"oferty\"");
    EXPECT_EQ(LineText(dialog, "Keywords"), "a, b");
    // &gt; and &#9731; are decoded, but &nbsp; stays as text.
    EXPECT_EQ(LineText(dialog, "Description"), QString::fromUtf8("Ceny > 100 &nbsp;☃"));
    // The bytes are read as Windows-1250 although the head declares iso-8859-2: 0x9F is "ź" only
    // in the former.
    EXPECT_EQ(LineText(dialog, "Author"), QString::fromUtf8("Ala Łódź"));
    EXPECT_EQ(LineText(dialog, "Copyright"), "(c)");
    EXPECT_EQ(LineText(dialog, "Classification"), "Math");
    EXPECT_EQ(LineText(dialog, "Robots"), "NOINDEX");
    EXPECT_EQ(LineText(dialog, "Distribution"), "Local");
    EXPECT_EQ(LineText(dialog, "Rating"), "General");
    EXPECT_EQ(LineText(dialog, "EMail"), "ala@example.pl");
    EXPECT_EQ(LineText(dialog, "Refresh"), "5;url=x.html");
    // The head has no revisit-after, so the default is shown.
    EXPECT_EQ(LineText(dialog, "RevisitAfter"), "30 Days");
    EXPECT_EQ(LineText(dialog, "CodePage"), "ISO-8859-2");
    EXPECT_TRUE(dialog.findChild<QCheckBox*>("NoCache")->isChecked());
    // The counts are fixed, so a classification or page added to the window has to be counted here
    // too.
    EXPECT_EQ(dialog.findChild<QComboBox*>("Classification")->count(), 76);
    EXPECT_EQ(dialog.findChild<QTabWidget*>("Pages")->count(), 4);
}

TEST(MetaEditor, AnEmptyDocumentGivesEmptyFieldsAndThirtyDays) {
    TEdytorMeta2 dialog;
    // Fill runs even for an empty document, since it gives Result the values to compare with.
    dialog.Fill(ReadMetaFields("", std::nullopt));
    const THTMLMetaData meta = dialog.Result();
    EXPECT_EQ(meta.Accepted, 255);
    EXPECT_EQ(meta.RevisitAfter, "30 Days");
    EXPECT_EQ(meta.Charset, "") << "no code page selected";
    EXPECT_EQ(meta.Title, "");
    EXPECT_FALSE(meta.NoCache);
    EXPECT_EQ(meta.ChangedFields, 0u) << "the shown 30 Days is no change of the user's";
}

// Single quotes, blanks around "=", bare values, <meta charset>, lone LF line breaks in a
// multi-line value: every field reads, and OK without a change marks nothing changed.
TEST(MetaEditor, AnyQuotingReadsAndOkUnchangedChangesNothing) {
    const std::string document =
        "<!DOCTYPE html><html><head><meta charset='utf-8'>\n"
        "<meta name='keywords' content='a, b'>\n"
        "<meta name = \"description\" content = \"line 1\nline 2\">\n"
        "<meta name=author content=Ala>\n"
        "<meta name='revisit-after' content='7 days'>\n"
        "</head></html>";
    TEdytorMeta2 dialog;
    dialog.Fill(ReadMetaFields(document, std::nullopt));
    EXPECT_EQ(LineText(dialog, "Keywords"), "a, b");
    EXPECT_EQ(LineText(dialog, "Description"), "line 1\nline 2");
    EXPECT_EQ(LineText(dialog, "Author"), "Ala");
    EXPECT_EQ(LineText(dialog, "RevisitAfter"), "7 days");
    EXPECT_EQ(LineText(dialog, "CodePage"), "UTF-8");
    // Zero also covers the description: Result writes line breaks as CR LF, and the lone LF of the
    // document must not count as an edit for that reason.
    EXPECT_EQ(dialog.Result().ChangedFields, 0u);

    dialog.findChild<QLineEdit*>("Author")->setText(QStringLiteral("Ola"));
    dialog.findChild<QComboBox*>("CodePage")->setCurrentIndex(1);
    // The comparison is with the exact mask, so a bit set for an untouched field fails as well.
    // Index 1 is ISO-8859-2, which differs from the declared utf-8.
    EXPECT_EQ(dialog.Result().ChangedFields, kMetaAuthor | kMetaCharset);
}

struct CodePageCase {
    const char* name;
    // Without a value the key is not stored at all, which is different from a stored 0: that one
    // forces Windows-1250.
    std::optional<int> setting;
    const char* declared;
    const char* shown;
    // Whether kMetaCharset must be set although the user touched nothing.
    bool forcedDiffers;
};

class MetaCodePage : public testing::TestWithParam<CodePageCase> {};

TEST_P(MetaCodePage, SettingForcesTheCodePage) {
    // The order matters: the platform must start in the temporary configuration home, so that the
    // setting below is written there.
    TempConfigHome config;
    PlatformScope platform;
    const CodePageCase& c = GetParam();
    if (c.setting) ASSERT_TRUE(Settings()->WriteInteger("Document Standards", "CodePage", *c.setting));
    const std::string document =
        std::string("<meta http-equiv=\"content-type\" content=\"text/html; charset=") +
        c.declared + "\">";
    TEdytorMeta2 dialog;
    // Unlike ReadMetaFields, this call takes no code page and finds the setting itself, so the
    // setting must be stored first.
    dialog.Fill(MetaFieldsOfDocument(document));
    EXPECT_EQ(LineText(dialog, "CodePage"), c.shown);
    EXPECT_EQ(dialog.Result().Charset, c.shown);
    // A code page the setting forces is written when the document declares another.
    EXPECT_EQ((dialog.Result().ChangedFields & kMetaCharset) != 0, c.forcedDiffers);
}

// The setting is an index into the list: 0 is Windows-1250, 2 UTF-8, 3 Ascii, and 9 or -1 count as
// 0. Names are compared without regard to case, so setting 2 against a declared "utf-8" is no
// change. An unknown koi8-r shows as no selection and is not marked changed, so it is not taken
// for an edit.
INSTANTIATE_TEST_SUITE_P(
    Cases, MetaCodePage,
    testing::Values(
        CodePageCase{"DeclaredWithoutSetting", std::nullopt, "UTF-8", "UTF-8", false},
        CodePageCase{"UnknownDeclaredIsNone", std::nullopt, "koi8-r", "", false},
        CodePageCase{"SettingWins", 3, "utf-8", "Ascii", true},
        CodePageCase{"SettingAsDeclared", 2, "utf-8", "UTF-8", false},
        CodePageCase{"SettingZero", 0, "utf-8", "Windows-1250", true},
        CodePageCase{"SettingAboveTheListReadsAsZero", 9, "utf-8", "Windows-1250", true},
        CodePageCase{"NegativeSettingReadsAsZero", -1, "utf-8", "Windows-1250", true}),
    [](const testing::TestParamInfo<CodePageCase>& info) { return info.param.name; });

TEST(MetaEditor, TypedFieldsGoIntoTheirRecordFieldsWithReferences) {
    TEdytorMeta2 dialog;
    dialog.Fill(ReadMetaFields("", std::nullopt));
    // Returning the void call ends the lambda at the first widget kind that fits, so the failure
    // is reached only when none does.
    const auto type = [&](const char* name, const QString& text) {
        if (auto* line = dialog.findChild<QLineEdit*>(name)) return line->setText(text);
        if (auto* list = dialog.findChild<QComboBox*>(name)) return list->setCurrentText(text);
        if (auto* field = dialog.findChild<QPlainTextEdit*>(name)) return field->setPlainText(text);
        ADD_FAILURE() << name;
    };
    type("Title", QString::fromUtf8("Sklep \"Żak\" <nowy>"));
    // Covers three rules at once: LF becomes CR LF, a bare "&" becomes &amp;, and a complete
    // reference such as &copy; is left alone.
    type("Description", QStringLiteral("Ceny > 100\ni & mniej, &copy;"));
    type("Keywords", QStringLiteral("k"));
    // The snowman has no Windows-1250 byte, so it must come out as &#9731;.
    type("Author", QString::fromUtf8("Ala ☃"));
    type("Copyright", QString::fromUtf8("&ša; &x1;"));
    type("EMail", QStringLiteral("e@x.pl"));
    type("Rating", QStringLiteral("Mature"));
    type("Classification", QStringLiteral("Własna"));
    type("Robots", QStringLiteral("ALL"));
    type("Distribution", QStringLiteral("Global"));
    type("RevisitAfter", QStringLiteral("7 Days"));
    type("Refresh", QStringLiteral("5;url=a.html"));
    dialog.findChild<QComboBox*>("CodePage")->setCurrentIndex(1);
    dialog.findChild<QCheckBox*>("NoCache")->setChecked(true);

    const THTMLMetaData meta = dialog.Result();
    EXPECT_EQ(meta.Accepted, 255);
    // The literal is split after \xAF because the "a" that follows is a hex digit.
    EXPECT_EQ(meta.Title, "Sklep &quot;\xAF" "ak&quot; &lt;nowy&gt;");
    EXPECT_EQ(meta.Description, "Ceny &gt; 100\r\ni &amp; mniej, &copy;");
    EXPECT_EQ(meta.Keywords, "k");
    EXPECT_EQ(meta.Author, "Ala &#9731;");
    EXPECT_EQ(meta.Copyright, "&amp;\x9A" "a; &x1;") << "only an ASCII name makes a reference";
    EXPECT_EQ(meta.ReplyTo, "e@x.pl");
    EXPECT_EQ(meta.Rating, "Mature");
    EXPECT_EQ(meta.Classification, "W\xB3" "asna");
    EXPECT_EQ(meta.Robots, "ALL");
    EXPECT_EQ(meta.Distribution, "Global");
    EXPECT_EQ(meta.RevisitAfter, "7 Days");
    EXPECT_EQ(meta.Refresh, "5;url=a.html");
    EXPECT_EQ(meta.Charset, "ISO-8859-2");
    EXPECT_TRUE(meta.NoCache);
    EXPECT_EQ(meta.Unused, "");
    // Fourteen bits, one for each of the twelve typed fields, the code page and the no-cache box.
    EXPECT_EQ(meta.ChangedFields, 0x3FFFu) << "every field changed";
}

}  // namespace
