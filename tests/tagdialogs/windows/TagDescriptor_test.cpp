// Every converted tag's table: each attribute written and read back in both quote styles, and
// each member through its dialog's widget and back, so a row bound to the wrong attribute,
// member or widget shows here.

#include "tagdialogs/Anchor1.h"
#include "tagdialogs/BodyTagText.h"
#include "tagdialogs/EMBED1.h"
#include "tagdialogs/FontTagText.h"
#include "tagdialogs/HR1.h"
#include "tagdialogs/IMG1.h"
#include "tagdialogs/MediaTagText.h"
#include "tagdialogs/MetaEditorText.h"
#include "tagdialogs/TBASEFONT.h"
#include "tagdialogs/TEdytorBody.h"
#include "tagdialogs/TEdytorMeta2.h"
#include "tagdialogs/TINPUT.h"

#include "TagDialogTesting.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The value of a text, with a double quote in it for the single-quote style.
std::string Styled(const std::string& text, bool withQuote) {
    // With the flag, "pl" becomes pl"q", which forces the writer to use single quotes.
    return withQuote ? text + "\"q\"" : text;
}

// The Full functions share one signature because ExpectReadBack takes them as function pointers.
// The flag puts a double quote into the free texts and leaves numbers, flags and colours as they
// are.
AnchorFields FullAnchor(bool quote) {
    AnchorFields f;
    f.link = Styled("kontakt.html", quote);
    // The label has no attribute of its own: it is written as the fragment of href. The literal is
    // split because "c" is a hex digit.
    f.label = Styled(
        "Spis tre\x9C"
        "ci",
        quote);
    f.target = Styled("_blank", quote);
    f.rel = Styled("noopener", quote);
    f.download = true;
    f.hreflang = Styled("pl", quote);
    return f;
}

IMGFields FullImage(bool quote) {
    IMGFields f;
    f.src = Styled("logo.gif", quote);
    f.alt = Styled("Logo", quote);
    f.width = "88";
    f.height = "31";
    // Different from vspace, so that swapped rows for the two would show.
    f.hspace = "4";
    f.vspace = "2";
    f.align = Styled("AbsMiddle", quote);
    f.border = "2";
    f.usemap = Styled("#mapa", quote);
    f.ismap = true;
    f.srcset = Styled("logo-2x.gif 2x", quote);
    f.sizes = Styled("50vw", quote);
    f.loading = Styled("lazy", quote);
    f.decoding = Styled("async", quote);
    return f;
}

HRFields FullLine(bool quote) {
    HRFields f;
    f.length = "50%";
    f.thickness = "3";
    f.align = Styled("Center", quote);
    // The attribute is the reverse of the member: false is written as NOSHADE.
    f.shadow = false;
    // No named colour, so it is written as a code. Red is the lowest byte, so 0x123456 becomes
    // #563412.
    f.color = 0x123456;
    return f;
}

EmbedFields FullEmbed(bool quote) {
    EmbedFields f;
    f.src = Styled("film.avi", quote);
    f.width = "320";
    f.height = "100%";
    f.border = "1";
    f.align = Styled("Left", quote);
    // Expressed by leaving the attribute out, as the expected embed tag shows.
    f.autostart = false;
    f.loop = true;
    return f;
}

FontFields FullFont(bool quote) {
    FontFields f;
    // Sign and number are two members but one attribute, size="-2".
    f.sign = "-";
    f.number = "2";
    f.face = Styled("Arial CE", quote);
    f.color = 0x0000FF;
    return f;
}

BodyFields FullBody(bool quote) {
    BodyFields f;
    f.background = Styled("t\xB3o.gif", quote);
    f.fixed = true;
    f.bgcolor = 0x800000;
    f.backgroundChosen = true;
    // The four text colours differ from one another, so a row bound to the wrong one shows.
    f.text = 0x00FFFF;
    f.link = 0x123456;
    f.vlink = 0xFF00FF;
    f.alink = 0x00FF00;
    return f;
}

