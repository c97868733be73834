// "Edytor <BODY>": the body start tag it gives for documents with and without one, changing only
// what the user changed, through the window's widgets.

#include "tagdialogs/TEdytorBody.h"

#include "ModalDriver.h"
#include "platform/ColorList.h"
#include "platform/Platform.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TempDir.h"

#include <QCheckBox>
#include <QLabel>
#include <QDir>
#include <QLineEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace {

// Drives the body editor through widgets found by object name and compares the tag from Result
// with an exact string. A BodyCase holds a document, an edit and the expected tag, and GivesTheTag
// applies them to a new dialog for each case; separate tests cover filling the widgets and the
// browse button. Colours in code are integers with red in the lowest byte, so 0x00FFFF is yellow,
// while tags hold names or #RRGGBB. Widgets hold Unicode, but the tag is made of Windows-1250
// bytes, which is why the expected strings use escapes.
struct BodyCase {
    const char* name;
    const char* document;
    std::function<void(TEdytorBody&)> edit;
    const char* expected;
};

ColorList* List(TEdytorBody& dialog, const char* name) {
    // A wrong name gives null, and the callers use the result unchecked, so names must match the
    // object names in the dialog.
    return dialog.findChild<ColorList*>(name);
}

// A colour chosen by the user: activating the entry, as a click does.
void Choose(TEdytorBody& dialog, const char* name, int colour) {
    ColorList* list = List(dialog, name);
    for (int i = 0; i < list->count(); ++i) {
        // The value -1 means no colour and is accepted only at index 0; a later entry that also
        // holds -1 is passed over.
        if (list->itemData(i).toInt() == colour && (colour != -1 || i == 0)) {
            list->setCurrentIndex(i);
            // setCurrentIndex does not emit activated, which Qt keeps for user actions, so it is
            // emitted by hand, after the index is set. It also fires when the entry was already
            // current, which lets choosing the white already shown for "<body>" write
            // bgcolor="White".
            emit list->activated(i);
            return;
        }
    }
    ADD_FAILURE() << "no entry for " << colour;
}

// Stands in for "no edit": calling an empty std::function would throw.
void Nothing(TEdytorBody&) {}

class BodyTag : public testing::TestWithParam<BodyCase> {};

TEST_P(BodyTag, GivesTheTag) {
    TEdytorBody dialog("/strona/index.html", GetParam().document);
    GetParam().edit(dialog);
    EXPECT_EQ(dialog.Result(), GetParam().expected);
}

// Mixes what a rebuilt tag would lose: upper and lower case, a ">" inside a quoted value, a
// three-digit colour, and double, single and missing quotes.
const char* const kKept =
    "<BODY onload=\"start('a > b')\" class=\"main\" BGCOLOR=\"#abc\" text=orange "
    "link='rgb(1, 2, 3)' id=x>";

INSTANTIATE_TEST_SUITE_P(
    Cases, BodyTag,
    testing::Values(
        BodyCase{"NewTagHasTheDefaultColours", "<html><p>x</p></html>", Nothing,
                 "<body text=\"Black\" link=\"Blue\" vlink=\"Purple\" alink=\"Red\">"},
        BodyCase{"NewTagWithEverything", "",
                 [](TEdytorBody& d) {
                     d.findChild<QLineEdit*>("Background")->setText("tlo.gif");
                     d.findChild<QCheckBox*>("Fixed")->setChecked(true);
                     Choose(d, "BgColor", 0xFFFFFF);
                     // A new tag starts with Blue for links, so leaving link out takes an explicit
                     // choice of no colour. The result follows the dialog's own attribute order,
                     // not the order of these edits.
                     Choose(d, "LinkColor", -1);
                 },
                 "<body background=\"tlo.gif\" bgcolor=\"White\" bgproperties=\"Fixed\" "
                 "text=\"Black\" vlink=\"Purple\" alink=\"Red\">"},
        BodyCase{"FixedNeedsABackground", "",
                 [](TEdytorBody& d) { d.findChild<QCheckBox*>("Fixed")->setChecked(true); },
                 "<body text=\"Black\" link=\"Blue\" vlink=\"Purple\" alink=\"Red\">"},
        BodyCase{"UnchangedTagStaysByteForByte", kKept, Nothing, kKept},
        BodyCase{"OnlyTheChangedColourIsRewritten", kKept,
                 [](TEdytorBody& d) { Choose(d, "TextColor", 0x008000); },
                 "<BODY onload=\"start('a > b')\" class=\"main\" BGCOLOR=\"#abc\" "
                 "text=\"Green\" link='rgb(1, 2, 3)' id=x>"},
        // A colour the list cannot show already reads as "Brak koloru": choosing it is no change.
        BodyCase{"NoColourRemovesTheAttribute", kKept,
                 [](TEdytorBody& d) {
                     Choose(d, "BgColor", -1);
                     Choose(d, "LinkColor", -1);
                 },
                 "<BODY onload=\"start('a > b')\" class=\"main\" text=orange "
                 "link='rgb(1, 2, 3)' id=x>"},
        BodyCase{"AddedAttributesGoAtTheEnd", "<body class=\"a\"/>",
                 [](TEdytorBody& d) {
                     // The two UTF-8 bytes are one letter in the widget and come out as the single
                     // byte 0xBF.
                     d.findChild<QLineEdit*>("Background")->setText("t\xC5\xBC.png");
                     d.findChild<QCheckBox*>("Fixed")->setChecked(true);
                     Choose(d, "ALinkColor", 0x00FFFF);
                 },
                 "<body class=\"a\" background=\"t\xBF.png\" bgproperties=\"Fixed\" "
                 "alink=\"Yellow\"/>"},
        BodyCase{"ChoosingTheShownBackgroundColourWritesIt", "<body>",
                 [](TEdytorBody& d) { Choose(d, "BgColor", 0xFFFFFF); },
                 "<body bgcolor=\"White\">"},
        BodyCase{"ClearedBackgroundTakesItsFixedAlong",
                 "<body background=\"a.gif\" bgproperties=\"FIXED\" text=\"Black\">",
                 [](TEdytorBody& d) { d.findChild<QLineEdit*>("Background")->clear(); },
                 "<body text=\"Black\">"},
        BodyCase{"OnlyABgcolorCodeIsKept", "<body bgcolor=\"#FF0000\">", Nothing,
                 "<body bgcolor=\"#FF0000\">"},
        // The list shows "Brak koloru" for it; nothing chosen is no change.
        BodyCase{"UnreadableBgcolorStaysWithoutAChange", "<body bgcolor=\"transparent\">",
                 Nothing, "<body bgcolor=\"transparent\">"}),
    [](const testing::TestParamInfo<BodyCase>& info) { return info.param.name; });

