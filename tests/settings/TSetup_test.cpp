// The dialog frame: the option tree, the page each node shows, the two option pages, and
// closing without undoing anything.

#include "SetupTesting.h"
#include "tests/support/DialogKeys.h"

#include "common/DocumentEncoding.h"
#include "platform/PluginSkipList.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

// The tests check the dialog's frame: which page each tree node brings up, how options reach the
// settings, and what remains after closing. One table of nodes and pages feeds three parameterised
// tests, which reach a node by a click or by naming it when the dialog opens. Options are stored
// at the click, so tests read the store while the dialog is open and again after Cancel or a
// reopening. The test of the modal entry point sets up its own settings, because that function
// creates and destroys the dialog itself.
struct NodeCase {
    const char* label;
    const char* node;  // UTF-8
    const char* page;  // object name, "" for none
};

// SetupTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SetupNodes : public SetupTest, public testing::WithParamInterface<NodeCase> {};

}  // namespace

TEST_F(SetupTest, TheTreeHoldsEveryNodeInOrderExpandedWithIcons) {
    Open();
    auto* tree = Find<QTreeWidget>("OptionsBar");
    QStringList nodes;
    // The iterator visits a parent before its children, and a child is written as "parent/child",
    // so the single comparison below checks both the order and the nesting.
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        const QTreeWidgetItem* item = *it;
        nodes << (item->parent() ? item->parent()->text(0) + "/" : QString()) + item->text(0);
        EXPECT_FALSE(item->icon(0).isNull()) << item->text(0).toStdString();
        // Only a node with children can be expanded, so leaves are passed over.
        if (item->childCount() > 0) {
            EXPECT_TRUE(item->isExpanded()) << item->text(0).toStdString();
        }
    }
    EXPECT_EQ(nodes, QStringList({"Ogólne", "Edycja", "Edycja/System ułatwień",
                                  "Edycja/Podpowiedzi", "Edycja/Klawiszologia", "Widok",
                                  "Widok/Paski narzędziowe", "Przeglądarka", "Wtyczki"}));
    EXPECT_EQ(Dialog().windowTitle(), QStringLiteral("Konfiguracja programu"));
    // Nothing preset: the first node is chosen and its page shown, not an empty side.
    EXPECT_EQ(tree->currentItem()->text(0), QStringLiteral("Ogólne"));
    EXPECT_EQ(ShownPage(), QStringLiteral("General"));
}

TEST_P(SetupNodes, ClickingTheNodeShowsItsPage) {
    Open();
    ClickNode(QString::fromUtf8(GetParam().node));
    EXPECT_EQ(ShownPage(), QString::fromLatin1(GetParam().page));
}

TEST_P(SetupNodes, APresetNodeIsChosenWhenShown) {
    // No click here: the node named to Open must be chosen in the tree and bring up its page by
    // itself.
    Open(QString::fromUtf8(GetParam().node));
    EXPECT_EQ(Find<QTreeWidget>("OptionsBar")->currentItem()->text(0),
              QString::fromUtf8(GetParam().node));
    EXPECT_EQ(ShownPage(), QString::fromLatin1(GetParam().page));
}

// The shown page with the dialog's tree and buttons: each field reached by an Alt letter.
TEST_P(SetupNodes, EveryFieldHasAnAltLetterOfItsOwn) {
    TSetup& dialog = Open(QString::fromUtf8(GetParam().node));
    // Both helpers return text, compared with an empty string, so a failure prints the text they
    // found.
    EXPECT_EQ(FieldsWithoutAltLetter(dialog).toStdString(), "");
    EXPECT_EQ(AltLetterClashes(dialog).toStdString(), "");
}

// "Edycja" and "Widok" only group other nodes, so their page name is empty and the tests expect
// nothing to be shown for them.
INSTANTIATE_TEST_SUITE_P(Tree, SetupNodes,
                         testing::Values(NodeCase{"General", "Ogólne", "General"},
                                         NodeCase{"Editing", "Edycja", ""},
                                         NodeCase{"Assistance", "System ułatwień", "Ulatwienia"},
                                         NodeCase{"Hints", "Podpowiedzi", "VadeVeVaruz"},
                                         NodeCase{"Keyboard", "Klawiszologia", "Klawiszologia"},
                                         NodeCase{"View", "Widok", ""},
                                         NodeCase{"Toolbars", "Paski narzędziowe", "EditToolBars"},
                                         NodeCase{"Browser", "Przeglądarka", "Browser"},
                                         NodeCase{"Plugins", "Wtyczki", "Plugins"}),
                         [](const testing::TestParamInfo<NodeCase>& info) {
                             // Test names may hold only ASCII letters and digits, so the label
                             // stands in for the Polish node text.
                             return std::string(info.param.label);
                         });

