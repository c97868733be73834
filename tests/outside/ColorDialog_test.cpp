// The floating colour dialog: what "Wstaw" puts at the caret for the colour chosen.

#include "FakeEditor.h"
#include "TColorDialog.h"

#include "platform/ColorList.h"
#include "tests/support/DialogKeys.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Drives the shown colour dialog through its own child widgets and reads what it hands to the
// editor from the FakeEditor's records. Widgets are found by object name, so a renamed button or
// field breaks these tests. Colour values keep red in the lowest byte, while the written code
// starts with red: 0x3C2B1A is inserted as #1A2B3C. The fake is declared before the dialog, so it
// exists first and outlives it.
class ColorDialog : public testing::Test {
protected:
    ColorDialog() {
        dialog_.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog_));
    }
    ~ColorDialog() override { ColorList::setPicker(previousPicker_); }

    template <typename Widget>
    Widget* Find(const char* name) {
        auto* widget = dialog_.findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // Looks the button up as QAbstractButton, so the same call serves push buttons and tool
    // buttons.
    void Click(const char* name) { QTest::mouseClick(Find<QAbstractButton>(name), Qt::LeftButton); }

    FakeEditor editor_;
    TColorDialog dialog_;
    ColorList::Picker previousPicker_;
};

TEST_F(ColorDialog, NamedSwatchInsertsTheColourName) {
    Click("Swatch_Red");
    Click("Insert");
    EXPECT_EQ(editor_.inserted, (std::vector<std::pair<std::string, std::string>>{{"Red", ""}}));
    EXPECT_EQ(editor_.focused, 1);
    EXPECT_TRUE(dialog_.isVisible());  // it stays open beside the editor
}

TEST_F(ColorDialog, DefinedColourInsertsItsCode) {
    previousPicker_ = ColorList::setPicker([](int, QWidget*) { return 0x3C2B1A; });
    Click("CustomColor");
    EXPECT_EQ(Find<ColorList>("Colors")->value(), 0x3C2B1A);
    EXPECT_EQ(Find<QLineEdit>("HtmlCode")->text(), QStringLiteral("#1A2B3C"));
    Click("Insert");
    EXPECT_EQ(editor_.Starts(), std::vector<std::string>{"#1A2B3C"});
}

TEST_F(ColorDialog, NoColourInsertsNothing) {
    dialog_.setValue(0x0000FF);
    // -1 means no colour; a real colour is set first so that there is one to lose.
    Find<ColorList>("Colors")->setValue(-1);
    EXPECT_FALSE(Find<QPushButton>("Insert")->isEnabled());
    // Called directly, because a disabled button would swallow a mouse click and the handler
    // itself would go untested.
    dialog_.InsertClick();
    EXPECT_TRUE(editor_.inserted.empty());
}

struct TypedCase {
    const char* name;
    const char* typed;
    const char* inserted;
};

class ColorDialogTyped : public ColorDialog, public testing::WithParamInterface<TypedCase> {};

// A code typed into the field and Enter insert the colour in its written form.
TEST_P(ColorDialogTyped, EnterInsertsTheWrittenForm) {
    QLineEdit* code = Find<QLineEdit>("HtmlCode");
    code->setFocus();
    // keyClicks adds to the text already there, so the field is emptied first.
    code->clear();
    QTest::keyClicks(code, QString::fromLatin1(GetParam().typed));
    QTest::keyClick(code, Qt::Key_Return);
    EXPECT_EQ(editor_.Starts(), std::vector<std::string>{GetParam().inserted});
    EXPECT_EQ(code->text(), QString::fromLatin1(GetParam().inserted));
}

// A colour that has a name is written by that name, however it was typed: #ff0000 becomes Red and
// 00FF00, without its hash, becomes Lime.
INSTANTIATE_TEST_SUITE_P(Codes, ColorDialogTyped,
                         testing::Values(TypedCase{"Name", "Red", "Red"},
                                         TypedCase{"NameAnyCase", "nAVy", "Navy"},
                                         TypedCase{"CodeLowerCase", "#1a2b3c", "#1A2B3C"},
                                         TypedCase{"CodeOfANamedColour", "#ff0000", "Red"},
                                         TypedCase{"CodeWithoutHash", "00FF00", "Lime"}),
                         [](const testing::TestParamInfo<TypedCase>& info) {
                             return info.param.name;
                         });


TEST_F(ColorDialog, EveryFieldHasAnAltLetterOfItsOwn) {
    EXPECT_EQ(FieldsWithoutAltLetter(dialog_).toStdString(), "");
    EXPECT_EQ(AltLetterClashes(dialog_).toStdString(), "");
}

}  // namespace
