// Each edit export on a real tag: confirmed without changes the tag comes back byte for byte;
// one field changed rewrites that attribute only, every other byte stays.

#include "platform/HostApplication.h"
#include "platform/LibraryLoader.h"
#include "tagdialogs/DocumentText.h"
#include "tagdialogs/TagDialogCalls.h"
#include "tests/support/NextDialog.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <string>

namespace {

// Each case names one of these libraries. SetUp loads it and looks the export up by name, so the
// tests go through the exported functions and not through the dialog classes.
const char* const kTags = KETRA_TAGDIALOGS_LIBRARY;
const char* const kTables = KETRA_TABLEDIALOGS_LIBRARY;
const char* const kFrames = KETRA_FRAMEDIALOGS_LIBRARY;
const char* const kForms = KETRA_FORMS_LIBRARY;

// One row drives three tests: OK without changes expects tag back, one changed field expects
// edited, and Cancel expects an empty record. For a check box the value is ignored, since Change
// toggles whatever state the tag gave it; its shown must therefore be the state before the toggle.
struct EditCase {
    const char* library;
    const char* function;
    const char* tag;
    const char* field;  // objectName of the field changed
    const char* value;  // its new text; "" toggles a check box
    const char* edited;
    const char* shown;  // what the field showed, filled from the tag ("1"/"0" for a check box)
    const char* variant = "";  // tells apart two cases of one function
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EditCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.function; }

// The rows pin how a changed attribute is written. One with quotes keeps them (cellpadding='4'
// becomes '6'), a bare one gets double quotes (WIDTH=320 becomes WIDTH="640"), a new one goes
// after the last attribute, and a cleared flag leaves together with its space. With size=+1 the
// number field shows 1 and the sign is kept, so 2 is written as "+2". The fragment's literal is
// split after \xF3 because the d that follows is a hex digit and would be read as part of the
// escape.
const EditCase kCases[] = {
    {kTags, "EditAnchorDialog",
     "<A class=\"nav\" HREF='kontakt.html#Spis' data-x=1\r\n   target=_blank>", "Target", "_top",
     "<A class=\"nav\" HREF='kontakt.html#Spis' data-x=1\r\n   target=\"_top\">", "_blank"},
    // The edited value keeps its single quotes; the fragment is read and written back as it was.
    {kTags, "EditAnchorDialog", "<a href='o-nas.html#O%20nas%20%C5%81%C3%B3d%C5%BA' class=x>",
     "Link", "kontakt-nowy.html",
     "<a href='kontakt-nowy.html#O%20nas%20\xA3\xF3" "d\x9F' class=x>", "o-nas.html",
     "SingleQuotesAndFragment"},
    {kTags, "EditIMGDialog", "<img src=\"logo.png\"\r\n     alt='Logo \"firmy\"' width=88 class=x>",
     "ALT", "Nowe", "<img src=\"logo.png\"\r\n     alt='Nowe' width=88 class=x>", "Logo \"firmy\""},
    {kTags, "EditHRDialog", "<hr size=2 NOSHADE id=sep>", "Shadow", "", "<hr size=2 id=sep>", "0"},
    {kTags, "EditEmbedDialog", "<EMBED SRC=\"film.avi\" WIDTH=320 autostart=true aria-label=Film>",
     "WIDTH", "640", "<EMBED SRC=\"film.avi\" WIDTH=\"640\" autostart=true aria-label=Film>", "320"},
    {kTags, "EditFontDialog", "<font face='Arial'  size=+1 color=orange lang=pl>", "SizeNumber",
     "2", "<font face='Arial'  size=\"+2\" color=orange lang=pl>", "1"},
    {kTags, "EditBaseFontDialog", "<BASEFONT SIZE=3>", "SizeNumber", "4",
     "<BASEFONT SIZE=\"4\">", "3"},
    {kTags, "EditBodyDialog", "<body onload=\"init()\" bgcolor=\"#abc\" class=k>", "Background",
     "tlo.gif", "<body onload=\"init()\" bgcolor=\"#abc\" class=k background=\"tlo.gif\">", ""},
    {kTables, "EditTableDialog", "<TABLE class=grid border=0 cellpadding=2 width=\"100%\">",
     "BORDER", "1", "<TABLE class=grid border=\"1\" cellpadding=2 width=\"100%\">", "0"},
    {kTables, "EditTableDialog", "<table cellpadding='4' cellspacing=0 hspace=2 nowarp>",
     "CELLPADDING", "6", "<table cellpadding='6' cellspacing=0 hspace=2 nowarp>", "4",
     "CellPadding"},
    {kTables, "EditTRDialog", "<tr class=odd>", "Align", "Center",
     "<tr class=odd align=\"Center\">", ""},
    {kTables, "EditTDDialog", "<td colspan=2\n  nowrap data-id='7'>", "COLSPAN", "3",
     "<td colspan=\"3\"\n  nowrap data-id='7'>", "2"},
    {kTables, "EditTHDialog", "<TH scope=col bgcolor=Silver>", "ROWSPAN", "2",
     "<TH scope=col bgcolor=Silver rowspan=\"2\">", ""},
    {kFrames, "EditFramesetDialog", "<frameset rows=\"20%,*\" cols=\"*\" onload=\"x()\">", "ROWS",
     "30%,*", "<frameset rows=\"30%,*\" cols=\"*\" onload=\"x()\">", "20%,*"},
    {kFrames, "EditFrameDialog", "<frame src=\"menu.html\" name=menu scrolling=no class=f>",
     "TARGET", "main",
     "<frame src=\"menu.html\" name=\"main\" scrolling=no class=f>", "menu"},
    {kFrames, "EditIFrameDialog", "<iframe src='map.html' width=300 allowfullscreen>", "WIDTH",
     "400", "<iframe src='map.html' width=\"400\" allowfullscreen>", "300"},
    {kForms, "EditFormDialog", "<FORM action=\"send.php\"\r\n  method=post class=f>", "Action",
     "zapis.php", "<FORM action=\"zapis.php\"\r\n  method=post class=f>", "send.php"},
};

// Changes the case's field; gives what it showed before.
QString Change(QDialog* dialog, const EditCase& c) {
    const QString name = QString::fromLatin1(c.field);
    const QString value = QString::fromUtf8(c.value);
    QString shown;
    // findChild matches the type and the object name together, so a combo box with this name falls
    // through to the next branch.
    if (auto* line = dialog->findChild<QLineEdit*>(name)) {
        shown = line->text();
        line->setText(value);
    } else if (auto* list = dialog->findChild<QComboBox*>(name)) {
        // The old text has to be taken before the new one is set, because the caller compares it
        // with the case's shown.
        shown = list->currentText();
        // An editable list takes any text. A fixed one is set by index, and findText is exact and
        // case-sensitive, so the case must spell the item as the list does: "Center", not
        // "center". A miss gives -1, which leaves nothing selected.
        if (list->isEditable())
            list->setEditText(value);
        else
            list->setCurrentIndex(list->findText(value));
    } else if (auto* box = dialog->findChild<QAbstractButton*>(name)) {
        shown = box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
        box->toggle();
    } else {
        // The text returned stays empty here, so this message is what tells a wrong object name
        // from a field that was empty.
        ADD_FAILURE() << "no field " << c.field;
    }
    return shown;
}

void Press(QDialog* dialog, const char* button) {
    // The button is found by its object name, not by its caption. click() does nothing on a
    // disabled button.
    if (auto* pressed = dialog->findChild<QPushButton*>(QString::fromLatin1(button)))
        pressed->click();
    else
        ADD_FAILURE() << "no button " << button;
}

class EditExports : public testing::TestWithParam<EditCase> {
protected:
    // A failed ASSERT in SetUp makes GoogleTest skip the test body, so Run is not reached with a
    // null edit_.
    void SetUp() override {
        const auto loaded = library_.Load(GetParam().library);
        ASSERT_TRUE(loaded.ok) << loaded.error;
        edit_ = library_.FindFunction<EditTagDialogProc>(GetParam().function);
        ASSERT_NE(edit_, nullptr) << GetParam().function;
    }

