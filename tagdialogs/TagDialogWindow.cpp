/*
 * Builds the frame shared by tag dialogs: a tab widget, an empty first page for the dialog's own
 * fields, the attribute pages, and the button row wired to accept and reject. A derived dialog
 * fills definitionPage() in its constructor and then calls finishLayout to fix the size.
 */
#include "tagdialogs/TagDialogWindow.h"

#include "platform/DialogButtons.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TagDialogWindow::TagDialogWindow(const QString& caption, const std::string& tagName,
                                 const std::string& documentFile, QWidget* parent,
                                 const AttributePages::Files& files)
    : QDialog(parent) {
    setWindowTitle(caption);
    setModal(true);
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("Pages"));
    // Created without a parent; addTab below hands it to the tab widget, which then owns it.
    definition_ = new QWidget;
    definition_->setObjectName(QStringLiteral("DefinitionPage"));
    pages_->addTab(definition_, QStringLiteral("&Definicja"));
    attributes_ =
        std::make_unique<AttributePages>(pages_, tagName, documentFile, std::string(), files);

    DialogButtons buttons = MakeOkCancelButtons(this);
    buttons.cancel->setText(QStringLiteral("&Anuluj"));
    ok_ = buttons.ok;
    connect(buttons.box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons.box, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    layout->addWidget(buttons.box);
}

TagDialogWindow::~TagDialogWindow() = default;

void TagDialogWindow::finishLayout() {
    pages_->setCurrentIndex(0);
    adjustSize();
    // Taken from the finished content, so the user can enlarge the window but not shrink it until
    // fields are cut off.
    setMinimumSize(sizeHint());
}
