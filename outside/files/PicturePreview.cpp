/*
 * Shows one picture, scaled down to fit a square, with its size in pixels below. The size comes
 * from the header alone and the image from a separate decode, so the text can stand without a
 * picture when Qt cannot read the format.
 */
#include "PicturePreview.h"

#include "GraphDimensions.h"

#include "platform/Encoding.h"

#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

constexpr int kSide = 160;

}  // namespace

TPicturePreview::TPicturePreview(QWidget* parent)
    : QWidget(parent), picture_(new QLabel(this)), size_(new QLabel(this)) {
    setObjectName(QStringLiteral("Preview"));
    picture_->setObjectName(QStringLiteral("PreviewPicture"));
    size_->setObjectName(QStringLiteral("PreviewSize"));
    picture_->setFixedSize(kSide, kSide);
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setFrameShape(QFrame::StyledPanel);
    size_->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Podgląd:"), this));
    layout->addWidget(picture_);
    layout->addWidget(size_);
    layout->addStretch();
}

void TPicturePreview::ShowPicture(const QString& path) {
    // Emptied first, so each early return below leaves a blank preview and not the previous
    // file's.
    picture_->clear();
    size_->clear();
    if (path.isEmpty() || !QFileInfo(path).isFile()) return;
    const GraphSize dimensions = GraphDimensionsOfFile(ToUtf8Path(path));
    // Testing one side is enough: the size is either 0 x 0 or positive on both sides.
    if (dimensions.width <= 0) return;
    size_->setText(QStringLiteral("%1 × %2 pikseli").arg(dimensions.width).arg(dimensions.height));
    // Decoded at the preview's size, so a large picture costs little to show; the scaling
    // applies to the picture as stored, before it is turned as its Exif data says.
    QImageReader reader(path);
    reader.setAutoTransform(true);
    QSize scaled = reader.size();
    if (scaled.isValid()) {
        if (scaled.width() > kSide || scaled.height() > kSide)
            scaled.scale(kSide, kSide, Qt::KeepAspectRatio);
        // A 5000 x 10 picture scales to 160 x 0 in whole numbers; raising each side to at least 1
        // keeps a thin strip visible.
        reader.setScaledSize(scaled.expandedTo(QSize(1, 1)));
    }
    const QImage image = reader.read();
    if (!image.isNull()) picture_->setPixmap(QPixmap::fromImage(image));
}
