// A cell made from the main program's command: the dispatcher loads System/tabledialogs.so, the
// user fills the window, and the selection ends up inside the new cell.

#include "tests/support/EngineCommand.h"
#include "tests/support/NextDialog.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

class TableCommand : public EngineCommandTest {};

TEST_F(TableCommand, CellEditorWrapsTheSelection) {
    OnNextDialog([](QDialog* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("WIDTH"))->setText(QStringLiteral("50%"));
        dialog->findChild<QPushButton*>(QStringLiteral("OK"))->click();
    });
    EXPECT_EQ(RunOnSelectedText("dane", "command_tdeditor", KETRA_SYSTEM_DIR),
              "<td width=\"50%\">dane</td>");
}

}  // namespace
