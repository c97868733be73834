#pragma once
// "Opcje wydruku": the print settings on three pages, "Ogólne", "Nagłówek" and "Stopka". It shows
// the settings as printing reads them (ReadPrintSettings) and, on OK, checks every field first:
// a wrong one is named, the dialog stays open and nothing is written; when all are right every
// value is stored.

#include "printing/PrintSettings.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLineEdit;
class QTabWidget;
class QWidget;

class TPrintOptions : public QDialog {
    Q_OBJECT
public:
    explicit TPrintOptions(QWidget* parent = nullptr);

    // What "&Pomoc" calls with the topic "document_print".
    std::function<void(const QString& topic)> showHelp;

    QTabWidget* Pages() const { return pages_; }

private:
    struct FontFields {
        QFontComboBox* font = nullptr;
        QComboBox* size = nullptr;
        QCheckBox* italic = nullptr;
        QCheckBox* bold = nullptr;
        QCheckBox* underline = nullptr;
        QLineEdit* text = nullptr;
    };
    QWidget* MakeGeneralPage();
    QWidget* MakeLinePage(FontFields& fields, const char* prefix, const QString& fontCaption,
                          const QString& textCaption, const char* fontBoxName);
    void Show(const PrintSettings& settings);
    // Fills settings from the fields; false, after telling the user and showing the field, when
    // one is wrong.
    bool Collect(PrintSettings& settings);
    void OKClick();
    void HelpClick();

    QTabWidget* pages_ = nullptr;
    FontFields text_;
    QComboBox* spacing_ = nullptr;
    QComboBox* units_ = nullptr;
    QLineEdit* leftMargin_ = nullptr;
    QLineEdit* rightMargin_ = nullptr;
    QLineEdit* topMargin_ = nullptr;
    QLineEdit* bottomMargin_ = nullptr;
    QCheckBox* leftBorder_ = nullptr;
    QCheckBox* rightBorder_ = nullptr;
    QCheckBox* topBorder_ = nullptr;
    QCheckBox* bottomBorder_ = nullptr;
    QCheckBox* wordWrap_ = nullptr;
    FontFields header_;
    FontFields footer_;
    // As read when shown: a font box with nothing chosen keeps its name.
    PrintSettings shown_;
};
