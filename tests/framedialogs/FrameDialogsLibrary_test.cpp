// The library as the main program meets it: its three exports, each dialog answered through its
// widgets, Cancel giving two empty texts, and nothing of its static helpers exported.

#include "common/TextUtils.h"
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

// "Wersja modułów" lists the System libraries that carry the version note.
TEST(FrameDialogsLibrary, CarriesTheVersionNote) {
    int major = 0, minor = 0, release = 0, build = 0;
    ASSERT_TRUE(GetFileVersion(KETRA_FRAMEDIALOGS_LIBRARY, major, minor, release, build));
    EXPECT_EQ(std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(release),
              KETRA_PROJECT_VERSION_PREFIX);
}

TEST(FrameDialogsLibrary, KeepsItsHelpersInside) {
    LibraryLoader library;
    ASSERT_TRUE(library.Load(KETRA_FRAMEDIALOGS_LIBRARY).ok);
    for (const char* name : {"InitPlatform", "ShowLibraryError", "CurrentHost", "CallFilesDialog"})
        EXPECT_FALSE(library.FindSymbol(name)) << name;
}

}  // namespace
