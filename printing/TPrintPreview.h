#pragma once
// "Podgląd wydruku": the pages printing would produce, drawn by the same page printer into Qt's
// preview widget. Toolbar: "Drukuj dokument", "Opcje wydruku..."; below, "Zamknij podgląd", the
// zoom list, "Poprzednia strona", the page indicator "n/m" (a click asks for a page to jump to)
// and "Następna strona". The pages are laid out for the preview's printer; printing lays them
// out again for the printer the user confirms.

#include "printing/PrintJob.h"
#include "printing/TPagePrinter.h"

#include <QDialog>

#include <memory>

class QAction;
class QComboBox;
class QPrinter;
class QPrintPreviewWidget;
class QToolButton;

class TPrintPreview : public QDialog {
    Q_OBJECT
public:
    explicit TPrintPreview(PrintJob job, QWidget* parent = nullptr);
    ~TPrintPreview() override;

    // Takes the text and the settings afresh and lays the pages out; false, after telling the
    // user, when they cannot be (the pages shown stay as they were).
    [[nodiscard]] bool Rebuild();

    int CurrentPage() const { return current_; }
    int PageCount() const { return pages_.PageCount(); }
    QPrintPreviewWidget* View() const { return view_; }
    QPrinter& Printer() { return *printer_; }
    const TPagePrinter& Pages() const { return pages_; }

    // Shows the preview of the job modally, maximised; nothing when the pages cannot be laid out.
    static void Execute(const PrintJob& job, QWidget* parent);

private:
    void GoToPage(int page);
    void UpdateIndicator();
    void ViewChanged();
    void ZoomChange(int index);
    void PrintClick();
    void OptionsClick();
    void PreviousClick();
    void NextClick();
    void StronaClick();

    PrintJob job_;
    std::unique_ptr<QPrinter> printer_;
    TPagePrinter pages_;
    QPrintPreviewWidget* view_ = nullptr;
    QComboBox* zoom_ = nullptr;
    QToolButton* strona_ = nullptr;
    int current_ = 1;
    bool moving_ = false;  // the view follows a page change of ours
};