// Compares only the members that the table has rows for. Rows with a rule are passed over, because
// they do not stand for one plain member; RulesThatAreNoPlainAttributeReadBack covers several of
// them directly. The message names the attribute and the widget, which leads to the faulty row.
template <typename Fields>
void ExpectSameMembers(const TagRows<Fields>& rows, const Fields& expected, const Fields& actual,
                       const std::string& what) {
    for (const TagRow<Fields>& row : rows)
        if (!row.rule)
            EXPECT_EQ(MemberText(row.member, actual), MemberText(row.member, expected))
                << what << ": " << row.field.attribute << " " << RowWidget(row);
}

// Replaces every double quote, so it suits only tags whose values contain neither kind of quote.
std::string SingleQuoted(std::string tag) {
    for (char& c : tag)
        if (c == '"') c = '\'';
    return tag;
}

// written: the tag of full(false), as the dialog writes it.
template <typename Fields>
void ExpectReadBack(const char* tagName, const TagRows<Fields>& rows, Fields (*full)(bool),
                    const std::string& written) {
    const auto tagOf = [&](const Fields& fields) {
        // No blank follows the tag name here, because the written rows begin with their own.
        return std::string("<") + tagName + WrittenTagRows(rows, fields) + ">";
    };
    // The exact text comes first: a reader and writer that were wrong in the same way would still
    // agree with each other in the checks below.
    EXPECT_EQ(tagOf(full(false)), written);
    ExpectSameMembers(rows, full(false), ReadTagRows(rows, written), written);
    ExpectSameMembers(rows, full(false), ReadTagRows(rows, SingleQuoted(written)),
                      SingleQuoted(written));
    // A value holding a double quote is written in single quotes.
    const std::string quoted = tagOf(full(true));
    // Makes sure single quotes really occur, or the last comparison would only repeat the first
    // one.
    EXPECT_NE(quoted.find("='"), std::string::npos) << quoted;
    ExpectSameMembers(rows, full(true), ReadTagRows(rows, quoted), quoted);
}

TEST(TagTables, EveryAttributeIsReadBackAsWrittenInBothQuoteStyles) {
    // The blank in the label is escaped as %20, while the Windows-1250 byte 0x9C goes into the
    // fragment unescaped.
    ExpectReadBack("a", AnchorRows(), FullAnchor,
                   "<a href=\"kontakt.html#Spis%20tre\x9C"
                   "ci\" target=\"_blank\" "
                   "rel=\"noopener\" download hreflang=\"pl\">");
    // VSPACE comes before HSPACE: the order is that of the table rows, not that of the assignments
    // in FullImage.
    ExpectReadBack("IMG", IMGRows(), FullImage,
                   "<IMG SRC=\"logo.gif\" ALT=\"Logo\" WIDTH=\"88\" HEIGHT=\"31\" VSPACE=\"2\" "
                   "HSPACE=\"4\" ALIGN=\"AbsMiddle\" BORDER=\"2\" USEMAP=\"#mapa\" ISMAP "
                   "SRCSET=\"logo-2x.gif 2x\" SIZES=\"50vw\" LOADING=\"lazy\" DECODING=\"async\">");
    ExpectReadBack("HR", HRRows(), FullLine,
                   "<HR WIDTH=\"50%\" SIZE=\"3\" ALIGN=\"Center\" NOSHADE COLOR=\"#563412\">");
    ExpectReadBack("embed", EmbedRows(), FullEmbed,
                   "<embed src=\"film.avi\" width=\"320\" height=\"100%\" border=\"1\" "
                   "align=\"Left\" loop=\"True\">");
    // 0x0000FF has only its red byte set, so it is written by name as Red.
    ExpectReadBack("font", FontRows(), FullFont,
                   "<font size=\"-2\" face=\"Arial CE\" color=\"Red\">");
    ExpectReadBack("body", BodyRows(), FullBody,
                   "<body background=\"t\xB3o.gif\" bgcolor=\"Navy\" bgproperties=\"Fixed\" "
                   "text=\"Yellow\" link=\"#563412\" vlink=\"Fuchsia\" alink=\"Lime\">");
}

