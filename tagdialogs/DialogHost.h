#pragma once
// What a dialog function asks of the program it runs in.

#include "platform/HostApplication.h"

#include <QApplication>

// Whether windows can be shown: a QApplication, not the core application of a tool or test.
inline bool HasWindows() {
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

// The main program's window, the parent of every dialog; nullptr without a host.
inline QWidget* ParentOf(HostApplication* app) {
    return app ? app->mainWindow : nullptr;
}
