// The library as the main program meets it: its three exports, each dialog answered through its
// widgets, Cancel giving two empty texts, and nothing of its static helpers exported.

#include "framedialogs/FrameDialogs.h"
#include "platform/HostApplication.h"
#include "platform/LibraryLoader.h"
#include "tests/support/DialogChecks.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <string>

namespace {

const char* const kLibrary = KETRA_FRAMEDIALOGS_LIBRARY;

INSTANTIATE_TEST_SUITE_P(
    Frame, DialogExports,
    testing::Values(DialogExportCase{kLibrary, "ExecuteFramesetDialog", "Edytor <FRAMESET>",
                                     "<frameset cols=\"*\" rows=\"*\">\r\n", "\r\n</frameset>"},
                    DialogExportCase{kLibrary, "ExecuteFrameDialog", "Nowa ramka <FRAME>",
                                     "<frame src=\"\">\r\n", ""},
                    DialogExportCase{kLibrary, "ExecuteIFrameDialog", "Edytor <IFRAME>",
                                     "<iframe src=\"\">\r\n", "</iframe>"}),
    DialogExportName);

TEST(FrameDialogsLibrary, KeepsItsHelpersInside) {
    LibraryLoader library;
    ASSERT_TRUE(library.Load(KETRA_FRAMEDIALOGS_LIBRARY).ok);
    for (const char* name : {"InitPlatform", "ShowLibraryError", "CurrentHost", "CallFilesDialog"})
        EXPECT_FALSE(library.FindSymbol(name)) << name;
}

}  // namespace
