// The editor window's own dialogs by keyboard: every field reached by an Alt letter of its own.

#include "CleanUpDialog.h"
#include "EncodingDialog.h"
#include "EditorSetup.h"
#include "FindDialog.h"
#include "SiteSearchDialog.h"
#include "tests/support/DialogKeys.h"
#include "tests/support/TempDir.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The dialog is given as a factory, so it is built inside the test body, after that test's
// temporary settings folder exists, and each case gets a fresh one.
struct DialogCase {
    const char* name;
    std::function<std::unique_ptr<QDialog>()> make;
};

class EditorDialogLetters : public testing::TestWithParam<DialogCase> {};

TEST_P(EditorDialogLetters, EveryFieldHasAnAltLetterOfItsOwn) {
    // Declared before the dialog and so destroyed after it: the temporary settings folder is still
    // there while the dialog goes.
    TempConfigHome config;
    std::unique_ptr<QDialog> dialog = GetParam().make();
    dialog->show();
    // Both helpers return a text, empty when nothing is wrong, so comparing with "" prints the
    // offending fields when the test fails.
    EXPECT_EQ(FieldsWithoutAltLetter(*dialog).toStdString(), "");
    EXPECT_EQ(AltLetterClashes(*dialog).toStdString(), "");
}

// Find and replace are one class in two modes, so both cases are built here and differ in the flag
// alone.
std::unique_ptr<QDialog> Find(bool replace) {
    auto dialog = std::make_unique<TFindDialog>();
    dialog->SetReplaceMode(replace);
    return dialog;
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, EditorDialogLetters,
    testing::Values(
        DialogCase{"Find", [] { return Find(false); }},
        DialogCase{"Replace", [] { return Find(true); }},
        DialogCase{"EditorOptions", [] { return std::make_unique<TEditorSetup>(); }},
        DialogCase{"CleanUp",
                   [] { return std::make_unique<TCleanUpDialog>(QStringLiteral("UTF-8")); }},
        DialogCase{"SiteSearch",
                   [] {
                       return std::make_unique<TSiteSearchDialog>(false, QStringLiteral("/tmp"),
                                                                  QString(), nullptr);
                   }},
        DialogCase{"SiteReplace",
                   [] {
                       return std::make_unique<TSiteSearchDialog>(true, QStringLiteral("/tmp"),
                                                                  QString(), nullptr);
                   }}),
    [](const testing::TestParamInfo<DialogCase>& info) { return std::string(info.param.name); });

// The encoding list is shown modally: looked at once it is up, then cancelled.
TEST(EncodingDialogLetters, EveryFieldHasAnAltLetterOfItsOwn) {
    TempConfigHome config;
    // The starting value makes the test fail if the timer finds no modal dialog; an empty string
    // would pass unnoticed.
    QString missing = QStringLiteral("not shown"), clashes;
    // Queued before the blocking call below, so it runs in the dialog's own event loop. Rejecting
    // the dialog is what lets ChooseEncoding return, with false.
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            missing = FieldsWithoutAltLetter(*dialog);
            clashes = AltLetterClashes(*dialog);
            dialog->reject();
        }
    });
    EncodingChoice choice{"utf-8", false};
    EXPECT_FALSE(ChooseEncoding(nullptr, QStringLiteral("Zapisz jako"), choice, true));
    EXPECT_EQ(missing.toStdString(), "");
    EXPECT_EQ(clashes.toStdString(), "");
}

}  // namespace

int main(int argc, char** argv) {
    // Must come before QApplication, which picks its platform when constructed. The last argument
    // 0 keeps a value already set in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
