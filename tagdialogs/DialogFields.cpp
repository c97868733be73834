#include "tagdialogs/DialogFields.h"

#include "platform/Encoding.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

QComboBox* MakeComboField(QWidget* parent, const char* objectName, const QStringList& items,
                          bool editable) {
    auto* field = new QComboBox(parent);
    field->setObjectName(QString::fromLatin1(objectName));
    field->setEditable(editable);
    if (editable) field->setInsertPolicy(QComboBox::NoInsert);
    if (!editable) field->addItem(QString());  // "nothing chosen" comes first
    field->addItems(items);
    if (editable) field->setEditText(QString());
    field->setMinimumContentsLength(12);
    return field;
}

QLineEdit* MakeTextField(QWidget* parent, const char* objectName) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(objectName));
    return field;
}

std::string FieldText(const QComboBox* field) {
    return ToWin1250(field->currentText());
}

std::string FieldText(const QLineEdit* field) {
    return ToWin1250(field->text());
}

void SetFieldText(QComboBox* field, const std::string& text) {
    const QString shown = FromWin1250(text);
    if (field->isEditable()) {
        field->setEditText(shown);
        return;
    }
    int index = field->findText(shown, Qt::MatchFixedString);  // case-blind
    if (index < 0 && !shown.isEmpty()) {
        // A value of a tag written elsewhere is kept, not lost to the first item.
        field->addItem(shown);
        index = field->count() - 1;
    }
    field->setCurrentIndex(index >= 0 ? index : 0);
}

void SetFieldText(QLineEdit* field, const std::string& text) {
    field->setText(FromWin1250(text));
}

void SetFieldItems(QComboBox* field, const std::vector<std::string>& items) {
    const QString typed = field->currentText();
    field->clear();
    for (const std::string& item : items) field->addItem(FromWin1250(item));
    field->setEditText(typed);
}

void AddFieldRow(QFormLayout* form, const QString& label, QWidget* field, QWidget* buddy) {
    auto* text = new QLabel(label);
    text->setBuddy(buddy ? buddy : field);
    form->addRow(text, field);
}
