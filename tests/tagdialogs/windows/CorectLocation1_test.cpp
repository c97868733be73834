// The file location corrector on a folder tree made by the tests: the folder it suggests, the
// three steps, copying and moving with the overwrite question, a copy onto itself, a symbolic
// link loop, and the export for a document never saved.

#include "tagdialogs/CorectLocation1.h"

#include "ModalDriver.h"
#include "TagDialogTesting.h"

#include "common/AtomicFile.h"
#include "tagdialogs/FileTransfer.h"
#include "tagdialogs/TagDialogs.h"
#include "tests/support/ScriptedMessageBoxes.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Entries come both as ".gif" and as "*.png", and both forms have to match. They must be compared
// whole: ".jp" is the beginning of ".jpg" and ".gif" that of ".gif2", so a plain text search in
// the lists would take a file for the wrong kind.
const char* const kGraphics = ".gif;.jpg;.jpeg;*.png;";
const char* const kMedia = ".mp3;*.wav;.gif2;";

// Makes the folders on the way to the file, so tests can name deep paths directly. Binary mode
// keeps the bytes as given.
void Write(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A missing file reads as an empty text, not as an error, so tests that care whether a file is
// there ask fs::exists.
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The suggestion ends with a slash; an empty one means the document's own folder.
struct SuggestionCase {
    const char* name;
    std::vector<const char*> subfolders;
    const char* file;
    const char* suggested;  // below the document's folder
};

void PrintTo(const SuggestionCase& c, std::ostream* os) {
    *os << c.name;
}

// An existing folder is matched without regard to case but returned as it is spelled on disk,
// "Images/". With several candidates the first by name wins, whatever the order they were made in:
// "grafika" before "rysunki". With none, the suggestion is a folder that does not exist yet,
// "grafika/" for pictures and "multimedia/" for sounds.
const SuggestionCase kSuggestions[] = {
    {"PictureGoesToTheImageFolderAsWrittenOnDisk", {"css", "Images"}, "a.GIF", "Images/"},
    {"FirstImageFolderByName", {"rysunki", "grafika"}, "a.png", "grafika/"},
    {"PictureWithoutImageFolderGetsANewOne", {"css"}, "a.jpg", "grafika/"},
    {"SoundGoesToTheMediaFolder", {"Images", "muzyka"}, "a.mp3", "muzyka/"},
    {"SoundWithoutMediaFolderGetsANewOne", {}, "a.wav", "multimedia/"},
    {"OtherFileStaysInTheDocumentsFolder", {"Images"}, "a.txt", ""},
    {"FileWithoutExtension", {"Images"}, "README", ""},
    {"ListsAreComparedAsWholeEntries", {"Images"}, "a.jp", ""},
    {"AFolderNamedLikeTheKindButHiddenDoesNotCount", {".images"}, "a.gif", "grafika/"},
};

class Suggestions : public testing::TestWithParam<SuggestionCase> {};

// The source path points to a folder that is never made, so the suggestion can depend only on the
// file's name and on the folders beside the document.
TEST_P(Suggestions, FollowTheFilesKind) {
    TempDir dir;
    for (const char* folder : GetParam().subfolders) fs::create_directories(dir.File(folder));
    EXPECT_EQ(SuggestedFolder(dir.Path(), "/gdzie/indziej/" + std::string(GetParam().file),
                              kGraphics, kMedia),
              dir.Path() + "/" + GetParam().suggested);
}

INSTANTIATE_TEST_SUITE_P(Folders, Suggestions, testing::ValuesIn(kSuggestions),
                         [](const testing::TestParamInfo<SuggestionCase>& info) {
                             return info.param.name;
                         });

// Each value contains the other's placeholder. Replacing one after the other over the whole text
// would also hit the "#newdir#" that came in with the file name, so inserted text must not be
// searched again.
TEST(StepThreeText, ReplacesEachPlaceholderOnce) {
    EXPECT_EQ(StepThreeText("#newdir#filename.gif", "/s/#filename/"),
              "Plik #newdir#filename.gif zostanie umieszczony w katalogu /s/#filename/ \n\n"
              "Wybierz operację");
}

// dir_ must stay declared above source_, whose initial value is a path inside it; both are ready
// when the constructor's body writes the files. Site() without a name ends with a slash, which is
// the form in which the dialog shows folders.
class Corrector : public testing::Test {
protected:
    Corrector() {
        Write(Site("index.html"), "<html></html>");
        fs::create_directories(Site("Images"));
        fs::create_directories(Site("css"));
        Write(source_, "GIF89a-source");
    }
    std::string Site(const std::string& name = {}) const { return dir_.File("site/" + name); }
    std::string Document() const { return Site("index.html"); }

    // Through steps 1 and 2 to step 3.
    void ToStepThree(TCorectLocation& dialog) {
        // The dialog is not shown in most of these tests, so isVisible would be false throughout;
        // isVisibleTo tells whether a page would be seen if the dialog were. The changed button
        // text marks the last step.
        Child<QPushButton>(dialog, "Next")->click();
        EXPECT_TRUE(Child<QGroupBox>(dialog, "Step2")->isVisibleTo(&dialog));
        Child<QPushButton>(dialog, "Next")->click();
        EXPECT_TRUE(Child<QGroupBox>(dialog, "Step3")->isVisibleTo(&dialog));
        EXPECT_EQ(Child<QPushButton>(dialog, "Next")->text(), QString::fromUtf8("Zakończ"));
    }
    // The same button carries the wizard on and ends it; it finishes only when the dialog is
    // already at step 3.
    void Finish(TCorectLocation& dialog) { Child<QPushButton>(dialog, "Next")->click(); }

    TempConfigHome config_;
    TempDir dir_;
    std::string source_ = dir_.File("pics/a.gif");
    ScopedScriptedMessageBoxes boxes_;
};

// Nothing is chosen by hand: the suggestion is also the first value of the chosen folder, and
// copying is the mode unless the user picks another.
TEST_F(Corrector, CopiesIntoTheSuggestedFolder) {
    TCorectLocation dialog(Document(), source_);
    EXPECT_EQ(Child<QLineEdit>(dialog, "Suggest")->text().toStdString(), Site("Images/"));
    EXPECT_EQ(Child<QLineEdit>(dialog, "ChoosenDir")->text().toStdString(), Site("Images/"));
    ToStepThree(dialog);
    EXPECT_EQ(
        Child<QLabel>(dialog, "Info")->text().toStdString(),
        "Plik a.gif zostanie umieszczony w katalogu " + Site("Images/") + " \n\nWybierz operację");
    Finish(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.ResultPath(), Site("Images/a.gif"));
    EXPECT_EQ(Read(Site("Images/a.gif")), "GIF89a-source");
    EXPECT_TRUE(fs::exists(source_)) << "a copy leaves the source";
}

// With Images gone only css is left, which does not count as a picture folder, so the dialog
// suggests a name not yet on disk. Finishing creates that folder before the copy goes in.
TEST_F(Corrector, MakesAMissingFolderBelowTheDocument) {
    fs::remove(Site("Images"));
    TCorectLocation dialog(Document(), source_);
    ASSERT_EQ(dialog.Suggestion(), Site("grafika/"));
    ToStepThree(dialog);
    Finish(dialog);
    EXPECT_EQ(dialog.ResultPath(), Site("grafika/a.gif"));
    EXPECT_EQ(Read(Site("grafika/a.gif")), "GIF89a-source");
}

// A refused overwrite ends like a failed copy: the same message, no accepted result, and the
// dialog still at step 3, where the user can choose another folder or cancel.
TEST_F(Corrector, ExistingTargetAnsweredNoIsKeptAndTheFailureShown) {
    Write(Site("Images/a.gif"), "old");
    boxes_.QueueYesNo(7);
    TCorectLocation dialog(Document(), source_);
    ToStepThree(dialog);
    Finish(dialog);
    ASSERT_EQ(boxes_.Questions().size(), 1u);
    EXPECT_EQ(boxes_.Questions()[0].text,
              "Plik \"a.gif\" istnieje już w folderze \"" + Site("Images/") + "\". Nadpisać?");
    EXPECT_TRUE(boxes_.Showed("Brak dostępu do folderu docelowego!"));
    EXPECT_EQ(Read(Site("Images/a.gif")), "old");
    EXPECT_EQ(dialog.Step(), 3) << "the wizard stays on its last step";
    EXPECT_NE(dialog.result(), QDialog::Accepted);
}

// The replacement may use a temporary file beside the target, so the folder is listed afterwards:
// only a.gif may be in it.
TEST_F(Corrector, ExistingTargetAnsweredYesIsReplaced) {
    Write(Site("Images/a.gif"), "old");
    boxes_.QueueYesNo(6);
    TCorectLocation dialog(Document(), source_);
    ToStepThree(dialog);
    Finish(dialog);
    EXPECT_EQ(dialog.ResultPath(), Site("Images/a.gif"));
    EXPECT_EQ(Read(Site("Images/a.gif")), "GIF89a-source");
    for (const auto& entry : fs::directory_iterator(Site("Images")))
        EXPECT_EQ(entry.path().filename(), "a.gif") << "no temporary file is left";
}

TEST_F(Corrector, AFailedCopyIsShownAndLeavesTheOldTargetAlone) {
    Write(Site("Images/a.gif"), "old");
    boxes_.QueueYesNo(6);
    // The function is asked at each step of the replacement, and returning true makes that step
    // fail. Here the new content fails to reach the disk, which comes before the rename, so the
    // old target has not been touched yet.
    SetReplaceFailurePoint([](ReplaceStep step) { return step == ReplaceStep::SyncFile; });
    TCorectLocation dialog(Document(), source_);
    ToStepThree(dialog);
    Finish(dialog);
    // The hook outlives this test unless it is taken out, and would make later copies fail too.
    SetReplaceFailurePoint(nullptr);
    EXPECT_TRUE(boxes_.Showed("Brak dostępu do folderu docelowego!"));
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Read(Site("Images/a.gif")), "old");
    for (const auto& entry : fs::directory_iterator(Site("Images")))
        EXPECT_EQ(entry.path().filename(), "a.gif") << "no half file is left";
}

