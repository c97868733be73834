// The file dialogs driven through Qt's own dialog, offscreen: what they return, the folder each
// kind keeps, the question before replacing a file, the picture preview.

#include "FileDialogs.h"
#include "ModalDriver.h"
#include "PicturePreview.h"

#include "common/SettingsKey.h"
#include "platform/Platform.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TempDir.h"

#include <QDialogButtonBox>
#include <QAbstractProxyModel>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QImage>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Runs the dialogs over a throwaway folder holding strona.html and obrazki/logo.png, and compares
// paths, remembered folders, filters and button texts. ChooseFile blocks until its dialog closes,
// so the step that answers it is queued on user_ before the call. MakeFileDialog returns a dialog
// which the tests inspect without running it. Both work from the remembered folders in Settings(),
// which tests read through Remembered or write beforehand, and the question about replacing a file
// is answered from boxes_.
class FileDialogs : public testing::Test {
protected:
    void SetUp() override {
        // File() goes through dir_, so the folder has to exist before the first path is built.
        dir_ = std::make_unique<TempDir>();
        std::ofstream(File("strona.html")) << "<html></html>";
        QDir().mkpath(QString::fromStdString(File("obrazki")));
        // The size matters: the preview test expects this picture to be described as 3 × 2.
        QImage(3, 2, QImage::Format_RGB32).save(QString::fromStdString(File("obrazki/logo.png")));
    }

    std::string File(const std::string& name) const { return dir_->File(name); }
    // The default "(none)" cannot be mistaken for a path, so a test can tell a folder that was
    // never stored from one that was.
    std::string Remembered(const char* value) const {
        return Settings()->ReadString("File Dialogs", value, "(none)");
    }

    // Members are built in this order and destroyed in reverse, so the settings home and the
    // platform outlive the message boxes and the driver that rely on them.
    TempConfigHome config_;
    PlatformScope platform_;
    ScopedScriptedMessageBoxes boxes_;  // after the platform, so they answer instead of windows
    std::unique_ptr<TempDir> dir_;
    ModalDriver user_;
};

TEST_F(FileDialogs, OpenReturnsTheChosenFileAndEachKindKeepsItsFolder) {
    user_.Then(ModalDriver::Choose(File("strona.html")));
    EXPECT_EQ(ChooseFile(FileDialogKind::OpenDocument, nullptr), File("strona.html"));
    // What is kept is the folder of the chosen file, not the file's own path, and only under the
    // name of the kind that was used: "Pictures" is still unset here.
    EXPECT_EQ(Remembered("Documents"), dir_->Path());
    EXPECT_EQ(Remembered("Pictures"), "(none)");

    user_.Then(ModalDriver::Choose(File("obrazki/logo.png")));
    EXPECT_EQ(ChooseFile(FileDialogKind::OpenGraphics, nullptr), File("obrazki/logo.png"));
    EXPECT_EQ(Remembered("Pictures"), File("obrazki"));

    // The next dialogs start where their kind was left; the save dialog shares the documents'.
    EXPECT_EQ(
        MakeFileDialog(FileDialogKind::OpenDocument, nullptr)->directory().path().toStdString(),
        dir_->Path());
    EXPECT_EQ(
        MakeFileDialog(FileDialogKind::SaveDocument, nullptr)->directory().path().toStdString(),
        dir_->Path());
    EXPECT_EQ(
        MakeFileDialog(FileDialogKind::OpenGraphics, nullptr)->directory().path().toStdString(),
        File("obrazki"));
    // No multimedia file was chosen in this test, so that kind has no folder of its own and starts
    // at home instead of borrowing another kind's.
    EXPECT_EQ(MakeFileDialog(FileDialogKind::OpenMultimedia, nullptr)->directory().path(),
              QDir::homePath());
    // An empty queue shows that both choices were used up, so each ChooseFile call really put up a
    // window.
    EXPECT_TRUE(user_.Done());
}

TEST_F(FileDialogs, CancelReturnsNothingAndKeepsNoFolder) {
    user_.Then(ModalDriver::Cancel());
    EXPECT_EQ(ChooseFile(FileDialogKind::OpenMultimedia, nullptr), "");
    // Cancelling must not store the folder the dialog happened to show, or the next dialog of this
    // kind would start there.
    EXPECT_EQ(Remembered("Multimedia"), "(none)");
}

TEST_F(FileDialogs, RememberedFolderThatIsGoneStartsAtHome) {
    // The path is stored but the folder is never created, so the setting is present and still
    // cannot be used.
    ASSERT_TRUE(Settings()->WriteString("File Dialogs", "Documents", File("usunięty")));
    EXPECT_EQ(MakeFileDialog(FileDialogKind::OpenDocument, nullptr)->directory().path(),
              QDir::homePath());
}