    // Opens the tag for editing, lets the action answer the window, gives the result.
    THtmlTagData Run(std::function<void(QDialog*)> action) {
        // The action has to be registered before the export is called, since the export shows the
        // window and the tests read its result as soon as it returns. The caption is taken first
        // because the action closes the window.
        OnNextDialog([this, action](QDialog* dialog) {
            caption_ = dialog->windowTitle();
            action(dialog);
        });
        // The record starts with text in both fields so that a test can tell an export that wrote
        // empty strings from one that left the record alone.
        THtmlTagData result{"old", "old"};
        HostApplication host;
        // The document has no doctype, so the edited values come back as attributes and not as
        // CSS. It holds the same tag that is passed for editing.
        edit_(&result, &host, "/site/index.html", GetParam().tag,
              DocumentText(std::string("<html><body>") + GetParam().tag + "</body></html>"));
        return result;
    }

    // The loader is a member so that it lives as long as edit_, which points into the library it
    // loaded.
    LibraryLoader library_;
    EditTagDialogProc edit_ = nullptr;
    QString caption_;
};

TEST_P(EditExports, OkWithoutChangesGivesTheTagByteForByte) {
    const THtmlTagData result = Run([](QDialog* dialog) { Press(dialog, "OK"); });
    EXPECT_EQ(result.StartTag, GetParam().tag);
    // Only the start tag is edited; the "old" that Run put in the end tag must have been replaced
    // by nothing.
    EXPECT_EQ(result.EndTag, "");
}

TEST_P(EditExports, OneFieldChangedRewritesThatAttributeOnly) {
    const EditCase c = GetParam();
    QString shown;
    const THtmlTagData result = Run([c, &shown](QDialog* dialog) {
        shown = Change(dialog, c);
        Press(dialog, "OK");
    });
    // Without this check a dialog that ignored the tag could still pass, because the new value is
    // set whatever the field held.
    EXPECT_EQ(shown, QString::fromUtf8(c.shown)) << "the field was not filled from the tag";
    // The suffix marks a window opened for editing. The prefix "Now" covers the Polish forms Nowy,
    // Nowa and Nowe, which such a caption must not start with.
    EXPECT_TRUE(caption_.endsWith(QStringLiteral(" (edycja)"))) << caption_.toStdString();
    EXPECT_FALSE(caption_.startsWith(QStringLiteral("Now"))) << caption_.toStdString();
    EXPECT_EQ(result.StartTag, c.edited);
}

TEST_P(EditExports, CancelGivesTheEmptyRecord) {
    const EditCase c = GetParam();
    const THtmlTagData result = Run([c](QDialog* dialog) {
        // A field is changed before the window is rejected, so the test also shows that the change
        // is dropped.
        Change(dialog, c);
        dialog->reject();
    });
    EXPECT_EQ(result.StartTag, "");
    EXPECT_EQ(result.EndTag, "");
}

INSTANTIATE_TEST_SUITE_P(Tags, EditExports, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<EditCase>& info) {
                             // GoogleTest needs a distinct name for each case. The second anchor
                             // row becomes EditAnchorDialogSingleQuotesAndFragment; without its
                             // variant it would clash with the first.
                             return std::string(info.param.function) + info.param.variant;
                         });

}  // namespace

