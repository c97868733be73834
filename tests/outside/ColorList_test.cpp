// The colour list: values of its entries, the defined colour, and what it tells on a change.

#include "platform/ColorList.h"

#include <QColor>
#include <QColorDialog>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

struct ValueCase {
    const char* name;
    int given;
    int value;          // what value() gives afterwards
    const char* shown;  // part of the current entry's text
};

class ColorListValues : public testing::TestWithParam<ValueCase> {};

TEST_P(ColorListValues, SelectsTheEntryOfTheValue) {
    ColorList list;
    list.setValue(0x00FF00);  // start away from every case
    list.setValue(GetParam().given);
    EXPECT_EQ(list.value(), GetParam().value);
    EXPECT_TRUE(list.currentText().contains(QString::fromUtf8(GetParam().shown)))
        << list.currentText().toStdString();
}

// Values are blue-green-red: 0x800000 has only blue set and is navy. Zero is black, so it cannot
// stand for no colour; -1 does, and both -7 and 0x1FFFFFFF come back as -1.
INSTANTIATE_TEST_SUITE_P(Values, ColorListValues,
                         testing::Values(ValueCase{"None", -1, -1, "Brak koloru"},
                                         ValueCase{"NamedRed", 0x0000FF, 0x0000FF, "Czerwony"},
                                         ValueCase{"NamedNavy", 0x800000, 0x800000, "Granatowy"},
                                         ValueCase{"BlackIsAColour", 0x000000, 0x000000, "Czarny"},
                                         ValueCase{"Defined", 0x3C2B1A, 0x3C2B1A, "#1A2B3C"},
                                         ValueCase{"WizardNoColour", 0x1FFFFFFF, -1, "Brak koloru"},
                                         ValueCase{"OtherNegative", -7, -1, "Brak koloru"}),
                         [](const testing::TestParamInfo<ValueCase>& info) {
                             return info.param.name;
                         });

TEST(ColorList, ListsNoneTheSixteenAndDefined) {
    ColorList list;
    // Entry 0 is no colour, 1 to 16 are the named ones and 17 is the defined one, which makes 18.
    ASSERT_EQ(list.count(), 18);
    EXPECT_EQ(list.itemText(0), QStringLiteral("Brak koloru"));
    EXPECT_EQ(list.itemData(6, Qt::ToolTipRole).toString(), QStringLiteral("Red"));
    EXPECT_TRUE(list.itemText(17).startsWith(QStringLiteral("Kolor definiowany")));
    EXPECT_EQ(list.value(), -1);
}

TEST(ColorList, TellsEachChangeOnce) {
    ColorList list;
    QSignalSpy spy(&list, &ColorList::valueChanged);
    list.setValue(0x0000FF);
    list.setValue(0x0000FF);
    list.setValue(-1);
    // Three calls give two signals, because setting the value already held is silent.
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 0x0000FF);
    EXPECT_EQ(spy.at(1).at(0).toInt(), -1);
}

TEST(ColorList, UserPicksANamedEntryWithTheKeyboard) {
    ColorList list;
    list.setValue(0x0000FF);  // Czerwony
    // Red is entry 6, so one step down lands on entry 7.
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.value(), 0x800080);  // Purpurowy comes next
}

// The picker is shared by the lists of the process, so the destructor has to put the former one
// back; the installed one also captures this and must not outlive the fixture.
class ColorListDefined : public testing::Test {
protected:
    ~ColorListDefined() override { ColorList::setPicker(previous_); }
    // Call it at most once in a test: a second call would store the first fake picker in
    // previous_, and the destructor would restore that.
    void Answer(int colour) {
        previous_ = ColorList::setPicker([this, colour](int current, QWidget*) {
            asked_.push_back(current);
            return colour;
        });
    }
    ColorList::Picker previous_;
    std::vector<int> asked_;
};

TEST_F(ColorListDefined, ChoosingDefinedAsksForTheColour) {
    Answer(0x3C2B1A);
    ColorList list;
    list.setValue(0x0000FF);
    QSignalSpy spy(&list, &ColorList::valueChanged);
    // End jumps to the last entry, the defined one, and choosing it calls the picker before
    // keyClick returns.
    QTest::keyClick(&list, Qt::Key_End);
    ASSERT_EQ(asked_.size(), 1u);
    EXPECT_EQ(asked_[0], 0x0000FF);  // the dialog starts at the current colour
    EXPECT_EQ(list.value(), 0x3C2B1A);
    EXPECT_EQ(list.currentIndex(), 17);
    // The move to entry 17 and the picked colour are told as one change.
    EXPECT_EQ(spy.count(), 1);
}

TEST_F(ColorListDefined, CancelKeepsTheOldChoice) {
    // -1 from the picker means that the user cancelled.
    Answer(-1);
    ColorList list;
    list.setValue(0x008000);
    QSignalSpy spy(&list, &ColorList::valueChanged);
    QTest::keyClick(&list, Qt::Key_End);
    EXPECT_EQ(list.value(), 0x008000);
    // The shown entry has to go back too, as End had moved it to the defined one.
    EXPECT_EQ(list.currentText(), QStringLiteral("Zielony"));
    EXPECT_EQ(spy.count(), 0);
}

TEST(ColorList, DefinedColourComesFromTheColourDialog) {
    ColorList list;
    bool answered = false;
    // The dialog is modal: answer it from the event loop it runs.
    QTimer::singleShot(0, [&answered] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        dialog->setCurrentColor(QColor(0x1A, 0x2B, 0x3C));
        dialog->accept();
        answered = true;
    });
    // This call blocks while the dialog is open; the timer set above fires inside it, closes the
    // dialog and lets the call return.
    QTest::keyClick(&list, Qt::Key_End);
    EXPECT_TRUE(answered);
    EXPECT_EQ(list.value(), 0x3C2B1A);
}

TEST(ColorList, ConvertsBetweenValuesAndColours) {
    EXPECT_EQ(ColorList::toQColor(0x3C2B1A), QColor(0x1A, 0x2B, 0x3C));
    EXPECT_EQ(ColorList::fromQColor(QColor(0x1A, 0x2B, 0x3C)), 0x3C2B1A);
    EXPECT_FALSE(ColorList::toQColor(-1).isValid());
    // -1 and an invalid QColor stand for each other, so no colour survives the conversion both
    // ways.
    EXPECT_EQ(ColorList::fromQColor(QColor()), -1);
}

}  // namespace
