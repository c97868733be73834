/*
 * Runs a modal print preview: a page printer lays out the job's text for the dialog's own
 * QPrinter, and the preview widget asks for those pages through its paintRequested signal. Execute
 * lays the pages out with Rebuild before it opens the window, and accepted print options lead to
 * another Rebuild. Moves by button, shortcut or jump box pass through GoToPage, which keeps
 * current_, the view and the "n/m" indicator in step. Scrolling comes the other way, from the view
 * through ViewChanged, and moving_ keeps the two directions apart.
 */
#include "printing/TPrintPreview.h"

#include "common/MessageBoxes.h"
#include "common/SettingsKey.h"
#include "printing/EditorText.h"
#include "printing/PageRange.h"
#include "printing/PrintSettings.h"
#include "printing/TPrintOptions.h"

#include <QAction>
#include <QComboBox>
#include <QIcon>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QShortcut>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// ZoomChange computes the factor from these texts, so an entry has to be a whole number followed
// by exactly one character.
const char* const kZooms[] = {"20%", "40%", "60%", "80%", "100%", "150%", "200%", "300%", "400%"};
// An index into kZooms. The constructor selects it before ZoomChange is connected and sets the
// factor 0.6 by hand, so the two have to be changed together.
constexpr int kInitialZoom = 2;  // 60%

// The jump box's answer: a page number, 1 for anything that is no whole number, 0 for a whole
// number no document has (negative, or too long to be a page).
int AnsweredPage(const std::string& answer) {
    // Examples: " +7 " gives 7, "" and "3.5" give 1, "-3" gives 0.
    const QString text = QString::fromStdString(answer).trimmed();
    QString digits = text;
    bool negative = false;
    if (digits.startsWith(QLatin1Char('+')) || digits.startsWith(QLatin1Char('-'))) {
        negative = digits.startsWith(QLatin1Char('-'));
        digits.remove(0, 1);
    }
    if (digits.isEmpty()) return 1;
    // Only one sign was taken off, so "--3" still holds a '-' here and counts as no number.
    for (QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return 1;
    // Nine digits reach at most 999999999, which fits an int. Length is what counts, so ten
    // characters give 0 even when they are leading zeros and a 1.
    if (negative || digits.size() > 9) return 0;
    return digits.toInt();
}

}  // namespace

TPrintPreview::TPrintPreview(PrintJob job, QWidget* parent)
    : QDialog(parent),
      job_(std::move(job)),
      printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    setObjectName(QStringLiteral("PrintPreview"));
    setWindowTitle(QStringLiteral("Podgląd wydruku"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    pages_.SetFileName(job_.fileName);
    printer_->setDocName(pages_.Title());

    auto* top = new QToolBar(this);
    top->setObjectName(QStringLiteral("ToolBarTop"));
    top->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The program's own print icon when the desktop theme has none.
    QAction* print = top->addAction(QIcon::fromTheme(QStringLiteral("document-print"),
                                                     QIcon(QStringLiteral(":/icons/print.xpm"))),
                                    QStringLiteral("Drukuj dokument"));
    print->setObjectName(QStringLiteral("PrintDocument"));
    print->setShortcut(QKeySequence::Print);
    QAction* options = top->addAction(QStringLiteral("Opcje wydruku..."));
    options->setObjectName(QStringLiteral("PrintOptionsItem"));
    options->setIconText(options->text());  // a tool button drops the "..." of a derived one

    auto* bottom = new QToolBar(this);
    bottom->setObjectName(QStringLiteral("ToolBarBottom"));
    QAction* close = bottom->addAction(QStringLiteral("Zamknij podgląd"));
    close->setObjectName(QStringLiteral("ClosePreview"));
    zoom_ = new QComboBox(bottom);
    zoom_->setObjectName(QStringLiteral("Zoom"));
    zoom_->setToolTip(QStringLiteral("Powiększenie"));
    for (const char* zoom : kZooms) zoom_->addItem(QString::fromLatin1(zoom));
    zoom_->setCurrentIndex(kInitialZoom);
    bottom->addWidget(zoom_);
    QAction* previous = bottom->addAction(style()->standardIcon(QStyle::SP_ArrowLeft), QString());
    previous->setObjectName(QStringLiteral("PreviousPage"));
    previous->setToolTip(QStringLiteral("Poprzednia strona"));
    previous->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp));
    strona_ = new QToolButton(bottom);
    strona_->setObjectName(QStringLiteral("Strona"));
    strona_->setToolTip(QStringLiteral("Skocz do strony (Ctrl+G)"));
    strona_->setMinimumWidth(64);
    bottom->addWidget(strona_);
    QAction* next = bottom->addAction(style()->standardIcon(QStyle::SP_ArrowRight), QString());
    next->setObjectName(QStringLiteral("NextPage"));
    next->setToolTip(QStringLiteral("Następna strona"));
    next->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown));

    view_ = new QPrintPreviewWidget(printer_.get(), this);
    view_->setObjectName(QStringLiteral("Preview"));
    view_->setZoomMode(QPrintPreviewWidget::CustomZoom);
    view_->setZoomFactor(0.6);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(top);
    layout->addWidget(bottom);
    layout->addWidget(view_, 1);

    // The widget gets the whole range from 1 to PageCount on each request, drawn from pages_ as it
    // is at that moment. A new layout therefore has to be in pages_ before updatePreview is
    // called.
    connect(view_, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) {
        // The preview shows what a failed drawing left; the print itself reports failures.
        static_cast<void>(pages_.Paint(*printer, PageSequence({1, pages_.PageCount()}, 1, true)));
    });
    connect(view_, &QPrintPreviewWidget::previewChanged, this, &TPrintPreview::ViewChanged);
    connect(zoom_, &QComboBox::currentIndexChanged, this, &TPrintPreview::ZoomChange);
    connect(print, &QAction::triggered, this, &TPrintPreview::PrintClick);
    connect(options, &QAction::triggered, this, &TPrintPreview::OptionsClick);
    connect(close, &QAction::triggered, this, &QDialog::reject);
    connect(previous, &QAction::triggered, this, &TPrintPreview::PreviousClick);
    connect(next, &QAction::triggered, this, &TPrintPreview::NextClick);
    connect(strona_, &QToolButton::clicked, this, &TPrintPreview::StronaClick);
    // The toolbar's controls take no focus: keys for the jump box and the zoom list.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_G), this), &QShortcut::activated, this,
            &TPrintPreview::StronaClick);
    // Steps through the list instead of scaling the view, so the box and the view agree: the index
    // change runs ZoomChange. At either end the clamp leaves the index as it is (8 + 1 stays 8)
    // and nothing happens.
    auto stepZoom = [this](int step) {
        zoom_->setCurrentIndex(std::clamp(zoom_->currentIndex() + step, 0, zoom_->count() - 1));
    };
    connect(new QShortcut(QKeySequence::ZoomIn, this), &QShortcut::activated, this,
            [stepZoom] { stepZoom(1); });
    connect(new QShortcut(QKeySequence::ZoomOut, this), &QShortcut::activated, this,
            [stepZoom] { stepZoom(-1); });
    UpdateIndicator();
}

