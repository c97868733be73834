#pragma once
// The file properties dialog: where the file is, its size, times, owner and permissions.

#include <QDialog>

class QFileInfo;

class TProperties : public QDialog {
    Q_OBJECT
public:
    explicit TProperties(const QString& fileName, QWidget* parent = nullptr);

    // The text shown for a field ("Rozmiar", "Uprawnienia" ...), "" when there is no such field.
    QString FieldText(const QString& label) const;

    static QString SizeText(qint64 bytes);
    // "rwxr-x---" and the octal form, as ls shows them.
    static QString PermissionText(const QFileInfo& info);
};
