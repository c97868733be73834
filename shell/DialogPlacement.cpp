#include "shell/DialogPlacement.h"

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

DialogPlacement::DialogPlacement(QWidget* bar, QWidget* (*editor)(), QObject* parent)
    : QObject(parent), bar_(bar), editor_(editor) {}

bool DialogPlacement::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Show) return false;
    auto* dialog = qobject_cast<QWidget*>(watched);
    // Tool windows keep the places they remember; a dialog shown before keeps where it was put.
    // Besides dialogs, a plain window opened by another ("Różnice") is placed the same way.
    if (!dialog || !dialog->isWindow() || dialog->property("ketraPlaced").toBool()) return false;
    const bool isDialog = qobject_cast<QDialog*>(dialog) && dialog->windowType() != Qt::Tool;
    const bool ownedWindow = dialog->windowType() == Qt::Window && dialog->parentWidget();
    if (!isDialog && !ownedWindow) return false;
    dialog->setProperty("ketraPlaced", true);
    QWidget* owner = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
    if (owner == bar_ || !owner) {
        QWidget* editor = editor_ ? editor_() : nullptr;
        if (editor && editor->isVisible() && !editor->isMinimized()) owner = editor;
    }
    if (!owner || !owner->isVisible()) return false;
    QRect frame = dialog->frameGeometry();
    frame.moveCenter(owner->frameGeometry().center());
    // Whole on the owner's screen.
    if (QScreen* screen = owner->screen()) {
        const QRect area = screen->availableGeometry();
        frame.moveLeft(std::max(area.left(), std::min(frame.left(), area.right() - frame.width())));
        frame.moveTop(std::max(area.top(), std::min(frame.top(), area.bottom() - frame.height())));
    }
    dialog->move(frame.topLeft());
    return false;
}
