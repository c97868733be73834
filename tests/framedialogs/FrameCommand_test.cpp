// An inline frame made from the main program's command: the dispatcher loads
// System/framedialogs.so, the user fills the window, and the selection ends up inside the frame.

#include "tests/support/EngineCommand.h"
#include "tests/support/NextDialog.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

class FrameCommand : public EngineCommandTest {};

TEST_F(FrameCommand, InlineFrameEditorWrapsTheSelection) {
    OnNextDialog([](QDialog* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("WIDTH"))->setText(QStringLiteral("100%"));
        dialog->findChild<QPushButton*>(QStringLiteral("OK"))->click();
    });
    EXPECT_EQ(RunOnSelectedText("Twoja przegl\xB9"
                                "darka nie pokazuje ramek.",
                                "command_iframeeditor", KETRA_SYSTEM_DIR),
              "<iframe src=\"\" width=\"100%\">\r\nTwoja przegl\xB9"
              "darka nie pokazuje "
              "ramek.</iframe>");
}

}  // namespace
