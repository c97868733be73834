#pragma once
// Printing the current document: what the main window hands over, the print procedure, and the
// step after the system print dialog that the preview shares.

#include <QString>

#include <functional>
#include <string>

class QPrinter;
class QWidget;
class TPagePrinter;

struct PrintJob {
    // The document's name (UTF-8 path; only the name without folder is printed).
    std::string fileName;
    // The document's whole text at the moment it is laid out, as the engine's UTF-8 (read as
    // EditorTextToUnicode says).
    std::function<std::string()> text;
    // Opens the program's help at a topic ("document_print"); nothing when unset.
    std::function<void(const QString& topic)> showHelp;
    // Asks the user where and what to print; true when confirmed. RunPrintDialog when unset.
    std::function<bool(QPrinter& printer, int pageCount, QWidget* parent)> confirm;
};

// The system print dialog for the printer: pages 1 ... pageCount, all of them proposed, copies
// and collation, printing to a PDF file among the printers.
[[nodiscard]] bool RunPrintDialog(QPrinter& printer, int pageCount, QWidget* parent);

// "Drukuj...": reads the settings, lays the text out, asks with the print dialog, prints.
// Problems are reported to the user; nothing is printed then.
void PrintDocument(QWidget* parent, const PrintJob& job);

// After the user confirmed the printer: lays the pages out again for it (the paper may have
// changed), keeps the chosen range inside the document, leaves copies to the printing system
// when it makes them and draws them otherwise, shows progress, reports problems. True when
// everything was printed.
bool PrintOnConfirmedPrinter(TPagePrinter& pages, QPrinter& printer, QWidget* parent);
