// The editor window's area beside the resource manager, and the editor hearing of its changes.

#include "platform/ManagerColumn.h"
#include "platform/ToolWindows.h"
#include "tests/support/QtApplicationEnvironment.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Initialising this constant registers the environment before main runs; GoogleTest then owns it
// and sets it up ahead of the first test.
const testing::Environment* const kApplication =
    testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

const QRect kArea(0, 0, 1600, 1000);

struct ColumnCase {
    const char* name;
    QRect manager;  // the manager's frame
    bool shown;
    // For a docked manager this is the x of its frame's left edge, otherwise the full 1600.
    int editorWidth;
};

class ManagerColumnCases : public testing::TestWithParam<ColumnCase> {};

TEST_P(ManagerColumnCases, TheEditorTakesTheWidthLeftOfADockedManager) {
    QWidget manager;
    manager.setObjectName(QLatin1String(kManagerWindowName));
    // The case gives the frame; the platform may draw one around the window.
    const QRect frame = GetParam().manager;
    // The window is shown first because its border is known only once the platform has framed it.
    // In Qt, resize sets the size without the frame while move places the frame's corner, so only
    // the size needs the border taken off.
    manager.show();
    const QSize border = manager.frameGeometry().size() - manager.size();
    manager.resize(frame.size() - border);
    manager.move(frame.topLeft());
    ASSERT_EQ(manager.frameGeometry(), frame);
    // Hidden only after it was placed, so this case differs from the docked one in visibility
    // alone.
    if (!GetParam().shown) manager.hide();
    const QRect area = EditorAreaBesideManager(kArea);
    EXPECT_EQ(area.width(), GetParam().editorWidth);
    EXPECT_EQ(area.topLeft(), kArea.topLeft());
    EXPECT_EQ(area.height(), kArea.height());
}

// The area ends at x = 1600. A frame at 1270 with width 320 ends at 1590, ten short, and still
// counts as docked; one at 600 ends at 920 and takes nothing from the editor.
INSTANTIATE_TEST_SUITE_P(
    Places, ManagerColumnCases,
    testing::Values(ColumnCase{"DockedAtTheRight", QRect(1280, 130, 320, 860), true, 1280},
                    ColumnCase{"AFewPixelsShortOfTheEdge", QRect(1270, 130, 320, 860), true, 1270},
                    ColumnCase{"Hidden", QRect(1280, 130, 320, 860), false, 1600},
                    ColumnCase{"MovedIntoTheMiddle", QRect(600, 130, 320, 860), true, 1600},
                    ColumnCase{"AtTheLeft", QRect(0, 130, 320, 860), true, 1600}),
    [](const testing::TestParamInfo<ColumnCase>& info) { return std::string(info.param.name); });

class Recorder : public QWidget {
public:
    int changes = 0;

protected:
    bool event(QEvent* event) override {
        if (event->type() == kManagerColumnChanged) ++changes;
        return QWidget::event(event);
    }
};

TEST(ManagerColumn, TheEditorWindowHearsOfShowHideAndMoves) {
    Recorder editor;
    editor.setObjectName(QLatin1String(kEditorWindowName));
    QWidget manager;
    manager.setObjectName(QLatin1String(kManagerWindowName));
    WatchManagerColumn(&manager);
    WatchManagerColumn(&manager);  // once is enough
    // The changes arrive as posted events.
    auto step = [&](auto change) {
        // Events left over from the step before are delivered first, so they can't be counted as
        // the effect of this change.
        QCoreApplication::processEvents();
        const int before = editor.changes;
        change();
        QCoreApplication::processEvents();
        return editor.changes > before;
    };
    EXPECT_TRUE(step([&] { manager.show(); }));
    EXPECT_TRUE(step([&] { manager.move(900, 200); }));
    EXPECT_TRUE(step([&] { manager.resize(250, 500); }));
    EXPECT_TRUE(step([&] { manager.hide(); }));
}

}  // namespace
