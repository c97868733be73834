#pragma once
// The message and input boxes of the desktop: QMessageBox and QInputDialog with Polish buttons,
// captioned with the application title and owned by the active window. Needs a QApplication.

#include "common/MessageBoxes.h"

#include <QString>

class QWidget;

class QtMessageBoxes : public MessageBoxes {
public:
    // Escape or closing the box answers 0: the question was not answered.
    int AskYesNo(const std::string& question) override;
    // Escape or closing the box answers Cancel (2).
    int AskYesNoCancel(const std::string& question) override;
    void ShowMessage(const std::string& text, MessageKind kind) override;
    // An empty caption gives the application title.
    bool InputQuery(const std::string& caption, const std::string& prompt,
                    std::string& value) override;

    // QGuiApplication::applicationDisplayName() when one is set, else the product's name
    // "Ketra II".
    static QString Caption();
    // The window the boxes belong to: the active modal dialog, else the active window.
    static QWidget* Owner();
};
