// The tag definitions page: every action goes to the file at once and the lists are read back.

#include "SetupTesting.h"

#include "common/TextUtils.h"
#include "common/VadeVeVaruz.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <fstream>

namespace {

// The tests work the page that edits tags, their parameters and the parameters' values, all kept
// in one definitions file. Most seed the file through the library functions, open the page, click,
// and then compare the rows with records read afresh from the file. The three lists depend on each
// other: the chosen tag fills the parameters, and the chosen parameter fills the kind, the
// description and the values. Opening the page chooses the first tag but no parameter, so tests
// click a parameter before editing it.
class SetupTagDefinitions : public SetupTest {
protected:
    const std::string& File() const { return paths_.definitionsFile; }

    void AddTags(std::initializer_list<const char*> names) {
        for (const char* name : names) ASSERT_TRUE(AddTag(File(), name, ""));
    }
    void OpenPage() { Open(QStringLiteral("Podpowiedzi")); }
    // Each call reads the file again, so a check through it sees what was written and not what the
    // page remembers.
    ParameterRecord Stored(const std::string& tag, const std::string& parameter) {
        return ReadParameter(File(), tag, parameter);
    }
    QComboBox* Kind() { return Find<QComboBox>("VadeVeVaruz_Parameters_type"); }
    QLineEdit* Info() { return Find<QLineEdit>("VadeVeVaruz_Parameters_info"); }
    void ChooseKind(int kind) { ChooseEntry("VadeVeVaruz_Parameters_type", kind); }
};

}  // namespace

TEST_F(SetupTagDefinitions, ANewFileGetsItsFirstTagChosen) {
    OpenPage();
    // There is no file yet: the page opens with an empty list, and the first addition creates the
    // file.
    EXPECT_TRUE(Rows("VadeVeVaruz_Tags_list").isEmpty());
    boxes_.QueueInput(true, "a");
    Press("VadeVeVaruz_Tags_Add");

    ASSERT_EQ(boxes_.Questions().size(), 1u);
    EXPECT_EQ(boxes_.Questions()[0].caption, "Nowy znacznik");
    EXPECT_EQ(boxes_.Questions()[0].text, "&Wprowadź nowy znacznik");
    EXPECT_TRUE(std::filesystem::exists(File()));
    EXPECT_EQ(Rows("VadeVeVaruz_Tags_list"), QStringList({"a"}));
    EXPECT_EQ(ChosenRow("VadeVeVaruz_Tags_list"), QStringLiteral("a"));
}

TEST_F(SetupTagDefinitions, TagsAreSortedAndTheChosenOneStaysChosen) {
    AddTags({"img", "Body", "a"});
    // The file keeps names as windows-1250 bytes, while the rows show them as ordinary text.
    ASSERT_TRUE(AddTag(File(), Win1250FromUtf8("żaba"), ""));
    OpenPage();
    // The order ignores case: by plain character codes "Body" would come before "a".
    EXPECT_EQ(Rows("VadeVeVaruz_Tags_list"), QStringList({"a", "Body", "img", "żaba"}));
    EXPECT_EQ(ChosenRow("VadeVeVaruz_Tags_list"), QStringLiteral("a"));

    // Row 2 is "img". Adding "hr" pushes it to row 3, and the choice must go with the tag, neither
    // staying at row 2 nor jumping to the new one.
    ClickRow("VadeVeVaruz_Tags_list", 2);
    boxes_.QueueInput(true, "hr");
    Press("VadeVeVaruz_Tags_Add");
    EXPECT_EQ(Rows("VadeVeVaruz_Tags_list"), QStringList({"a", "Body", "hr", "img", "żaba"}));
    EXPECT_EQ(ChosenRow("VadeVeVaruz_Tags_list"), QStringLiteral("img"));
}

TEST_F(SetupTagDefinitions, RowsAreSeventeenPixelsHigh) {
    AddTags({"a", "b"});
    OpenPage();
    auto* list = Find<QListWidget>("VadeVeVaruz_Tags_list");
    EXPECT_EQ(list->visualItemRect(list->item(1)).height(), 17);
}

