#pragma once
// "Szukaj w plikach..." and "Zamień w plikach...": what to look for, where, in which files and
// by which rules (those of the editor's own search). OK is refused, with the reason, for an
// empty text, a folder that does not exist or an expression that does not compile.

#include "common/SiteSearch.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

class TSiteSearchDialog : public QDialog {
    Q_OBJECT
public:
    TSiteSearchDialog(bool replace, const QString& folder, const QString& text, QWidget* parent);

    bool ReplaceMode() const { return replace_; }
    SiteSearchRequest Request() const;
    QString Replacement() const;

public slots:
    void accept() override;
    void ChooseFolderClick();

private:
    void Remember() const;

    bool replace_ = false;
    QComboBox* findText_ = nullptr;
    QComboBox* replaceText_ = nullptr;
    QLineEdit* folder_ = nullptr;
    QLineEdit* patterns_ = nullptr;
    QCheckBox* matchCase_ = nullptr;
    QCheckBox* wholeWords_ = nullptr;
    QCheckBox* regularExpression_ = nullptr;
    QSpinBox* sizeLimit_ = nullptr;
};