// The file already lies in the folder suggested for it, so source and target are one path. It must
// be recognised before the overwrite question and before any writing, and it counts as a success
// with that path as the result.
TEST_F(Corrector, CopyOntoItselfAsksNothingAndKeepsTheFile) {
    Write(Site("Images/a.gif"), "itself");
    TCorectLocation dialog(Document(), Site("Images/a.gif"));
    ToStepThree(dialog);
    Finish(dialog);
    EXPECT_TRUE(boxes_.Questions().empty());
    EXPECT_EQ(dialog.ResultPath(), Site("Images/a.gif"));
    EXPECT_EQ(Read(Site("Images/a.gif")), "itself");
}

// The first move leaves a.gif in the folder and removes the source; the second finds the target
// taken. Unlike a copy, a move does not offer to overwrite: it shows the failure and both files
// keep their content, "GIF89a-source" in the folder and "second" at the source.
TEST_F(Corrector, MoveTakesTheSourceAlongAndNeverOverwrites) {
    {
        TCorectLocation dialog(Document(), source_);
        ToStepThree(dialog);
        Child<QRadioButton>(dialog, "ModeMove")->setChecked(true);
        Finish(dialog);
        EXPECT_EQ(dialog.ResultPath(), Site("Images/a.gif"));
        EXPECT_FALSE(fs::exists(source_));
    }
    Write(source_, "second");
    TCorectLocation dialog(Document(), source_);
    ToStepThree(dialog);
    Child<QRadioButton>(dialog, "ModeMove")->setChecked(true);
    Finish(dialog);
    EXPECT_TRUE(boxes_.Showed("Brak dostępu do folderu docelowego!"));
    EXPECT_EQ(Read(Site("Images/a.gif")), "GIF89a-source");
    EXPECT_EQ(Read(source_), "second");
}