namespace {

// The link around a picture is an A tag of its own: editing the IMG leaves it to that tag.
TEST(EditIMG, LinkFieldsAreOffSoTheResultStaysOneImgTag) {
    LibraryLoader library;
    ASSERT_TRUE(library.Load(KETRA_TAGDIALOGS_LIBRARY).ok);
    auto edit = library.FindFunction<EditTagDialogProc>("EditIMGDialog");
    ASSERT_NE(edit, nullptr);
    // Starts as true so that the test fails if the window is never opened.
    bool linkEnabled = true;
    OnNextDialog([&](QDialog* dialog) {
        linkEnabled = dialog->findChild<QWidget*>(QStringLiteral("Link"))->isEnabled();
        dialog->findChild<QLineEdit*>(QStringLiteral("ALT"))->setText(QStringLiteral("a"));
        Press(dialog, "OK");
    });
    THtmlTagData result;
    // The document has the picture inside a link, while the tag passed is the IMG alone. This call
    // also runs the export with no host and an empty file name.
    edit(&result, nullptr, "", "<img src=a.png>", DocumentText("<a href=x><img src=a.png></a>"));
    EXPECT_FALSE(linkEnabled);
    // The bare src=a.png is left unquoted, and the new ALT follows it in double quotes.
    EXPECT_EQ(result.StartTag, "<img src=a.png ALT=\"a\">");
}

}  // namespace

