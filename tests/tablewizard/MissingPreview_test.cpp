// The wizard in a program folder without System/preview.so (this test program carries no
// preview either): its "Podgląd" page goes away when first asked for, no web engine comes in,
// and the rest of the window goes on.

#include "KreatorTabel1.h"
#include "TablerGrid.h"
#include "Tabler2000.h"
#include "tests/support/MappedFiles.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TempDir.h"

#include <QAction>
#include <QApplication>
#include <QTabWidget>

#include <gtest/gtest.h>

TEST(WizardWithoutPreviewLibrary, HidesThePreviewPageAndGoesOn) {
    TempConfigHome config{true};
    ScopedScriptedMessageBoxes boxes;
    // The web engine's helper is there; only the library is missing.
    auto saved = TMainPlug::PreviewEngineCheck();
    TMainPlug::PreviewEngineCheck() = [] { return true; };
    TMainPlug window;
    TMainPlug::PreviewEngineCheck() = saved;
    window.show();
    auto* pages = window.findChild<QTabWidget*>(QStringLiteral("MainPages"));
    ASSERT_TRUE(pages->isTabVisible(1));
    QAction* toggle = window.findChild<QAction*>(QStringLiteral("Przeczokna1"));

    toggle->trigger();
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_FALSE(pages->isTabVisible(1));
    EXPECT_EQ(window.PreviewView(), nullptr);
    EXPECT_FALSE(IsMapped("libQt6WebEngine"));
    EXPECT_TRUE(boxes.Messages().empty());

    // Asked again, nothing is tried again; the table is the wizard's as before.
    toggle->trigger();
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_TRUE(window.Grid()->Model().SetCellsText("x"));
    EXPECT_NE(window.Grid()->Model().TableHTML().find(">x<"), std::string::npos);
}

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
