// The image dialog through its widgets: the text each set of fields gives, the image maps it
// offers, the picture browse (size read, the corrector offered for a picture outside the
// document's folder) and the exported call.

#include "tagdialogs/IMG1.h"

#include "ModalDriver.h"
#include "TagDialogTesting.h"

#include "common/MessageBoxes.h"
#include "platform/GridEditPanel.h"
#include "platform/HostApplication.h"
#include "platform/IntegerField.h"
#include "tagdialogs/DocumentText.h"
#include "tagdialogs/TagDialogs.h"
#include "tests/support/ScriptedMessageBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// The case name serves both as the test name suffix and as the text printed on failure.
struct ImageCase {
    const char* name;
    IMGFields fields;
    const char* tag;
};

void PrintTo(const ImageCase& c, std::ostream* os) {
    *os << c.name;
}

// The spacings are the text "0", not empty, and they are written out as VSPACE="0" and HSPACE="0".
// An empty spacing writes no attribute.
IMGFields Logo() {
    IMGFields fields;
    fields.src = "obrazki/logo.gif";
    fields.alt = "Logo";
    fields.width = "88";
    fields.height = "31";
    fields.hspace = "0";
    fields.vspace = "0";
    return fields;
}

// Takes the fields by value, so the change applies to a copy and a case cannot affect another. The
// parameter is a plain function pointer, which means the lambdas passed in cannot capture.
IMGFields With(IMGFields fields, void (*change)(IMGFields&)) {
    change(fields);
    return fields;
}

// A link wraps the image in an anchor, with the target placed on the anchor and not on the image.
// An alternative text that contains double quotes is enclosed in single quotes instead.
const ImageCase kImages[] = {
    {"Plain", Logo(),
     "<IMG SRC=\"obrazki/logo.gif\" ALT=\"Logo\" WIDTH=\"88\" HEIGHT=\"31\" VSPACE=\"0\" "
     "HSPACE=\"0\">"},
    {"WithLink", With(Logo(), [](IMGFields& f) { f.link = "index.html"; }),
     "<A HREF=\"index.html\"><IMG SRC=\"obrazki/logo.gif\" ALT=\"Logo\" WIDTH=\"88\" "
     "HEIGHT=\"31\" VSPACE=\"0\" HSPACE=\"0\"></A>"},
    {"WithLinkAndTarget",
     With(IMGFields{},
          [](IMGFields& f) {
              f.src = "a.gif";
              f.link = "b.html";
              f.target = "_blank";
          }),
     "<A HREF=\"b.html\" TARGET=\"_blank\"><IMG SRC=\"a.gif\"></A>"},
    {"MapGetsItsHashAndIsmap",
     With(IMGFields{},
          [](IMGFields& f) {
              // The map name lacks its hash here, and the tag must add it: "mapa1" becomes
              // "#mapa1". The next case starts with a hash and must not get a second one.
              f.usemap = "mapa1";
              f.ismap = true;
          }),
     "<IMG USEMAP=\"#mapa1\" ISMAP>"},
    {"MapWithHashStaysAsIs", With(IMGFields{}, [](IMGFields& f) { f.usemap = "#Mapa"; }),
     "<IMG USEMAP=\"#Mapa\">"},
    {"AlignAndBorder",
     With(IMGFields{},
          [](IMGFields& f) {
              f.align = "AbsMiddle";
              f.border = "2";
          }),
     "<IMG ALIGN=\"AbsMiddle\" BORDER=\"2\">"},
    {"EmptiedSpacingIsNotWritten", IMGFields{}, "<IMG>"},
    {"AltWithQuotes", With(IMGFields{}, [](IMGFields& f) { f.alt = "Logo \"Ketra\""; }),
     "<IMG ALT='Logo \"Ketra\"'>"},
};

class ImageTags : public testing::TestWithParam<ImageCase> {};

TEST_P(ImageTags, AreBuiltFromTheFields) {
    TestDefinitions definitions;
    TIMG dialog("/s/index.html", "", nullptr, definitions.Files());
    dialog.Fill(GetParam().fields);
    EXPECT_EQ(dialog.Result().StartTag, GetParam().tag);
    // Even with a link the end tag is empty, because the closing </A> is already part of the start
    // tag.
    EXPECT_EQ(dialog.Result().EndTag, "");
}

INSTANTIATE_TEST_SUITE_P(Fields, ImageTags, testing::ValuesIn(kImages),
                         [](const testing::TestParamInfo<ImageCase>& info) {
                             return info.param.name;
                         });