namespace {

// An HTML5 dialog writes BGCOLOR as background-color: the attribute leaves the tag where its CSS
// form is written, so the two cannot disagree; HTML 4.01 pages keep the attribute.
struct PageEditCase {
    const char* function;  // of the table dialogs; EditBodyDialog of the tag dialogs
    const char* page;      // the doctype
    const char* tag;
    const char* field;
    const char* value;
    const char* edited;
};

TEST(EditOnPageKinds, AnAttributeWrittenAsCssLeavesTheHtml5Tag) {
    const char* const kHtml5 = "<!DOCTYPE html>";
    const char* const kHtml4 =
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">";
    // With no style attribute in the tag, the untouched red moves to CSS along with the new
    // height. With one, only the changed field is merged into it: a new HEIGHT leaves
    // bgcolor='red' in place, while a new colour removes it. The item "Niebieski" is written as
    // Blue.
    const PageEditCase kCases[] = {
        {"EditTDDialog", kHtml5, "<td bgcolor='red'>", "HEIGHT", "20",
         "<td style=\"height:20px; background-color:Red;\">"},
        // The style attribute merged by declaration: background-color is not written, BGCOLOR stays.
        {"EditTDDialog", kHtml5, "<td class=a bgcolor='red' style='color:blue' id=b>", "HEIGHT", "20",
         "<td class=a bgcolor='red' style='color:blue; height:20px' id=b>"},
        {"EditTDDialog", kHtml5, "<td class=a bgcolor='red' style='color:blue' id=b>",
         "BackgroundColor", "Niebieski",
         "<td class=a style='color:blue; background-color:Blue' id=b>"},
        {"EditTDDialog", kHtml4, "<td bgcolor='red'>", "HEIGHT", "20",
         "<td bgcolor='red' height=\"20\">"},
        {"EditBodyDialog", kHtml5, "<body bgcolor=\"#abc\" class=k>", "Background", "tlo.gif",
         "<body class=k style=\"background-color:#abc; background-image:url(tlo.gif);\">"},
        {"EditBodyDialog", kHtml4, "<body bgcolor=\"#abc\" class=k>", "Background", "tlo.gif",
         "<body bgcolor=\"#abc\" class=k background=\"tlo.gif\">"},
    };
    for (const PageEditCase& c : kCases) {
        // The function decides both the library to load and the markup around the tag: a body tag
        // stands directly after the doctype, a cell needs a table row around it.
        const bool body = std::string(c.function) == "EditBodyDialog";
        LibraryLoader library;
        ASSERT_TRUE(library.Load(body ? KETRA_TAGDIALOGS_LIBRARY : KETRA_TABLEDIALOGS_LIBRARY).ok);
        auto edit = library.FindFunction<EditTagDialogProc>(c.function);
        ASSERT_NE(edit, nullptr) << c.function;
        OnNextDialog([&](QDialog* dialog) {
            const QString name = QString::fromLatin1(c.field);
            const QString value = QString::fromUtf8(c.value);
            if (auto* line = dialog->findChild<QLineEdit*>(name)) {
                line->setText(value);
            } else if (auto* list = dialog->findChild<QComboBox*>(name)) {
                const int index = list->findText(value);
                // A missing item would give -1 and deselect the list, so it is reported here and
                // not only as a differing tag.
                EXPECT_GE(index, 0) << c.field << " has no item " << c.value;
                list->setCurrentIndex(index);
                // Qt emits activated only when the user picks an item; setCurrentIndex alone would
                // not run what a dialog connects to that signal.
                emit list->activated(index);  // as a pick by the user
            } else
                ADD_FAILURE() << "no field " << c.field;
            Press(dialog, "OK");
        });
        THtmlTagData result;
        HostApplication host;
        edit(&result, &host, "/site/index.html", c.tag,
             DocumentText(std::string(c.page) + (body ? std::string(c.tag) + "x"
                                                      : "<table><tr>" + std::string(c.tag) +
                                                            "x</td></tr></table>")));
        EXPECT_EQ(result.StartTag, c.edited) << c.page << " " << c.tag;
    }
}

}  // namespace
