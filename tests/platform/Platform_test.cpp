/*
 * Checks what starting and stopping the platform layer does to two process-wide services,
 * Settings() and Messages(). The tests set up a temporary configuration home before the first
 * start, and it outlives the scopes that use it. Starts and stops must balance by the end of a
 * test, because the first test expects no settings to be installed when it begins.
 */
#include "platform/Platform.h"

#include "common/MessageBoxes.h"
#include "common/SettingsKey.h"
#include "platform/QtMessageBoxes.h"
#include "platform/SettingsStore.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <fstream>
#include <sstream>

namespace {

TEST(Platform, InstallsTheSettingsStoreOfTheConfigurationFolder) {
    TempConfigHome home;
    ASSERT_EQ(Settings(), nullptr);
    {
        PlatformScope platform;
        auto* store = dynamic_cast<SettingsStore*>(Settings());
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->Path(), home.Path() + "/orma/Ketra2000.ini");
        ASSERT_TRUE(Settings()->WriteString("General", "Started", "1"));
        // The file is read while the platform is still running, so the write must reach the disk
        // at once and not at shutdown.
        std::ifstream in(store->Path());
        std::ostringstream text;
        text << in.rdbuf();
        EXPECT_EQ(text.str(), "[General]\nStarted=1\n");
    }
    EXPECT_EQ(Settings(), nullptr);
}

TEST(Platform, RepeatedStartsAreCounted) {
    TempConfigHome home;
    InitPlatform();
    SettingsKey* first = Settings();
    InitPlatform();
    EXPECT_EQ(Settings(), first);  // the same store, not a second one
    ShutdownPlatform();
    EXPECT_EQ(Settings(), first);
    ShutdownPlatform();
    EXPECT_EQ(Settings(), nullptr);
    ShutdownPlatform();  // one too many does no harm
    EXPECT_EQ(Settings(), nullptr);
    // Had the surplus shutdown pushed the count to -1, this start would only bring it back to 0
    // and might install nothing.
    PlatformScope again;
    EXPECT_NE(Settings(), nullptr);
}

TEST(Platform, WindowBoxesOnlyWithAnApplicationAndPutBackAfterwards) {
    TempConfigHome home;
    ScopedScriptedMessageBoxes scripted;
    {
        PlatformScope platform;
        EXPECT_EQ(&Messages(), &scripted);  // no QApplication: nothing to show windows with
    }

    // QApplication keeps references to argc and argv, so they have to outlive it.
    static int argc = 1;
    static char name[] = "Platform_test";
    static char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    {
        PlatformScope platform;
        EXPECT_NE(dynamic_cast<QtMessageBoxes*>(&Messages()), nullptr);
        // Qt's own dialogs speak Polish too.
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Anuluj"));
    }
    // The application still exists here, so it is the end of the scope that brings back the boxes
    // installed before.
    EXPECT_EQ(&Messages(), &scripted);
}

}  // namespace
