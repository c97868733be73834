/*
 * Shows a checkable list of files beside a read-only preview, and records which button closed the
 * dialog. The constructor fills the list from files_ in order, so a row number is also an index
 * into files_; both ShowPreview and Checked rely on that. Moving the list's cursor calls
 * ShowPreview, which asks the preview_ callback for that one file's text. The caller reads the
 * choice and the checked paths once the dialog has closed.
 */
#include "ChangesPreviewDialog.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

TChangesPreviewDialog::TChangesPreviewDialog(const QString& title, const QString& intro,
                                             std::vector<File> files,
                                             std::function<QString(const std::string&)> preview,
                                             const QString& apply, const QString& withoutChanges,
                                             QWidget* parent)
    : QDialog(parent), files_(std::move(files)), preview_(std::move(preview)) {
    setObjectName(QStringLiteral("ChangesPreviewDialog"));
    setWindowTitle(title);
    auto* label = new QLabel(intro, this);
    label->setWordWrap(true);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("ChangedFiles"));
    for (const File& file : files_) {
        auto* item = new QListWidgetItem(file.caption, list_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
        item->setToolTip(QString::fromStdString(file.path));
    }
    // The label was made before the list, so its buddy can only be set here; a mnemonic in the
    // intro then moves the focus to the list.
    label->setBuddy(list_);
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("ChangesPreview"));
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* splitter = new QSplitter(this);
    splitter->addWidget(list_);
    splitter->addWidget(text_);
    splitter->setStretchFactor(1, 2);
    // Connected once text_ exists, because ShowPreview writes to it.
    connect(list_, &QListWidget::currentRowChanged, this, &TChangesPreviewDialog::ShowPreview);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* applyButton = buttons->addButton(apply, QDialogButtonBox::AcceptRole);
    applyButton->setObjectName(QStringLiteral("ChangesApply"));
    applyButton->setDefault(true);
    // The choice is stored before accept() closes the dialog. Cancelling stores nothing, so
    // choice_ keeps its initial Cancelled.
    connect(applyButton, &QPushButton::clicked, this, [this] {
        choice_ = Apply;
        accept();
    });
    if (!withoutChanges.isEmpty()) {
        QPushButton* only = buttons->addButton(withoutChanges, QDialogButtonBox::ActionRole);
        only->setObjectName(QStringLiteral("ChangesSkip"));
        connect(only, &QPushButton::clicked, this, [this] {
            choice_ = WithoutChanges;
            accept();
        });
    }
    buttons->addButton(QStringLiteral("&Anuluj"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("ChangesCancel"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(splitter, 1);
    layout->addWidget(buttons);
    resize(900, 520);
    // Selecting the first row fires currentRowChanged, which fills the first preview; with no
    // files nothing is selected and the text stays empty.
    if (list_->count()) list_->setCurrentRow(0);
    list_->setFocus(Qt::OtherFocusReason);
}

// Returns paths, not captions, in the order of files_; the result is empty when nothing is
// checked.
std::vector<std::string> TChangesPreviewDialog::Checked() const {
    std::vector<std::string> out;
    for (int i = 0; i < list_->count(); ++i)
        if (list_->item(i)->checkState() == Qt::Checked) out.push_back(files_[i].path);
    return out;
}

void TChangesPreviewDialog::ShowPreview() {
    const int row = list_->currentRow();
    // The row is -1 when the list has no current item.
    if (row < 0 || row >= static_cast<int>(files_.size())) {
        text_->clear();
        return;
    }
    text_->setPlainText(preview_ ? preview_(files_[row].path) : QString());
}
