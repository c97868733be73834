#include "tagdialogs/DescribedFields.h"

#include "platform/Encoding.h"
#include "platform/IntegerField.h"
#include "tagdialogs/DialogFields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

DescribedFields::DescribedFields(QWidget* page, QFormLayout* form, std::vector<TagField> fields,
                                 std::function<std::string(const TagField&)> browse)
    : fields_(std::move(fields)) {
    for (const TagField& field : fields_) {
        const QString label = QString::fromUtf8(field.label);
        QWidget* widget = nullptr;
        switch (field.kind) {
            case TagFieldKind::Flag: {
                auto* box = new QCheckBox(label, page);
                box->setObjectName(QString::fromLatin1(field.attribute));
                box->setToolTip(QString::fromLatin1(field.attribute));
                form->addRow(box);
                widget = box;
                break;
            }
            case TagFieldKind::Choice:
                widget =
                    MakeComboField(page, field.attribute,
                                   QString::fromUtf8(field.choices).split(QLatin1Char('|')), false);
                AddFieldRow(form, label, widget);
                break;
            case TagFieldKind::File: {
                auto* line = MakeTextField(page, field.attribute);
                auto* button =
                    MakeBrowseButton(page, (std::string(field.attribute) + "Browse").c_str(),
                                     QStringLiteral("Wskaż plik"));
                QObject::connect(button, &QToolButton::clicked, line, [browse, field, line] {
                    const std::string chosen = browse ? browse(field) : std::string();
                    if (!chosen.empty()) SetFieldText(line, chosen);
                });
                AddFieldRow(form, label, WithButton(page, line, button), line);
                widget = line;
                break;
            }
            case TagFieldKind::Number:
                widget = MakeIntegerField(page, field.attribute);
                AddFieldRow(form, label, widget);
                break;
            case TagFieldKind::Text:
                widget = MakeTextField(page, field.attribute);
                AddFieldRow(form, label, widget);
                break;
        }
        widget->setToolTip(QString::fromLatin1(field.attribute));
        widgets_[field.attribute] = widget;
    }
}

QWidget* DescribedFields::Field(const std::string& attribute) const {
    const auto found = widgets_.find(attribute);
    return found == widgets_.end() ? nullptr : found->second;
}

void DescribedFields::Fill(const TagFieldValues& values) {
    for (const TagField& field : fields_) {
        const auto found = values.find(field.attribute);
        const std::string value = found == values.end() ? std::string() : found->second;
        QWidget* widget = widgets_.at(field.attribute);
        if (auto* box = qobject_cast<QCheckBox*>(widget))
            box->setChecked(value == "1");
        else if (auto* number = qobject_cast<IntegerField*>(widget))
            number->setWritten(value);
        else if (auto* list = qobject_cast<QComboBox*>(widget))
            SetFieldText(list, value);
        else if (auto* line = qobject_cast<QLineEdit*>(widget))
            SetFieldText(line, value);
    }
}

TagFieldValues DescribedFields::Values() const {
    TagFieldValues values;
    for (const TagField& field : fields_) {
        QWidget* widget = widgets_.at(field.attribute);
        std::string value;
        if (auto* box = qobject_cast<QCheckBox*>(widget))
            value = box->isChecked() ? "1" : "";
        else if (auto* number = qobject_cast<IntegerField*>(widget))
            value = number->written();
        else if (auto* list = qobject_cast<QComboBox*>(widget))
            value = FieldText(list);
        else if (auto* line = qobject_cast<QLineEdit*>(widget))
            value = FieldText(line);
        values[field.attribute] = value;
    }
    return values;
}
