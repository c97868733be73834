// The frame of every dialog function: the host is adopted for the call and put back, the result
// is always filled (empty when the dialog fails) and no exception leaves the call.

#include "tagdialogs/DialogFrame.h"
#include "common/SettingsKey.h"
#include "tagdialogs/TagDialogRecords.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The record starts as "old", so the check inside the dialog shows that the frame clears it before
// the dialog runs, not only on failure. An outer host is adopted first, because with none the last
// host check could not tell putting the old host back from merely resetting to null.
TEST(DialogFrame, AdoptsTheHostForTheCallOnly) {
    HostApplication own;
    HostApplication mainProgram;
    AdoptedHost libraryOwn(&own);
    THtmlTagData result{"old", "old"};
    HostApplication* seen = nullptr;
    RunDialogFrame("tagdialogs.so", &result, &mainProgram, [&](THtmlTagData& tag) {
        EXPECT_TRUE(tag.StartTag.empty() && tag.EndTag.empty()) << "the result starts empty";
        seen = CurrentHost();
        tag.StartTag = "<a>";
        tag.EndTag = "</a>";
    });
    EXPECT_EQ(seen, &mainProgram);
    EXPECT_EQ(CurrentHost(), &own);
    EXPECT_EQ(result.StartTag, "<a>");
    EXPECT_EQ(result.EndTag, "</a>");
}

// The dialog throws after it has filled three fields, so the frame has to wipe a half written
// record and not just leave it alone. No host was adopted before the call, so the one put back is
// null.
TEST(DialogFrame, AFailingDialogGivesTheEmptyRecordAndTheLibraryError) {
    ScopedScriptedMessageBoxes boxes;
    HostApplication mainProgram;
    THTMLMetaData meta;
    RunDialogFrame("tagdialogs.so", &meta, &mainProgram, [](THTMLMetaData& m) {
        m.Accepted = 1;
        m.Title = "half done";
        m.NoCache = true;
        throw std::runtime_error("dialog failed");
    });
    EXPECT_EQ(meta.Accepted, 0);
    EXPECT_TRUE(meta.Title.empty());
    EXPECT_FALSE(meta.NoCache);
    EXPECT_EQ(CurrentHost(), nullptr);
    EXPECT_EQ(
        boxes.LastMessage(),
        "Błąd dostępu do biblioteki \"tagdialogs.so\"!. Funkcja nie może zostać zrealizowana!\n"
        "Przyczyna: dialog failed");
}

TEST(DialogFrame, TheSettingsStoreIsUpForTheCallOnly) {
    TempConfigHome config;
    // An ASSERT, because with a store already up the two checks after the call would prove nothing
    // about the frame.
    ASSERT_EQ(Settings(), nullptr);
    THtmlTagData result;
    SettingsKey* during = nullptr;
    RunDialogFrame("tagdialogs.so", &result, nullptr, [&](THtmlTagData&) { during = Settings(); });
    EXPECT_NE(during, nullptr);
    EXPECT_EQ(Settings(), nullptr);
}

TEST(DialogFrame, NoResultRecordRunsNothing) {
    bool ran = false;
    // The cast gives the null pointer its record type, which a bare nullptr does not carry.
    RunDialogFrame("tagdialogs.so", static_cast<THtmlTagData*>(nullptr), nullptr,
                   [&](THtmlTagData&) { ran = true; });
    EXPECT_FALSE(ran);
}

}  // namespace
