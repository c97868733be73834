/*
 * Fills a read-only form from one QFileInfo while the dialog is being constructed, so the rows
 * keep the values found then and do not follow later changes to the file. Each value label takes
 * its row's caption as object name, and FieldText searches the child labels by that name. The size
 * and permission formatters are static and work without a dialog.
 */
#include "shell/TProperties.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

#include "platform/SizeText.h"

namespace {

QString TimeText(const QDateTime& time) {
    // An invalid time is normal here: some file systems keep no creation time, and a missing file
    // has no times.
    if (!time.isValid()) return QStringLiteral("nieznany");
    return QLocale(QLocale::Polish, QLocale::Poland)
        .toString(time, QStringLiteral("d MMMM yyyy, HH:mm:ss"));
}

}  // namespace

TProperties::TProperties(const QString& fileName, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Properties"));
    const QFileInfo info(fileName);
    setWindowTitle(QStringLiteral("Właściwości: %1").arg(info.fileName()));

    auto* form = new QFormLayout;
    auto add = [&](const QString& label, const QString& text) {
        auto* value = new QLabel(text, this);
        // The name leaves out the colon added to the visible caption, so FieldText finds "Rozmiar"
        // but not "Rozmiar:".
        value->setObjectName(label);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(label + QLatin1Char(':'), value);
    };
    add(QStringLiteral("Nazwa"), info.fileName());
    add(QStringLiteral("Folder"), QDir::toNativeSeparators(info.absolutePath()));
    add(QStringLiteral("Rozmiar"), SizeText(info.size()));
    add(QStringLiteral("Utworzony"), TimeText(info.birthTime()));
    add(QStringLiteral("Zmodyfikowany"), TimeText(info.lastModified()));
    add(QStringLiteral("Otwierany"), TimeText(info.lastRead()));
    add(QStringLiteral("Właściciel"), info.owner() + QLatin1Char(':') + info.group());
    add(QStringLiteral("Uprawnienia"), PermissionText(info));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

QString TProperties::FieldText(const QString& label) const {
    const auto* value = findChild<QLabel*>(label);
    return value ? value->text() : QString();
}

QString TProperties::SizeText(qint64 bytes) {
    const QLocale polish(QLocale::Polish, QLocale::Poland);
    const QString exact = polish.toString(bytes) + QStringLiteral(" B");
    // 500 gives just "500 B"; from 1024 on the FileSizeText form comes first and the exact count
    // follows in brackets.
    if (bytes < 1024) return exact;
    return FileSizeText(bytes) + QStringLiteral(" (") + exact + QLatin1Char(')');
}

QString TProperties::PermissionText(const QFileInfo& info) {
    const QFileDevice::Permissions p = info.permissions();
    const struct {
        QFileDevice::Permission flag;
        char letter;
        int value;
    } bits[] = {
        {QFileDevice::ReadOwner, 'r', 0400}, {QFileDevice::WriteOwner, 'w', 0200},
        {QFileDevice::ExeOwner, 'x', 0100},  {QFileDevice::ReadGroup, 'r', 040},
        {QFileDevice::WriteGroup, 'w', 020}, {QFileDevice::ExeGroup, 'x', 010},
        {QFileDevice::ReadOther, 'r', 04},   {QFileDevice::WriteOther, 'w', 02},
        {QFileDevice::ExeOther, 'x', 01},
    };
    QString letters;
    int octal = 0;
    // The table's order is the order of the letters. Mode 0750 sets 0400, 0200, 0100, 040 and 010,
    // which gives "rwxr-x---".
    for (const auto& bit : bits) {
        const bool set = p.testFlag(bit.flag);
        letters += QLatin1Char(set ? bit.letter : '-');
        if (set) octal |= bit.value;
    }
    // Base 8, padded with zeros to three digits: 040 is shown as "040", not "40".
    return letters + QStringLiteral(" (%1)").arg(octal, 3, 8, QLatin1Char('0'));
}