TEST_F(Corrector, TreeNodeChoosesItsFolderAndLinksAreNotFollowed) {
    fs::create_directories(Site("css/druk"));
    // Following this link while reading the tree would lead to the site again, then to css, and so
    // on without end.
    fs::create_directory_symlink(Site(), Site("css/petla"));  // a loop back to the site
    TCorectLocation dialog(Document(), source_);
    auto* tree = Child<QTreeWidget>(dialog, "DirList");
    QTreeWidgetItem* root = tree->topLevelItem(0);
    ASSERT_EQ(root->text(0), "/");
    ASSERT_EQ(root->childCount(), 2);
    QTreeWidgetItem* css = root->child(0);  // by name without regard to case
    EXPECT_EQ(css->text(0), "css");
    EXPECT_EQ(css->childCount(), 0) << "read when opened";
    // Subfolders are read only when their node opens. Of the two entries in css just "druk"
    // appears, as the link is left out.
    css->setExpanded(true);
    ASSERT_EQ(css->childCount(), 1);
    // The signal is sent by hand in place of a user's double click or Enter on the node.
    emit tree->itemActivated(css->child(0), 0);
    EXPECT_EQ(Child<QLineEdit>(dialog, "ChoosenDir")->text().toStdString(), Site("css/druk/"));
    emit tree->itemActivated(root, 0);
    EXPECT_EQ(Child<QLineEdit>(dialog, "ChoosenDir")->text().toStdString(), Site());
}