TEST(TagTables, RulesThatAreNoPlainAttributeReadBack) {
    IMGFields decoration;
    // Keeps a picture with an empty ALT apart from one with no ALT at all; reading sets the flag
    // for '' but not for 'x'.
    decoration.emptyAlt = true;
    EXPECT_EQ(IMGTag(decoration, ">"), "<IMG ALT=\"\">");
    EXPECT_TRUE(ReadIMGFields("<img alt=''>").emptyAlt);
    EXPECT_FALSE(ReadIMGFields("<img alt='x'>").emptyAlt);

    HRFields vertical = FullLine(false);
    // A vertical line swaps the two sizes: the length 50% goes into SIZE and the thickness 3 into
    // WIDTH.
    vertical.vertical = true;
    EXPECT_EQ(HRTag(vertical, ">"),
              "<HR SIZE=\"50%\" WIDTH=\"3\" ALIGN=\"Center\" NOSHADE "
              "COLOR=\"#563412\">");
    // Without NOSHADE the shadow is on, so the absent attribute has to be read as true.
    EXPECT_TRUE(ReadHRFields("<hr>").shadow);

    FontFields unsigned0;
    // A size of 0 without a sign writes no size attribute, which leaves a bare tag.
    unsigned0.number = "0";
    EXPECT_EQ(BuildFontTag(unsigned0, FontTagKind::Font).StartTag, "<font>");
    EXPECT_EQ(ReadFontFields("<font size=+3>").sign, "+");

    // The reader also takes UTF-8 escapes: %C5%9B is "ś", which the label holds as the
    // Windows-1250 byte 0x9C.
    EXPECT_EQ(ReadAnchorFields("<a href=\"#Spis%20tre%C5%9Bci\">").label,
              "Spis tre\x9C"
              "ci");
    // A bare attribute means on, and FALSE in any case means off.
    EXPECT_TRUE(ReadEmbedFields("<embed loop>").loop);
    EXPECT_FALSE(ReadEmbedFields("<embed loop=FALSE>").loop);
}

// Goes from Fill to Fields without writing a tag, so a failure points to the binding of a widget
// and not to the tag text.
template <typename Dialog, typename Fields>
void ExpectThroughWidgets(Dialog& dialog, const TagRows<Fields>& rows, const Fields& fields) {
    dialog.Fill(fields);
    ExpectSameMembers(rows, fields, dialog.Fields(), dialog.objectName().toStdString());
}

TEST(TagTables, EveryMemberGoesThroughItsWidget) {
    // Declared before the dialogs so that it outlives those built from its files.
    TestDefinitions definitions;
    TAnchor anchor("/s/index.html", "", nullptr, definitions.Files());
    ExpectThroughWidgets(anchor, AnchorRows(), FullAnchor(true));
    TIMG image("/s/index.html", "", nullptr, definitions.Files());
    // The IMG tag expected above holds neither a link nor a target, so these are set only for the
    // trip through the widgets.
    IMGFields linked = FullImage(true);
    linked.link = "index.html";
    linked.target = "_top";
    linked.emptyAlt = true;
    ExpectThroughWidgets(image, IMGRows(), linked);
    THR line(nullptr, definitions.Files());
    HRFields vertical = FullLine(true);
    vertical.vertical = true;
    ExpectThroughWidgets(line, HRRows(), vertical);
    TEMBED embed("/s/index.html", nullptr, definitions.Files());
    ExpectThroughWidgets(embed, EmbedRows(), FullEmbed(true));
    TBASEFONT font(FontTagKind::Font, "");
    ExpectThroughWidgets(font, FontRows(), FullFont(true));
    TEdytorBody body("/s/index.html", "");
    ExpectThroughWidgets(body, BodyRows(), FullBody(true));
}

// The head's texts: each row read from its own element, in either quotes, and through its widget.
TEST(TagTables, EveryMetaTextIsReadFromItsElementAndGoesThroughItsWidget) {
    for (const char quote : {'"', '\''}) {
        const std::string q(1, quote);
        // Each value holds the kind of quote that does not enclose it, so a reader that stops at
        // either kind cuts it short.
        const std::string other = quote == '"' ? "'" : "\"";
        std::string head = "<head>";
        int i = 0;
        for (const MetaTextRow& row : MetaTextRows()) {
            // The running number makes each value unique, so a row that reads another row's
            // element is caught.
            const std::string value = "v" + std::to_string(++i) + other;
            // An empty attribute name marks the row of the title element, which has text instead
            // of a content value.
            head += *row.attribute ? "<meta " + std::string(row.attribute) + "=" + q + row.value +
                                         q + " content=" + q + value + q + ">"
                                   : "<title>" + value + "</title>";
        }
        const MetaFields read = ReadMetaFields(head + "</head>", std::nullopt);
        // Starts again so that the second pass builds the same values in the same row order.
        i = 0;
        for (const MetaTextRow& row : MetaTextRows()) {
            const std::string value = "v" + std::to_string(++i) + other;
            // Widening byte by byte is correct only because the values are plain ASCII.
            EXPECT_EQ(read.*row.field, std::u32string(value.begin(), value.end())) << row.widget;
        }
        TEdytorMeta2 dialog;
        dialog.Fill(read);
        const MetaFields shown = dialog.Fields();
        for (const MetaTextRow& row : MetaTextRows())
            EXPECT_EQ(shown.*row.field, read.*row.field) << row.widget;
    }
}

