// The link dialog through its widgets: the tag each combination of fields gives, the anchor
// names it offers, the browse button, and the exported call with OK, Enter and Cancel.

#include "tagdialogs/Anchor1.h"
#include "tagdialogs/DialogFields.h"

#include "ModalDriver.h"
#include "TagDialogTesting.h"

#include "platform/ColorList.h"
#include "platform/GridEditPanel.h"
#include "platform/HostApplication.h"
#include "tagdialogs/DocumentText.h"
#include "tagdialogs/TagDialogs.h"
#include "tests/support/ScriptedMessageBoxes.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <fstream>

namespace {

// Links are made relative to the folder of this path: with it, "/home/ala/strona/pl/kontakt.html"
// becomes "pl/kontakt.html" in the preset test below.
const std::string kDocumentFile = "/home/ala/strona/index.html";

// The three texts of the fields are, in order, the address, the target and the label, as the rows
// below show: {"", "_blank", ""} gives only a target attribute.
struct AnchorCase {
    const char* name;
    AnchorFields fields;
    const char* startTag;
};

// GoogleTest finds this by argument lookup and prints the case's name in a failure, where it would
// otherwise dump the bytes of the struct.
void PrintTo(const AnchorCase& c, std::ostream* os) {
    *os << c.name;
}

// In a label a space becomes %20, "#" %23, "%" %25 and a double quote %22, while bytes above 7F
// stay as they are. The address is not encoded this way: a double quote in it makes the attribute
// switch to single quotes. The literal is split before "d" because that letter is a hex digit and
// would join the escape.
const AnchorCase kAnchors[] = {
    {"AddressOnly", {"kontakt.html", "", ""}, "<a href=\"kontakt.html\">"},
    {"LabelOnly", {"", "", "adres"}, "<a href=\"#adres\">"},
    {"AddressAndLabel", {"kontakt.html", "", "adres"}, "<a href=\"kontakt.html#adres\">"},
    {"FragmentPercentEncoded",
     {"o-nas.html", "", "O nas \x96 \xA3\xF3" "d\x9F #1 \"50%\""},
     "<a href=\"o-nas.html#O%20nas%20\x96%20\xA3\xF3" "d\x9F%20%231%20%2250%25%22\">"},
    {"TargetOnly", {"", "_blank", ""}, "<a target=\"_blank\">"},
    {"AllEmpty", {"", "", ""}, "<a>"},
    {"Everything",
     {"kontakt.html", "_blank", "adres"},
     "<a href=\"kontakt.html#adres\" target=\"_blank\">"},
    {"QuoteInTheAddress", {"szukaj.php?q=\"x\"", "", ""}, "<a href='szukaj.php?q=\"x\"'>"},
};

class AnchorTags : public testing::TestWithParam<AnchorCase> {};

// The window is never shown: the fields are filled and the tag is read straight from the dialog.
// The end tag is the same for each row, even the one whose start tag has no attributes.
TEST_P(AnchorTags, AreBuiltFromTheFields) {
    TestDefinitions definitions;
    TAnchor dialog(kDocumentFile, "", nullptr, definitions.Files());
    dialog.Fill(GetParam().fields);
    const THtmlTagData tag = dialog.Result();
    EXPECT_EQ(tag.StartTag, GetParam().startTag);
    EXPECT_EQ(tag.EndTag, "</a>");
}

// The names become part of the test names, so each must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Fields, AnchorTags, testing::ValuesIn(kAnchors),
                         [](const testing::TestParamInfo<AnchorCase>& info) {
                             return info.param.name;
                         });

// Attributes from the two grids come after those of the main page, script before style. A style
// row is not an attribute of its own but a "color:Red;" entry inside one style attribute.
TEST(Anchor, ScriptAndStylePagesEndTheTag) {
    TestDefinitions definitions;
    TAnchor dialog(kDocumentFile, "", nullptr, definitions.Files());
    Child<QComboBox>(dialog, "Link")->setEditText("a.html");
    ASSERT_TRUE(Child<TGridEditPanel>(dialog, "ScriptPanel")->setValue("onclick", "go()"));
    Child<TGridEditPanel>(dialog, "StylePanel")->setValue("color", "Red");
    EXPECT_EQ(dialog.Result().StartTag,
              "<a href=\"a.html\" onclick=\"go()\" style=\"color:Red;\">");
}

TEST(Anchor, LabelListHoldsTheDocumentsAnchorNamesAsWritten) {
    const std::string document =
        "<A NAME=\"Top\">x</A><a href=\"b.html\" name=Spis>s</a><APPLET name=\"ap\"></applet>"
        "<a href=\"c.html\">c</a><abbr>y</abbr><a name=\"Top\"></a>";
    // The search goes by the beginning "<a", so the APPLET's name is listed too, while abbr and
    // the link without a name add nothing. Names keep the order of the document, quoted or not,
    // and "Top" appears twice because duplicates stay.
    EXPECT_EQ(DocumentNameValues(DocumentText(document), "<a", false),
              (std::vector<std::string>{"Top", "Spis", "ap", "Top"}));
    TAnchor dialog(kDocumentFile, document);
    auto* label = Child<QComboBox>(dialog, "Label");
    ASSERT_EQ(label->count(), 4);
    EXPECT_EQ(label->itemText(1), "Spis");
    EXPECT_EQ(label->currentText(), "") << "nothing chosen at start";
}

class AnchorBrowse : public testing::Test {
protected:
    // The folders are made first because an ofstream does not create them; without them Make would
    // quietly write no file.
    AnchorBrowse() {
        QDir().mkpath(QString::fromStdString(dir_.File("strona")));
        QDir().mkpath(QString::fromStdString(dir_.File("inne")));
    }
    std::string Make(const std::string& name) {
        const std::string path = dir_.File(name);
        std::ofstream(path) << "<html></html>";
        return path;
    }
    std::string Document() const { return dir_.File("strona/index.html"); }

