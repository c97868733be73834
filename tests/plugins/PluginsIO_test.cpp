#include "plugins/PluginLoadRecord.h"
#include "plugins/PluginSearch.h"
#include "plugins/PluginsIO.h"

#include "common/TextUtils.h"
#include "platform/HostApplication.h"
#include "platform/PluginSkipList.h"
#include "platform/SettingsStore.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TempDir.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <csignal>

namespace fs = std::filesystem;

namespace {

const std::string kFixtures = KETRA_PLUGIN_FIXTURES;

// The fixture tree: plug-ins at several depths, and everything that must not count or hang.
class PluginTree {
public:
    PluginTree() {
        Put("alfa", "Alfa.PLG");
        Put("beta", "sub/beta.plg");
        Put("gamma", "sub/gamma.plg");
        Put("example", "sub/deeper/example.plg");
        Put("noitem", "noitem.plg");
        Put("mode5", "mode5.plg");
        Put("noreturn", "noreturn.plg");
        Put("abi2", "abi2.plg");
        Put("nocaption", "nocaption.plg");
        Put("crash", "crash.plg");
        Put("throw", "throw.plg");
        // A dot folder and a name that merely contains ".plg" must both be passed over by the
        // search.
        Put("alfa", ".hidden/hidden.plg");
        Put("alfa", "notes.plg.txt");
        // The name is right, so the search returns this file; it is loading it as a library that
        // must fail, without a message.
        std::ofstream(Path("garbage.plg")) << "not a library";
        // Links to the folder itself and to its parent would keep a search that follows links
        // going round.
        fs::create_directory_symlink(".", Path("loop"));
        fs::create_directory_symlink("..", Path("sub/up"));
        // This link and the pipe below end in ".plg" without being regular files. Opening the pipe
        // for reading would block until a writer turned up.
        fs::create_directory_symlink("sub", Path("folderlink.plg"));
        ::mkfifo(Path("pipe.plg").c_str(), 0600);
    }
    std::string Root() const { return dir_.Path(); }
    std::string Path(const std::string& relative) const { return dir_.Path() + "/" + relative; }

private:
    void Put(const std::string& fixture, const std::string& relative) {
        // Parent folders are made on demand. copy_file throws when the target exists, so a
        // relative path can be used once per tree.
        fs::create_directories(fs::path(Path(relative)).parent_path());
        fs::copy_file(kFixtures + "/" + fixture + ".plg", Path(relative));
    }
    TempDir dir_;
};

// The menu of the bar as the program builds it.
void AddProgramMenus(QMenuBar& bar) {
    for (const char* caption : {"Plik", "&Edycja", "Dokument", "Wstaw", "Opcje", "Okno", "Pomoc"})
        bar.addMenu(QString::fromUtf8(caption));
}

QStringList Captions(const QList<QAction*>& actions) {
    QStringList captions;
    for (QAction* action : actions) captions << action->text();
    return captions;
}

// Null means either that no caption matches or that the matching action has no submenu. The
// comparison is exact, so "&Edycja" and "Edycja" are different names.
QMenu* MenuNamed(const QList<QAction*>& actions, const QString& caption) {
    for (QAction* action : actions)
        if (action->text() == caption) return action->menu();
    return nullptr;
}

// Holds what the plug-ins asked of the editor. editWindow works both ways: a test may clear it
// before a run, and the newDocument callback sets it again.
struct Recorded {
    bool editWindow = true;
    int newDocuments = 0;
    int focused = 0;
    std::vector<std::pair<std::string, std::string>> inserted;
};

class PluginHost : public testing::Test {
protected:
    // The log variable is set before LoadPlugins runs in the body, so a fixture that ran while
    // being loaded would leave a trace in the log.
    PluginHost() : guard_(boxes_), log_(tree_.Path("run.log")), env_("KETRA_PLUGIN_LOG", log_) {
        AddProgramMenus(bar_);
        PluginsIO::EditorCalls calls;
        calls.hasEditWindow = [this] { return recorded_.editWindow; };
        calls.newDocument = [this] {
            ++recorded_.newDocuments;
            recorded_.editWindow = true;
        };
        calls.insertTag = [this](const std::string& start, const std::string& end) {
            recorded_.inserted.emplace_back(start, end);
        };
        calls.focusEditor = [this] { ++recorded_.focused; };
        host_.title = QStringLiteral("Ketra");
        plugins_ = std::make_unique<PluginsIO>(&bar_, &host_, std::move(calls));
        plugins_->LoadPlugins(tree_.Root());
    }