// The result is the path the caller goes on with, so a cancel hands back the source and not an
// empty text. A document without a folder, "" or "nowy.html", gives no place to copy to; the call
// then returns the source at once.
TEST_F(Corrector, CancelReturnsTheSourceAndUnsavedDocumentsShowNothing) {
    ModalDriver user;
    user.Then([](QWidget* window) {
        EXPECT_EQ(window->windowTitle(), "Korektor lokalizacji");
        Child<QPushButton>(*window, "Cancel")->click();
    });
    std::string result;
    CorectFileLocation(&result, nullptr, Document(), source_);
    EXPECT_EQ(result, source_);
    // The count stays at one through the loop below, which is how a window opened for an unsaved
    // document would show up.
    EXPECT_EQ(user.Seen().size(), 1u);

    for (const char* unsaved : {"", "nowy.html"}) {
        CorectFileLocation(&result, nullptr, unsaved, source_);
        EXPECT_EQ(result, source_);
    }
    EXPECT_EQ(user.Seen().size(), 1u) << "no window for a document never saved";
}

// Enter means different things by where it is pressed. On the window it goes to the next step; in
// the tree it takes the current folder and the dialog stays at step 2; in the suggestion field it
// goes on to step 3 without putting the suggestion back, as the result in css shows.
TEST_F(Corrector, EnterGoesOnWithTheSuggestionAndPicksAFolderOnlyInTheTree) {
    ModalDriver user;
    user.Then([this](QWidget* window) {
        QTest::keyClick(window, Qt::Key_Return);  // step 1
        auto* tree = Child<QTreeWidget>(*window, "DirList");
        tree->setCurrentItem(tree->topLevelItem(0)->child(0));  // css
        QTest::keyClick(tree, Qt::Key_Return);
        EXPECT_EQ(Child<QLineEdit>(*window, "ChoosenDir")->text().toStdString(), Site("css/"));
        // The cast relies on the call below opening a TCorectLocation and no other window first.
        EXPECT_EQ(static_cast<TCorectLocation*>(window)->Step(), 2);
        QTest::keyClick(Child<QLineEdit>(*window, "Suggest"), Qt::Key_Return);
        QTest::keyClick(window, Qt::Key_Return);  // "Zakończ"
    });
    std::string result;
    CorectFileLocation(&result, nullptr, Document(), source_);
    EXPECT_EQ(result, Site("css/a.gif"));
}

