/*
 * Lays out the document's text, has the user confirm a printer, and paints the chosen pages on it.
 * PrintDocument makes a first layout on a fresh printer object, because the dialog needs a page
 * count to offer. The dialog leaves its choices in that same QPrinter, and PrintOnConfirmedPrinter
 * reads them back from there: it repeats the layout, turns range, copies and page order into one
 * list of page numbers, and paints that list behind a progress window that can stop it.
 */
#include "printing/PrintJob.h"

#include "common/MessageBoxes.h"
#include "common/SettingsKey.h"
#include "printing/EditorText.h"
#include "printing/PageRange.h"
#include "printing/PrintSettings.h"
#include "printing/TPagePrinter.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>

namespace {

// Long prints show their progress after this long.
constexpr int kProgressDelayMs = 400;

bool Confirm(const PrintJob& job, QPrinter& printer, int pageCount, QWidget* parent) {
    return job.confirm ? job.confirm(printer, pageCount, parent)
                       : RunPrintDialog(printer, pageCount, parent);
}

}  // namespace

bool RunPrintDialog(QPrinter& printer, int pageCount, QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    dialog.setWindowTitle(QStringLiteral("Drukuj"));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                      QAbstractPrintDialog::PrintCollateCopies |
                      QAbstractPrintDialog::PrintShowPageSize);
    dialog.setMinMax(1, pageCount);
    // The range is set on the printer itself, since the printing step reads it from there. A range
    // left in the printer object by an earlier print is overwritten.
    printer.setPrintRange(QPrinter::AllPages);
    printer.setFromTo(1, pageCount);
    return dialog.exec() == QDialog::Accepted;
}

void PrintDocument(QWidget* parent, const PrintJob& job) {
    TPagePrinter pages;
    pages.SetFileName(job.fileName);
    pages.SetSettings(ReadPrintSettings(Settings()));
    pages.SetText(job.text ? EditorTextToUnicode(job.text()) : QString());

    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(pages.Title());
    // An empty string means the layout succeeded. PageCount is asked for only after that, both
    // here and after the second layout.
    const std::string problem = pages.Layout(printer);
    if (!problem.empty()) {
        Messages().ShowMessage(problem, MessageKind::Error);
        return;
    }
    if (!Confirm(job, printer, pages.PageCount(), parent)) return;
    PrintOnConfirmedPrinter(pages, printer, parent);
}

bool PrintOnConfirmedPrinter(TPagePrinter& pages, QPrinter& printer, QWidget* parent) {
    printer.setDocName(pages.Title());
    const std::string problem = pages.Layout(printer);
    if (!problem.empty()) {
        Messages().ShowMessage(problem, MessageKind::Error);
        return false;
    }
    // PageCount comes from the layout just made, not from the one the dialog showed. If the user
    // chose pages 8 to 12 and the new paper gives only 9 pages, the range has to end at 9.
    const PageRange range = ClampPageRange(printer.printRange() == QPrinter::PageRange,
                                           printer.fromPage(), printer.toPage(), pages.PageCount());
    // A printing system that makes the copies gets one; drawing them too would give N x N.
    const bool systemCopies = printer.supportsMultipleCopies();
    // For pages 1 to 2 in three copies drawn here, the list is 1 2 1 2 1 2 when collated and 1 1 1
    // 2 2 2 otherwise; when the system makes the copies it is just 1 2. Its length is also the
    // maximum of the progress bar.
    const std::vector<int> sequence =
        PageSequence(range, systemCopies ? 1 : printer.copyCount(), printer.collateCopies(),
                     printer.pageOrder() == QPrinter::LastPageFirst);

    QProgressDialog progress(QStringLiteral("Drukowanie..."), QStringLiteral("&Anuluj"), 0,
                             static_cast<int>(sequence.size()), parent);
    progress.setObjectName(QStringLiteral("PrintProgress"));
    progress.setWindowTitle(pages.Title());
    // The edit windows are windows of their own: nothing may start while pages are drawn.
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(kProgressDelayMs);
    progress.setMinimumWidth(360);  // room for the title, the document's name
    // With auto reset, the dialog would reset and hide itself as soon as the value reached the
    // maximum, while Paint may still be running; close() below ends it instead.
    progress.setAutoReset(false);
    // The numbers count places in the list, not page numbers. With five pages, done = 0 shows "1 z
    // 5", and done = 5 is held at "5 z 5" by the min. For a modal progress dialog setValue also
    // processes events, so a click on the cancel button is noticed there; wasCanceled is therefore
    // asked after it.
    const auto result = pages.Paint(printer, sequence, [&](int done, int total) {
        progress.setLabelText(
            QStringLiteral("Drukowanie strony %1 z %2").arg(std::min(done + 1, total)).arg(total));
        progress.setValue(done);
        return !progress.wasCanceled();
    });
    progress.close();

    // Only Failed brings a message. Any other result except Done returns false silently.
    if (result == TPagePrinter::PaintResult::Failed) {
        const QString where = printer.outputFormat() == QPrinter::PdfFormat
                                  ? QStringLiteral("do pliku „%1”").arg(printer.outputFileName())
                                  : QStringLiteral("na drukarce „%1”").arg(printer.printerName());
        Messages().ShowMessage(
            QStringLiteral("Nie można wydrukować dokumentu %1.").arg(where).toStdString(),
            MessageKind::Error);
    }
    return result == TPagePrinter::PaintResult::Done;
}