    // Returns null for a caption without an item, which is how the tests check that a plug-in was
    // left out.
    QAction* Item(const QString& caption) const {
        for (const PluginsIO::Entry& entry : plugins_->Plugins())
            if (entry.item && entry.item->text() == caption) return entry.item;
        return nullptr;
    }
    // A log file that was never created reads as an empty string, so "" means that no plug-in
    // wrote anything.
    std::string Log() const {
        std::ifstream file(log_);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    TempConfigHome home_;  // the loading record goes to its state folder
    // Members are built in this order and several need an earlier one: guard_ takes boxes_, log_
    // takes its path from tree_, and env_ takes log_. Reordering them would pass objects that are
    // not built yet.
    ScriptedMessageBoxes boxes_;
    MessageBoxesGuard guard_;
    PluginTree tree_;
    std::string log_;
    EnvGuard env_;
    QMenuBar bar_;
    HostApplication host_;
    Recorded recorded_;
    // Declared last and so destroyed first, while the menu bar, the host and the record that the
    // callbacks write to still exist.
    std::unique_ptr<PluginsIO> plugins_;
};

const QString kTools = QString::fromUtf8("Narzędzia");

}  // namespace

// Folder listing order is unspecified, so both lists are sorted before they are compared. The
// search judges by name and file kind, which is why garbage.plg is expected here although it
// cannot be loaded.
TEST(PluginSearch, FindsPluginFilesInAnyCaseOnlyOnceAndSkipsDotFoldersLinksAndLookalikes) {
    PluginTree tree;
    std::vector<std::string> found = FindPluginFiles(tree.Root());
    std::sort(found.begin(), found.end());
    std::vector<std::string> expected;
    for (const char* name : {"Alfa.PLG", "abi2.plg", "crash.plg", "garbage.plg", "mode5.plg",
                             "nocaption.plg", "noitem.plg", "noreturn.plg", "sub/beta.plg",
                             "sub/deeper/example.plg", "sub/gamma.plg", "throw.plg"})
        expected.push_back(tree.Path(name));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);
    // A folder that does not exist gives an empty list and must not throw.
    EXPECT_TRUE(FindPluginFiles(tree.Path("missing")).empty());
}

// Of the twelve files the search finds, eight get an item. noitem, abi2, nocaption and garbage
// drop out, while mode5 and noreturn stay, since their return mode matters only at the click.
TEST_F(PluginHost, ItemsGoWhereThePluginsAskAndTheOthersAreLeftOut) {
    // "Narzędzia" is new, so it goes in front of "Opcje"; both plug-ins asking for it share it.
    EXPECT_EQ(Captions(bar_.actions()),
              (QStringList{"Plik", "&Edycja", "Dokument", "Wstaw", kTools, "Opcje", "Okno", "Pomoc"}));
    QMenu* tools = MenuNamed(bar_.actions(), kTools);
    ASSERT_NE(tools, nullptr);
    // Items are sorted because their order in the menu may follow the order in which the files
    // were found.
    QStringList toolItems = Captions(tools->actions());
    toolItems.sort();
    EXPECT_EQ(toolItems,
              (QStringList{"Awaria", "Beta", "Bez trybu", "Gamma", "Kreatory", "Tryb 5"}))
        << toolItems.join("|").toStdString();
    QMenu* wizards = MenuNamed(tools->actions(), "Kreatory");
    ASSERT_NE(wizards, nullptr);
    EXPECT_EQ(Captions(wizards->actions()), QStringList{"Alfa"});
    // "wstaw" lands in the existing "Wstaw"; "Opcje" is found as it is.
    EXPECT_EQ(Captions(MenuNamed(bar_.actions(), "Wstaw")->actions()),
              QStringList{"Komentarz HTML"});
    EXPECT_EQ(Captions(MenuNamed(bar_.actions(), "Opcje")->actions()), QStringList{"Rzuca"});
    // No item for ISMenuShortcut false, another ABI, an empty caption or a file that no longer
    // loads; nothing said about them, nothing run.
    EXPECT_EQ(plugins_->Plugins().size(), 8u);
    EXPECT_EQ(Item("Bez pozycji"), nullptr);
    EXPECT_EQ(Item("ABI 2"), nullptr);
    EXPECT_TRUE(boxes_.Messages().empty());
    EXPECT_EQ(Log(), "");
}

