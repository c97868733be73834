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

QString EncodingDescription(const std::string& encoding) {
    static const struct {
        const char* encoding;
        const char* description;
    } kDescriptions[] = {
        {"utf-8", "Unicode"},
        {"utf-16le", "Unicode, 16 bitów"},
        {"utf-16be", "Unicode, 16 bitów"},
        {"win-1250", "środkowoeuropejskie (Windows)"},
        {"iso-8859-2", "środkowoeuropejskie (ISO)"},
        {"windows-1252", "zachodnioeuropejskie (Windows)"},
        {"iso-8859-15", "zachodnioeuropejskie z euro (ISO)"},
        {"windows-1251", "cyrylica (Windows)"},
        {"koi8-r", "cyrylica, rosyjskie (KOI8-R)"},
        {"koi8-u", "cyrylica, ukraińskie (KOI8-U)"},
        {"iso-8859-5", "cyrylica (ISO)"},
        {"ibm866", "cyrylica (DOS)"},
        {"x-mac-cyrillic", "cyrylica (Mac)"},
        {"windows-1253", "greckie (Windows)"},
        {"iso-8859-7", "greckie (ISO)"},
        {"windows-1254", "tureckie (Windows)"},
        {"windows-1257", "bałtyckie (Windows)"},
        {"iso-8859-13", "bałtyckie (ISO)"},
        {"iso-8859-4", "bałtyckie, starsze (ISO)"},
        {"iso-8859-3", "południowoeuropejskie (ISO)"},
        {"iso-8859-10", "nordyckie (ISO)"},
        {"iso-8859-14", "celtyckie (ISO)"},
        {"iso-8859-16", "południowo-wschodnioeuropejskie (ISO)"},
        {"windows-1255", "hebrajskie (Windows)"},
        {"iso-8859-8", "hebrajskie, zapis wizualny (ISO)"},
        {"iso-8859-8-i", "hebrajskie, zapis logiczny (ISO)"},
        {"windows-1256", "arabskie (Windows)"},
        {"iso-8859-6", "arabskie (ISO)"},
        {"windows-874", "tajskie"},
        {"windows-1258", "wietnamskie"},
        {"macintosh", "zachodnioeuropejskie (Mac)"},
        {"shift_jis", "japońskie"},
        {"euc-jp", "japońskie (EUC)"},
        {"iso-2022-jp", "japońskie (JIS)"},
        {"gbk", "chińskie uproszczone"},
        {"gb18030", "chińskie uproszczone, pełne"},
        {"big5", "chińskie tradycyjne"},
        {"euc-kr", "koreańskie"},
        {"x-user-defined", "bajty bez znaczenia"},
    };
    for (const auto& d : kDescriptions)
        if (encoding == d.encoding) return QString::fromUtf8(d.description);
    return QString();
}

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
        const QString description = EncodingDescription(encoding);
        auto* item = new QListWidgetItem(
            description.isEmpty() ? name : name + QStringLiteral(" — ") + description, list);
        item->setData(Qt::UserRole, QString::fromStdString(encoding));
        if (encoding == choice.encoding) list->setCurrentItem(item);
    }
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
            bom->setEnabled(encoding == QLatin1String("utf-8"));
            if (utf16) bom->setChecked(true);
            if (encoding != QLatin1String("utf-8") && !utf16) bom->setChecked(false);
        };
        QObject::connect(list, &QListWidget::currentItemChanged, &dialog, follow);
        follow();
    }
    const DialogButtons buttons = MakeOkCancelButtons(&dialog);
    layout->addWidget(buttons.box);
    QObject::connect(buttons.ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(buttons.cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemActivated, &dialog, &QDialog::accept);
    dialog.resize(440, 420);
    list->setFocus();
    if (dialog.exec() != QDialog::Accepted || !list->currentItem()) return false;
    choice.encoding = list->currentItem()->data(Qt::UserRole).toString().toStdString();
    choice.bom = bom ? bom->isChecked() : false;
    return true;
}
