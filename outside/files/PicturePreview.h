#pragma once
// The preview beside the picture dialog's file list: the picture under the cursor scaled to fit,
// and its size as GetGraphDimensions reads it (also for formats Qt cannot draw here).

#include <QWidget>

class QLabel;

class TPicturePreview : public QWidget {
    Q_OBJECT

public:
    explicit TPicturePreview(QWidget* parent = nullptr);

    QLabel* Picture() const { return picture_; }
    QLabel* SizeText() const { return size_; }

public slots:
    // path: the file under the cursor; anything that is not a picture empties the preview.
    void ShowPicture(const QString& path);

private:
    QLabel* picture_;
    QLabel* size_;
};