TEST_F(Corrector, CallReturnsThePathAfterACompletedCopy) {
    ModalDriver user;
    user.Then([](QWidget* window) {
        // The clicks go from step 1 to 2, from 2 to 3, and then finish with the folder and mode
        // left as they were.
        for (int i = 0; i < 3; ++i) Child<QPushButton>(*window, "Next")->click();
    });
    std::string result;
    CorectFileLocation(&result, nullptr, Document(), source_);
    EXPECT_EQ(result, Site("Images/a.gif"));
}

// Three ways to fail: a copy without its source, a copy into a missing folder, and a move without
// its source. The low level functions do not create folders, and a failure leaves no target
// behind.
TEST(FileTransfer, FailsCleanlyWhenTheSourceOrFolderIsMissing) {
    TempDir dir;
    Write(dir.File("a"), "x");
    EXPECT_EQ(CopyFileTo(dir.File("brak"), dir.File("b"), false), TransferResult::Failed);
    EXPECT_EQ(CopyFileTo(dir.File("a"), dir.File("brak/b"), true), TransferResult::Failed);
    EXPECT_EQ(MoveFileTo(dir.File("brak"), dir.File("b")), TransferResult::Failed);
    EXPECT_FALSE(fs::exists(dir.File("b")));
    EXPECT_EQ(Read(dir.File("a")), "x");
}

// A target another program makes while the copy is written is never replaced, by a copy or by
// a move across file systems alike.
TEST(FileTransfer, ATargetThatAppearsMeanwhileIsKept) {
    TempDir dir;
    Write(dir.File("a"), "ours");
    const std::string target = dir.File("b");
    // The hook plays the other program: it writes the target just before the rename and returns
    // false, so the copy itself goes on. An existence check at the start has passed by then, so
    // only a last step that refuses an existing target can keep "theirs".
    SetReplaceFailurePoint([&](ReplaceStep step) {
        if (step == ReplaceStep::Rename) Write(target, "theirs");
        return false;
    });
    EXPECT_EQ(CopyFileTo(dir.File("a"), target, false), TransferResult::TargetExists);
    // The function refers to local variables of this test, so it has to be removed before they go
    // out of scope.
    SetReplaceFailurePoint(nullptr);
    EXPECT_EQ(Read(target), "theirs");
    EXPECT_EQ(Read(dir.File("a")), "ours");
    // Two entries, the source and the other program's target: the copy's temporary file was
    // cleaned up.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 2);
}

TEST(FileTransfer, MoveAcrossFileSystemsCopiesThenRemoves) {
    TempDir dir;
    // The process number keeps test runs going at the same time from sharing a file in this common
    // folder.
    const std::string source = "/dev/shm/ketra-move-" + std::to_string(::getpid()) + ".gif";
    struct stat shm {
    }, here{};
    // A rename cannot cross file systems, so the test needs two of them: /dev/shm and the
    // temporary folder must have different device numbers. On one device an ordinary rename would
    // do and the copying path would go untested.
    if (::stat("/dev/shm", &shm) != 0 || ::stat(dir.Path().c_str(), &here) != 0 ||
        shm.st_dev == here.st_dev)
        GTEST_SKIP() << "no second file system at hand";
    Write(source, "moved");
    EXPECT_EQ(MoveFileTo(source, dir.File("a.gif")), TransferResult::Done);
    EXPECT_EQ(Read(dir.File("a.gif")), "moved");
    EXPECT_FALSE(fs::exists(source));
    // Cleans up the shared folder in case the move failed; removing a file that is already gone is
    // not an error.
    fs::remove(source);
}

}  // namespace
