#pragma once
// The one way into System/printing.so for the main window: loaded at the first print, preview or
// page setup, never at start, so Qt's print support (and the print system's plug-in it loads) stay
// out of a program that never prints; kept to the end. A program that carries the library itself
// (tests) is asked first. When the library cannot be loaded, the user is told why and nothing
// else happens.

#include <QString>

#include <functional>

struct PrintJob;
class QWidget;

class PrintingLibrary {
public:
    static void Print(QWidget* parent, const PrintJob& job);
    static void Preview(QWidget* parent, const PrintJob& job);
    static void PageSetup(QWidget* parent, const std::function<void(const QString&)>& showHelp);
};
