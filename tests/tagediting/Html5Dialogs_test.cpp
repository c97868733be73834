// Every tag dialog driven through its fields on an HTML5 page and on an HTML 4.01 page, as the
// main program calls the libraries: the HTML 4.01 page gets what a page of no known kind gets,
// the HTML5 page with the inserted tag passes the W3C Nu checker, and the tag opened again for
// editing (F2) shows the same field values.

#include "common/TextUtils.h"
#include "platform/HostApplication.h"
#include "platform/LibraryLoader.h"
#include "tagdialogs/DocumentText.h"
#include "tagdialogs/TagDialogCalls.h"
#include "tests/support/NextDialog.h"
#include "tests/support/NuChecker.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// A case names its library here, and Insert and Reopened each load it anew, so no dialog state is
// carried from one case to the next.
const char* const kTags = KETRA_TAGDIALOGS_LIBRARY;
const char* const kTables = KETRA_TABLEDIALOGS_LIBRARY;
const char* const kFrames = KETRA_FRAMEDIALOGS_LIBRARY;

// The page is complete on its own, with language, charset and title, so that an error from the
// checker points to the inserted tag. It stops right after the body start tag: markup and kEnd are
// appended to it.
const std::string kHtml5 =
    "<!DOCTYPE html>\n<html lang=\"pl\">\n<head>\n<meta charset=\"utf-8\">\n"
    "<title>Strona</title>\n</head>\n<body>\n";
// The same page start with an HTML 4.01 doctype; dialogs given it must write attributes and no
// style.
const std::string kHtml4 =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n<html>\n<head>\n"
    "<title>Strona</title>\n</head>\n<body>\n";
const std::string kEnd = "\n</body>\n</html>\n";

// The parameter list of a case's insert export. Insert picks the function type by it, so it has to
// agree with the export named in the same case.
enum class Form { Document, ThreeFields, OneField, Body };

using Fields = std::map<std::string, std::string>;  // objectName -> text, "1"/"0" for a box

// One dialog with its insert and edit exports and the values to enter. The keys in fields are
// object names of widgets, and the same set is read back when the tag is opened again.
struct DialogCase {
    const char* name;
    const char* library;
    const char* insert;
    Form form;
    const char* edit;
    Fields fields;
    // For a table row, "<table>{<td>Tekst</td>}</table>" puts the start tag before the cell and
    // the end tag after it. The body case leaves this empty, since Page builds its markup another
    // way.
    const char* around;     // the page's markup: "{" and "}" stand for the start and end tag
    // When false, the HTML5 test does not ask for a style attribute in the tag. The HTML 4.01 test
    // forbids one in every case.
    bool writesCss = true;  // the dialog has attributes HTML5 made obsolete
};

void PrintTo(const DialogCase& c, std::ostream* os) {
    *os << c.name;
}

