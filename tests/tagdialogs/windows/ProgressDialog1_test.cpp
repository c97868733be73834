// The progress window through the exported calls: nothing before it is shown, one window reused,
// message and bar updated at once, gone when hidden.

#include "tagdialogs/ProgressDialog1.h"

#include "TagDialogTesting.h"

#include "platform/HostApplication.h"
#include "tagdialogs/TagDialogs.h"

namespace {

TEST(ProgressDialog, CallsBeforeShowDoNothing) {
    UpdateProgressDialog("nic", 50);
    HideProgressDialog();
    EXPECT_EQ(CurrentProgressDialog(), nullptr);
}

TEST(ProgressDialog, ShowUpdateHide) {
    HostApplication host;
    ShowProgressDialog(&host, "Kopiowanie");
    TProgresDialog* window = CurrentProgressDialog();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->message(), "Kopiowanie");
    EXPECT_EQ(CurrentHost(), &host) << "the host is kept while the window is up";

    UpdateProgressDialog("Plik \xB9", 40);  // Windows-1250 "ą"
    EXPECT_EQ(window->message(), QString::fromUtf8("Plik ą"));
    EXPECT_EQ(window->position(), 40);
    UpdateProgressDialog("", 250);
    EXPECT_EQ(window->position(), 100);

    ShowProgressDialog(&host, "Dalej");
    EXPECT_EQ(CurrentProgressDialog(), window) << "a second show reuses the window";
    EXPECT_EQ(window->position(), 100);

    window->close();
    EXPECT_TRUE(window->isVisible()) << "only the caller ends it";

    HideProgressDialog();
    EXPECT_EQ(CurrentProgressDialog(), nullptr);
    EXPECT_EQ(CurrentHost(), nullptr);
}

}  // namespace