TEST_F(SetupTagDefinitions, ChoosingATagListsItsParametersAndChoosingOneShowsIt) {
    AddTags({"a", "img"});
    ASSERT_TRUE(StoreParameter(File(), "img", "src", kParameterKindImage, "Plik rysunku"));
    ASSERT_TRUE(StoreParameter(File(), "img", "align", kParameterKindOther, ""));
    ASSERT_TRUE(StoreParameter(File(), "img", "alt", kParameterKindOther, ""));
    // A deleted record stays in the file and is only marked, so the lists have to pass over it.
    // "right" is deleted from between two values to show that the ones after it are still reached.
    ASSERT_TRUE(DeleteParameter(File(), "img", "alt"));
    ASSERT_TRUE(StoreValue(File(), "img", "align", "left"));
    ASSERT_TRUE(StoreValue(File(), "img", "align", "right"));
    ASSERT_TRUE(StoreValue(File(), "img", "align", "top"));
    ASSERT_TRUE(DeleteValue(File(), "img", "align", "right"));
    OpenPage();
    // Tag "a" was chosen on opening and has no parameters.
    EXPECT_TRUE(Rows("VadeVeVaruz_Parameters_list").isEmpty());
    EXPECT_EQ(Kind()->currentText(), QString());  // no parameter chosen: no kind shown

    ClickRow("VadeVeVaruz_Tags_list", 1);
    // Unlike tags, parameters keep the order in which they were stored: "src" comes before
    // "align".
    EXPECT_EQ(Rows("VadeVeVaruz_Parameters_list"), QStringList({"src", "align"}));
    EXPECT_TRUE(Rows("VadeVeVaruz_Parameters_values").isEmpty());

    // Filling the kind and the description from a record must not count as an edit, or merely
    // looking at a parameter would rewrite it.
    ClickRow("VadeVeVaruz_Parameters_list", 0);
    EXPECT_EQ(Kind()->currentText(), QStringLiteral("Rysunek"));
    EXPECT_EQ(Info()->text(), QStringLiteral("Plik rysunku"));
    ClickRow("VadeVeVaruz_Parameters_list", 1);
    EXPECT_EQ(Kind()->currentText(), QStringLiteral("Inny"));
    EXPECT_EQ(Info()->text(), QString());
    EXPECT_EQ(Rows("VadeVeVaruz_Parameters_values"), QStringList({"left", "top"}));
    // Showing a parameter leaves its record as it was.
    EXPECT_EQ(Stored("img", "src").kind, kParameterKindImage);
    EXPECT_EQ(Stored("img", "src").description, "Plik rysunku");
}

TEST_F(SetupTagDefinitions, AnAddedParameterIsAFontWithNoDescription) {
    AddTags({"font"});
    OpenPage();
    boxes_.QueueInput(true, "face");
    Press("VadeVeVaruz_Parameters_add");
    ASSERT_EQ(boxes_.Questions().size(), 1u);
    EXPECT_EQ(boxes_.Questions()[0].caption, "Nowy parametr");
    EXPECT_EQ(boxes_.Questions()[0].text, "&Wprowadź nowy parametr");
    EXPECT_EQ(Rows("VadeVeVaruz_Parameters_list"), QStringList({"face"}));

    // No parameter is chosen yet, so this text belongs to none. Choosing "face" must replace it
    // with the empty description from the file.
    Info()->setText(QStringLiteral("stale text"));
    ClickRow("VadeVeVaruz_Parameters_list", 0);
    EXPECT_EQ(Kind()->currentText(), QStringLiteral("Czcionka"));
    EXPECT_EQ(Info()->text(), QString());
    EXPECT_EQ(Stored("font", "face").kind, kParameterKindFont);
}

TEST_F(SetupTagDefinitions, AddingAParameterUnderAnotherCaseRewritesTheOneStored) {
    AddTags({"a"});
    ASSERT_TRUE(StoreParameter(File(), "a", "href", kParameterKindLink, "Adres"));
    ASSERT_TRUE(StoreValue(File(), "a", "href", "http://"));
    OpenPage();
    // Parameter names match without regard to case, so "HREF" finds the stored "href" and no
    // second record appears.
    boxes_.QueueInput(true, "HREF");
    Press("VadeVeVaruz_Parameters_add");

    EXPECT_EQ(Rows("VadeVeVaruz_Parameters_list"), QStringList({"HREF"}));
    // The lookup by the old spelling finds the renamed record. Its kind and description are back
    // to those of a new parameter, while the values stay attached, as the last check shows.
    const ParameterRecord stored = Stored("a", "href");
    EXPECT_EQ(stored.name, "HREF");
    EXPECT_EQ(stored.kind, kParameterKindFont);
    EXPECT_EQ(stored.description, "");
    ClickRow("VadeVeVaruz_Parameters_list", 0);
    EXPECT_EQ(Rows("VadeVeVaruz_Parameters_values"), QStringList({"http://"}));
}

