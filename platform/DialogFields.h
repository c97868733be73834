#pragma once
// Small builders for the fields of the tag dialogs: each field carries its objectName and hint,
// each label its Alt letter and buddy, and a choice list can be set to any text, also one it
// does not offer (a value read from an existing tag is kept, not lost).

#include <QString>
#include <QStringList>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;

QLineEdit* MakeField(QWidget* parent, const char* name, const QString& hint);
// An editable list lets the user type any value; a fixed one starts with an empty entry, which
// means "not written".
QComboBox* MakeChoice(QWidget* parent, const char* name, const QString& hint,
                      const QStringList& items, bool editable);
// The label for a field; its "&" letter focuses the field.
QLabel* MakeLabel(QWidget* parent, const QString& text, QWidget* field);

// The entry whose text equals value (in any letter case), or value itself: typed into an
// editable list, added to a fixed one.
void SetChoice(QComboBox* list, const QString& value);

// A number field that may stay empty (empty = not written): digits only, or with percent also
// digits followed by one "%" (a width of 50%).
void AllowNumberOrEmpty(QLineEdit* field, bool percent);
// The button beside a field that browses for its file.
QToolButton* MakeBrowseButton(QWidget* parent, const char* name, const QString& hint);

// A framed group of labelled fields, one under the other ("Położenie": "W poziomie", "W pionie");
// a null second field gives a group of one.
QGroupBox* MakeFieldGroup(QWidget* parent, const QString& title, const QString& firstLabel,
                          QWidget* first, const QString& secondLabel = QString(),
                          QWidget* second = nullptr);
