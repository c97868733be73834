// A tool page built from a toolbar file, through its real buttons (offscreen).

#include "toolbars/ToolPage.h"
#include "common/SettingsKey.h"
#include "platform/SettingsStore.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TempDir.h"
#include "toolbars/ToolBarsIO.h"
#include "toolbars/ToolBitmap.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QPointer>
#include <QTabWidget>
#include <QToolButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Widgets need a QApplication, so one is made before the first test and destroyed after the last.
class QtApplicationEnvironment : public testing::Environment {
public:
    void SetUp() override {
        // QApplication keeps a reference to argc and uses argv for as long as it lives, so these
        // must outlast SetUp.
        static int argc = 1;
        static char name[] = "toolpage_test";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<QApplication> app_;
};
// Registration happens during static initialisation, before the tests start. GoogleTest takes
// ownership of the object and deletes it, so nothing here may do so.
const auto* const kEnvironment = testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

// Builds a record whose picture is transparent but for one red pixel, so a test can tell a drawn
// icon from a missing one by looking at two points.
ToolRecord Tool(const std::string& command, const std::string& hint = std::string()) {
    ToolRecord record;
    record.SetText(ToolRecord::Field::Command, command);
    record.SetText(ToolRecord::Field::Hint, hint);
    std::vector<std::uint8_t> pixels(23 * 23, kToolTransparentIndex);
    pixels[0] = 9;  // one red pixel top left
    const std::string bmp = EncodeToolBitmap(pixels);
    std::copy(bmp.begin(), bmp.end(), record.Bitmap());
    return record;
}

// Records lie end to end without a header, so record i starts at byte i * kSize. Truncating lets a
// test replace the file under a page that is already built.
void WriteRecords(const std::string& path, const std::vector<ToolRecord>& records) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const ToolRecord& record : records)
        out.write(reinterpret_cast<const char*>(record.Data()), ToolRecord::kSize);
}

// Returns the buttons in the order in which they were added to the page, which the tests rely on
// when they index them. The page still owns the pointers.
std::vector<QToolButton*> Buttons(const QWidget& page) {
    const QList<QToolButton*> found =
        page.findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly);
    return std::vector<QToolButton*>(found.begin(), found.end());
}

class ToolPageTest : public testing::Test {
protected:
    void SetUp() override {
        path_ = dir_.File("Pasek.tlb");
        ToolRecord damaged = Tool("command_hr", "Linia");
        // Breaks the "BM" signature only; the command stays readable, so the record still gets a
        // button.
        damaged.Bitmap()[0] = 'X';
        // The records are numbered 0 to 6 here: 1 is a separator, 4 has the broken picture, and
        // the empty record 5 ends the list, so 6 must not appear. The hint is cut in two because
        // "\xb3adne" would take the letters "ad" as further hex digits.
        WriteRecords(path_, {Tool("command_boldfont",
                                  "Pogrubienie \xb3"
                                  "adne"),
                             Tool("command_separator"), Tool("command_italicfont"),
                             Tool("command_popuptable"), damaged, ToolRecord(),
                             Tool("command_after_the_end")});
        // The hooks only note what was called, so the tests can check the effect of a press
        // without running a real command.
        hooks_.run = [this](const std::string& command) { ran_.push_back(command); };
        hooks_.attachQuickTable = [this](QToolButton* button) { quickTable_ = button; };
        hooks_.customise = [this](const QPoint&) { ++customised_; };
        BuildToolPage(&page_, path_, hooks_);
    }

    TempDir dir_;
    std::string path_;
    QWidget page_;
    ToolPageHooks hooks_;
    std::vector<std::string> ran_;
    QToolButton* quickTable_ = nullptr;
    int customised_ = 0;
};

// Each button is followed by a gap of 2 pixels. The first ends at 2 + 29 = 31, the gap leads to
// 33, and the separator's 10 give 43. The drop-down button at 74 is 43 wide, so the last one
// starts at 74 + 43 + 2 = 119.
TEST_F(ToolPageTest, LaysOutTheButtonsOfTheListUpToAnEmptyCommand) {
    const std::vector<QToolButton*> buttons = Buttons(page_);
    ASSERT_EQ(buttons.size(), 4u);
    // Separators take no button but 10 pixels; drop-down buttons are wider.
    const std::vector<QRect> places = {QRect(2, 1, 29, 29), QRect(43, 1, 29, 29),
                                       QRect(74, 1, 43, 29), QRect(119, 1, 29, 29)};
    // A tag is the record's position in the file, not the button's position on the page, so the
    // separator leaves out number 1.
    const std::vector<int> tags = {0, 2, 3, 4};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(buttons[i]->geometry(), places[i]) << i;
        EXPECT_EQ(buttons[i]->property("tag").toInt(), tags[i]) << i;
    }
    // Byte B3 in the record must arrive as the letter ł, which shows that the hint is converted
    // from its one-byte encoding for display.
    EXPECT_EQ(buttons[0]->toolTip(), QString::fromUtf8("Pogrubienie ładne"));
    EXPECT_EQ(buttons[2]->popupMode(), QToolButton::MenuButtonPopup);
    EXPECT_EQ(quickTable_, buttons[2]);
}

