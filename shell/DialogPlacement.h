#pragma once
// Dialogs of the program open in one place: centred on the window the user works in. A dialog
// whose owner is the bar (a thin strip at the top of the screen) is centred on the editor
// window when that is shown, so it never covers the bar; any other dialog on its own owner.

#include <QObject>

class QWidget;

class DialogPlacement : public QObject {
    Q_OBJECT
public:
    // bar: the program's bar window; editor() gives the editor window or nullptr.
    DialogPlacement(QWidget* bar, QWidget* (*editor)(), QObject* parent = nullptr);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* bar_;
    QWidget* (*editor_)();
};
