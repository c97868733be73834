// The picture paste dialog through its widgets: the proposed folder and name, the file it
// writes and the IMG tag it gives, a document never saved, an existing file.

#include "ModalDriver.h"
#include "PastedPicture.h"
#include "TImgPaste.h"

#include "GraphDimensions.h"

#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TempDir.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <fstream>

namespace {

// One blue pixel at the top left on an even fill marks the origin, so a reader can tell the real
// picture from a blank or turned one. In a 30 by 20 picture (0, 0) is blue and (29, 19) keeps the
// fill. Both sides must be at least 1 for that pixel to exist.
QImage Picture(int width, int height, QColor colour = Qt::red) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    image.setPixelColor(0, 0, Qt::blue);
    return image;
}

// Leaves exactly one byte in the file, so a later size of 1 shows that nobody has rewritten it.
// The folder must exist already, since a stream does not create one.
void Touch(const std::string& file) {
    std::ofstream(file) << "x";
}

// The document's folder is made for each test but index.html itself is not, so the dialog works
// from the path alone.
class ImgPaste : public testing::Test {
protected:
    std::string Document() const { return dir_.File("strona/index.html"); }
    std::string Folder() const { return dir_.File("strona"); }
    void SetUp() override { QDir().mkpath(QString::fromStdString(Folder())); }

    template <typename Widget>
    Widget* Find(TImgPaste& dialog, const char* name) {
        // The lookup goes by object name and widget class together, so a widget renamed in the
        // dialog is reported here under the name that was sought.
        auto* widget = dialog.findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    TempDir dir_;
    ScopedScriptedMessageBoxes boxes_;
    // Polls from the moment the fixture is built, but the picture dialogs are not shown by these
    // tests, so it reacts just to windows that they open themselves.
    ModalDriver user_;
};

TEST(ProposedPictureName, IsTheFirstFreeNumber) {
    TempDir dir;
    EXPECT_EQ(ProposedPictureName(dir.Path()), "obrazek1.png");
    Touch(dir.File("obrazek1.png"));
    Touch(dir.File("obrazek3.png"));
    // With 1 and 3 taken the gap is used: the answer is 2, not one more than the highest number.
    EXPECT_EQ(ProposedPictureName(dir.Path()), "obrazek2.png");
    // No folder means no names to avoid, so counting starts at 1.
    EXPECT_EQ(ProposedPictureName(""), "obrazek1.png");
}

TEST_F(ImgPaste, SavesBesideTheDocumentAndGivesTheTag) {
    Touch(Folder() + "/obrazek1.png");
    TImgPaste dialog(Picture(30, 20), Document());
    EXPECT_EQ(Find<QLineEdit>(dialog, "Folder")->text().toStdString(), Folder());
    EXPECT_EQ(Find<QLineEdit>(dialog, "FileName")->text(), "obrazek2.png");

    // click() runs the button's handler before it returns, so the result and the file can be
    // checked straight away.
    Find<QPushButton>(dialog, "OK")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const std::string saved = Folder() + "/obrazek2.png";
    EXPECT_EQ(dialog.SavedFile(), saved);
    // Read back from disk, so the pixel checks below concern the file and not the picture in
    // memory. PNG loses nothing, which is why colours can be compared exactly.
    const QImage written(QString::fromStdString(saved));
    EXPECT_EQ(written.size(), QSize(30, 20));
    EXPECT_EQ(written.pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(written.pixelColor(29, 19), QColor(Qt::red));
    EXPECT_EQ(GraphDimensionsOfFile(saved).width, 30);
    // Document and picture share a folder, so the address relative to the document is the bare
    // file name.
    EXPECT_EQ(dialog.Result().StartTag, "<IMG SRC=\"obrazek2.png\" WIDTH=\"30\" HEIGHT=\"20\">");
    EXPECT_EQ(dialog.Result().EndTag, "");
}

TEST_F(ImgPaste, TypedNameGoesIntoANewSubfolderAndGetsThePngSuffix) {
    TImgPaste dialog(Picture(4, 5), Document());
    auto* name = Find<QLineEdit>(dialog, "FileName");
    name->setText(QString::fromUtf8("rysunki/żółw"));
    // setText() does not emit textEdited, which Qt keeps for changes made by the user. It is
    // emitted by hand so that the name counts as typed.
    emit name->textEdited(name->text());
    Find<QPushButton>(dialog, "OK")->click();
    // The subfolder did not exist before the click: saving creates it, and adds .png to a name
    // without a suffix.
    EXPECT_EQ(dialog.SavedFile(), Folder() + "/rysunki/żółw.png");
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(Folder() + "/rysunki/żółw.png")));
    // The file name on disk is UTF-8, while the tag holds Windows-1250 bytes: BF, F3 and B3 are ż,
    // ó and ł.
    EXPECT_EQ(dialog.Result().StartTag,
              "<IMG SRC=\"rysunki/\xBF\xF3\xB3w.png\" WIDTH=\"4\" HEIGHT=\"5\">");
}

