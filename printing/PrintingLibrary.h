#pragma once
// The entries of System/printing.so: printing, its preview and the page setup, with Qt's print
// support they need. The program loads the library at the first of them (shell/PrintingLibrary),
// so one that never prints does not map Qt's print support. C linkage; every entry is guarded,
// so the user hears of a failure and nothing is thrown into the caller.

#include <QString>

#include <functional>

struct PrintJob;
class QWidget;

#define KETRA_PRINTING_ENTRY extern "C" __attribute__((visibility("default")))

// "Drukuj...", "Podgląd wydruku...": the job of the current document.
KETRA_PRINTING_ENTRY void KetraPrintDocument(QWidget* parent, const PrintJob* job);
KETRA_PRINTING_ENTRY void KetraPrintPreview(QWidget* parent, const PrintJob* job);
// "Ustawienia strony...": the print options dialog; showHelp may be null.
KETRA_PRINTING_ENTRY void KetraPageSetup(QWidget* parent,
                                         const std::function<void(const QString&)>* showHelp);

using PrintJobEntry = void (*)(QWidget* parent, const PrintJob* job);
using PageSetupEntry = void (*)(QWidget* parent,
                                const std::function<void(const QString&)>* showHelp);
