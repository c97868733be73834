/*
 * Builds the frame of a tag dialog: three empty pages in a tab widget above an OK/Cancel row. The
 * constructor keeps the pages in definition_, style_ and script_ to be filled, and ties the
 * buttons to the dialog's accept and reject.
 */
#include "platform/TagDialogWindow.h"

#include "platform/DialogButtons.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The page gets no layout here. It belongs to the tab widget, so nobody else deletes it.
QWidget* AddPage(QTabWidget* pages, const char* name, QStyle::StandardPixmap icon,
                 const QString& title) {
    auto* page = new QWidget(pages);
    // The object name is set apart from the title, so a lookup by name does not depend on the
    // displayed text.
    page->setObjectName(QString::fromLatin1(name));
    pages->addTab(page, pages->style()->standardIcon(icon), title);
    return page;
}

}  // namespace

TagDialogWindow::TagDialogWindow(const QString& caption, QWidget* parent) : QDialog(parent) {
    setWindowTitle(caption);
    // Takes the "?" button off the title bar and leaves the other flags as they are.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setModal(true);

    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("Pages"));
    definition_ = AddPage(pages_, "Definicja", QStyle::SP_FileDialogDetailedView,
                          QStringLiteral("Definicja"));
    style_ = AddPage(pages_, "Style", QStyle::SP_FileDialogContentsView, QStringLiteral("Style"));
    script_ =
        AddPage(pages_, "JavaScript", QStyle::SP_FileDialogInfoView, QStringLiteral("JavaScript"));
    // The panels need room for a few rows and their description.
    style_->setMinimumSize(360, 240);
    // Ctrl+Tab moves between the pages; the titles carry no Alt letter so that the fields'
    // labels keep theirs.
    pages_->setCurrentIndex(0);

    const DialogButtons buttons = MakeOkCancelButtons(this);
    // Nothing is checked on the way: OK closes the dialog as accepted at once, unless accept() is
    // overridden.
    connect(buttons.box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons.box, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    layout->addWidget(buttons.box);
}
