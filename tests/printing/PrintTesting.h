#pragma once
// What the printing tests share: a settings store of their own, message boxes that answer for the
// user, print jobs that print to a PDF file instead of asking, and the text of a PDF file as
// pdftotext reads it.

#include "platform/SettingsStore.h"
#include "printing/PrintJob.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TempDir.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <string>

// Installs an empty settings store and scripted message boxes while it lives; the program's
// Polish locale too.
class PrintTestEnvironment {
public:
    PrintTestEnvironment();
    ~PrintTestEnvironment();
    SettingsStore& Store() { return *store_; }
    ScriptedMessageBoxes& Boxes() { return boxes_; }
    std::string File(const std::string& name) const { return config_.Dir().File(name); }
    // Writes a value of "printer\Print"; fails the test when it cannot.
    void Set(const std::string& name, const std::string& value);

private:
    TempConfigHome config_;
    std::unique_ptr<SettingsStore> store_;
    SettingsKey* previous_ = nullptr;
    ScopedScriptedMessageBoxes boxes_;
};

// How the stand-in print dialog answers.
struct PdfAnswer {
    std::string file;    // the PDF file to print to
    bool range = false;  // the user chose pages from ... to
    int from = 0;
    int to = 0;
    int copies = 1;
    bool collate = true;
    bool cancel = false;     // the user cancelled the dialog
    bool a5 = false;         // the user chose A5 paper
    bool lastFirst = false;  // the user chose the last page first
};

// A job for the document text (UTF-8) named fileName whose print dialog answers as told. asked
// (when given) counts the dialogs shown and gets the page count they were given.
PrintJob PdfJob(const std::string& fileName, const std::string& text, const PdfAnswer& answer,
                int* asked = nullptr, int* pageCount = nullptr);

// The PDF's pages as pdftotext -layout reads them; empty when the file is missing.
QStringList PdfPages(const std::string& file);
// A word of a PDF page and its box (points, from the page's top left), as pdftotext -bbox reads it.
struct PdfWord {
    QString text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};
// The words of the first page in reading order; empty when the file is missing.
QList<PdfWord> PdfFirstPageWords(const std::string& file);

// The lines of a page without the blank ones, trimmed on the right.
QStringList Lines(const QString& page);
