/*
 * Shows a picture with a proposed folder and file name, writes it as PNG on OK and builds the IMG
 * tag for it. The constructor fills the folder first, because the proposed name is worked out from
 * it; later folder changes renew the proposal until the user edits the name. OKClick checks the
 * fields, writes the file and only then records its path. That path is what Result() goes by, so a
 * cancelled or failed save gives an empty tag.
 */
#include "TImgPaste.h"

#include "PastedPicture.h"
#include "common/AtomicFile.h"
#include "common/LinkText.h"

#include "common/MessageBoxes.h"
#include "platform/DialogButtons.h"
#include "platform/Encoding.h"

#include <QBuffer>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kPreviewSide = 200;

// Through the one file writer, so a failed write leaves no half file.
bool SavePng(const QImage& picture, const QString& path) {
    // The whole PNG is encoded in memory first, so a picture that cannot be encoded never touches
    // the file.
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly)) return false;
    QImageWriter writer(&buffer, "png");
    if (!writer.write(picture)) return false;
    // PNG data contains zero bytes, so the string is built with an explicit size.
    return static_cast<bool>(
        ReplaceFileAtomically(ToUtf8Path(path), std::string(png.constData(), png.size())));
}

}  // namespace

TImgPaste::TImgPaste(const QImage& picture, const std::string& documentFileName, QWidget* parent)
    : QDialog(parent),
      picture_(picture),
      documentFileName_(documentFileName),
      preview_(new QLabel(this)),
      size_(new QLabel(this)),
      folder_(new QLineEdit(this)),
      folderBrowse_(new QToolButton(this)),
      fileName_(new QLineEdit(this)),
      ok_(nullptr),
      cancel_(nullptr) {
    setObjectName(QStringLiteral("IMGPaste"));
    setWindowTitle(QStringLiteral("Wklej rysunek ze schowka"));
    preview_->setObjectName(QStringLiteral("Picture"));
    size_->setObjectName(QStringLiteral("PictureSize"));
    folder_->setObjectName(QStringLiteral("Folder"));
    folderBrowse_->setObjectName(QStringLiteral("FolderBrowse"));
    fileName_->setObjectName(QStringLiteral("FileName"));

    QSize shown = picture_.size();
    // Only larger pictures are shrunk: 1000 × 400 is shown as 200 × 80, while 150 × 100 keeps its
    // size.
    if (shown.width() > kPreviewSide || shown.height() > kPreviewSide)
        shown.scale(kPreviewSide, kPreviewSide, Qt::KeepAspectRatio);
    // A very flat picture can scale to a zero side: 1000 × 2 gives 200 × 0, which expandedTo
    // raises to 200 × 1.
    if (!picture_.isNull())
        preview_->setPixmap(QPixmap::fromImage(picture_.scaled(
            shown.expandedTo(QSize(1, 1)), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    preview_->setAlignment(Qt::AlignCenter);
    preview_->setMinimumSize(kPreviewSide, kPreviewSide);
    preview_->setFrameShape(QFrame::StyledPanel);
    size_->setText(
        QStringLiteral("Rozmiar: %1 × %2 pikseli").arg(picture_.width()).arg(picture_.height()));

    folderBrowse_->setText(QStringLiteral("..."));
    folderBrowse_->setToolTip(QStringLiteral("Wskaż folder rysunku"));
    folder_->setMinimumWidth(320);
    folder_->setText(FromUtf8Path(FolderOfFile(documentFileName_)));
    folder_->setPlaceholderText(
        QStringLiteral("dokument nie został jeszcze zapisany: wskaż folder"));
    // The signals are connected further down, so setting the folder above has not called
    // FolderChanged and the first name is proposed here.
    ProposeName();

    const DialogButtons buttons = MakeOkCancelButtons(this);
    ok_ = buttons.ok;
    cancel_ = buttons.cancel;

    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(folder_);
    folderRow->addWidget(folderBrowse_);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Folder:"), folderRow);
    fields->addRow(QStringLiteral("Nazwa pliku:"), fileName_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(preview_);
    layout->addWidget(size_);
    layout->addLayout(fields);
    layout->addWidget(buttons.box);

    connect(folderBrowse_, &QToolButton::clicked, this, &TImgPaste::FolderBrowseClick);
    connect(folder_, &QLineEdit::textChanged, this, &TImgPaste::FolderChanged);
    // textEdited, unlike textChanged, is not emitted by setText, so a proposed name does not count
    // as typed.
    connect(fileName_, &QLineEdit::textEdited, this, &TImgPaste::FileNameEdited);
    connect(ok_, &QPushButton::clicked, this, &TImgPaste::OKClick);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void TImgPaste::ProposeName() {
    fileName_->setText(FromUtf8Path(ProposedPictureName(ToUtf8Path(folder_->text().trimmed()))));
    nameProposed_ = true;
}

// Runs on each keystroke in the folder field and also when FolderBrowseClick sets the folder.
void TImgPaste::FolderChanged() {
    // A name the user typed is kept; a proposed one follows the folder.
    if (nameProposed_) ProposeName();
}

// Any edit ends the proposals for the life of the dialog, even one that clears the field; OKClick
// then asks for a name.
void TImgPaste::FileNameEdited() {
    nameProposed_ = false;
}

void TImgPaste::FolderBrowseClick() {
    QString start = folder_->text().trimmed();
    if (start.isEmpty() || !QFileInfo(start).isDir()) start = QDir::homePath();
    QFileDialog dialog(this, QStringLiteral("Folder rysunku"), start);
    dialog.setObjectName(QStringLiteral("FolderDialog"));
    // Qt's own dialog is used so that the labels set below take effect.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Szukaj w:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Folder:"));
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Wybierz"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("&Anuluj"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    // Setting the text triggers FolderChanged, so a name still proposed is worked out again for
    // the chosen folder.
    folder_->setText(QDir::cleanPath(dialog.selectedFiles().first()));
}

void TImgPaste::OKClick() {
    const QString folder = folder_->text().trimmed();
    QString name = fileName_->text().trimmed();
    if (folder.isEmpty()) {
        Messages().ShowMessage(
            "Dokument nie został jeszcze zapisany. Wskaż folder, w którym "
            "ma zostać zapisany rysunek.",
            MessageKind::Information);
        // Choosing a folder does not go on to save; the user sees the resulting name and presses
        // OK again.
        FolderBrowseClick();
        return;
    }
    if (name.isEmpty()) {
        Messages().ShowMessage("Podaj nazwę pliku rysunku.", MessageKind::Information);
        return;
    }
    // "foto" becomes "foto.png", "foto.PNG" stays, and "foto.jpg" becomes "foto.jpg.png", since
    // the data is PNG whatever the name says.
    if (!name.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) name += QLatin1String(".png");
    const QString path = QDir::cleanPath(QDir(folder).absoluteFilePath(name));
    // Tested after the extension is added, so typing "foto" still asks about an existing
    // "foto.png".
    if (QFileInfo::exists(path)) {
        const std::string question = "Plik \"" + ToUtf8Path(QFileInfo(path).fileName()) +
                                     "\" już istnieje.\nCzy chcesz go zastąpić?";
        if (Messages().AskYesNo(question) != kAnswerYes) return;
    }
    // Creates the missing folders on the path, including one typed in the name, as in "img/foto".
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!SavePng(picture_, path)) {
        Messages().ShowMessage("Błąd zapisu do pliku \"" + ToUtf8Path(path) + "\"",
                               MessageKind::Error);
        return;
    }
    // Set before accept(), which ends exec(), so a caller reading Result() next finds the path;
    // after a failed write it stays as it was and the dialog remains open.
    savedFile_ = ToUtf8Path(path);
    accept();
}

// The tag carries the full size of the picture, not that of the shrunken preview.
THtmlTagData TImgPaste::Result() const {
    THtmlTagData result;
    if (!savedFile_.empty())
        result.StartTag = PastedPictureTag(DocumentLink(savedFile_, documentFileName_),
                                           picture_.width(), picture_.height());
    return result;
}
