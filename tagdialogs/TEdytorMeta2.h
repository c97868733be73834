#pragma once
// "Edytor META": the title and the META data of the document on four pages. OK gives the
// record the main program writes into the head.

#include "tagdialogs/MetaEditorText.h"
#include "tagdialogs/TagDialogRecords.h"

#include <QDialog>

#include <string>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

class TEdytorMeta2 : public QDialog {
    Q_OBJECT

public:
    explicit TEdytorMeta2(QWidget* parent = nullptr);

    // Puts the values into the fields, as a user would; what they show then is what "changed"
    // is measured against.
    void Fill(const MetaFields& fields);
    MetaFields Fields() const;
    // The record as the fields describe it now (Accepted set), with the fields changed since
    // Fill.
    THTMLMetaData Result() const;

private:
    MetaFields filled_;
    QTabWidget* pages_;
    QLineEdit* title_;
    QPlainTextEdit* description_;
    QPlainTextEdit* keywords_;
    QComboBox* codePage_;
    QLineEdit* author_;
    QLineEdit* copyright_;
    QLineEdit* replyTo_;
    QComboBox* rating_;
    QComboBox* classification_;
    QComboBox* robots_;
    QComboBox* distribution_;
    QLineEdit* revisitAfter_;
    QCheckBox* noCache_;
    QLineEdit* refresh_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

// The META editor filled from a document (Windows-1250) and the settings' "CodePage".
[[nodiscard]] MetaFields MetaFieldsOfDocument(const std::string& document);