TEST(BodyEditor, FillsFromTheBodyTag) {
    // Attribute names come in several cases and one value has no quotes; each must still reach its
    // widget.
    TEdytorBody dialog("", "<html><BODY Background=\"a b.gif\" bgproperties=Fixed "
                           "bgcolor=\"Navy\" TEXT=\"#FFFF00\" vlink=\"lime\">");
    EXPECT_EQ(dialog.findChild<QLineEdit*>("Background")->text(), "a b.gif");
    EXPECT_TRUE(dialog.findChild<QCheckBox*>("Fixed")->isChecked());
    // Navy is #000080, so its blue 0x80 lands in the highest of the three bytes.
    EXPECT_EQ(List(dialog, "BgColor")->value(), 0x800000);
    EXPECT_EQ(List(dialog, "TextColor")->value(), 0x00FFFF);
    EXPECT_EQ(List(dialog, "LinkColor")->value(), 0xFF0000) << "absent: the default";
    EXPECT_EQ(List(dialog, "VLinkColor")->value(), 0x00FF00);
    // An absent attribute shows its default here too, yet the "<body>" cases above show that such
    // defaults are not added to an existing tag.
    EXPECT_EQ(List(dialog, "ALinkColor")->value(), 0x0000FF);
    // The previews take a QColor, whose arguments run red, green, blue, the reverse of the byte
    // order in value().
    EXPECT_EQ(dialog.findChild<QLabel*>("TextColorPreview")->palette().color(QPalette::WindowText),
              QColor(0xFF, 0xFF, 0x00));
    EXPECT_EQ(dialog.findChild<QFrame*>("Preview")->palette().color(QPalette::Window),
              QColor(0, 0, 0x80));
}

TEST(BodyEditor, BrowsedBackgroundIsRelativeToTheDocument) {
    // The configuration home comes before the platform, so the platform starts inside it and is
    // gone before it is removed.
    TempConfigHome config;
    PlatformScope platform;
    ScopedScriptedMessageBoxes boxes;
    TempDir dir;
    // An ofstream creates no directories, so the folder must exist before the picture is written.
    QDir().mkpath(QString::fromStdString(dir.File("site/obrazy")));
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the dialog looks for it.
    std::ofstream(dir.File("site/obrazy/tło.gif")) << "GIF89a";
    std::ofstream(dir.File("poza.gif")) << "GIF89a";
    // index.html is never created; its path alone serves as the base for relative links.
    TEdytorBody dialog(dir.File("site/index.html"), "<body>");
    auto* background = dialog.findChild<QLineEdit*>("Background");

    ModalDriver user;
    // Answers are lined up before the click, because click() returns only after the dialogs it
    // opens have closed.
    user.Then(ModalDriver::Choose(dir.File("site/obrazy/tło.gif")));
    dialog.findChild<QToolButton*>("BackgroundBrowse")->click();
    EXPECT_EQ(background->text(), QString::fromUtf8("obrazy/tło.gif"));
    EXPECT_EQ(dialog.Result(), "<body background=\"obrazy/t\xB3o.gif\">");

    // A picture outside the site is offered to the corrector; left where it is, it links back.
    user.Then(ModalDriver::Choose(dir.File("poza.gif")));
    // This second answer is for the corrector. With the document in site/, the picture one level
    // up becomes "../poza.gif".
    user.Then(ModalDriver::Cancel());
    dialog.findChild<QToolButton*>("BackgroundBrowse")->click();
    EXPECT_EQ(background->text(), QStringLiteral("../poza.gif"));
    // Shows that the corrector did open, which the text of the field alone would not prove.
    EXPECT_EQ(user.Seen().back(), "TCorectLocation");

    user.Then(ModalDriver::Cancel());
    dialog.findChild<QToolButton*>("BackgroundBrowse")->click();
    // Cancelling the file dialog must keep the earlier path and not clear the field.
    EXPECT_EQ(background->text(), QStringLiteral("../poza.gif"));
    // An answer left over would mean that an expected dialog never opened.
    EXPECT_TRUE(user.Done());
}

}  // namespace
