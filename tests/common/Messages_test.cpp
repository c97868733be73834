/*
 * Checks that questions and library errors reach the installed message boxes, or standard error
 * when none are installed, and that a file filter comes from the installed settings or else from a
 * built-in list. Both the boxes and the settings key are program-wide pointers that an install
 * call swaps, handing back the previous one. A test therefore installs its own object before the
 * call it checks and puts the old pointer back afterwards, by a scoped object or by hand. Skipping
 * that would carry one test's setup into the next.
 */
#include "common/MessageBoxes.h"
#include "common/SettingsKey.h"
#include "common/TextUtils.h"
#include "tests/support/ScriptedMessageBoxes.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

namespace {

// --- AskYesNo -----------------------------------------------------------------------------------

struct AnswerCase {
    const char* name;
    int boxAnswer;
    int expected;
};

void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << c.name;
}

class AskYesNoTest : public testing::TestWithParam<AnswerCase> {};

TEST_P(AskYesNoTest, PassesYesAndNoOnly) {
    ScopedScriptedMessageBoxes boxes;
    boxes.QueueYesNo(GetParam().boxAnswer);
    EXPECT_EQ(AskYesNo("Zapisać zmiany?"), GetParam().expected);
    ASSERT_EQ(boxes.Questions().size(), 1u);
    EXPECT_EQ(boxes.Questions()[0].text, "Zapisać zmiany?");
    EXPECT_EQ(boxes.Questions()[0].kind, ScriptedMessageBoxes::QuestionKind::YesNo);
}

