/*
 * Builds the frame that tag dialogs share: the dialog's own page, the attribute pages on the same
 * tab widget, a notice line and the button row. The stored page kind ties the rest together:
 * setting it lets the derived dialog update its fields, and the two conversion methods read it to
 * decide whether a tag changes form. Until it is set, tags pass through unchanged.
 */
#include "tagdialogs/TagDialogWindow.h"

#include "common/CssForm.h"
#include "platform/DialogButtons.h"
#include "tagdialogs/DialogFields.h"

#include <QDialogButtonBox>
#include <QLabel>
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
    // Created without a parent, because addTab hands the page over to the tab widget, which then
    // deletes it.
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

    notice_ = new QLabel(this);
    notice_->setObjectName(QStringLiteral("Html5Notice"));
    notice_->setWordWrap(true);
    notice_->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(notice_);
    layout->addWidget(pages_);
    layout->addWidget(buttons.box);
}

TagDialogWindow::~TagDialogWindow() = default;

void TagDialogWindow::finishLayout() {
    pages_->setCurrentIndex(0);
    adjustSize();
    // sizeHint reflects what the layout holds at this moment, so fields added later would not
    // count in the minimum size.
    setMinimumSize(sizeHint());
}

void TagDialogWindow::setDocument(const DialogDocument& document) {
    setDocumentKind(document.Kind());
}

// updateForDocument runs on each call, even when the kind stays the same.
void TagDialogWindow::setDocumentKind(DocumentKind kind) {
    kind_ = kind;
    updateForDocument();
}

std::string TagDialogWindow::writtenForDocument(const std::string& markup) const {
    return kind_ == DocumentKind::Html5 ? Html5Markup(markup) : markup;
}

std::string TagDialogWindow::readForDocument(const std::string& tag) const {
    return kind_ == DocumentKind::Html5 ? AttributeForm(tag) : tag;
}

void TagDialogWindow::setNotice(const QString& text) {
    notice_->setText(text);
    notice_->setVisible(!text.isEmpty());
}

void TagDialogWindow::disableWithoutHtml5Form(QWidget* field, const std::string& tagName,
                                              const std::string& attribute, const QString& hint) {
    // The flag is true only when both conditions hold, so after a change from HTML5 to another
    // kind the same field gets false.
    ShowHtml5Form(field, kind_ == DocumentKind::Html5 && !HasHtml5Form(tagName, attribute), hint);
}