// With a link the start tag ends in </A>, so attributes from the pages cannot simply go before the
// last bracket. They have to be inserted at the end of the IMG element, the script before the
// style.
TEST(Image, PagesComeBeforeTheEndOfTheImageTag) {
    TestDefinitions definitions;
    TIMG dialog("/s/index.html", "", nullptr, definitions.Files());
    IMGFields fields;
    fields.src = "a.gif";
    fields.link = "b.html";
    dialog.Fill(fields);
    Child<TGridEditPanel>(dialog, "ScriptPanel")->setValue("onclick", "go()");
    Child<TGridEditPanel>(dialog, "StylePanel")->setValue("width", "10px");
    EXPECT_EQ(dialog.Result().StartTag,
              "<A HREF=\"b.html\"><IMG SRC=\"a.gif\" onclick=\"go()\" style=\"width:10px;\"></A>");
}

TEST(Image, OffersTheDocumentsMapsAndMarksTheChosenOneOnOk) {
    // The document has one named map and one without a name. The list must hold exactly the name
    // and one empty entry.
    TIMG dialog("/s/index.html", "<MAP NAME=\"Nawigacja\"></map><p><map><area></map>");
    auto* usemap = Child<QComboBox>(dialog, "USEMAP");
    ASSERT_EQ(usemap->count(), 2);
    EXPECT_EQ(usemap->itemText(0), "Nawigacja");
    EXPECT_EQ(usemap->itemText(1), "");
    usemap->setCurrentIndex(0);
    // Accepting rewrites the text of the box itself, so the hash can be seen in the widget and not
    // just in the finished tag.
    dialog.accept();
    EXPECT_EQ(usemap->currentText(), "#Nawigacja");
}

// HTML5 requires ALT: an empty one is asked about; "no" keeps the dialog open on the field, "yes"
// writes ALT="" for a picture that is only decoration. HTML 4.01 asks nothing.
TEST(Image, EmptyTextOnAnHtml5PageIsAskedAbout) {
    const struct {
        const char* document;
        int answer;
        bool asked;
        bool accepted;
        const char* tag;
    } cases[] = {
        {"<!DOCTYPE html>", kAnswerYes, true, true, "<IMG SRC=\"a.gif\" ALT=\"\">"},
        {"<!DOCTYPE html>", 0, true, false, ""},
        {"<html>", 0, false, true, "<IMG SRC=\"a.gif\">"},
    };
    for (const auto& c : cases) {
        ScopedScriptedMessageBoxes boxes;
        // An answer is queued for the HTML 4.01 case as well, although it must stay unused there.
        // The number of recorded questions tells the cases apart.
        boxes.QueueYesNo(c.answer);
        TIMG dialog("/s/index.html", c.document);
        // The document text passed to the constructor does not stand in for this call: the kind is
        // set separately, before accept has to decide whether to ask.
        dialog.setDocumentKind(DocumentKindOf(c.document));
        IMGFields fields;
        fields.src = "a.gif";
        dialog.Fill(fields);
        dialog.show();
        dialog.accept();
        EXPECT_EQ(boxes.Questions().size(), c.asked ? 1u : 0u) << c.document;
        // The result of a QDialog starts as Rejected, so it keeps that value when accept is turned
        // back by a "no".
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted) << c.document << c.answer;
        // After a refusal there is no tag to compare, so the empty text in that case is just a
        // filler.
        if (c.accepted) EXPECT_EQ(dialog.Result().StartTag, c.tag);
    }
}

// The pictures live in two places: site/obrazki lies inside the document's folder, and pics lies
// beside site, which makes its files outside ones. Which of the two a test picks decides whether
// the corrector is offered.
class ImageBrowse : public testing::Test {
protected:
    ImageBrowse() {
        QDir().mkpath(QString::fromStdString(Site("obrazki")));
        QDir().mkpath(QString::fromStdString(dir_.File("pics")));
    }
    std::string Site(const std::string& name = {}) const { return dir_.File("site/" + name); }
    // Saves a real image of the given size, so the dialog has something to measure, and returns
    // the path so that the call can be nested in Choose.
    std::string Picture(const std::string& path, int width, int height) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::red);
        EXPECT_TRUE(image.save(QString::fromStdString(path), "PNG"));
        return path;
    }
    void Browse(TIMG& dialog) { Child<QToolButton>(dialog, "SrcBrowse")->click(); }
    std::string Text(TIMG& dialog, const char* field) {
        return Child<QLineEdit>(dialog, field)->text().toStdString();
    }

    TempConfigHome config_;
    TempDir dir_;
    ScopedScriptedMessageBoxes boxes_;
    ModalDriver user_;
};

// The picture is written while the answer is being queued, before the click, so it exists when the
// file window opens.
TEST_F(ImageBrowse, PictureInTheDocumentsFolderIsLinkedAndMeasured) {
    TIMG dialog(Site("index.html"), "");
    user_.Then(ModalDriver::Choose(Picture(Site("obrazki/logo.png"), 88, 31)));
    Browse(dialog);
    EXPECT_EQ(Text(dialog, "SRC"), "obrazki/logo.png");
    EXPECT_EQ(Text(dialog, "WIDTH"), "88");
    EXPECT_EQ(Text(dialog, "HEIGHT"), "31");
    EXPECT_EQ(user_.Seen().size(), 1u) << "no corrector for a picture inside the folder";
}