TEST_F(ImgPaste, ProposedNameFollowsTheFolderButATypedOneStays) {
    const std::string other = dir_.File("inny");
    QDir().mkpath(QString::fromStdString(other));
    // Takes the first number in the other folder, so the proposal has to change from obrazek1.png
    // to obrazek2.png when the folder does.
    Touch(other + "/obrazek1.png");
    TImgPaste dialog(Picture(4, 5), Document());
    auto* folder = Find<QLineEdit>(dialog, "Folder");
    auto* name = Find<QLineEdit>(dialog, "FileName");
    folder->setText(QString::fromStdString(other));
    EXPECT_EQ(name->text(), "obrazek2.png");
    name->setText(QStringLiteral("mapa.png"));
    emit name->textEdited(name->text());
    // The first free name here would be obrazek1.png again, so a proposal that still followed the
    // folder would overwrite the typed name.
    folder->setText(QString::fromStdString(Folder()));
    EXPECT_EQ(name->text(), "mapa.png");
}

TEST_F(ImgPaste, UnsavedDocumentAsksForTheFolderFirst) {
    // A bare file name with no folder is how a document that was never saved looks to the dialog.
    TImgPaste dialog(Picture(8, 9), "nowy.html");
    EXPECT_EQ(Find<QLineEdit>(dialog, "Folder")->text(), "");
    // Queued before the click, because click() does not return while the folder dialog is open and
    // the test could not answer it then.
    user_.Then(ModalDriver::Choose(Folder()));
    Find<QPushButton>(dialog, "OK")->click();
    ASSERT_EQ(boxes_.Messages().size(), 1u);
    EXPECT_NE(boxes_.LastMessage().find("Wskaż folder"), std::string::npos);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);  // still open: the folder is only filled in
    EXPECT_EQ(Find<QLineEdit>(dialog, "Folder")->text().toStdString(), Folder());
    EXPECT_EQ(user_.Seen(), std::vector<std::string>{"QFileDialog"});

    Find<QPushButton>(dialog, "OK")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Without a document folder there is nothing to be relative to.
    EXPECT_EQ(dialog.Result().StartTag,
              "<IMG SRC=\"" + Folder() + "/obrazek1.png\" WIDTH=\"8\" HEIGHT=\"9\">");
}

TEST_F(ImgPaste, ExistingFileIsReplacedOnlyWhenTheUserAgrees) {
    const std::string file = Folder() + "/stary.png";
    Touch(file);
    TImgPaste dialog(Picture(6, 6), Document());
    Find<QLineEdit>(dialog, "FileName")->setText(QStringLiteral("stary.png"));

    // The answer has to be waiting before the click, since the question is asked and answered
    // inside it.
    boxes_.QueueYesNo(kAnswerNo);
    Find<QPushButton>(dialog, "OK")->click();
    // The question names the file without its folder, unlike the write error, which gives the full
    // path.
    EXPECT_EQ(boxes_.Questions().at(0).text,
              "Plik \"stary.png\" już istnieje.\nCzy chcesz go zastąpić?");
    // A new QDialog already has the result Rejected, so this shows that nothing has accepted it
    // yet.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // Still the single byte from Touch(): the old file was neither emptied nor replaced before the
    // answer.
    EXPECT_EQ(QFileInfo(QString::fromStdString(file)).size(), 1);
    EXPECT_TRUE(dialog.Result().StartTag.empty());

    // The same dialog is used again, so a refusal must leave it ready for another try.
    boxes_.QueueYesNo(kAnswerYes);
    Find<QPushButton>(dialog, "OK")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(QImage(QString::fromStdString(file)).size(), QSize(6, 6));
}

TEST_F(ImgPaste, FailedWriteKeepsTheDialogOpenAndSaysSo) {
    TImgPaste dialog(Picture(6, 6), Document());
    // A folder where the file should go: the picture cannot be written under that name.
    QDir().mkpath(QString::fromStdString(Folder() + "/zajęty.png"));
    Find<QLineEdit>(dialog, "FileName")->setText(QString::fromUtf8("zajęty.png"));
    // The folder's name counts as taken, so agreement is queued to let the save go on to the write
    // itself.
    boxes_.QueueYesNo(kAnswerYes);
    Find<QPushButton>(dialog, "OK")->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(boxes_.LastMessage(), "Błąd zapisu do pliku \"" + Folder() + "/zajęty.png\"");
    // No tag is given for a picture that was not written, so the document cannot point at it.
    EXPECT_TRUE(dialog.Result().StartTag.empty());
}

}  // namespace