// The texts for lists are the items as the dialog shows them, such as "Czerwony", not the values
// written to the tag. A new row is run by the HTML 4.01, the HTML5 and the reading tests without
// further changes; if its dialog reads more than the page's kind, it also needs an entry in
// kReads.
const DialogCase kCases[] = {
    {"Image",
     kTags,
     "ExecuteIMGDialog",
     Form::ThreeFields,
     "EditIMGDialog",
     {{"SRC", "logo.png"},
      {"ALT", "Logo"},
      {"WIDTH", "20"},
      {"HEIGHT", "10"},
      {"HSPACE", "3"},
      {"VSPACE", "4"},
      {"Align", "Left"},
      {"BORDER", "0"},
      {"SRCSET", "logo-2x.png 2x"},
      {"LOADING", "lazy"},
      {"DECODING", "async"}},
     "<p>{Tekst}</p>"},
    {"Line",
     kTags,
     "ExecuteHRDialog",
     Form::Document,
     "EditHRDialog",
     {{"Length", "50%"},
      {"Thickness", "3"},
      {"Align", "Right"},
      {"Shadow", "0"},
      {"Color", "Czerwony"}},
     "{}"},
    {"Multimedia",
     kTags,
     "ExecuteEmbedDialog",
     Form::OneField,
     "EditEmbedDialog",
     {{"SRC", "film.mp4"},
      {"WIDTH", "320"},
      {"HEIGHT", "240"},
      {"BORDER", "1"},
      {"ALIGN", "Middle"}},
     "<p>{Tekst}</p>"},
    {"Font",
     kTags,
     "ExecuteFontDialog",
     Form::Document,
     "EditFontDialog",
     {{"SizeSign", "+"}, {"SizeNumber", "1"}, {"Face", "Arial"}, {"Color", "Zielony"}},
     "<p>{Tekst}</p>"},
    {"BaseFont",
     kTags,
     "ExecuteBaseFontDialog",
     Form::Document,
     "EditBaseFontDialog",
     {{"SizeNumber", "5"}},
     "<p>{Tekst}</p>"},
    {"Table",
     kTables,
     "ExecuteTableDialog",
     Form::Document,
     "EditTableDialog",
     {{"Width", "80%"},
      {"HEIGHT", "50"},
      {"BORDER", "1"},
      {"ALIGN", "Center"},
      {"CELLSPACING", "2"}},
     "{<tr><td>Tekst</td></tr>}"},
    {"Row",
     kTables,
     "ExecuteTRDialog",
     Form::Document,
     "EditTRDialog",
     {{"Align", "Center"}, {"Valign", "Bottom"}},
     "<table>{<td>Tekst</td>}</table>"},
    {"Cell",
     kTables,
     "ExecuteTDDialog",
     Form::Document,
     "EditTDDialog",
     {{"WIDTH", "40"}, {"HEIGHT", "20"}, {"ALIGN", "Right"}, {"VALIGN", "Middle"}, {"NOWRAP", "1"}},
     "<table><tr>{Tekst}</tr></table>"},
    {"HeaderCell",
     kTables,
     "ExecuteTHDialog",
     Form::Document,
     "EditTHDialog",
     {{"WIDTH", "30%"}, {"ALIGN", "Left"}},
     "<table><tr>{Tekst}</tr></table>"},
    {"InlineFrame",
     kFrames,
     "ExecuteIFrameDialog",
     Form::Document,
     "EditIFrameDialog",
     {{"SRC", "mapa.html"},
      {"NAME", "mapa"},
      {"WIDTH", "300"},
      {"HEIGHT", "50%"},
      {"ALIGN", "Right"}},
     "{}"},
    {"Link",
     kTags,
     "ExecuteAnchorDialog",
     Form::ThreeFields,
     "EditAnchorDialog",
     {{"Link", "strona.html"},
      {"Target", "_blank"},
      {"Rel", "noopener"},
      {"Hreflang", "en"},
      {"download", "1"}},
     "<p>{Tekst}</p>",
     false},
    {"Input",
     kTags,
     "ExecuteInputDialog",
     Form::Document,
     "EditInputDialog",
     {{"type", "email"}, {"name", "poczta"}, {"placeholder", "jan@example.pl"}, {"required", "1"},
      {"pattern", ".+@.+"}, {"maxlength", "60"}, {"autocomplete", "email"}},
     "<form action=\"wyslij.php\"><p>{}</p></form>",
     false},
    {"Number",
     kTags,
     "ExecuteInputDialog",
     Form::Document,
     "EditInputDialog",
     {{"type", "number"}, {"name", "ile"}, {"min", "1"}, {"max", "10"}, {"step", "1"}},
     "<form action=\"wyslij.php\"><p>{}</p></form>",
     false},
    {"Video",
     kTags,
     "ExecuteVideoDialog",
     Form::Document,
     "EditVideoDialog",
     {{"SourceFile", "film.webm"},
      {"autoplay", "1"},
      {"muted", "1"},
      {"preload", "auto"},
      {"poster", "plakat.jpg"},
      {"width", "640"},
      {"height", "360"},
      {"Track", "napisy.vtt"}},
     "{Twoja przeglądarka nie odtwarza filmów.}",
     false},
    {"Audio",
     kTags,
     "ExecuteAudioDialog",
     Form::Document,
     "EditAudioDialog",
     {{"SourceFile", "utwor.mp3"}, {"loop", "1"}, {"preload", "none"}},
     "<p>{}</p>",
     false},
    {"Body",
     kTags,
     "ExecuteBodyEditorDialog",
     Form::Body,
     "EditBodyDialog",
     {{"Background", "tlo.png"},
      {"Fixed", "1"},
      {"BgColor", "Srebrny"},
      {"TextColor", "Granatowy"}},
     ""},
};

