// The bar window registers the plug-ins when it is first shown and runs them from its menu.

#include "FakeEngine.h"
#include "platform/HostApplication.h"
#include "platform/MenuLetters.h"
#include "plugins/PluginsIO.h"
#include "shell/TMain.h"
#include "tests/support/TempDir.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include "platform/MenuLetters.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

TEST(TMainPlugins, TheFirstShowPutsThePluginsIntoTheMenuAndAClickInsertsTheResult) {
    TempConfigHome config;
    TempDir folder;
    // copy_file does not create missing directories, so the folder must exist before the fixture
    // is copied.
    fs::create_directories(folder.File("Plugins"));
    fs::copy_file(std::string(KETRA_PLUGIN_FIXTURES) + "/gamma.plg",
                  folder.File("Plugins/gamma.plg"));
    Engine().Reset();
    Engine().editor = true;

    HostApplication host;
    TMain window(host, std::string());
    window.pluginFolder = folder.Path();
    window.show();
    // Plugins() stays null until the first show has led to registration. The wait keeps the event
    // loop running meanwhile, and the ASSERT stops the test before the pointer is used below.
    ASSERT_TRUE(QTest::qWaitFor([&window] { return window.Plugins() != nullptr; }));

    QStringList captions;
    // As shown: the bar gives the plug-in's menu an Alt letter of its own.
    for (QAction* action : window.menuBar()->actions())
        captions << WithoutMenuLetter(action->text());
    const int tools = captions.indexOf(QString::fromUtf8("Narzędzia"));
    // indexOf gives -1 for a missing caption. Without this stop, tools + 1 would be 0 and the next
    // check would read the first menu.
    ASSERT_GE(tools, 0) << captions.join("|").toStdString();
    EXPECT_EQ(captions.value(tools + 1), "Opcje");

    ASSERT_EQ(window.Plugins()->Plugins().size(), 1u);
    QAction* item = window.Plugins()->Plugins().front().item;
    // Clearing here leaves only the calls caused by the click, not those made while the window
    // started.
    Engine().calls.clear();
    item->trigger();
    EXPECT_TRUE(Engine().Called("InsertHTMLTag:<table>|"));
    // The focus call has to come after the insertion in the recorded order.
    EXPECT_GT(Engine().IndexOf("FocusEditor"), Engine().IndexOf("InsertHTMLTag"));
    window.close();
}