// Defined here because the header only forward-declares QPrinter, and unique_ptr needs the
// complete type to delete it.
TPrintPreview::~TPrintPreview() = default;

void TPrintPreview::Execute(const PrintJob& job, QWidget* parent) {
    TPrintPreview preview(job, parent);
    if (!preview.Rebuild()) return;
    preview.setWindowState(Qt::WindowMaximized);
    preview.exec();
}

bool TPrintPreview::Rebuild() {
    // Works on a copy, so the early return below leaves pages_, and with it what the view paints,
    // untouched. The copy also carries over the file name set in the constructor.
    TPagePrinter next = pages_;
    next.SetSettings(ReadPrintSettings(Settings()));
    // A job without a text callback is laid out as an empty text rather than refused.
    next.SetText(job_.text ? EditorTextToUnicode(job_.text()) : QString());
    const std::string problem = next.Layout(*printer_);
    if (!problem.empty()) {
        Messages().ShowMessage(problem, MessageKind::Error);
        return false;
    }
    // The order matters: the paint handler and PageCount both read pages_, so the new layout goes
    // in before the view is refreshed and the page is clamped.
    pages_ = std::move(next);
    view_->updatePreview();
    // Keeps the reader's place where possible: on page 9, a new layout of 5 pages leads to page 5.
    GoToPage(std::clamp(current_, 1, PageCount()));
    return true;
}

void TPrintPreview::GoToPage(int page) {
    // setCurrentPage can make the view emit previewChanged, which lands in ViewChanged. The flag
    // makes that call return at once, so current_ is set only below, to the page asked for.
    moving_ = true;
    view_->setCurrentPage(page);
    moving_ = false;
    current_ = page;
    UpdateIndicator();
}

void TPrintPreview::UpdateIndicator() {
    strona_->setText(QStringLiteral("%1/%2").arg(current_).arg(PageCount()));
}

void TPrintPreview::ViewChanged() {
    if (moving_) return;
    // The user scrolled the view to another page.
    const int page = view_->currentPage();
    // A page number outside the layout is ignored and the last valid one stays.
    if (page >= 1 && page <= PageCount()) current_ = page;
    UpdateIndicator();
}

void TPrintPreview::ZoomChange(int index) {
    // For example "150%" loses its last character, reads as 150 and gives the factor 1.5.
    QString percent = zoom_->itemText(index);
    percent.chop(1);
    view_->setZoomMode(QPrintPreviewWidget::CustomZoom);
    view_->setZoomFactor(percent.toInt() / 100.0);
}

void TPrintPreview::PrintClick() {
    // The job's own confirmation, when set, replaces the usual print dialog. Both work on
    // printer_, the same printer the preview is drawn for, so what is chosen there also affects
    // the view afterwards.
    const bool confirmed = job_.confirm ? job_.confirm(*printer_, PageCount(), this)
                                        : RunPrintDialog(*printer_, PageCount(), this);
    if (!confirmed) return;
    PrintOnConfirmedPrinter(pages_, *printer_, this);
    // The printer (its paper) may have changed: the view follows the pages just printed.
    view_->updatePreview();
    // PageCount is read again because printing may have laid the pages out anew. std::clamp needs
    // an upper bound no lower than 1, which the inner max provides even for a count of 0.
    GoToPage(std::clamp(current_, 1, std::max(PageCount(), 1)));
}

void TPrintPreview::OptionsClick() {
    TPrintOptions options(this);
    options.showHelp = job_.showHelp;
    // Accepting has stored the settings, and Rebuild reads them from there. Its result can be
    // dropped because it has already shown the error and kept the old pages.
    if (options.exec() == QDialog::Accepted) static_cast<void>(Rebuild());
}

void TPrintPreview::PreviousClick() {
    if (current_ > 1) GoToPage(current_ - 1);
}

void TPrintPreview::NextClick() {
    if (current_ < PageCount()) GoToPage(current_ + 1);
}

void TPrintPreview::StronaClick() {
    std::string answer = std::to_string(current_);
    if (!Messages().InputQuery("Skocz do strony", "&Max. " + std::to_string(PageCount()), answer))
        return;
    const int page = AnsweredPage(answer);
    // With 12 pages, "15" and "-2" leave the view where it is, while "x" goes to page 1.
    if (page >= 1 && page <= PageCount()) GoToPage(page);
}
