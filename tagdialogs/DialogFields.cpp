#include "tagdialogs/DialogFields.h"

#include "common/HTMLEdit.h"
#include "common/TextUtils.h"
#include "platform/Encoding.h"
#include "platform/IntegerField.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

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

IntegerField* MakeNumberField(QWidget* parent, const char* objectName, bool percent,
                              const char* hint) {
    auto* field = new IntegerField(parent, percent);
    field->setObjectName(QString::fromLatin1(objectName));
    field->setMaximumWidth(80);
    if (hint) field->setToolTip(QString::fromUtf8(hint));
    return field;
}

QToolButton* MakeBrowseButton(QWidget* parent, const char* name, const char* hint) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(QStringLiteral("..."));
    button->setToolTip(QString::fromUtf8(hint));
    return button;
}

QWidget* WithButton(QWidget* parent, QWidget* field, QToolButton* button) {
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(field, 1);
    row->addWidget(button);
    return box;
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

std::vector<std::string> DocumentNameValues(const std::string& document,
                                            const std::string& tagStart, bool keepEmpty) {
    std::vector<std::string> names;
    const std::string lower = LowerCase(document);
    const std::string start = LowerCase(tagStart);
    for (int at = FindFrom(1, lower, start); at > 0;
         at = FindFrom(at + static_cast<int>(start.size()), lower, start)) {
        const std::string name = GetAttribute(GetTagArea(document, at + 1).TagText, "name");
        if (!name.empty() || keepEmpty) names.push_back(name);
    }
    return names;
}
