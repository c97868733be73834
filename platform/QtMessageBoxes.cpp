/*
 * Builds each box on the stack, runs it modally and turns the outcome into the result the caller
 * gets. Prepare gives the message boxes their common title, icon and text; Caption and Owner serve
 * the input box as well. Texts come in as UTF-8 byte strings and are converted with their length.
 * The question boxes tell their answers apart by the button clicked, not by the result of exec().
 */
#include "platform/QtMessageBoxes.h"

#include "common/TextUtils.h"

#include <QApplication>
#include <QCloseEvent>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace {

const char* const kYes = "&Tak";
const char* const kNo = "&Nie";
const char* const kCancel = "&Anuluj";
const char* const kOk = "OK";

// A box that Escape or the close button dismisses without choosing a button. QMessageBox
// itself would take "&Nie" as the escape button of a Yes/No box.
class UnansweredMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    // reject() ends the box with no clicked button, which AskYesNo reports as kAnswerNone. Other
    // keys go on to QMessageBox.
    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::Cancel)) {
            reject();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
    // Goes past QMessageBox::closeEvent, which looks for an escape button, straight to QDialog,
    // which rejects the box.
    void closeEvent(QCloseEvent* event) override { QDialog::closeEvent(event); }
};

void Prepare(QMessageBox& box, QMessageBox::Icon icon, const std::string& text) {
    box.setWindowTitle(QtMessageBoxes::Caption());
    box.setIcon(icon);
    box.setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    // Plain text, so that "<" and "&" in a message, such as a tag it quotes, are shown and not
    // read as markup.
    box.setTextFormat(Qt::PlainText);
}

}  // namespace

QString QtMessageBoxes::Caption() {
    // Unset, the display name is the application's name ("Ketra2000", the settings' folder
    // name), which no window of the program shows.
    const QString title = QGuiApplication::applicationDisplayName();
    return title.isEmpty() || title == QCoreApplication::applicationName()
               ? QString::fromUtf8(kProductName)
               : title;
}

QWidget* QtMessageBoxes::Owner() {
    // A box owned by the window beneath an open modal dialog could end up behind that dialog. With
    // no active window the result is null and the box has no parent.
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}

int QtMessageBoxes::AskYesNo(const std::string& question) {
    UnansweredMessageBox box(Owner());
    Prepare(box, QMessageBox::Question, question);
    QPushButton* yes = box.addButton(QString::fromUtf8(kYes), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QString::fromUtf8(kNo), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.exec();
    if (box.clickedButton() == yes) return kAnswerYes;
    if (box.clickedButton() == no) return kAnswerNo;
    return kAnswerNone;
}

int QtMessageBoxes::AskYesNoCancel(const std::string& question) {
    QMessageBox box(Owner());
    Prepare(box, QMessageBox::Question, question);
    QPushButton* yes = box.addButton(QString::fromUtf8(kYes), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QString::fromUtf8(kNo), QMessageBox::NoRole);
    QPushButton* cancel = box.addButton(QString::fromUtf8(kCancel), QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == yes) return kAnswerYes;
    if (box.clickedButton() == no) return kAnswerNo;
    // Cancel, Escape and the close button all end here, since Cancel is the escape button.
    return kAnswerCancel;
}

void QtMessageBoxes::ShowMessage(const std::string& text, MessageKind kind) {
    QMessageBox box(Owner());
    Prepare(box,
            kind == MessageKind::Error     ? QMessageBox::Critical
            : kind == MessageKind::Warning ? QMessageBox::Warning
                                           : QMessageBox::Information,
            text);
    QPushButton* ok = box.addButton(QString::fromUtf8(kOk), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    // The one button is default and escape button alike, so Enter, Escape and closing all dismiss
    // the message.
    box.setEscapeButton(ok);
    box.exec();
}

bool QtMessageBoxes::InputQuery(const std::string& caption, const std::string& prompt,
                                std::string& value) {
    QInputDialog dialog(Owner());
    dialog.setWindowTitle(
        caption.empty()
            ? Caption()
            : QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
    dialog.setLabelText(QString::fromUtf8(prompt.data(), static_cast<qsizetype>(prompt.size())));
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextValue(QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())));
    dialog.setOkButtonText(QString::fromUtf8(kOk));
    dialog.setCancelButtonText(QString::fromUtf8(kCancel));
    // A letter in the prompt takes the keyboard to the text box.
    if (auto* label = dialog.findChild<QLabel*>())
        if (auto* edit = dialog.findChild<QLineEdit*>()) label->setBuddy(edit);
    // On cancel, value keeps what the caller passed in; on OK it is replaced, possibly by an empty
    // string.
    if (dialog.exec() != QDialog::Accepted) return false;
    value = dialog.textValue().toStdString();
    return true;
}