TEST_F(ToolPageTest, ShowsThePictureAndNoneForADamagedOne) {
    const std::vector<QToolButton*> buttons = Buttons(page_);
    ASSERT_EQ(buttons.size(), 4u);
    // Pixel (0, 0) is the one set to palette entry 9, and (5, 5) lies in the transparent rest.
    const QImage picture = buttons[0]->icon().pixmap(23, 23).toImage();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.pixel(0, 0) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(qAlpha(picture.pixel(5, 5)), 0);
    // Button 3 belongs to record 4, whose signature was broken: the button stays, only its icon is
    // missing.
    EXPECT_TRUE(buttons[3]->icon().isNull());
}

TEST_F(ToolPageTest, APressRunsTheRecordOfItsTagReadAtThePress) {
    std::vector<QToolButton*> buttons = Buttons(page_);
    ASSERT_EQ(buttons.size(), 4u);
    // Button 1 carries tag 2, the italic command, because the separator before it has no button.
    buttons[1]->click();
    EXPECT_EQ(ran_, std::vector<std::string>{"command_italicfont"});

    // The file changed after the page was built: the press runs what the file holds now.
    WriteRecords(path_, {Tool("command_boldfont"), Tool("command_separator"), Tool("command_h1")});
    // The same button still has tag 2, but record 2 of the new file is command_h1. A command
    // remembered from the building of the page would run the old one.
    buttons[1]->click();
    buttons[3]->click();  // record 4 is gone: nothing runs
    EXPECT_EQ(ran_, (std::vector<std::string>{"command_italicfont", "command_h1"}));
}

TEST_F(ToolPageTest, ARightPressOnThePageOrAButtonOpensTheCustomiseMenu) {
    // The point (300, 10) lies to the right of the last button, which ends before x = 148, so the
    // page itself gets this event.
    QContextMenuEvent onPage(QContextMenuEvent::Mouse, QPoint(300, 10),
                             page_.mapToGlobal(QPoint(300, 10)));
    QApplication::sendEvent(&page_, &onPage);
    QToolButton* button = Buttons(page_)[0];
    QContextMenuEvent onButton(QContextMenuEvent::Mouse, QPoint(5, 5),
                               button->mapToGlobal(QPoint(5, 5)));
    // sendEvent delivers before it returns, so the count can be checked at once. It must be 2: one
    // call for each press, not a second one from the page behind the button.
    QApplication::sendEvent(button, &onButton);
    EXPECT_EQ(customised_, 2);
}

// Damage of several kinds: the readable records become buttons and the file is named.
struct DamageCase {
    const char* name;
    // Creates the damaged file at the path; nothing stands there before the call.
    std::function<void(const std::string& path)> damage;
    std::vector<std::string> tools;  // the commands of the buttons
};

// A damaged record in the middle is skipped and reading goes on, unlike an empty command, which
// ends the list. An incomplete record at the end is dropped: kSize + 100 bytes hold one record and
// a useless rest.
const DamageCase kDamage[] = {
    {"CutLastRecord",
     [](const std::string& path) {
         WriteRecords(path, {Tool("command_boldfont"), Tool("command_italicfont")});
         ::truncate(path.c_str(), ToolRecord::kSize + 100);
     },
     {"command_boldfont"}},
    {"ShorterThanOneRecord",
     [](const std::string& path) {
         WriteRecords(path, {Tool("command_boldfont")});
         ::truncate(path.c_str(), 50);
     },
     {}},
    {"GarbledCommandInTheMiddle",
     [](const std::string& path) {
         ToolRecord garbled = Tool("command_x");
         garbled.Data()[0] = 200;
         // The literal is split so that the escape ends after 01; written together, "cd" would be
         // read as more hex digits. The result is a command with a control character in it.
         ToolRecord control = Tool("ab\x01" "cd");
         WriteRecords(path, {Tool("command_boldfont"), garbled, control, Tool("command_h1")});
     },
     {"command_boldfont", "command_h1"}},
    {"TextFileNamedAsAToolbar",
     [](const std::string& path) {
         std::ofstream out(path, std::ios::binary);
         // The text is about 3700 bytes long, several records' worth, so it cannot be turned away
         // merely for being too short.
         for (int i = 0; i < 100; ++i) out << "<p>To nie jest pasek narzędzi.</p>\r\n";
     },
     {}},
    {"AFolderOfThatName",
     [](const std::string& path) { ASSERT_EQ(::mkdir(path.c_str(), 0700), 0); }, {}},
};