// Sets one field the way a user would. The value "1" checks a box and anything else clears it; for
// other fields it is the text itself.
void SetField(QDialog* dialog, const std::string& name, const std::string& value) {
    const QString object = QString::fromStdString(name);
    const QString text = QString::fromUtf8(value.c_str());
    if (auto* line = dialog->findChild<QLineEdit*>(object)) {
        line->setText(text);
    } else if (auto* list = dialog->findChild<QComboBox*>(object)) {
        const int index = list->findText(text);
        // A listed item is preferred even in an editable list, so that its activated signal is
        // sent; setCurrentIndex does not emit that one. Text outside the list is typed in if the
        // list allows it, and is a failure otherwise.
        if (index >= 0) {
            list->setCurrentIndex(index);
            emit list->activated(index);  // as a pick by the user
        } else if (list->isEditable())
            list->setEditText(text);
        else
            ADD_FAILURE() << name << " has no item " << value;
    } else if (auto* box = dialog->findChild<QAbstractButton*>(object)) {
        // Sets the state and does not toggle it, so the result does not depend on the dialog's
        // default.
        box->setChecked(value == "1");
    } else {
        ADD_FAILURE() << "no field " << name;
    }
}

// What the named fields show; with enabledOnly, of those the user can change.
Fields Shown(QDialog* dialog, const Fields& names, bool enabledOnly = false) {
    Fields shown;
    // Only the names matter here; the values in the map are not looked at.
    for (const auto& [name, value] : names) {
        const QString object = QString::fromStdString(name);
        auto* widget = dialog->findChild<QWidget*>(object);
        // A disabled field is left out of the result altogether, so a caller looping over the
        // result does not compare it.
        if (enabledOnly && widget && !widget->isEnabled()) continue;
        if (auto* line = dialog->findChild<QLineEdit*>(object))
            shown[name] = line->text().toStdString();
        else if (auto* list = dialog->findChild<QComboBox*>(object))
            shown[name] = list->currentText().toStdString();
        else if (auto* box = dialog->findChild<QAbstractButton*>(object))
            shown[name] = box->isChecked() ? "1" : "0";
    }
    return shown;
}

void PressOk(QDialog* dialog) {
    if (auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("OK")))
        ok->click();
    else
        ADD_FAILURE() << "no OK button";
}

class Html5Dialogs : public testing::Test {
protected:
    // The dialog opened by the case's insert export on the page, its fields set, OK pressed.
    THtmlTagData Insert(const DialogCase& c, const std::string& page, Fields* shown = nullptr,
                        QString* notice = nullptr) {
        // The temporary document lasts until the call returns, and by then the dialog has been
        // answered.
        return Insert(c, DocumentText(page), shown, notice);
    }
    // This overload takes the document itself, so that a test can pass a ReadParts and see
    // afterwards what the dialog asked for.
    THtmlTagData Insert(const DialogCase& c, const DialogDocument& document,
                        Fields* shown = nullptr, QString* notice = nullptr) {
        LibraryLoader library;
        const auto loaded = library.Load(c.library);
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that gives a result.
        EXPECT_TRUE(loaded.ok) << loaded.error;
        OnNextDialog([&](QDialog* dialog) {
            // The fields are set in the map's order, which is by name and not as the case lists
            // them. In the Number case that is max, min, name, step and only then type, so the
            // values are entered before the type is chosen.
            for (const auto& [name, value] : c.fields) SetField(dialog, name, value);
            if (shown) *shown = Shown(dialog, c.fields);
            // The label is read while the window is still open, because isVisible is false for a
            // child of a closed window. A hidden label gives an empty notice; if there is no such
            // label, the caller's string keeps what it held.
            if (notice)
                if (auto* label = dialog->findChild<QLabel*>(QStringLiteral("Html5Notice")))
                    *notice = label->isVisible() ? label->text() : QString();
            PressOk(dialog);
        });
        HostApplication host;
        THtmlTagData result;
        const std::string file = "/site/index.html";
        switch (c.form) {
            case Form::Document:
                library.FindFunction<DocumentTagDialogProc>(c.insert)(&result, &host, file,
                                                                      document);
                break;
            case Form::ThreeFields:
                // The three empty strings are the fields this form of export takes, so the dialog
                // starts without preset values.
                library.FindFunction<ThreeFieldTagDialogProc>(c.insert)(&result, &host, file, "",
                                                                        "", "", document);
                break;
            case Form::OneField:
                library.FindFunction<OneFieldTagDialogProc>(c.insert)(&result, &host, file, "",
                                                                      document);
                break;
            case Form::Body: {
                // This export fills a record of its own. Its tag is copied to StartTag so that
                // callers can treat all forms alike, and the end tag stays empty.
                THtmlBodyTag body;
                library.FindFunction<BodyEditorDialogProc>(c.insert)(&body, &host, file, document);
                result.StartTag = body.BodyTag;
                break;
            }
        }
        return result;
    }

