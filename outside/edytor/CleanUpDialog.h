#pragma once
// "Uporządkuj kod": tidy's settings for the clean-up (indent, wrapping, the doctype) and where
// the result goes: a new tab, or the current document as one change that can be undone. The
// file itself is never written. The settings are kept in the settings key, section "Tidy".

#include "TidyValidation.h"

#include <QDialog>

class QCheckBox;
class QRadioButton;
class QSpinBox;

class TCleanUpDialog : public QDialog {
    Q_OBJECT
public:
    // encoding: the document's, as shown to the user (the result keeps it).
    TCleanUpDialog(const QString& encoding, QWidget* parent = nullptr);

    CleanUpOptions Options() const;
    bool IntoNewTab() const;

    // The stored settings; defaults where nothing is stored.
    static CleanUpOptions StoredOptions(bool* newTab = nullptr);

public slots:
    // Stores the settings and closes the dialog.
    void OKClick();

private:
    QCheckBox* indent_ = nullptr;
    QSpinBox* indentSpaces_ = nullptr;
    QSpinBox* wrap_ = nullptr;
    QCheckBox* keepDoctype_ = nullptr;
    QRadioButton* newTab_ = nullptr;
    QRadioButton* inPlace_ = nullptr;
};