TEST_F(FileDialogs, AProposedFileGivesItsFolderAndTheSaveDialogOffersItsName) {
    // The remembered folder differs from the proposed file's folder on purpose, so the result
    // shows which of the two won.
    ASSERT_TRUE(Settings()->WriteString("File Dialogs", "Documents", File("obrazki")));
    const auto open = MakeFileDialog(FileDialogKind::OpenDocument, nullptr, File("strona.html"));
    EXPECT_EQ(open->directory().path().toStdString(), dir_->Path());
    const auto save = MakeFileDialog(FileDialogKind::SaveDocument, nullptr, File("strona.html"));
    EXPECT_EQ(save->directory().path().toStdString(), dir_->Path());
    // This object name belongs to the widgets of Qt's own dialog, so the lookup works only while
    // the dialog is not the system's native one.
    auto* nameBox = save->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(nameBox, nullptr);
    EXPECT_EQ(nameBox->text(), QStringLiteral("strona.html"));
    // A proposal in a folder that is gone starts where the kind was left.
    EXPECT_EQ(MakeFileDialog(FileDialogKind::OpenDocument, nullptr, File("brak/x.html"))
                  ->directory()
                  .path()
                  .toStdString(),
              File("obrazki"));
}

TEST_F(FileDialogs, DetailsShowSizesAndDatesInPolish) {
    // 1126 bytes divided by 1024 is about 1.0996, which rounds to 1,1 and so shows both the
    // rounding and the Polish decimal comma.
    std::ofstream(File("duza.html")) << std::string(1126, 'x');
    const auto dialog = MakeFileDialog(FileDialogKind::OpenDocument, nullptr, File("strona.html"));
    auto* files = dialog->findChild<QFileSystemModel*>();
    ASSERT_NE(files, nullptr);
    // The formatted texts come from the proxy between the file model and the view; asking the file
    // model directly would bypass them.
    QAbstractProxyModel* details = dialog->proxyModel();
    ASSERT_NE(details, nullptr);
    QModelIndex file;
    // The file model gathers its entries in the background and reports them through the event
    // loop, so events have to run before the file can be relied on. The limit of 200 rounds turns
    // a file that never appears into a failure and not a hang.
    for (int i = 0; i < 200 && !file.isValid(); ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        file = files->index(QString::fromStdString(File("duza.html")));
    }
    ASSERT_TRUE(file.isValid());
    // The index found belongs to the source model and must be mapped before the proxy can use it.
    // In the file model's layout column 1 is the size and column 3 the date of modification.
    const QModelIndex shown = details->mapFromSource(file);
    EXPECT_EQ(details->index(shown.row(), 1, shown.parent()).data().toString(),
              QStringLiteral("1,1 KB"));
    const QString date = details->index(shown.row(), 3, shown.parent()).data().toString();
    // The file was written just now, so its date is not known in advance and only the shape, such
    // as 05.03.2024 14:07, is checked.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d$"))
                    .match(date)
                    .hasMatch())
        << date.toStdString();
}

TEST_F(FileDialogs, SaveAddsTheHtmlSuffixToABareName) {
    user_.Then(ModalDriver::Choose(File("nowa")));
    EXPECT_EQ(ChooseFile(FileDialogKind::SaveDocument, nullptr), File("nowa.html"));
    // The name with the suffix added, nowa.html, does not exist yet, so there is nothing to ask
    // about.
    EXPECT_TRUE(boxes_.Questions().empty());
}

TEST_F(FileDialogs, SaveOverAnExistingFileAsksAndNoShowsTheDialogAgain) {
    // One answer is queued for two choices: refusing strona.html brings the dialog back, and
    // druga.html is a new file that needs no question.
    boxes_.QueueYesNo(kAnswerNo);
    user_.Then(ModalDriver::Choose(File("strona.html")));
    user_.Then(ModalDriver::Choose(File("druga.html")));
    EXPECT_EQ(ChooseFile(FileDialogKind::SaveDocument, nullptr), File("druga.html"));
    ASSERT_EQ(boxes_.Questions().size(), 1u);
    EXPECT_EQ(boxes_.Questions()[0].text,
              "Plik \"strona.html\" już istnieje.\nCzy chcesz go zastąpić?");

    boxes_.QueueYesNo(kAnswerYes);
    user_.Then(ModalDriver::Choose(File("strona.html")));
    EXPECT_EQ(ChooseFile(FileDialogKind::SaveDocument, nullptr), File("strona.html"));
    // The list of questions grows over the whole test, so the count is one from the first call
    // plus one from this call.
    EXPECT_EQ(boxes_.Questions().size(), 2u);
    EXPECT_TRUE(user_.Done());
}