// The tables of the dialogs made wholly from common/TagFields.h: every field a value of its own.
TEST(TagTables, InputAndMediaAttributesAreReadBackInBothQuoteStyles) {
    for (const TagDescriptor& descriptor : {InputDescriptor(), MediaDescriptor(MediaKind::Video),
                                            MediaDescriptor(MediaKind::Audio)}) {
        for (const bool quote : {false, true}) {
            TagFieldValues values;
            bool anyText = false;
            for (const TagField& field : descriptor.fields) {
                // Only Text and File fields get the quoted style, so this tells whether single
                // quotes can be expected in the tag at all.
                anyText =
                    anyText || field.kind == TagFieldKind::Text || field.kind == TagFieldKind::File;
                const std::string choices = field.choices;
                // For a choice, the first character is skipped and the text up to the next bar is
                // taken: in "|left|right" the bar is found at 5, and substr(1, 4) gives "left".
                values[field.attribute] = field.kind == TagFieldKind::Flag     ? "1"
                                          : field.kind == TagFieldKind::Number ? "12"
                                          : field.kind == TagFieldKind::Choice
                                              ? choices.substr(1, choices.find('|', 1) - 1)
                                              : Styled(std::string(field.attribute) + " x", quote);
            }
            const std::string tag = WrittenStartTag(descriptor, values, ">");
            // Checks both ways: single quotes must appear when a text holds a double quote, and
            // must not appear otherwise.
            EXPECT_EQ(tag.find("='") != std::string::npos, quote && anyText) << tag;
            // The whole maps are compared, so an attribute that is read without having been
            // written fails too.
            EXPECT_EQ(ReadTagFields(tag, descriptor), values) << tag;
            // Left out for quoted values, because SingleQuoted would also change the quotes inside
            // them.
            if (!quote) EXPECT_EQ(ReadTagFields(SingleQuoted(tag), descriptor), values) << tag;
        }
    }
}

// Fields whose attribute HTML5 has no form of are off on an HTML5 page, saying why, and on again
// on an HTML 4.01 one.
TEST(TagTables, FieldsWithoutAnHtml5FormAreOffOnHtml5Pages) {
    TestDefinitions definitions;
    TEMBED embed("/s/index.html", nullptr, definitions.Files());
    TEdytorBody body("/s/index.html", "");
    // An empty hint marks a field that stays enabled on both kinds of page.
    const struct {
        QWidget* dialog;
        const char* field;
        const char* hint;
    } cases[] = {
        {&embed, "Loop", "odtwarzaniem steruje element <video>"},
        {&embed, "Autostart", "odtwarzaniem steruje element <video>"},
        {&body, "VLinkColor", "kolory odnośników ustala arkusz stylów"},
        {&body, "TextColor", ""},
        {&embed, "WIDTH", ""},
    };
    // HTML5 comes first and the same dialogs are used again, so the second round proves that
    // fields are enabled again and their tooltips cleared.
    for (const DocumentKind kind : {DocumentKind::Html5, DocumentKind::Html4}) {
        embed.setDocumentKind(kind);
        body.setDocumentKind(kind);
        for (const auto& c : cases) {
            auto* field = Child<QWidget>(*c.dialog, c.field);
            const bool off = kind == DocumentKind::Html5 && *c.hint;
            EXPECT_EQ(field->isEnabled(), !off) << c.field;
            if (off)
                EXPECT_TRUE(field->toolTip().contains(QString::fromUtf8(c.hint))) << c.field;
            else
                EXPECT_TRUE(field->toolTip().isEmpty()) << c.field;
        }
    }
}

}  // namespace
