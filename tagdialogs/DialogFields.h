#pragma once
// Small helpers the tag dialogs share: fields and their labels, texts between the dialog and
// the system's Windows-1250.

#include "tagdialogs/DialogDocument.h"

#include <QStringList>

#include <functional>
#include <string>
#include <vector>

class IntegerField;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLineEdit;
class QToolButton;
class QWidget;

// An editable drop-down with the items (UTF-8), named for tests and accessibility.
QComboBox* MakeComboField(QWidget* parent, const char* objectName, const QStringList& items,
                          bool editable = true);
// A number field (digits, may stay empty; "%" after them when percent), named as above.
IntegerField* MakeIntegerField(QWidget* parent, const char* objectName, bool percent = false,
                               const char* hint = nullptr);
// The field and its browse button side by side, as one cell of a form.
QWidget* WithButton(QWidget* parent, QWidget* field, QToolButton* button);
// A line edit, named as above.
QLineEdit* MakeTextField(QWidget* parent, const char* objectName);

// The text of a field as Windows-1250, and back.
std::string FieldText(const QComboBox* field);
std::string FieldText(const QLineEdit* field);
void SetFieldText(QComboBox* field, const std::string& text);
void SetFieldText(QLineEdit* field, const std::string& text);
// The field given what browse chose; no browse, or nothing chosen, leaves it as it is.
void SetFieldFromBrowse(QLineEdit* field, const std::function<std::string()>& browse);

// The list's items replaced by the texts (Windows-1250); the typed text stays.
void SetFieldItems(QComboBox* field, const std::vector<std::string>& items);

// Adds a row with the label (a "&" marks its Alt letter) and its field, the label's buddy.
void AddFieldRow(QFormLayout* form, const QString& label, QWidget* field, QWidget* buddy = nullptr);

// The "name" values of the document's tags that start with tagStart ("<a", "<map"; found without
// regard to case), as written (fragment names are case-sensitive), in document order, duplicates
// included; a tag without a name gives an empty entry only when keepEmpty.
std::vector<std::string> DocumentNameValues(const DialogDocument& document,
                                            const std::string& tagStart, bool keepEmpty);
// A framed group of labelled rows ("Położenie": "W poziomie", "W pionie"); a null second field
// gives a group of one row.
QGroupBox* MakeFieldGroup(QWidget* parent, const QString& title, const QString& firstLabel,
                          QWidget* first, const QString& secondLabel = QString(),
                          QWidget* second = nullptr);
// A field whose attribute HTML5 has no form for, on an HTML5 page (missing): disabled, its hint
// saying why (hint, or "HTML5 nie zna tego atrybutu"); else enabled with its usual hint.
void ShowHtml5Form(QWidget* field, bool missing, const QString& hint = {},
                   const QString& usualHint = {});
// A check box named after its attribute, which is also its hint.
QCheckBox* MakeFlagBox(QWidget* parent, const char* attribute, const QString& text);
// The "..." button beside a field that browses for its file, with its hint.
QToolButton* MakeBrowseButton(QWidget* parent, const char* objectName, const QString& hint);

// A file field (named and hinted after its attribute) and its browse button side by side.
struct BrowseRow {
    QWidget* row = nullptr;  // what goes into the form
    QLineEdit* field = nullptr;
    QToolButton* button = nullptr;
};
BrowseRow MakeBrowseRow(QWidget* parent, const char* attribute, const char* buttonName,
                        const QString& buttonHint);
