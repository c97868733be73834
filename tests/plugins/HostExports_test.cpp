/*
 * Checks the functions a plug-in calls on its host, with the object behind Engine() taking the
 * editor's place and keeping its state and a record of calls. That object is shared, so a test
 * using it resets it and then sets the document up. Two tests take the whole path, loading a
 * plug-in and triggering its menu item, while the table calls the functions directly. The last
 * test covers the tag record and needs no engine.
 */
#include "FakeEngine.h"
#include "plugins/KetraPlugin.h"
#include "plugins/PluginRecords.h"
#include "plugins/PluginsIO.h"
#include "tests/support/TempDir.h"

#include <QAction>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

// Runs the editing plug-in once against the stand-in engine.
void RunEditingPlugin() {
    TempConfigHome home;  // the loading record goes to its state folder
    QMenuBar bar;
    bar.addMenu(QStringLiteral("Wstaw"));
    PluginsIO plugins(&bar, nullptr, {});
    plugins.LoadPlugins(KETRA_EXPORTS_PLUGINS);
    // Guards the front() below, which is undefined on an empty list. A failure leaves only this
    // helper, so the caller's own checks still run.
    ASSERT_EQ(plugins.Plugins().size(), 1u);
    plugins.Plugins().front().item->trigger();
}

}  // namespace

TEST(HostExports, APluginEditsTheCurrentDocumentThroughThem) {
    Engine().Reset();
    Engine().editor = true;
    Engine().text = "abcdef";
    // Start 2 and length 2 select "cd", the part that ends up in brackets. The "6@2" at the end
    // matches the original length and the selection start.
    Engine().selStart = 2;
    Engine().selLength = 2;
    RunEditingPlugin();
    EXPECT_EQ(Engine().text, "ab[cd]ef6@2");
}

TEST(HostExports, WithoutADocumentTheyDoNothingAndReadEmpty) {
    Engine().Reset();
    Engine().editor = false;
    Engine().text = "kept";
    RunEditingPlugin();
    EXPECT_EQ(Engine().text, "kept");
    // Unchanged text alone could also mean a call that had no effect, so the record must show that
    // none reached the engine.
    EXPECT_FALSE(Engine().Called("SetSelText"));
}

namespace {

struct ExportCall {
    const char* name;
    std::function<void()> call;
    std::string text;       // the document afterwards; it was "abcdef"
    std::string selection;  // "start+length" afterwards; it was "1+2"
    // An accepted insertion leaves the text at "abcdef" here, so only the record of calls tells it
    // from a refused one.
    bool tagInserted = false;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const ExportCall& c, std::ostream* out) {
    *out << c.name;
}

class ExportArguments : public testing::TestWithParam<ExportCall> {};

}  // namespace

// Arguments against the header's rules change nothing; the allowed edge values go through.
TEST_P(ExportArguments, FollowTheHeadersRules) {
    Engine().Reset();
    Engine().editor = true;
    Engine().text = "abcdef";
    Engine().selStart = 1;
    Engine().selLength = 2;
    GetParam().call();
    EXPECT_EQ(Engine().text, GetParam().text);
    EXPECT_EQ(std::to_string(Engine().selStart) + "+" + std::to_string(Engine().selLength),
              GetParam().selection);
    EXPECT_EQ(Engine().Called("InsertHTMLTag"), GetParam().tagInserted);
}

// A null pointer with a length, or a negative position or count, is refused. Null with length 0 is
// valid empty text: it clears the document, or turns a replacement of the first two characters
// into a deletion that leaves "cdef". Lengths are explicit, so the zero byte in "a\0b" survives as
// one of three bytes.
INSTANTIATE_TEST_SUITE_P(
    Table, ExportArguments,
    testing::Values(
        ExportCall{"SetTextNullWithLength", [] { KetraSetText(nullptr, 100); }, "abcdef", "1+2"},
        ExportCall{"SetTextNullEmpty", [] { KetraSetText(nullptr, 0); }, "", "1+2"},
        ExportCall{"SetTextWithZeroByte", [] { KetraSetText("a\0b", 3); }, std::string("a\0b", 3),
                   "1+2"},
        ExportCall{"SetSelTextNullWithLength", [] { KetraSetSelText(nullptr, 1); }, "abcdef",
                   "1+2"},
        ExportCall{"ReplaceNullWithLength", [] { KetraReplaceTextArea(0, 1, nullptr, 4); },
                   "abcdef", "1+2"},
        ExportCall{"ReplaceNegativePosition", [] { KetraReplaceTextArea(-1, 1, "x", 1); },
                   "abcdef", "1+2"},
        ExportCall{"ReplaceNegativeCount", [] { KetraReplaceTextArea(0, -3, "x", 1); }, "abcdef",
                   "1+2"},
        ExportCall{"ReplaceDeletes", [] { KetraReplaceTextArea(0, 2, nullptr, 0); }, "cdef", "1+2"},
        ExportCall{"InsertStartNullWithLength", [] { KetraInsertHTMLTag(nullptr, 3, "</b>", 4); },
                   "abcdef", "1+2"},
        ExportCall{"InsertEndNullWithLength", [] { KetraInsertHTMLTag("<b>", 3, nullptr, 4); },
                   "abcdef", "1+2"},
        ExportCall{"InsertStartOnly", [] { KetraInsertHTMLTag("<br>", 4, nullptr, 0); }, "abcdef",
                   "1+2", true},
        ExportCall{"SelStartNegative", [] { KetraSetSelStart(-1); }, "abcdef", "1+2"},
        ExportCall{"SelLengthNegative", [] { KetraSetSelLength(-2); }, "abcdef", "1+2"},
        ExportCall{"SelLengthZero", [] { KetraSetSelLength(0); }, "abcdef", "1+0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ExportArguments, ATagTextOfNullWithALengthKeepsTheEarlierOne) {
    PluginTagData data;
    // The texts are set through the record's function pointers, as a plug-in would do it, and read
    // back from data.
    KetraTagData* record = data.Record();
    record->set_start_tag(record, "<b>", 3);
    record->set_start_tag(record, nullptr, 5);
    record->set_end_tag(record, nullptr, 0);
    EXPECT_EQ(data.StartTag(), "<b>");
    EXPECT_EQ(data.EndTag(), "");
}