TEST_F(SetupTest, ANodeWithoutAPageHidesThePageShownBefore) {
    Open(QStringLiteral("Przeglądarka"));
    ClickNode(QStringLiteral("Widok"));
    EXPECT_EQ(ShownPage(), QString());
    // The page can still be found by name: it is hidden when another node is chosen, not
    // destroyed.
    EXPECT_FALSE(Find<QWidget>("Browser")->isVisible());
}

TEST_F(SetupTest, TheKeyboardMovesThroughTheTreeAndItsPages) {
    Open(QStringLiteral("Ogólne"));
    auto* tree = Find<QTreeWidget>("OptionsBar");
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Down);  // "Edycja"
    EXPECT_EQ(ShownPage(), QString());
    // "Edycja" is expanded, so Down goes into its first child and not on to "Widok".
    QTest::keyClick(tree, Qt::Key_Down);  // "System ułatwień"
    EXPECT_EQ(ShownPage(), QStringLiteral("Ulatwienia"));
}

TEST_F(SetupTest, TheOptionBoxesShowTheStoredValuesOrTheirDefaults) {
    Open();
    // Nothing is stored yet, so this is the default, ticked. The second half stores false and
    // opens a new dialog, which must show the stored value instead.
    EXPECT_TRUE(Find<QCheckBox>("TagParamList")->isChecked());
    Close();

    ASSERT_TRUE(Store().WriteBool("Help", "VadeVeVaruz", false));
    Open();
    EXPECT_FALSE(Find<QCheckBox>("TagParamList")->isChecked());
    EXPECT_FALSE(Store().ValueExists("Browser", "InternalRrefresh"));  // showing writes nothing
}

TEST_F(SetupTest, AClickOnAnOptionIsStoredAtOnceAndCancelKeepsIt) {
    Open(QStringLiteral("System ułatwień"));
    Press("TagParamList");
    // The fallback is true, the opposite of what is expected, so a value that was never written
    // would fail here.
    EXPECT_FALSE(Store().ReadBool("Help", "VadeVeVaruz", true));

    Press("Cancel");
    // Cancel gives the Rejected result but undoes nothing: the option was already stored at the
    // click.
    EXPECT_EQ(Dialog().result(), QDialog::Rejected);
    EXPECT_FALSE(Store().ReadBool("Help", "VadeVeVaruz", true));
    // Another process sees the same: the file holds the values.
    EXPECT_FALSE(SettingsStore(Store().Path()).ReadBool("Help", "VadeVeVaruz", true));
}

TEST_F(SetupTest, AWriteThatFailsIsReported) {
    Open(QStringLiteral("System ułatwień"));
    // Without a settings key the write has nowhere to go. The key is taken away only after the
    // page is open and put back right after the click, so just that one write fails.
    InstallSettingsKey(nullptr);
    Press("TagParamList");
    InstallSettingsKey(&Store());
    EXPECT_TRUE(boxes_.Showed(
        "Nie masz uprawnień do modyfikowania tych ustawień!!\r\nBłąd zapisu na dysku..."));
}

TEST_F(SetupTest, PagesAreReachedWithTheKeyboard) {
    TSetup& dialog = Open(QStringLiteral("Podpowiedzi"));
    // Alt letters work as shortcuts of the active window, so the test stops here if the window
    // does not become active.
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* tree = Find<QTreeWidget>("OptionsBar");
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("VadeVeVaruz_Tags_list"));

    // The name box is answered with a cancel: the test only needs to see that it came up.
    boxes_.QueueInput(false);
    // The key goes to the window, as from a real keyboard, so that Qt looks for a matching Alt
    // letter instead of handing it straight to one widget.
    QTest::keyClick(dialog.windowHandle(), Qt::Key_C, Qt::AltModifier);  // "Dodaj zna&cznik..."
    // A mnemonic presses the button the way a click looks: released a moment later.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !boxes_.Questions().empty(); }, 2000));
    ASSERT_EQ(boxes_.Questions().size(), 1u);
    EXPECT_EQ(boxes_.Questions()[0].caption, "Nowy znacznik");
    QTest::keyClick(dialog.windowHandle(), Qt::Key_I, Qt::AltModifier);  // "Op&is "
    EXPECT_EQ(QApplication::focusWidget()->objectName(),
              QStringLiteral("VadeVeVaruz_Parameters_info"));
}

