#pragma once
// The progress window offered to the product's outside libraries: a message and a bar from 0
// to 100, always on top, without title-bar buttons. The exports (TagDialogs.h) keep one window
// from ShowProgressDialog to HideProgressDialog.

#include <QDialog>

class QLabel;
class QProgressBar;

class TProgresDialog : public QDialog {
    Q_OBJECT

public:
    explicit TProgresDialog(QWidget* parent = nullptr);

    void setMessage(const QString& message);
    void setPosition(int position);  // clamped to 0 ... 100
    QString message() const;
    int position() const;

protected:
    void closeEvent(QCloseEvent* event) override;  // the caller ends it, not the user
    void reject() override;                        // Esc does not close it either

private:
    QLabel* info_ = nullptr;
    QProgressBar* bar_ = nullptr;
};

// The window while it is shown (tests), null otherwise.
TProgresDialog* CurrentProgressDialog();
