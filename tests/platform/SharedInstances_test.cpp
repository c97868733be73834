// A message shown or a setting read inside a library must use what the program installed: the
// program and its libraries share the one core library.
#include <gtest/gtest.h>

#include "common/SettingsKey.h"
#include "platform/LibraryLoader.h"
#include "platform/SettingsStore.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TempDir.h"

TEST(SharedInstances, LibraryUsesTheProgramsMessageBoxesAndSettings) {
    TempConfigHome config;
    SettingsStore store;
    SettingsKey* previous = InstallSettingsKey(&store);
    ScopedScriptedMessageBoxes boxes;

    LibraryLoader library;
    ASSERT_TRUE(library.Load(KETRA_FIXTURE_SHARED_INSTANCES));
    auto showError = library.FindFunction<void (*)(const char*)>("FixtureShowLibraryError");
    auto settings = library.FindFunction<SettingsKey* (*)()>("FixtureSettings");
    ASSERT_NE(showError, nullptr);
    ASSERT_NE(settings, nullptr);

    showError("tabledialogs.so");
    EXPECT_EQ(settings(), &store);
    InstallSettingsKey(previous);

    ASSERT_EQ(boxes.Messages().size(), 1u);
    EXPECT_EQ(
        boxes.Messages()[0].text,
        "Błąd dostępu do biblioteki \"tabledialogs.so\"!. Funkcja nie może zostać zrealizowana!");
}