TEST_F(SetupTagDefinitions, TheKindDecidesWhetherValuesCanBeEditedAndIsStoredAtOnce) {
    AddTags({"a"});
    ASSERT_TRUE(StoreParameter(File(), "a", "target", kParameterKindOther, "Okno"));
    OpenPage();
    ClickRow("VadeVeVaruz_Parameters_list", 0);
    auto* values = Find<QListWidget>("VadeVeVaruz_Parameters_values");
    auto* add = Find<QToolButton>("VadeVeVaruz_Parameters_values_add");
    auto* del = Find<QToolButton>("VadeVeVaruz_Parameters_values_del");

    // A link has no list of values to choose from, so the list and both its buttons are switched
    // off.
    ChooseKind(kParameterKindLink);
    EXPECT_FALSE(values->isEnabled());
    EXPECT_FALSE(add->isEnabled());
    EXPECT_FALSE(del->isEnabled());
    EXPECT_EQ(Stored("a", "target").kind, kParameterKindLink);
    // The kind is stored together with the description, which therefore has to survive a change of
    // kind.
    EXPECT_EQ(Stored("a", "target").description, "Okno");

    // The order of the three choices matters: the font kind comes after the link, so the controls
    // stay off here and only "other" switches them on again.
    ChooseKind(kParameterKindFont);  // leaves them as they are
    EXPECT_FALSE(values->isEnabled());
    EXPECT_EQ(Stored("a", "target").kind, kParameterKindFont);

    ChooseKind(kParameterKindOther);
    EXPECT_TRUE(values->isEnabled());
    EXPECT_TRUE(add->isEnabled());
    EXPECT_TRUE(del->isEnabled());
    EXPECT_EQ(Stored("a", "target").kind, kParameterKindOther);
}

TEST_F(SetupTagDefinitions, EveryEditOfTheDescriptionIsStored) {
    AddTags({"a"});
    ASSERT_TRUE(StoreParameter(File(), "a", "title", kParameterKindOther, ""));
    OpenPage();
    ClickRow("VadeVeVaruz_Parameters_list", 0);
    QLineEdit* info = Info();
    info->setFocus();
    QTest::keyClicks(info, QStringLiteral("Tytu"));
    // keyClicks types single-byte characters only, so the "ł" is sent as an event that carries its
    // own text.
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("ł"));
    QApplication::sendEvent(info, &letter);
    // The description was stored with no further step, neither leaving the field nor pressing OK,
    // and in windows-1250 like the rest of the file.
    EXPECT_EQ(Stored("a", "title").description, Win1250FromUtf8("Tytuł"));
    EXPECT_EQ(Stored("a", "title").kind, kParameterKindOther);
    QTest::keyClick(info, Qt::Key_Backspace);
    EXPECT_EQ(Stored("a", "title").description, "Tytu");
}

TEST_F(SetupTagDefinitions, ValuesAreAddedAndDeletedWithoutAQuestion) {
    AddTags({"a"});
    ASSERT_TRUE(StoreParameter(File(), "a", "target", kParameterKindOther, ""));
    OpenPage();
    ClickRow("VadeVeVaruz_Parameters_list", 0);
    // Each addition asks one question, so one answer is queued before each click.
    boxes_.QueueInput(true, "_blank");
    Press("VadeVeVaruz_Parameters_values_add");
    boxes_.QueueInput(true, "_top");
    Press("VadeVeVaruz_Parameters_values_add");
    ASSERT_EQ(boxes_.Questions().size(), 2u);
    EXPECT_EQ(boxes_.Questions()[0].caption, "Nowa wartość");
    EXPECT_EQ(boxes_.Questions()[0].text, "&Wprowadź nową wartość");
    EXPECT_EQ(Rows("VadeVeVaruz_Parameters_values"), QStringList({"_blank", "_top"}));

    ClickRow("VadeVeVaruz_Parameters_values", 0);
    Press("VadeVeVaruz_Parameters_values_del");
    // Still the two questions from the additions: deleting a value asks nothing, unlike deleting a
    // tag.
    EXPECT_EQ(boxes_.Questions().size(), 2u);
    EXPECT_EQ(Rows("VadeVeVaruz_Parameters_values"), QStringList({"_top"}));
    // The first value of the chain was deleted, so the parameter must still lead to the one after
    // it, "_top".
    EXPECT_TRUE(ReadParameter(File(), "a", "target").firstValue >= 0);
    EXPECT_EQ(FirstValue(File(), "a", "target").value, "_top");
}

TEST_F(SetupTagDefinitions, DeletingAParameterRefillsTheList) {
    AddTags({"a"});
    ASSERT_TRUE(StoreParameter(File(), "a", "href", kParameterKindLink, ""));
    ASSERT_TRUE(StoreParameter(File(), "a", "name", kParameterKindOther, ""));
    OpenPage();
    ClickRow("VadeVeVaruz_Parameters_list", 0);
    Press("VadeVeVaruz_Parameters_del");
    EXPECT_TRUE(boxes_.Questions().empty());
    EXPECT_EQ(Rows("VadeVeVaruz_Parameters_list"), QStringList({"name"}));
    // The record can still be read after the deletion; its mark is what keeps it off the list.
    EXPECT_TRUE(Stored("a", "href").deleted);
}