    // The fields the case's edit export shows for the tag on the page.
    Fields Reopened(const DialogCase& c, const std::string& tag, const DialogDocument& document) {
        LibraryLoader library;
        EXPECT_TRUE(library.Load(c.library).ok);
        Fields shown;
        OnNextDialog([&](QDialog* dialog) {
            // Reads only the fields that can be changed, then rejects the window: what the dialog
            // shows is wanted here, not an edited tag.
            shown = Shown(dialog, c.fields, true);
            dialog->reject();
        });
        HostApplication host;
        THtmlTagData result;
        library.FindFunction<EditTagDialogProc>(c.edit)(&result, &host, "/site/index.html", tag,
                                                        document);
        return shown;
    }

    static std::string Page(const DialogCase& c, const std::string& head, const THtmlTagData& tag) {
        if (c.form == Form::Body) {
            // The editor's result replaces the page's body start tag.
            const std::string withoutBody = head.substr(0, head.rfind("<body>"));
            // The head is cut at its own "<body>", because the dialog's tag already is the body
            // start tag and the page must not hold two.
            return withoutBody + tag.StartTag + "\n<p>Tekst</p>" + kEnd;
        }
        std::string markup = c.around;
        // The first "{" and the last "}" are the marks, so braces inside the inserted start tag do
        // no harm. For a line, "{}" becomes the start tag followed by an end tag that may be
        // empty.
        markup.replace(markup.find('{'), 1, tag.StartTag);
        markup.replace(markup.rfind('}'), 1, tag.EndTag);
        return head + markup + kEnd;
    }
};

TEST_F(Html5Dialogs, Html4PagesGetWhatPagesOfNoKnownKindGet) {
    for (const DialogCase& c : kCases) {
        const THtmlTagData html4 = Insert(c, kHtml4 + kEnd);
        // Without a doctype the page is of no known kind.
        const THtmlTagData unknown = Insert(c, "<html><body>\n" + kEnd);
        EXPECT_EQ(html4.StartTag, unknown.StartTag) << c.name;
        EXPECT_EQ(html4.EndTag, unknown.EndTag) << c.name;
        EXPECT_EQ(html4.StartTag.find("style="), std::string::npos) << c.name;
    }
}

TEST_F(Html5Dialogs, Html5PagesPassTheCheckerAndReopenWithTheSameFields) {
    std::vector<NuPage> pages;
    for (const DialogCase& c : kCases) {
        const std::string document = kHtml5 + kEnd;
        Fields shown;
        // The values shown are noted before OK is pressed, as the dialog displays them; the
        // reopened dialog is compared with these and not with the case's own texts.
        const THtmlTagData tag = Insert(c, document, &shown);
        // An empty start tag is what a cancelled dialog gives, and the checks below would mean
        // nothing with it.
        ASSERT_FALSE(tag.StartTag.empty()) << c.name;
        if (c.writesCss)
            EXPECT_NE(tag.StartTag.find("style="), std::string::npos)
                << c.name << ": " << tag.StartTag;
        const std::string page = Page(c, kHtml5, tag);
        // The page is converted from Windows-1250 to UTF-8, the charset its meta element declares.
        // The case name and tag go with it so that an error can be traced to its dialog.
        pages.push_back({std::string(c.name) + ": " + tag.StartTag, Utf8FromWin1250(page)});
        // Fields of other elements (a video's sources) are off when its start tag is edited.
        const Fields reopened = Reopened(c, tag.StartTag, DocumentText(page));
        // With no field left to compare, the loop below would pass without checking anything.
        EXPECT_FALSE(reopened.empty()) << c.name;
        for (const auto& [name, value] : reopened)
            EXPECT_EQ(value, shown[name]) << c.name << " " << name << ": " << tag.StartTag;
    }
    // The pages are gathered first and checked in one call; an empty string means that no page had
    // an error.
    EXPECT_EQ(NuCheckerErrors(pages), "");
}

