// The multimedia dialog through its widgets: sizes written as typed unless they are 0, the
// order of its attributes, the browse through System/files.so loaded by name, and the call.

#include "tagdialogs/EMBED1.h"

#include "ModalDriver.h"
#include "TagDialogTesting.h"

#include "platform/GridEditPanel.h"
#include "platform/HostApplication.h"
#include "tagdialogs/DocumentText.h"
#include "tagdialogs/TagDialogs.h"
#include "tests/support/ScriptedMessageBoxes.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <fstream>

namespace {

// The texts in fields are, in order, source, width, height, border and align, followed by the two
// flags. The name becomes part of the test's name, so it must be unique and made of letters and
// digits.
struct EmbedCase {
    const char* name;
    EmbedFields fields;
    const char* tag;
};

// GoogleTest finds this overload through the namespace of EmbedCase and then prints the case name
// in a failure instead of the raw bytes of the struct.
void PrintTo(const EmbedCase& c, std::ostream* os) {
    *os << c.name;
}

// The source is written even when empty, while the other attributes disappear when they are. A
// width of "0" counts as empty, but "100%" is copied with its percent sign. The expected strings
// also fix the order of the attributes.
const EmbedCase kEmbeds[] = {
    {"SourceOnly", {"film.avi", "", "", "", "", false, false}, "<embed src=\"film.avi\">"},
    {"EmptySourceIsStillWritten", {"", "", "", "", "", false, false}, "<embed src=\"\">"},
    {"ZeroWidthIsLeftOut",
     {"a.mid", "0", "20", "", "", false, false},
     "<embed src=\"a.mid\" height=\"20\">"},
    {"PercentAsTyped",
     {"a.mid", "100%", "", "1", "", false, false},
     "<embed src=\"a.mid\" width=\"100%\" border=\"1\">"},
    {"AlignLoopThenAutostart",
     {"a.mid", "", "", "", "Left", true, true},
     "<embed src=\"a.mid\" align=\"Left\" loop=\"True\" autostart=\"True\">"},
};

class EmbedTags : public testing::TestWithParam<EmbedCase> {};

// Fill and Result work on a dialog that is never shown, so no modal loop is involved. The end tag
// stays empty because embed has no closing tag.
TEST_P(EmbedTags, AreBuiltFromTheFields) {
    TestDefinitions definitions;
    TEMBED dialog("/s/index.html", nullptr, definitions.Files());
    dialog.Fill(GetParam().fields);
    EXPECT_EQ(dialog.Result().StartTag, GetParam().tag);
    EXPECT_EQ(dialog.Result().EndTag, "");
}

INSTANTIATE_TEST_SUITE_P(Fields, EmbedTags, testing::ValuesIn(kEmbeds),
                         [](const testing::TestParamInfo<EmbedCase>& info) {
                             return info.param.name;
                         });

// "szeroki" goes in through Fill, not the keyboard, so the number check has to hold when the tag
// is built. The event from the script panel must land before the closing bracket.
TEST(Embed, PresetThatIsNoNumberIsLeftOutAndPagesEndTheTag) {
    TestDefinitions definitions;
    TEMBED dialog("/s/index.html", nullptr, definitions.Files());
    dialog.Fill({"a.mid", "szeroki", "", "", "", false, false});
    Child<TGridEditPanel>(dialog, "ScriptPanel")->setValue("onmouseover", "play()");
    EXPECT_EQ(dialog.Result().StartTag, "<embed src=\"a.mid\" onmouseover=\"play()\">");
}

// Members are destroyed in reverse order, so the driver and the scripted boxes go before the
// temporary folder and the configuration home.
class EmbedBrowse : public testing::Test {
protected:
    std::string Site(const std::string& name = {}) const { return dir_.File("site/" + name); }

    TempConfigHome config_;
    TempDir dir_;
    ScopedScriptedMessageBoxes boxes_;
    ModalDriver user_;
};

// The program folder passed here is the fresh temporary one, which holds no System/files.so, so
// loading the library fails. The click must then report it and leave the old source alone.
TEST_F(EmbedBrowse, WithoutTheFilesLibraryReportsItAndKeepsTheSource) {
    TEMBED dialog(Site("index.html"), nullptr, {"", dir_.Path()});
    dialog.Fill({"stary.mid", "", "", "", "", false, false});
    Child<QToolButton>(dialog, "SrcBrowse")->click();
    EXPECT_TRUE(boxes_.Showed(
        "Błąd dostępu do biblioteki \"files.so\"!. Funkcja nie może zostać zrealizowana!"));
    EXPECT_EQ(Child<QLineEdit>(dialog, "SRC")->text(), "stary.mid");
}

TEST_F(EmbedBrowse, ChosenFileInTheDocumentsFolderIsLinked) {
    QDir().mkpath(QString::fromStdString(Site("media")));
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before the browse.
    std::ofstream(Site("media/a b.mid")) << "MThd";
    TEMBED dialog(Site("index.html"), nullptr, {"", KETRA_PROGRAM_DIR});
    // The answer is queued before the click, because the click does not return until the modal
    // window has been closed.
    user_.Then(ModalDriver::Choose(Site("media/a b.mid")));
    Child<QToolButton>(dialog, "SrcBrowse")->click();
    // The link is relative to the document's folder, and the space in the name is kept as it is,
    // not written as %20.
    EXPECT_EQ(Child<QLineEdit>(dialog, "SRC")->text(), "media/a b.mid");
    EXPECT_EQ(user_.Seen().size(), 1u);
}

TEST(EmbedCall, PresetSourceAndCancel) {
    TempConfigHome config;
    ScopedScriptedMessageBoxes boxes;
    ModalDriver user;
    // The handlers are used in the order they were queued: this one serves the first call, the
    // next one cancels the second.
    user.Then([](QWidget* window) {
        EXPECT_EQ(window->windowTitle(), "Znacznik EMBED");
        EXPECT_EQ(Child<QLineEdit>(*window, "SRC")->text(), "/x/film.avi");
        Child<QCheckBox>(*window, "Autostart")->click();
        Child<QPushButton>(*window, "OK")->click();
    });
    user.Then([](QWidget* window) { Child<QPushButton>(*window, "Cancel")->click(); });
    HostApplication host;
    THtmlTagData result;
    ExecuteEmbedDialog(&result, &host, "/s/index.html", "/x/film.avi", DocumentText(""));
    EXPECT_EQ(result.StartTag, "<embed src=\"/x/film.avi\" autostart=\"True\">");
    // The same result object is passed again, still holding the first tag, so the empty text below
    // shows that cancelling clears it.
    ExecuteEmbedDialog(&result, &host, "/s/index.html", "", DocumentText(""));
    EXPECT_EQ(result.StartTag, "");
    // Checks inside a handler count for nothing if its window never opened. This confirms that
    // both handlers were used.
    EXPECT_TRUE(user.Done());
}

}  // namespace