    TempConfigHome config_;
    TempDir dir_;
    ScopedScriptedMessageBoxes boxes_;
    ModalDriver user_;
};

// The second file lies beside the document's folder, so its link climbs with "../". Its "#" has to
// become %23, or a browser would read "1.html" as a fragment of a page called "a".
TEST_F(AnchorBrowse, ChosenDocumentBecomesARelativeLink) {
    const struct {
        std::string file;
        const char* link;
    } cases[] = {{Make("strona/kontakt.html"), "kontakt.html"},
                 {Make("inne/a#1.html"), "../inne/a%231.html"}};
    for (const auto& c : cases) {
        TAnchor dialog(Document(), "");
        // Queued before the click, since the click opens the modal file window and does not come
        // back until that is closed.
        user_.Then(ModalDriver::Choose(c.file));
        Child<QToolButton>(dialog, "LinkBrowse")->click();
        EXPECT_EQ(Child<QComboBox>(dialog, "Link")->currentText().toStdString(), c.link);
    }
}

// The link is filled beforehand so that a cancel which emptied the field would be noticed.
TEST_F(AnchorBrowse, CancelledBrowseKeepsTheLink) {
    TAnchor dialog(Document(), "");
    dialog.Fill({"stary.html", "", ""});
    user_.Then(ModalDriver::Cancel());
    Child<QToolButton>(dialog, "LinkBrowse")->click();
    EXPECT_EQ(Child<QComboBox>(dialog, "Link")->currentText(), "stary.html");
}

class AnchorCall : public testing::Test {
protected:
    TempConfigHome config_;
    ScopedScriptedMessageBoxes boxes_;
    ModalDriver user_;
    HostApplication host_;
};

TEST_F(AnchorCall, PresetsFillTheDialogAndOkGivesTheTag) {
    user_.Then([](QWidget* window) {
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8("Odnośnik"));
        Child<QPushButton>(*window, "OK")->click();
    });
    THtmlTagData result;
    // The arguments after the document are address, target and label. The absolute address is
    // turned into a relative one and the label is joined to it as a fragment.
    ExecuteAnchorDialog(&result, &host_, kDocumentFile, "/home/ala/strona/pl/kontakt.html", "_top",
                        "adres", DocumentText(""));
    EXPECT_EQ(result.StartTag, "<a href=\"pl/kontakt.html#adres\" target=\"_top\">");
    EXPECT_EQ(result.EndTag, "</a>");
    EXPECT_TRUE(user_.Done());
}

TEST_F(AnchorCall, EnterInTheAddressFieldIsOk) {
    user_.Then([](QWidget* window) {
        auto* link = Child<QComboBox>(*window, "Link");
        link->setEditText("a.html");
        // The key goes to the line edit inside the combo box, as for a user typing there, so the
        // test also covers the way from that field to the OK button.
        QTest::keyClick(link->lineEdit(), Qt::Key_Return);
    });
    THtmlTagData result;
    ExecuteAnchorDialog(&result, &host_, kDocumentFile, "", "", "", DocumentText(""));
    EXPECT_EQ(result.StartTag, "<a href=\"a.html\">");
}

// Shown without a driver at modal windows: the keys are the user's.
TEST(AnchorKeys, StylePageIsWorkedFromTheKeyboard) {
    TempConfigHome config;
    ScopedScriptedMessageBoxes boxes;
    TestDefinitions definitions;
    TAnchor dialog(kDocumentFile, "", nullptr, definitions.Files());
    dialog.show();
    // Qt reports a focus widget only for an active window, and the test below sends its keys to
    // that widget.
    QApplication::setActiveWindow(&dialog);
    QTest::keyClicks(Child<QComboBox>(dialog, "Link")->lineEdit(), "a.html");
    QTest::keyClick(&dialog, Qt::Key_S, Qt::AltModifier);  // the "Style" page
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_TRUE(Child<TGridEditPanel>(dialog, "StylePanel")->isAncestorOf(focused));
    // The focus widget is asked for again at each key, because the first letter opens a cell
    // editor that takes the focus from the grid.
    for (char key : std::string("Red"))  // into the first row, color; the cell's editor opens
        QTest::keyClick(QApplication::focusWidget(), key);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);   // ends the cell's editing
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();  // the closed editor goes
    EXPECT_EQ(QApplication::focusWidget(),
              Child<QTableWidget>(*Child<TGridEditPanel>(dialog, "StylePanel"), "Grid"))
        << "the keys stay in the grid";
    // The same key has two meanings: with the cell editor open it ended the editing, and only now,
    // with no editor left, does it accept the dialog.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // OK
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Result().StartTag, "<a href=\"a.html\" style=\"color:Red;\">");
}

// The link is typed before Escape and the record starts as "x" and "y", so neither the typed text
// nor the old content may come through.
TEST_F(AnchorCall, CancelGivesTwoEmptyTexts) {
    user_.Then([](QWidget* window) {
        Child<QComboBox>(*window, "Link")->setEditText("a.html");
        QTest::keyClick(window, Qt::Key_Escape);
    });
    THtmlTagData result{"x", "y"};
    ExecuteAnchorDialog(&result, &host_, kDocumentFile, "", "", "", DocumentText(""));
    EXPECT_EQ(result.StartTag, "");
    EXPECT_EQ(result.EndTag, "");
    EXPECT_TRUE(user_.Done());
}

}  // namespace
