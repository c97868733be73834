// The exports of System/printing.so (declared in PrintingLibrary.h).
#include "printing/PrintingLibrary.h"

#include "common/ExportGuard.h"
#include "printing/PrintJob.h"
#include "printing/TPrintOptions.h"
#include "printing/TPrintPreview.h"

namespace {

constexpr const char* kLibraryFile = "printing.so";

}  // namespace

void KetraPrintDocument(QWidget* parent, const PrintJob* job) {
    GuardedExport(kLibraryFile, [&] {
        // A null job is passed over, so nothing is printed.
        if (job) PrintDocument(parent, *job);
    });
}

void KetraPrintPreview(QWidget* parent, const PrintJob* job) {
    GuardedExport(kLibraryFile, [&] {
        if (job) TPrintPreview::Execute(*job, parent);
    });
}

void KetraPageSetup(QWidget* parent, const std::function<void(const QString&)>* showHelp) {
    GuardedExport(kLibraryFile, [&] {
        TPrintOptions options(parent);
        // The callback is copied into the dialog before exec, as the Help button can be pressed
        // only while that runs. The result of exec is not needed: when the dialog accepts, OKClick
        // has already stored the settings.
        if (showHelp) options.showHelp = *showHelp;
        options.exec();
    });
}
