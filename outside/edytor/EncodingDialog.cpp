/*
 * Shows a modal list of the document encodings and hands the picked one back through the caller's
 * choice. Rows display a readable name and description but carry the kept name as item data, and
 * both the preselection and the result go by that kept name. Where a byte order mark is offered, a
 * handler on the current row keeps the checkbox in step with the encoding.
 */
#include "EncodingDialog.h"

#include "common/EncodingNames.h"
#include "platform/DialogButtons.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

bool ChooseEncoding(QWidget* parent, const QString& title, EncodingChoice& choice, bool offerBom) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("EncodingDialog"));
    dialog.setWindowTitle(title);
    auto* layout = new QVBoxLayout(&dialog);
    auto* prompt = new QLabel(QStringLiteral("&Kodowanie:"), &dialog);
    auto* list = new QListWidget(&dialog);
    list->setObjectName(QStringLiteral("EncodingList"));
    prompt->setBuddy(list);
    for (const std::string& encoding : DocumentEncodings()) {
        const QString name = QString::fromStdString(DisplayNameOf(encoding));
        const QString description = QString::fromStdString(EncodingDescription(encoding));
        auto* item = new QListWidgetItem(
            description.isEmpty() ? name : name + QStringLiteral(" — ") + description, list);
        item->setData(Qt::UserRole, QString::fromStdString(encoding));
        if (encoding == choice.encoding) list->setCurrentItem(item);
    }
    // An empty or unlisted encoding matches no row; the first one is taken so that OK has
    // something to return.
    if (!list->currentItem()) list->setCurrentRow(0);
    layout->addWidget(prompt);
    layout->addWidget(list);
    QCheckBox* bom = nullptr;
    if (offerBom) {
        bom = new QCheckBox(QStringLiteral("Ze znacznikiem kolejności bajtów (&BOM)"), &dialog);
        bom->setObjectName(QStringLiteral("BomBox"));
        bom->setChecked(choice.bom);
        layout->addWidget(bom);
        // UTF-16 is saved with its mark, other sets have none.
        auto follow = [list, bom] {
            const QString encoding =
                list->currentItem() ? list->currentItem()->data(Qt::UserRole).toString() : QString();
            const bool utf16 = encoding.startsWith(QLatin1String("utf-16"));
            // Just utf-8 leaves the mark to the user. Going from a UTF-16 row to utf-8 keeps the
            // box ticked, while going on to a single-byte set clears it.
            bom->setEnabled(encoding == QLatin1String("utf-8"));
            if (utf16) bom->setChecked(true);
            if (encoding != QLatin1String("utf-8") && !utf16) bom->setChecked(false);
        };
        QObject::connect(list, &QListWidget::currentItemChanged, &dialog, follow);
        // The row was selected before the signal was connected, so the first state is set by hand.
        follow();
    }
    const DialogButtons buttons = MakeOkCancelButtons(&dialog);
    layout->addWidget(buttons.box);
    QObject::connect(buttons.ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(buttons.cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemActivated, &dialog, &QDialog::accept);
    dialog.resize(440, 420);
    list->setFocus();
    // Cancelling leaves the caller's choice untouched.
    if (dialog.exec() != QDialog::Accepted || !list->currentItem()) return false;
    choice.encoding = list->currentItem()->data(Qt::UserRole).toString().toStdString();
    choice.bom = bom ? bom->isChecked() : false;
    return true;
}