// Two windows open in turn, the file choice and then the corrector. The size must be read from the
// new place, since the original file no longer exists once it has been moved.
TEST_F(ImageBrowse, PictureOutsideIsMovedByTheCorrectorAndMeasuredWhereItWent) {
    TIMG dialog(Site("index.html"), "");
    const std::string picture = Picture(dir_.File("pics/a.png"), 20, 10);
    user_.Then(ModalDriver::Choose(picture));
    user_.Then([](QWidget* corrector) {
        EXPECT_EQ(corrector->windowTitle(), "Korektor lokalizacji");
        // Two pages are passed with their defaults, then moving is selected and Next is pressed a
        // third time. The defaults lead to the existing obrazki folder, as the link checked below
        // shows.
        Child<QPushButton>(*corrector, "Next")->click();
        Child<QPushButton>(*corrector, "Next")->click();
        Child<QRadioButton>(*corrector, "ModeMove")->setChecked(true);
        Child<QPushButton>(*corrector, "Next")->click();
    });
    Browse(dialog);
    EXPECT_EQ(Text(dialog, "SRC"), "obrazki/a.png");
    EXPECT_FALSE(fs::exists(picture));
    EXPECT_EQ(Text(dialog, "WIDTH"), "20");
    EXPECT_EQ(Text(dialog, "HEIGHT"), "10");
}

// Cancelling the corrector does not cancel the browse. The link climbs from site to its parent and
// down into pics, giving "../pics/a.png", and the width is still read from the file.
TEST_F(ImageBrowse, CorrectorCancelledKeepsTheOutsideLink) {
    TIMG dialog(Site("index.html"), "");
    Picture(dir_.File("pics/a.png"), 5, 6);
    user_.Then(ModalDriver::Choose(dir_.File("pics/a.png")));
    user_.Then(ModalDriver::Cancel());
    Browse(dialog);
    EXPECT_EQ(Text(dialog, "SRC"), "../pics/a.png");
    EXPECT_EQ(Text(dialog, "WIDTH"), "5");
}

// Two browses run on one dialog. The first is cancelled and must leave the source as it was. The
// second picks a file whose content is plain text, so the source changes, but with no size to read
// the old 7 and 8 stay.
TEST_F(ImageBrowse, UnknownSizeLeavesTheFieldsAndCancelChangesNothing) {
    TIMG dialog(Site("index.html"), "");
    IMGFields fields;
    fields.src = "stary.gif";
    fields.width = "7";
    fields.height = "8";
    dialog.Fill(fields);
    user_.Then(ModalDriver::Cancel());
    Browse(dialog);
    EXPECT_EQ(Text(dialog, "SRC"), "stary.gif");
    std::ofstream(Site("obrazki/zepsuty.png")) << "not a picture";
    user_.Then(ModalDriver::Choose(Site("obrazki/zepsuty.png")));
    Browse(dialog);
    EXPECT_EQ(Text(dialog, "SRC"), "obrazki/zepsuty.png");
    EXPECT_EQ(Text(dialog, "WIDTH"), "7");
    EXPECT_EQ(Text(dialog, "HEIGHT"), "8");
}

// The picture path is passed in full and shown relative to the document: "/s/img/a.gif" seen from
// "/s/index.html" is "img/a.gif". The spacing starts at "0" while the width starts empty.
TEST(ImageCall, OpensWithSpacingZeroAndCancelGivesNothing) {
    TempConfigHome config;
    ScopedScriptedMessageBoxes boxes;
    ModalDriver user;
    user.Then([](QWidget* window) {
        EXPECT_EQ(window->windowTitle(), "Rysunek");
        EXPECT_EQ(Child<QLineEdit>(*window, "SRC")->text(), "img/a.gif");
        EXPECT_EQ(Child<QLineEdit>(*window, "VSPACE")->text(), "0");
        EXPECT_EQ(Child<QLineEdit>(*window, "WIDTH")->text(), "");
        Child<QPushButton>(*window, "Cancel")->click();
    });
    HostApplication host;
    // Starts with text in both tags, so the empty strings below prove that cancelling clears them
    // instead of leaving them untouched.
    THtmlTagData result{"x", "y"};
    ExecuteIMGDialog(&result, &host, "/s/index.html", "/s/img/a.gif", "", "", DocumentText(""));
    EXPECT_EQ(result.StartTag, "");
    EXPECT_EQ(result.EndTag, "");
    // Without this, a dialog that never opened would pass, because the checks in the handler would
    // not have run.
    EXPECT_TRUE(user.Done());
}

}  // namespace