class DamagedToolbar : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedToolbar, ShowsWhatCouldBeReadAndNamesTheFile) {
    // Must stand before the page is built, since the message about the file comes up without a
    // press.
    ScopedScriptedMessageBoxes boxes;
    TempDir dir;
    const std::string path = dir.File("Uszkodzony.tlb");
    GetParam().damage(path);
    QWidget page;
    std::vector<std::string> ran;
    ToolPageHooks hooks;
    hooks.run = [&](const std::string& command) { ran.push_back(command); };
    BuildToolPage(&page, path, hooks);
    // Pressing the buttons in turn collects their commands in page order. A press reads the file
    // again, yet exactly one message is expected afterwards, so presses must not repeat the
    // warning.
    for (QToolButton* button : Buttons(page)) button->click();
    EXPECT_EQ(ran, GetParam().tools);
    ASSERT_EQ(boxes.Messages().size(), 1u);
    EXPECT_EQ(boxes.LastMessage(), "Plik paska narzędzi \"" + path +
                                       "\" jest uszkodzony. Pokazano tylko te narzędzia, które "
                                       "udało się z niego odczytać.");
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedToolbar, testing::ValuesIn(kDamage),
                         [](const testing::TestParamInfo<DamageCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(ToolPage, AnEmptyOrMissingFileGivesAPageWithoutButtons) {
    TempDir dir;
    // The unnamed stream creates a file of zero bytes and closes it at once.
    std::ofstream(dir.File("Pusty.tlb"));
    QWidget empty, missing;
    BuildToolPage(&empty, dir.File("Pusty.tlb"), {});
    BuildToolPage(&missing, dir.File("Brak.tlb"), {});
    EXPECT_TRUE(Buttons(empty).empty());
    EXPECT_TRUE(Buttons(missing).empty());
}

TEST(ToolPages, ARebuildGivesOnePagePerNameOfTheStoredOrder) {
    TempConfigHome home;
    SettingsStore store;
    // Puts the previous settings key back even when a failed ASSERT leaves the test early. It is
    // declared after store, so it is destroyed first and the installed key never points to a dead
    // store.
    struct Installed {
        explicit Installed(SettingsKey* key) : previous(InstallSettingsKey(key)) {}
        ~Installed() { InstallSettingsKey(previous); }
        SettingsKey* previous;
    } installed(&store);
    TempDir dir;
    for (const char* name : {"Ramki", "Standard", "Wstaw", "R&D"})
        WriteRecords(ToolbarFilePath(dir.Path(), name), {Tool("command_" + std::string(name))});
    QTabWidget pages;
    // No order is stored yet, so the four files come in name order; '&' sorts before 'a', which
    // puts R&D ahead of Ramki.
    FillToolPages(&pages, dir.Path(), {});
    ASSERT_EQ(pages.count(), 4);
    EXPECT_EQ(pages.tabText(0), "R&&D");  // shown as "R&D", not "RD" with D underlined
    EXPECT_EQ(pages.tabText(1), "Ramki");

    ASSERT_TRUE(WriteStoredPageOrder({"Wstaw", "Standard"}));
    // A QPointer turns null when its widget is destroyed, which makes the removal of the old page
    // visible.
    QPointer<QWidget> old = pages.widget(0);
    FillToolPages(&pages, dir.Path(), {});
    // No event loop runs here, so widgets given to deleteLater would stay alive without this call.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull());
    ASSERT_EQ(pages.count(), 2);
    EXPECT_EQ(pages.tabText(0), "Wstaw");
    EXPECT_EQ(pages.tabText(1), "Standard");
    std::vector<std::string> ran;
    ToolPageHooks hooks;
    hooks.run = [&ran](const std::string& command) { ran.push_back(command); };
    // The earlier pages were built with empty hooks, so they must be rebuilt before a press can be
    // noted.
    FillToolPages(&pages, dir.Path(), hooks);
    Buttons(*pages.widget(1))[0]->click();
    EXPECT_EQ(ran, std::vector<std::string>{"command_Standard"});

    // A press that rebuilds the pages survives its own button going away.
    hooks.run = [&](const std::string& command) {
        ran.push_back(command);
        FillToolPages(&pages, dir.Path(), hooks);
    };
    FillToolPages(&pages, dir.Path(), hooks);
    // The press replaces the page its own button sits on. The button has to live until click
    // returns, so the old pages may only go when the deferred deletions are sent below.
    Buttons(*pages.widget(0))[0]->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ran.back(), "command_Wstaw");
    EXPECT_EQ(pages.count(), 2);
}

}  // namespace
