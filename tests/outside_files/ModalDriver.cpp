/*
 * Answers modal windows while the test that opened them is blocked: a timer finds the visible
 * modal window, notes its class name and runs the oldest queued step on it.
 */
#include "ModalDriver.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>

ModalDriver::ModalDriver() {
    connect(&timer_, &QTimer::timeout, this, &ModalDriver::Poll);
    // A repeating timer also fires in the event loop that a modal dialog runs for itself.
    timer_.start(10);
}

void ModalDriver::Poll() {
    QWidget* window = QApplication::activeModalWidget();
    if (!window || !window->isVisible()) return;
    // Noted before the queue is looked at, so windows turned away for lack of a step are listed
    // too.
    seen_.push_back(window->metaObject()->className());
    if (steps_.empty()) {
        if (auto* dialog = qobject_cast<QDialog*>(window))
            dialog->reject();
        else
            window->close();
        return;
    }
    Step step = std::move(steps_.front());
    steps_.pop_front();
    step(window);
}

ModalDriver::Step ModalDriver::Choose(const std::string& path) {
    // The path is captured by copy because the step runs after Choose() has returned.
    return [path](QWidget* window) {
        auto* dialog = qobject_cast<QFileDialog*>(window);
        if (!dialog) {
            window->close();
            return;
        }
        // Typed into the name field, as a user would: the dialog adds its default suffix.
        if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            name->setText(QString::fromStdString(path));
        else
            dialog->selectFile(QString::fromStdString(path));
        static_cast<QDialog*>(dialog)->accept();  // public on QDialog
    };
}

ModalDriver::Step ModalDriver::Cancel() {
    return [](QWidget* window) {
        if (auto* dialog = qobject_cast<QDialog*>(window))
            dialog->reject();
        else
            window->close();
    };
}