// A page that notes which of its parts a dialog reads.
class ReadParts final : public DialogDocument {
public:
    // Wraps a real document and passes each request on to it, so a dialog behaves as usual while
    // the names of the parts are collected.
    explicit ReadParts(std::string text) : page_(std::move(text)) {}
    DocumentKind Kind() const override {
        read.insert("kind");
        return page_.Kind();
    }
    const std::string& Head() const override {
        read.insert("head");
        return page_.Head();
    }
    std::vector<std::string> Tags(const std::vector<std::string>& starts) const override {
        // The requested tag starts become part of the entry: asking for "<map" is noted as "tags
        // <map", so a dialog that lists other tags than expected is told apart.
        std::string parts = "tags";
        for (const std::string& start : starts) parts += " " + start;
        read.insert(parts);
        return page_.Tags(starts);
    }
    const std::string& Text() const override {
        read.insert("text");
        return page_.Text();
    }
    // Mutable because the overrides that fill it are const. As a set it ignores how often and in
    // what order the parts were read.
    mutable std::set<std::string> read;

private:
    DocumentText page_;
};

// The whole text is a copy of tens of milliseconds on a large page: no dialog here reads it. The
// dialogs that list names read the tags they list, the BODY editor the part through the body
// tag, the others the page's kind alone.
TEST_F(Html5Dialogs, EachDialogReadsOnlyWhatItNeeds) {
    using Parts = std::set<std::string>;
    // The sets are compared for equality, so reading less than listed fails as well. The link
    // dialog has no "kind" entry: it must not ask for the page's kind at all.
    const std::map<std::string, Parts> kReads = {
        {"Image", {"kind", "tags <map"}},     {"Link", {"tags <a"}},
        {"Font", {"kind", "tags <basefont"}}, {"BaseFont", {"kind", "tags <basefont"}},
        {"Body", {"kind", "head"}},
    };
    for (const DialogCase& c : kCases) {
        const auto listed = kReads.find(c.name);
        const Parts inserting = listed == kReads.end() ? Parts{"kind"} : listed->second;
        ReadParts page(kHtml5 + kEnd);
        const THtmlTagData tag = Insert(c, page);
        EXPECT_EQ(page.read, inserting) << c.name;
        // Editing the body tag under the caret is given that tag.
        const Parts editing = c.form == Form::Body ? Parts{"kind"} : inserting;
        // A new recorder for the editing call, so that the parts read while inserting are not
        // counted again.
        ReadParts edited(Page(c, kHtml5, tag));
        Reopened(c, tag.StartTag, edited);
        EXPECT_EQ(edited.read, editing) << c.name;
    }
}

TEST_F(Html5Dialogs, FrameDialogsSayHtml5HasNoFrames) {
    const Fields none;
    for (const char* insert : {"ExecuteFramesetDialog", "ExecuteFrameDialog"}) {
        // The edit export is left empty because only Insert is called, and with no fields the
        // dialog is confirmed as it opens.
        const DialogCase c{insert, kFrames, insert, Form::Document, "", none, "{}"};
        QString notice;
        Insert(c, kHtml5 + kEnd, nullptr, &notice);
        EXPECT_TRUE(notice.contains(QStringLiteral("IFRAME"))) << insert;
        // The same string is passed again and still holds the HTML5 text, so it becomes empty only
        // if the label exists and is hidden on this page.
        Insert(c, kHtml4 + kEnd, nullptr, &notice);
        EXPECT_TRUE(notice.isEmpty()) << insert;
    }
}

}  // namespace
