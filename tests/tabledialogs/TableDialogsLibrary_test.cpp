// The library as the main program meets it: its four exports, each dialog answered through its
// widgets, Cancel giving two empty texts, and nothing of its static helpers exported.

#include "common/TextUtils.h"
#include "platform/HostApplication.h"
#include "platform/LibraryLoader.h"
#include "tabledialogs/TableDialogs.h"
#include "tagdialogs/DocumentText.h"
#include "tests/support/DialogChecks.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <string>

namespace {

const char* const kLibrary = KETRA_TABLEDIALOGS_LIBRARY;

// Each case runs through both DialogExports tests, OK and Cancel, and is named after its function,
// so the function names must stay unique within this list.
INSTANTIATE_TEST_SUITE_P(
    Table, DialogExports,
    testing::Values(
        DialogExportCase{kLibrary, "ExecuteTableDialog", "Nowa tabela <TABLE>", "<table>",
                         "</table>"},
        DialogExportCase{kLibrary, "ExecuteTRDialog", "Nowy wiersz <TR>", "<tr>", "</tr>"},
        DialogExportCase{kLibrary, "ExecuteTDDialog", "Nowa komórka <TD>", "<td>", "</td>"},
        DialogExportCase{kLibrary, "ExecuteTHDialog", "Nowa komórka <TH>", "<th>", "</th>"}),
    DialogExportName);

// Sets one field by its object name and leaves the rest alone, so the exact match also shows that
// untouched fields add no attributes and that "0" is kept as a real value.
TEST(TableDialogsLibrary, AFieldTypedInTheWindowReachesTheResult) {
    LibraryLoader library;
    ASSERT_TRUE(library.Load(KETRA_TABLEDIALOGS_LIBRARY).ok);
    auto table = library.FindFunction<DocumentTagDialogProc>("ExecuteTableDialog");
    ASSERT_NE(table, nullptr);
    // Queued before the call because the export does not return until its dialog is answered.
    OnNextDialog([](QDialog* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("BORDER"))->setText(QStringLiteral("0"));
        dialog->findChild<QPushButton*>(QStringLiteral("OK"))->click();
    });
    THtmlTagData result;
    table(&result, nullptr, "", DocumentText(""));
    EXPECT_EQ(result.StartTag, "<table border=\"0\">");
    EXPECT_EQ(result.EndTag, "</table>");
}

// The test's program folder has no System/files.so: the browse reports the library error and the
// field keeps its text.
TEST(TableDialogsLibrary, BrowseWithoutTheFileDialogsShowsTheLibraryError) {
    LibraryLoader library;
    ASSERT_TRUE(library.Load(KETRA_TABLEDIALOGS_LIBRARY).ok);
    auto cell = library.FindFunction<DocumentTagDialogProc>("ExecuteTDDialog");
    ASSERT_NE(cell, nullptr);
    QString message;
    // Two answers are nested: the outer one runs in the cell dialog, the inner one in the box that
    // the browse button opens. The inner one uses the outer one's dialog variable by reference, so
    // the box has to be answered before click() returns.
    OnNextDialog([&](QDialog* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("BACKGROUND"))
            ->setText(QStringLiteral("a.gif"));
        // Must be queued before the browse click, which waits on the box. A window that is not a
        // QMessageBox is still rejected, leaving message empty, so the test fails on the
        // comparison instead of hanging.
        OnNextDialog([&](QDialog* box) {
            if (auto* shown = qobject_cast<QMessageBox*>(box)) message = shown->text();
            box->reject();
            dialog->findChild<QPushButton*>(QStringLiteral("OK"))->click();
        });
        dialog->findChild<QToolButton*>(QStringLiteral("BrowseBackground"))->click();
    });
    THtmlTagData result;
    cell(&result, nullptr, "/site/index.html", DocumentText(""));
    EXPECT_EQ(message, QStringLiteral("Błąd dostępu do biblioteki \"files.so\"!. Funkcja nie może "
                                      "zostać zrealizowana!"));
    // The "a.gif" typed before browsing is still there after the error, and the OK pressed from
    // the inner action confirms it.
    EXPECT_EQ(result.StartTag, "<td background=\"a.gif\">");
}

// "Wersja modułów" lists the System libraries that carry the version note.
TEST(TableDialogsLibrary, CarriesTheVersionNote) {
    int major = 0, minor = 0, release = 0, build = 0;
    ASSERT_TRUE(GetFileVersion(KETRA_TABLEDIALOGS_LIBRARY, major, minor, release, build));
    // Only the first three numbers are compared; build is read because the call asks for it.
    EXPECT_EQ(std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(release),
              KETRA_PROJECT_VERSION_PREFIX);
}

TEST(TableDialogsLibrary, KeepsItsHelpersInside) {
    LibraryLoader library;
    ASSERT_TRUE(library.Load(KETRA_TABLEDIALOGS_LIBRARY).ok);
    // The last name is in mangled form, as a C++ function would be exported; plain "TableTag"
    // would be missing even if the function leaked out. It encodes the parameter types, so a
    // changed signature needs a new string here or the check passes without testing anything.
    for (const char* name :
         {"InitPlatform", "ShowLibraryError", "CurrentHost", "CallFilesDialog",
          "_Z8TableTagRK11TableFieldsRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE"})
        EXPECT_FALSE(library.FindSymbol(name)) << name;
}

}  // namespace