TEST_F(SetupTagDefinitions, DeletingTheOnlyTagEmptiesAllThreeLists) {
    AddTags({"a"});
    ASSERT_TRUE(StoreParameter(File(), "a", "target", kParameterKindOther, ""));
    ASSERT_TRUE(StoreValue(File(), "a", "target", "_top"));
    OpenPage();
    ClickRow("VadeVeVaruz_Parameters_list", 0);
    // Makes sure that the values were really shown, so that the empty list further down is the
    // work of the deletion.
    ASSERT_EQ(Rows("VadeVeVaruz_Parameters_values").size(), 1);

    boxes_.QueueYesNo(kAnswerYes);
    Press("VadeVeVaruz_Tags_Del");
    ASSERT_EQ(boxes_.Questions().size(), 1u);
    EXPECT_EQ(boxes_.Questions()[0].text, "Usunąć znacznik \"a\"?");
    EXPECT_TRUE(Rows("VadeVeVaruz_Tags_list").isEmpty());
    EXPECT_TRUE(Rows("VadeVeVaruz_Parameters_list").isEmpty());
    EXPECT_TRUE(Rows("VadeVeVaruz_Parameters_values").isEmpty());
    // The file still exists but holds no tag that is not deleted, and FirstTag reports that with
    // this value.
    EXPECT_EQ(FirstTag(File()).next, kNoLiveTag);
}

TEST_F(SetupTagDefinitions, DeletingATagAnsweredNoKeepsIt) {
    AddTags({"a"});
    OpenPage();
    boxes_.QueueYesNo(kAnswerNo);
    // The only tag was chosen on opening, so no row needs to be clicked first.
    Press("VadeVeVaruz_Tags_Del");
    EXPECT_EQ(Rows("VadeVeVaruz_Tags_list"), QStringList({"a"}));
    EXPECT_FALSE(ReadTag(File(), "a").deleted);
}

TEST_F(SetupTagDefinitions, DeletingOneOfTwoTagsLeavesNoneChosenAndNoStaleParameters) {
    AddTags({"a", "b"});
    ASSERT_TRUE(StoreParameter(File(), "a", "href", kParameterKindLink, ""));
    OpenPage();
    boxes_.QueueYesNo(kAnswerYes);
    Press("VadeVeVaruz_Tags_Del");
    EXPECT_EQ(Rows("VadeVeVaruz_Tags_list"), QStringList({"b"}));
    // The remaining tag does not inherit the choice. The parameters belonged to the deleted "a",
    // so they must go as well; otherwise "href" would stand there under no tag.
    EXPECT_EQ(ChosenRow("VadeVeVaruz_Tags_list"), QString());
    EXPECT_TRUE(Rows("VadeVeVaruz_Parameters_list").isEmpty());
}

TEST_F(SetupTagDefinitions, ATagThatCannotBeDeletedIsReported) {
    AddTags({"a"});
    OpenPage();
    // The file is removed only after the page has read it, so the page still shows "a" and the
    // failure comes from the deletion itself.
    std::filesystem::remove(File());
    boxes_.QueueYesNo(kAnswerYes);
    Press("VadeVeVaruz_Tags_Del");
    EXPECT_EQ(boxes_.LastMessage(), "Brak dostępu do pliku !!! Modyfikacja nie jest możliwa");
    // The row stays, because the tag was not deleted.
    EXPECT_EQ(Rows("VadeVeVaruz_Tags_list"), QStringList({"a"}));
}

TEST_F(SetupTagDefinitions, AFileThatCannotBeReadLeavesTheListsAsTheyWere) {
    AddTags({"a"});
    ASSERT_TRUE(StoreParameter(File(), "a", "href", kParameterKindLink, ""));
    OpenPage();
    ClickRow("VadeVeVaruz_Parameters_list", 0);
    // The page has already filled its lists from the whole file, so what it shows now can no
    // longer be read back.
    std::filesystem::resize_file(File(), 40);  // shorter than the header: damaged

    // The name is still asked for, since the damage shows only when the page turns to the file.
    boxes_.QueueInput(true, "b");
    Press("VadeVeVaruz_Tags_Add");
    EXPECT_EQ(boxes_.LastMessage(), "Brak dostępu do pliku !!! Modyfikacja nie jest możliwa");
    EXPECT_EQ(Rows("VadeVeVaruz_Tags_list"), QStringList({"a"}));
    EXPECT_EQ(Rows("VadeVeVaruz_Parameters_list"), QStringList({"href"}));
    // The size is unchanged, so the refused addition neither wrote to the damaged file nor started
    // a new one over it.
    EXPECT_EQ(std::filesystem::file_size(File()), 40u);
}
