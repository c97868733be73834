// The libraries as the main program loads them: only their calls are exported, and the calls
// open, find and destroy their windows.

#include "FloatDialogs.h"
#include "manager.h"

#include "platform/HostApplication.h"
#include "platform/LibraryLoader.h"
#include "tests/support/TempDir.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>

#include <gtest/gtest.h>

namespace {

// Loaded once and kept: a library that registered Qt classes is not unloaded under Qt's feet.
const LibraryLoader& Library(const char* name) {
    auto* loader = new LibraryLoader;
    const auto loaded = loader->Load(std::string(KETRA_SYSTEM_DIR) + "/" + name);
    EXPECT_TRUE(loaded.ok) << loaded.error;
    return *loader;
}

const LibraryLoader& Manager() {
    // Loaded on first use, so the tests can run in any order or alone and share one copy.
    static const LibraryLoader& library = Library("manager.so");
    return library;
}

const LibraryLoader& Float() {
    static const LibraryLoader& library = Library("float.so");
    return library;
}

TEST(Exports, KeepTheirHelpersInside) {
    for (const LibraryLoader* library : {&Manager(), &Float()}) {
        EXPECT_FALSE(library->FindSymbol("InitPlatform")) << library->Path();
        EXPECT_FALSE(library->FindSymbol("ReadFileFilter")) << library->Path();
        // The mangled name of Editor() without parameters; a C++ function is found in the symbol
        // table under that form.
        EXPECT_FALSE(library->FindSymbol("_Z6Editorv")) << library->Path();
    }
}

TEST(Exports, ManagerOpensFindsAndUnloadsItsWindow) {
    TempConfigHome config(true);
    // decltype takes just the type from the header; the address comes from the loaded library, so
    // the test runs the exported copy.
    auto execute = Manager().FindFunction<decltype(&ExecuteMenager)>("ExecuteMenager");
    auto exported = Manager().FindFunction<decltype(&ExportMenager)>("ExportMenager");
    auto unload = Manager().FindFunction<decltype(&UnloadMenager)>("UnloadMenager");
    // Stops here when a name is not found, since the pointers are called below.
    ASSERT_TRUE(execute && exported && unload);

    QMainWindow mainWindow;
    HostApplication host;
    host.mainWindow = &mainWindow;
    host.title = QStringLiteral("Ketra");
    // Asking for the window before execute gives null and does not create one.
    EXPECT_EQ(exported(), nullptr);
    execute(&host);
    QWidget* window = exported();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowType(), Qt::Tool);
    execute(&host);
    EXPECT_EQ(exported(), window);  // the same window, brought to the front
    window->close();                // the user closes it: none, until it is opened again
    EXPECT_EQ(exported(), nullptr);
    execute(&host);
    // The pointer is the one from before, so closing the window must hide it and not delete it.
    EXPECT_EQ(exported(), window);
    unload();
    EXPECT_EQ(exported(), nullptr);
    unload();  // twice at shutdown does no harm
}

TEST(Exports, FloatShowsAndDestroysBothDialogs) {
    TempConfigHome config(true);
    auto color = Float().FindFunction<decltype(&ExecuteColorDialog)>("ExecuteColorDialog");
    auto special =
        Float().FindFunction<decltype(&ExecuteSpecialCharDialog)>("ExecuteSpecialCharDialog");
    auto destroyColor = Float().FindFunction<decltype(&DestroyColorDialog)>("DestroyColorDialog");
    auto destroySpecial =
        Float().FindFunction<decltype(&DestroySpecialCharDialog)>("DestroySpecialCharDialog");
    ASSERT_TRUE(color && special && destroyColor && destroySpecial);

    // Names the visible dialogs. topLevelWidgets has no fixed order, hence the sort before
    // comparing.
    auto dialogs = [] {
        QStringList names;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog*>(widget) && widget->isVisible())
                names << widget->objectName();
        names.sort();
        return names;
    };
    color(nullptr);
    special(nullptr);
    // A second call must not build a second dialog, which would put ColorDialog in the list twice.
    color(nullptr);
    EXPECT_EQ(dialogs(), (QStringList{"ColorDialog", "SpecialCharDialog"}));
    destroyColor();
    destroySpecial();
    // Destroying a dialog that is already gone has to be harmless.
    destroySpecial();
    EXPECT_TRUE(dialogs().isEmpty());
}

}  // namespace
