// The settings key's values, declared once: no value is declared twice, reads give the declared
// default and hold integers to their range, and what is written reads back under the same name.
#include "common/SettingsRegistry.h"

#include "common/SettingsKey.h"
#include "common/TextUtils.h"
#include "platform/SettingsStore.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(SettingsRegistry, DeclaresEveryValueOnce) {
    std::set<std::string> seen;
    for (const DeclaredSetting& s : DeclaredSettings()) {
        // The line break keeps section and name apart, so ab with c and a with bc give different
        // keys. Lower case makes names that differ in case alone collide, as they would in the
        // store, which ignores case.
        const std::string key = LowerCase(std::string(s.section) + "\n" + s.name);
        EXPECT_TRUE(seen.insert(key).second) << s.section << "/" << s.name;
    }
}

TEST(SettingsRegistry, ReadsGiveTheDefaultWithoutAKeyOrAValue) {
    TempDir dir;
    SettingsStore store(dir.Path() + "/settings.ini");
    // A null key and an empty store must read alike. The casts give both elements one type,
    // without which the list's type could not be deduced.
    for (const SettingsKey* key : {static_cast<const SettingsKey*>(nullptr),
                                   static_cast<const SettingsKey*>(&store)}) {
        EXPECT_EQ(ReadSetting(key, setting::kBrowserDefaultLocation), "SYSTEM");
        EXPECT_EQ(ReadSetting(key, setting::kPreviewRefreshSeconds), 2);
        EXPECT_TRUE(ReadSetting(key, setting::kAttributeHelp));
        EXPECT_FALSE(SettingStored(key, setting::kForcedCodePage));
    }
    EXPECT_FALSE(WriteSetting(nullptr, setting::kAttributeHelp, false));
}

TEST(SettingsRegistry, IntegersAreHeldToTheirRange) {
    TempDir dir;
    SettingsStore store(dir.Path() + "/settings.ini");
    const IntegerSetting& refresh = setting::kPreviewRefreshSeconds;
    // The range is 2 to 10: 1 is raised to 2, 99 is lowered to 10, and both ends pass unchanged.
    // The values go in through the store itself, so this tests the read and not WriteSetting.
    for (const auto& [stored, read] : {std::pair{1, 2}, {2, 2}, {7, 7}, {10, 10}, {99, 10}}) {
        ASSERT_TRUE(store.WriteInteger(refresh.section, refresh.name, stored));
        EXPECT_EQ(ReadSetting(&store, refresh), read) << stored;
    }
}

// "printer\Print" values fall back on "printer\Editor", then on the default; a blank name or a
// size that is no number or out of range counts as not stored (the next link is read, not the
// nearest size).
TEST(SettingsRegistry, ChainedValuesReadTheNextLinkWhereNothingUsableIsStored) {
    // Each text is stored as both font name and font size, so one row tests both rules. With 0
    // over 9 the name is 0 but the size is 9, since 0 is out of range; with duży over 1000 neither
    // size is usable and the default 12 is left.
    const struct {
        const char* print;
        const char* editor;  // nullptr: not stored
        const char* name;
        int size;
    } cases[] = {
        {nullptr, nullptr, "FixedSys", 12},
        {nullptr, "9", "9", 9},
        {"14", "9", "14", 14},
        {"0", "9", "0", 9},
        {"duży", "1000", "duży", 12},
        {" ", "Mono", "Mono", 12},
        {"1000", nullptr, "1000", 12},
        {"", "", "FixedSys", 12},
    };
    for (const auto& c : cases) {
        // A fresh store for each row keeps the values of earlier rows from being read in place of
        // a missing one.
        TempDir dir;
        SettingsStore store(dir.Path() + "/settings.ini");
        for (const auto& [section, value] :
             {std::pair{"printer\\Print", c.print}, std::pair{"printer\\Editor", c.editor}})
            if (value) {
                ASSERT_TRUE(store.WriteString(section, "FontName", value));
                ASSERT_TRUE(store.WriteString(section, "FontSize", value));
            }
        const std::string which =
            std::string(c.print ? c.print : "-") + "/" + (c.editor ? c.editor : "-");
        EXPECT_EQ(ReadSetting(&store, setting::kPrintFontName), c.name) << which;
        EXPECT_EQ(ReadSetting(&store, setting::kPrintFontSize), c.size) << which;
    }
    EXPECT_EQ(ReadSetting(nullptr, setting::kPrintFontSize), 12);
}

TEST(SettingsRegistry, WrittenValuesReadBackUnderTheirNames) {
    TempDir dir;
    SettingsStore store(dir.Path() + "/settings.ini");
    // Writing goes through the declarations and reading through literal section and value names,
    // so a changed name in a declaration fails here; otherwise values already stored under the old
    // name would no longer be found.
    ASSERT_TRUE(WriteSetting(&store, setting::kEditorFontName, "DejaVu Sans Mono"));
    ASSERT_TRUE(WriteSetting(&store, setting::kEditorWordWrap, true));
    ASSERT_TRUE(WriteFamilyText(&store, setting::kRecentDocuments, "2", "/tmp/a.html"));
    EXPECT_EQ(store.ReadString("Editor Options", "FontName", ""), "DejaVu Sans Mono");
    EXPECT_TRUE(store.ReadBool("editor options", "wordwrap", false));
    EXPECT_EQ(store.ReadString("Opened Documents", "Document2", ""), "/tmp/a.html");
    // A member's name is a fixed start plus an ending: Document and 2 make Document2, and just the
    // 2 comes back here.
    EXPECT_EQ(FamilyEndings(&store, setting::kRecentDocuments), std::vector<std::string>{"2"});
    ASSERT_TRUE(DeleteFamilyMember(&store, setting::kRecentDocuments, "2"));
    EXPECT_EQ(ReadFamilyText(&store, setting::kRecentDocuments, "2", "none"), "none");
}

}  // namespace