TEST(PluginMenus, AnAltLetterDoesNotCountAndALaterNewMenuGoesInFront) {
    // "Edycja" is the menu shown as "&Edycja": the plug-in's item joins it.
    QMenuBar bar;
    AddProgramMenus(bar);
    TempDir first;
    fs::copy_file(kFixtures + "/edycja.plg", first.File("edycja.plg"));
    PluginsIO edit(&bar, nullptr, {});
    edit.LoadPlugins(first.Path());
    TempDir second;
    fs::copy_file(kFixtures + "/beta.plg", second.File("beta.plg"));
    PluginsIO tools(&bar, nullptr, {});
    tools.LoadPlugins(second.Path());
    EXPECT_EQ(Captions(bar.actions()), (QStringList{"Plik", "&Edycja", "Dokument", "Wstaw", kTools,
                                                    "Opcje", "Okno", "Pomoc"}));
    EXPECT_EQ(Captions(MenuNamed(bar.actions(), "&Edycja")->actions()), QStringList{"Edytuj"});
}

// An empty log does not prove that nothing ran: the example plug-in writes none and is judged by
// its inserted pair.
struct RunCase {
    const char* name;
    const char* item;
    bool editWindow;
    std::string log;  // what the plug-in wrote when it ran
    std::vector<std::pair<std::string, std::string>> inserted;
    int newDocuments;
    std::vector<std::string> messages;  // beginnings of the messages shown
};

// GoogleTest finds this function by its name and argument type. Without it a failing case would be
// printed as the raw bytes of the struct.
void PrintTo(const RunCase& c, std::ostream* out) {
    *out << c.name;
}

class PluginRun : public PluginHost, public testing::WithParamInterface<RunCase> {};

TEST_P(PluginRun, RunsByReturnModeAndReportsFailures) {
    const RunCase& c = GetParam();
    // Must be set before the trigger, because the hasEditWindow callback reads it while the
    // plug-in runs.
    recorded_.editWindow = c.editWindow;
    QAction* item = Item(QString::fromUtf8(c.item));
    ASSERT_NE(item, nullptr);
    item->trigger();
    EXPECT_EQ(Log(), c.log);
    EXPECT_EQ(recorded_.inserted, c.inserted);
    EXPECT_EQ(recorded_.newDocuments, c.newDocuments);
    // The size is asserted first so that the loop below cannot index past the messages shown.
    ASSERT_EQ(boxes_.Messages().size(), c.messages.size());
    // rfind with position 0 can match only at the start of the text, so a result of 0 means
    // "begins with" and npos is a mismatch.
    for (size_t i = 0; i < c.messages.size(); ++i)
        EXPECT_EQ(boxes_.Messages()[i].text.rfind(c.messages[i], 0), 0u)
            << boxes_.Messages()[i].text;
    // The host goes on: the next plug-in still runs.
    Item("Gamma")->trigger();
    EXPECT_EQ(recorded_.inserted.back(), (std::pair<std::string, std::string>{"<table>", ""}));
}

const std::string kLibraryError = "Błąd dostępu do biblioteki ";

