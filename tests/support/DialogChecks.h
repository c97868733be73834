#pragma once
// The checks every dialog library passes, as parameterised tests; a test file instantiates them
// with its own cases (Qt Widgets tests with GoogleTest only):
// - DialogExports: the export as the main program calls it, confirmed on the empty form and
//   cancelled;
// - DialogKeyboard: a window usable by keyboard alone.

#include "platform/LibraryLoader.h"
#include "tests/support/DialogExports.h"
#include "tests/support/DialogKeys.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

struct DialogExportCase {
    const char* library;
    const char* function;
    const char* caption;
    const char* start;  // confirmed unchanged
    const char* end;
};

inline std::string DialogExportName(const testing::TestParamInfo<DialogExportCase>& info) {
    return info.param.function;
}

// A test file may use one of the two.
class DialogExports;
class DialogKeyboard;
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(DialogExports);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(DialogKeyboard);

class DialogExports : public testing::TestWithParam<DialogExportCase> {
protected:
    void SetUp() override {
        const auto loaded = library_.Load(GetParam().library);
        ASSERT_TRUE(loaded.ok) << loaded.error;
        dialog_ = library_.FindFunction<DocumentTagDialogProc>(GetParam().function);
        ASSERT_NE(dialog_, nullptr);
    }

    LibraryLoader library_;
    DocumentTagDialogProc dialog_ = nullptr;
};

TEST_P(DialogExports, OkOnTheEmptyFormGivesItsTags) {
    QString caption;
    const THtmlTagData tag = RunDocumentDialog(dialog_, "OK", &caption);
    EXPECT_EQ(caption, QString::fromUtf8(GetParam().caption));
    EXPECT_EQ(tag.StartTag, GetParam().start);
    EXPECT_EQ(tag.EndTag, GetParam().end);
}

TEST_P(DialogExports, CancelGivesTwoEmptyTexts) {
    const THtmlTagData tag = RunDocumentDialog(dialog_, "Cancel");
    EXPECT_EQ(tag.StartTag, "");
    EXPECT_EQ(tag.EndTag, "");
}

struct DialogFormCase {
    const char* name;
    QDialog* (*make)();
};

inline std::string DialogFormName(const testing::TestParamInfo<DialogFormCase>& info) {
    return info.param.name;
}

class DialogKeyboard : public testing::TestWithParam<DialogFormCase> {};

TEST_P(DialogKeyboard, EnterConfirmsEscCancelsAndAltLettersDoNotClash) {
    std::unique_ptr<QDialog> dialog(GetParam().make());
    EXPECT_EQ(KeyboardProblems(*dialog).toStdString(), "");
}
