#pragma once
// The OK / "Anuluj" row of the program's dialogs: OK is the default button, the buttons carry
// the objectNames "OK" and "Cancel" that tests and accessibility tools look for. Nothing is
// connected: each dialog decides what its OK does.

class QDialogButtonBox;
class QPushButton;
class QWidget;

struct DialogButtons {
    QDialogButtonBox* box = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
};

DialogButtons MakeOkCancelButtons(QWidget* parent);