INSTANTIATE_TEST_SUITE_P(
    Cases, PluginRun,
    testing::Values(
        RunCase{"mode_0_runs_without_result", "Alfa", true, "alfa\n", {}, 0, {}},
        RunCase{"mode_1_with_empty_texts_changes_nothing", "Beta", true, "beta\n", {}, 0, {}},
        RunCase{"mode_1_inserts_the_pair", "Gamma", true, "gamma\n", {{"<table>", ""}}, 0, {}},
        RunCase{"without_edit_window_a_new_document_takes_it", "Gamma", false, "gamma\n",
                {{"<table>", ""}}, 1, {}},
        RunCase{"the_example_plugin_wraps_the_selection", "Komentarz HTML", true, "",
                {{"<!-- ", " -->"}}, 0, {}},
        RunCase{"mode_5_is_not_run", "Tryb 5", true, "", {}, 0, {}},
        RunCase{"missing_return_mode_is_a_library_error", "Bez trybu", true, "", {}, 0,
                {kLibraryError + "\"noreturn.plg\""}},
        RunCase{"an_exception_is_reported_once_with_its_text", "Rzuca", true, "", {}, 0,
                {"Wtyczka \"throw.plg\" zgłosiła błąd: \"fixture failure\"."}},
        RunCase{"a_crash_is_reported_once", "Awaria", true, "crash\n", {}, 0,
                {"Wtyczka \"crash.plg\" uległa awarii (SIGSEGV)"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The item outlives its file, and the click needs the file again. With the file gone the click
// ends quietly: no insert, no message, and no focus given to the editor.
TEST_F(PluginHost, AnItemWhoseFileWasDeletedDoesNothing) {
    fs::remove(tree_.Path("sub/gamma.plg"));
    Item("Gamma")->trigger();
    EXPECT_TRUE(recorded_.inserted.empty());
    EXPECT_EQ(Log(), "");
    EXPECT_TRUE(boxes_.Messages().empty());
    EXPECT_EQ(recorded_.focused, 0);
}

namespace {

// A bar with a host of its own over the Qt fixture plug-ins; endAfterCrash writes the last
// message to standard error and ends the process with 42.
struct QtPluginHost {
    TempConfigHome home;
    ScriptedMessageBoxes boxes;
    // Needs boxes to be built first, so it has to stay declared below it.
    MessageBoxesGuard guard{boxes};
    QMenuBar bar;
    HostApplication host;
    int ended = 0;
    std::unique_ptr<PluginsIO> plugins;

    QtPluginHost() {
        bar.addMenu(QStringLiteral("Okno"));
        PluginsIO::EditorCalls calls;
        // The message goes to standard error because the death test matches its text there. _Exit
        // skips destructors and exit handlers, so no cleanup runs after the crash and the exit
        // code stays 42.
        calls.endAfterCrash = [this] {
            std::fprintf(stderr, "%s\n", boxes.LastMessage().c_str());
            std::_Exit(42);
        };
        plugins = std::make_unique<PluginsIO>(&bar, &host, std::move(calls));
        plugins->LoadPlugins(kFixtures + "/qt");
    }
    // An unknown caption is passed over silently, so a test has to check an effect of the run and
    // not just call this.
    void Run(const char* caption) {
        for (const PluginsIO::Entry& entry : plugins->Plugins())
            if (entry.item->text() == QString::fromUtf8(caption)) entry.item->trigger();
    }
};

}  // namespace

TEST(PluginCrash, AWindowLeftByACrashedPluginIsHiddenAndTheProgramGoesOn) {
    QtPluginHost qt;
    qt.Run("Okno wtyczki");
    ASSERT_EQ(qt.boxes.Messages().size(), 1u);
    EXPECT_NE(qt.boxes.LastMessage().find("SIGSEGV"), std::string::npos);
    int left = 0;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == "LeftByThePlugin") {
            ++left;
            EXPECT_FALSE(window->isVisible());
        }
    EXPECT_EQ(left, 1);
    qt.Run("Okno wtyczki");  // a second run is guarded the same way
    EXPECT_EQ(qt.boxes.Messages().size(), 2u);
}

TEST(PluginCrashDeathTest, ACrashInsideThePluginsModalLoopEndsTheProgramAfterTheDocuments) {
    // The threadsafe style starts the test program afresh for the child process instead of only
    // forking, which matters when other threads may be running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The two exit codes tell the outcomes apart: 42 comes from endAfterCrash, while a Run that
    // returned would end the child with 0 and fail the check.
    EXPECT_EXIT(
        {
            QtPluginHost qt;
            qt.Run("Dialog wtyczki");
            std::_Exit(0);  // not reached: the host ends the program
        },
        testing::ExitedWithCode(42), "w swoim oknie");
}

TEST(PluginLeftovers, WorkAPluginLeftBehindRunsWithoutCrashingTheHost) {
    TempDir dir;
    // Set before the host loads and runs the fixtures, which take the path of the log from it.
    EnvGuard log("KETRA_PLUGIN_LOG", dir.File("run.log"));
    QtPluginHost qt;
    qt.Run("Resztki");
    // Opens the file again at each call, so text added since the last look is seen.
    auto logged = [&dir] {
        std::ifstream file(dir.File("run.log"));
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    };
    // The deferred deletion went before the unloading; the timer fires afterwards, into code
    // that is still mapped.
    EXPECT_EQ(logged(), "deleted\n");
    // Qt timers fire from event processing, and no event loop runs in this test, so it is turned
    // by hand a few times.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(logged(), "deleted\ntimer\n");
    EXPECT_TRUE(qt.boxes.Messages().empty());
}

namespace {

// A host over one folder with its own settings and load record, as one start of the program.
struct LoadStart {
    explicit LoadStart(const TempDir& home) : record(home.File("plugin-loading")) {
        previous = InstallSettingsKey(&store);
    }
    ~LoadStart() { InstallSettingsKey(previous); }
    void Load(const std::string& folder) {
        PluginsIO plugins(&bar, nullptr, {});
        plugins.SetLoadRecordPath(record);
        plugins.LoadPlugins(folder);
        items = plugins.Plugins().size();
    }

    TempDir config;
    SettingsStore store{config.File("Ketra2000.ini")};
    SettingsKey* previous = nullptr;
    std::string record;
    ScriptedMessageBoxes boxes;
    MessageBoxesGuard guard{boxes};
    QMenuBar bar;
    std::size_t items = 0;
};

}  // namespace

// A constructor that kills the process: the first start ends inside the loading; the second
// names the plug-in, leaves it out and goes on with the others, and so does every later start
// until the user tries it again.
TEST(PluginLoadCrashDeathTest, AStartThatDiedLoadingAPluginLeavesItOutNextTime) {
    // Forked as it is, so the first start uses the same folders as the second; it touches no
    // window before it dies.
    GTEST_FLAG_SET(death_test_style, "fast");
    TempDir home, folder;
    fs::copy_file(kFixtures + "/loadkill.plg", folder.File("loadkill.plg"));
    fs::copy_file(kFixtures + "/beta.plg", folder.File("beta.plg"));
    LoadStart start(home);
    EXPECT_EXIT(
        {
            start.Load(folder.Path());
            std::_Exit(0);
        },
        testing::KilledBySignal(SIGKILL), "");

    start.Load(folder.Path());
    ASSERT_EQ(start.boxes.Messages().size(), 1u);
    EXPECT_EQ(start.boxes.LastMessage().rfind("Wtyczka \"loadkill.plg\" spowodowała awarię "
                                              "programu przy wczytywaniu i została pominięta.",
                                              0),
              0u)
        << start.boxes.LastMessage();
    EXPECT_EQ(start.items, 1u);  // beta
    EXPECT_EQ(SkippedPlugins(), std::vector<std::string>{folder.File("loadkill.plg")});
    EXPECT_FALSE(fs::exists(start.record));

    start.Load(folder.Path());
    EXPECT_EQ(start.boxes.Messages().size(), 1u);  // said once
    EXPECT_EQ(start.items, 1u);

    ASSERT_TRUE(RetryPlugin(folder.File("loadkill.plg")));
    EXPECT_TRUE(SkippedPlugins().empty());
}

// A crash the guard catches (SIGSEGV in the constructor) is reported at once, in one message
// naming the plug-in; the start goes on and later starts leave it out.
TEST(PluginLoadCrash, ACaughtCrashInTheConstructorIsReportedOnceAndTheStartGoesOn) {
    TempDir home, folder;
    fs::copy_file(kFixtures + "/loadsegv.plg", folder.File("loadsegv.plg"));
    fs::copy_file(kFixtures + "/beta.plg", folder.File("beta.plg"));
    LoadStart start(home);
    start.Load(folder.Path());
    ASSERT_EQ(start.boxes.Messages().size(), 1u);
    EXPECT_EQ(start.boxes.LastMessage().rfind("Wtyczka \"loadsegv.plg\" spowodowała awarię "
                                              "programu przy wczytywaniu (SIGSEGV)",
                                              0),
              0u)
        << start.boxes.LastMessage();
    EXPECT_EQ(start.items, 1u);
    EXPECT_TRUE(IsPluginSkipped(folder.File("loadsegv.plg")));
    start.Load(folder.Path());
    EXPECT_EQ(start.boxes.Messages().size(), 1u);
}

// The record of a copy that is still running is its loading now, not a crash.
TEST(PluginLoadCrash, TheRecordOfARunningCopyIsNoCrash) {
    TempDir home;
    PluginLoadRecord record(home.File("plugin-loading"));
    std::ofstream(record.Path()) << ::getppid() << "\n/x/a.plg";
    EXPECT_EQ(record.TakeCrashedLoad(), "");
    std::ofstream(record.Path()) << 999999999 << "\n/x/a.plg";
    EXPECT_EQ(record.TakeCrashedLoad(), "/x/a.plg");
    EXPECT_EQ(record.TakeCrashedLoad(), "");
}