TEST(SetupEntry, ShowsTheDialogModallyWithTheNamedNodeAndTellsHowItWasClosed) {
    TempConfigHome config;
    SettingsStore store(SettingsStore::DefaultSettingsPath());
    // The store is local to this test, so the previous key is kept and put back at the end;
    // otherwise the installed pointer would outlive the store.
    SettingsKey* previous = InstallSettingsKey(&store);
    QString shownNode;
    // ExecuteSetupDialog returns only when the dialog is closed, so the click is queued before the
    // call and runs from the dialog's own event loop. The inner lambda copies the button's name,
    // as the parameter is gone by the time the timer fires.
    auto closeWith = [&](const char* button) {
        QTimer::singleShot(0, [&shownNode, button] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            shownNode = modal->findChild<QTreeWidget*>("OptionsBar")->currentItem()
                            ? modal->findChild<QTreeWidget*>("OptionsBar")->currentItem()->text(0)
                            : QString();
            QTest::mouseClick(modal->findChild<QPushButton*>(button), Qt::LeftButton);
        });
    };
    closeWith("OK");
    // OK returns true and Cancel false, so a caller can tell the two apart even though options are
    // stored either way.
    EXPECT_TRUE(ExecuteSetupDialog(nullptr, QStringLiteral("Paski narzędziowe")));
    EXPECT_EQ(shownNode, QStringLiteral("Paski narzędziowe"));
    closeWith("Cancel");
    EXPECT_FALSE(ExecuteSetupDialog(nullptr, QString()));
    EXPECT_EQ(shownNode, QStringLiteral("Ogólne"));  // nothing named: the first node
    int dialogsLeft = 0;  // destroyed after each call
    // The dialog is looked for among the top-level windows, so one that was merely hidden would be
    // counted too.
    for (QWidget* widget : QApplication::topLevelWidgets())
        dialogsLeft += qobject_cast<TSetup*>(widget) != nullptr;
    EXPECT_EQ(dialogsLeft, 0);
    InstallSettingsKey(previous);
}

// "Kodowanie plików bez deklaracji": windows-1250 until chosen, then the choice decides a page
// that declares nothing and is plain ASCII.
TEST_F(SetupTest, UndeclaredFilesTakeTheChosenEncoding) {
    Open();
    auto* combo = Find<QComboBox>("UndeclaredEncoding");
    // The encoding is taken from the entry's data, not from the text the user sees.
    EXPECT_EQ(combo->currentData().toString(), QStringLiteral("win-1250"));
    const int koi8 = combo->findData(QStringLiteral("koi8-r"));
    // findData gives -1 when the entry is missing, which must not be passed on as a row to click.
    ASSERT_GE(koi8, 0);
    ChooseEntry("UndeclaredEncoding", koi8);
    // The store holds the name in capitals, "KOI8-R", while the list's data and the decided
    // charset use "koi8-r"; reopening must still find the matching entry.
    EXPECT_EQ(Store().ReadString("Encoding", "UndeclaredFiles", ""), "KOI8-R");
    EXPECT_EQ(DecideFileEncoding("<p>abc</p>", "a.html").charset, "koi8-r");
    Close();
    Open();
    EXPECT_EQ(Find<QComboBox>("UndeclaredEncoding")->currentData().toString(),
              QStringLiteral("koi8-r"));
}

// A plug-in left out after a crash while loading is listed; "Wczytaj ponownie" takes it off the
// list, so the next start loads it.
TEST_F(SetupTest, APluginLeftOutAfterACrashCanBeTriedAgain) {
    ASSERT_TRUE(SkipPlugin("/opt/a/crashing.plg"));
    ASSERT_TRUE(SkipPlugin("/opt/b/other.plg"));
    Open(QStringLiteral("Wtyczki"));
    auto* list = Find<QListWidget>("SkippedPlugins");
    ASSERT_EQ(list->count(), 2);
    // The first plug-in is already chosen when the page opens, so the button below works without a
    // click on the list.
    EXPECT_EQ(list->currentItem()->text(), QStringLiteral("/opt/a/crashing.plg"));
    QTest::mouseClick(Find<QPushButton>("RetryPlugin"), Qt::LeftButton);
    // The entry must leave both the saved list and the one on the page; "other.plg" stays in both.
    EXPECT_EQ(SkippedPlugins(), std::vector<std::string>{"/opt/b/other.plg"});
    EXPECT_EQ(list->count(), 1);
    EXPECT_TRUE(Find<QLabel>("RetryNote")->text().contains("następnym uruchomieniu"));
}
