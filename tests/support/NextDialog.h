#pragma once
// Answers a modal dialog that a call is about to open: the action runs inside the dialog's own
// event loop as soon as it is the active modal window (Qt Widgets tests only).

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <functional>

inline void OnNextDialog(std::function<void(QDialog*)> action) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        action(dialog);
    });
    timer->start();
}