// Cancel and a closed box both come back as 0, so a caller of AskYesNo cannot tell them apart; 6
// and 7 are the plain numbers it gets for yes and no.
INSTANTIATE_TEST_SUITE_P(
    Answers, AskYesNoTest,
    testing::Values(AnswerCase{"Yes", kAnswerYes, 6}, AnswerCase{"No", kAnswerNo, 7},
                    AnswerCase{"Closed", kAnswerNone, 0}, AnswerCase{"Cancel", kAnswerCancel, 0}),
    [](const testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

TEST(AskYesNo, WithoutBoxesNobodyAnswers) {
    MessageBoxes* previous = InstallMessageBoxes(nullptr);
    testing::internal::CaptureStderr();
    const int answer = AskYesNo("Usunąć plik?");
    const std::string printed = testing::internal::GetCapturedStderr();
    // Put back before the checks, so a failing one still leaves the boxes as they were.
    InstallMessageBoxes(previous);
    EXPECT_EQ(answer, 0);
    EXPECT_NE(printed.find("Usunąć plik?"), std::string::npos);
}

// --- ShowLibraryError ---------------------------------------------------------------------------

TEST(ShowLibraryError, ShowsTheOneLibraryMessageAsAnError) {
    ScopedScriptedMessageBoxes boxes;
    ShowLibraryError("tabledialogs.so");
    ASSERT_EQ(boxes.Messages().size(), 1u);
    EXPECT_EQ(
        boxes.Messages()[0].text,
        "Błąd dostępu do biblioteki \"tabledialogs.so\"!. Funkcja nie może zostać zrealizowana!");
    EXPECT_EQ(boxes.Messages()[0].kind, MessageKind::Error);
}

TEST(ShowLibraryError, WithoutBoxesGoesToStandardError) {
    MessageBoxes* previous = InstallMessageBoxes(nullptr);
    testing::internal::CaptureStderr();
    ShowLibraryError("files.so");
    const std::string printed = testing::internal::GetCapturedStderr();
    InstallMessageBoxes(previous);
    EXPECT_NE(printed.find("biblioteki \"files.so\"!"), std::string::npos) << printed;
}

// --- ReadFileFilter -----------------------------------------------------------------------------

// Just enough of a settings key: string values in memory.
class MemorySettings : public SettingsKey {
public:
    std::map<std::pair<std::string, std::string>, std::string> values;

    std::string ReadString(const std::string& section, const std::string& name,
                           const std::string& defaultValue) const override {
        // The method is const and operator[] would insert, so the lookup uses find. A stored empty
        // string is returned as it is; the default is given just for an absent pair.
        const auto it = values.find({section, name});
        return it == values.end() ? defaultValue : it->second;
    }
    int ReadInteger(const std::string&, const std::string&, int d) const override { return d; }
    bool ReadBool(const std::string&, const std::string&, bool d) const override { return d; }
    double ReadFloat(const std::string&, const std::string&, double d) const override { return d; }
    bool WriteString(const std::string& section, const std::string& name,
                     const std::string& value) override {
        values[{section, name}] = value;
        return true;
    }
    bool WriteInteger(const std::string&, const std::string&, int) override { return false; }
    bool WriteBool(const std::string&, const std::string&, bool) override { return false; }
    bool WriteFloat(const std::string&, const std::string&, double) override { return false; }
    bool ValueExists(const std::string& section, const std::string& name) const override {
        return values.count({section, name}) != 0;
    }
    bool SectionExists(const std::string&) const override { return false; }
    std::vector<std::string> ValueNames(const std::string&) const override { return {}; }
    bool DeleteValue(const std::string&, const std::string&) override { return false; }
    bool EraseSection(const std::string&) override { return false; }
};

// Installs a settings key for one scope; null means running without settings. It does not own the
// key, so the key must be declared before the guard: locals are destroyed in reverse order, and
// the old key is back before the settings object goes away.
class SettingsGuard {
public:
    explicit SettingsGuard(SettingsKey* key) : previous_(InstallSettingsKey(key)) {}
    ~SettingsGuard() { InstallSettingsKey(previous_); }

private:
    SettingsKey* previous_;
};

struct FilterCase {
    const char* name;
    int kind;
    const char* valueName;
    const char* defaultList;
};

void PrintTo(const FilterCase& c, std::ostream* os) {
    *os << c.name;
}

class ReadFileFilterTest : public testing::TestWithParam<FilterCase> {};

TEST_P(ReadFileFilterTest, DefaultWithoutSettings) {
    SettingsGuard none(nullptr);
    EXPECT_EQ(ReadFileFilter(GetParam().kind), GetParam().defaultList);
}

TEST_P(ReadFileFilterTest, DefaultWhenTheValueIsMissing) {
    MemorySettings settings;
    // A value in the right section under another name shows that the lookup goes by name as well.
    settings.values[{"Filters", "Other"}] = ".x;";
    SettingsGuard guard(&settings);
    EXPECT_EQ(ReadFileFilter(GetParam().kind), GetParam().defaultList);
}

// The stored text replaces the default list whole; nothing is merged in.
TEST_P(ReadFileFilterTest, StoredValueOfItsName) {
    MemorySettings settings;
    settings.values[{"Filters", GetParam().valueName}] = ".moje;";
    SettingsGuard guard(&settings);
    EXPECT_EQ(ReadFileFilter(GetParam().kind), ".moje;");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ReadFileFilterTest,
    testing::Values(FilterCase{"Html", 1, "HTML", ".html;.htm;.asp;.shtml;.shtm;.txt;*.css;*.js"},
                    FilterCase{"Graphics", 2, "Graphics", ".gif;.jpg;.jpeg;.png;*.bmp;"},
                    FilterCase{"Media", 4, "Media", ".mov;.mpg;.mid;.mpeg;.wav;*.asf;*.mp3"},
                    FilterCase{"ServerScript", 8, "Server Script", ".pl;.php;.php3;.cgi;"}),
    [](const testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

TEST(ReadFileFilter, OtherKindsGiveEmptyText) {
    MemorySettings settings;
    // With an HTML filter stored, 3 and 5 would give it if the kind were read as a set of bits,
    // since both contain 1. Kinds have to match exactly.
    settings.values[{"Filters", "HTML"}] = ".html;";
    SettingsGuard guard(&settings);
    for (int kind : {0, 3, 5, 16, -1}) EXPECT_EQ(ReadFileFilter(kind), "") << kind;
}

}  // namespace