TEST_F(FileDialogs, FiltersOfferTheKindsFilesThenAllFiles) {
    // The list is untidy on purpose. Here .html becomes *.html, *.htm stays, the empty entry is
    // dropped, PHP gains its star and dot in lower case, and " .HTML" is trimmed and dropped as a
    // repeat of the first.
    ASSERT_TRUE(Settings()->WriteString("Filters", "HTML", ".html;*.htm;;PHP; .HTML"));
    const QStringList documents =
        MakeFileDialog(FileDialogKind::OpenDocument, nullptr)->nameFilters();
    EXPECT_EQ(documents, QStringList({"Dokumenty HTML (*.html *.htm *.php)",
                                      "Pliki tekstowe (*.txt *.css *.js)", "Wszystkie pliki (*)"}));
    // The formats whose size can be read are offered even when the user's list leaves them out.
    EXPECT_EQ(MakeFileDialog(FileDialogKind::OpenGraphics, nullptr)->nameFilters().first(),
              "Rysunki (*.gif *.jpg *.jpeg *.png *.bmp *.webp *.svg)");
    const auto save = MakeFileDialog(FileDialogKind::SaveDocument, nullptr);
    EXPECT_EQ(save->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(save->windowTitle(), "Zapisz dokument jako");
}

TEST_F(FileDialogs, ButtonsArePolishInEveryKind) {
    for (const auto kind : {FileDialogKind::OpenDocument, FileDialogKind::SaveDocument,
                            FileDialogKind::OpenGraphics, FileDialogKind::OpenMultimedia}) {
        const auto dialog = MakeFileDialog(kind, nullptr);
        QStringList texts;
        for (const QAbstractButton* button : dialog->findChild<QDialogButtonBox*>()->buttons())
            texts << button->text();
        // The order of buttons in a box follows the platform's layout, so the texts are sorted.
        // The ampersand sorts before letters, which puts "&Anuluj" first in both variants.
        texts.sort();
        const QString accept = kind == FileDialogKind::SaveDocument ? "Zapisz" : "Otwórz";
        EXPECT_EQ(texts.join('|').toStdString(), ("&Anuluj|" + accept).toStdString())
            << dialog->windowTitle().toStdString();
    }
}

TEST_F(FileDialogs, PicturePreviewShowsThePictureUnderTheCursorAndItsSize) {
    const auto dialog = MakeFileDialog(FileDialogKind::OpenGraphics, nullptr);
    auto* preview = dialog->findChild<TPicturePreview*>(QStringLiteral("Preview"));
    ASSERT_NE(preview, nullptr);
    // The signal is raised by hand, standing in for the cursor moving onto a file, so the dialog
    // need not be shown.
    emit dialog->currentChanged(QString::fromStdString(File("obrazki/logo.png")));
    EXPECT_EQ(preview->SizeText()->text(), "3 × 2 pikseli");
    EXPECT_FALSE(preview->Picture()->pixmap().isNull());

    // Moving on to a file that is not a picture must clear both the text and the image, or the
    // previous picture would seem to belong to it.
    emit dialog->currentChanged(QString::fromStdString(File("strona.html")));
    EXPECT_EQ(preview->SizeText()->text(), "");
    EXPECT_TRUE(preview->Picture()->pixmap().isNull());
    EXPECT_EQ(MakeFileDialog(FileDialogKind::OpenDocument, nullptr)->findChild<TPicturePreview*>(),
              nullptr);
}

TEST_F(FileDialogs, PreviewOfALargeTurnedPhotoFitsAndStandsAsShown) {
    const QString photo = QString::fromStdString(File("obrazki/zdjęcie.jpg"));
    QImage stored(800, 200, QImage::Format_RGB32);
    stored.fill(Qt::yellow);
    QImageWriter writer(photo, "jpeg");
    // The pixels stay stored as 800 by 200 and the turn is recorded beside them, so a reader that
    // ignores it would report the sides swapped.
    writer.setTransformation(QImageIOHandler::TransformationRotate90);
    ASSERT_TRUE(writer.write(stored));

    TPicturePreview preview;
    preview.ShowPicture(photo);
    EXPECT_EQ(preview.SizeText()->text(), "200 × 800 pikseli");
    // The turned picture is 200 by 800. Bringing its height down to 160 is a factor of 0.2, and
    // the same factor makes the width 40.
    EXPECT_EQ(preview.Picture()->pixmap().size(), QSize(40, 160));
}

}  // namespace
