// The library as the main program meets it: its four exports, each dialog answered through its
// widgets, Cancel giving two empty texts, and nothing of its static helpers exported.

#include "platform/HostApplication.h"
#include "platform/LibraryLoader.h"
#include "tabledialogs/TableDialogs.h"
#include "tests/support/DialogChecks.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <string>

namespace {

const char* const kLibrary = KETRA_TABLEDIALOGS_LIBRARY;

INSTANTIATE_TEST_SUITE_P(
    Table, DialogExports,
    testing::Values(
        DialogExportCase{kLibrary, "ExecuteTableDialog", "Nowa tabela <TABLE>", "<table>",
                         "</table>"},
        DialogExportCase{kLibrary, "ExecuteTRDialog", "Nowy wiersz <TR>", "<tr>", "</tr>"},
        DialogExportCase{kLibrary, "ExecuteTDDialog", "Nowa komórka <TD>", "<td>", "</td>"},
        DialogExportCase{kLibrary, "ExecuteTHDialog", "Nowa komórka <TH>", "<th>", "</th>"}),
    DialogExportName);

TEST(TableDialogsLibrary, AFieldTypedInTheWindowReachesTheResult) {
    LibraryLoader library;
    ASSERT_TRUE(library.Load(KETRA_TABLEDIALOGS_LIBRARY).ok);
    auto table = library.FindFunction<DocumentTagDialogProc>("ExecuteTableDialog");
    ASSERT_NE(table, nullptr);
    OnNextDialog([](QDialog* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("BORDER"))->setText(QStringLiteral("0"));
        dialog->findChild<QPushButton*>(QStringLiteral("OK"))->click();
    });
    THtmlTagData result;
    table(&result, nullptr, "", "");
    EXPECT_EQ(result.StartTag, "<table border=\"0\">");
    EXPECT_EQ(result.EndTag, "</table>");
}

TEST(TableDialogsLibrary, KeepsItsHelpersInside) {
    LibraryLoader library;
    ASSERT_TRUE(library.Load(KETRA_TABLEDIALOGS_LIBRARY).ok);
    for (const char* name : {"InitPlatform", "ShowLibraryError", "CurrentHost", "CallFilesDialog",
                             "_Z8TableTagRK11TableFieldsRK10PanelTexts"})
        EXPECT_FALSE(library.FindSymbol(name)) << name;
}

}  // namespace
