/*
 * Builds form widgets from a table of tag fields and moves values between those widgets and a map
 * of strings keyed by attribute. The constructor creates the rows and records the value-holding
 * widget of each field in widgets_. Fill, Values and ShowForDocument then go through the same
 * descriptor and find the widgets there. The field's kind decides the widget's class in
 * MakeWidget, and the casts in Fill and Values depend on that choice, so a change to one of the
 * three switches must be carried into the others.
 */
#include "tagdialogs/DescribedFields.h"

#include "common/hexwork.h"
#include "platform/ColorList.h"
#include "platform/IntegerField.h"
#include "tagdialogs/ColorChoice.h"
#include "tagdialogs/DialogFields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QToolButton>

namespace {

// The choices offered: the table's list without its leading "" (a fixed list has its own empty
// entry first, an editable one starts empty).
QStringList Choices(const TagField& field) {
    // "|left|right" splits into "", "left" and "right", and the first is dropped. Text without any
    // choices splits into a single empty entry, which leaves an empty list. Empty entries further
    // on are kept.
    QStringList items = QString::fromUtf8(field.choices).split(QLatin1Char('|'));
    if (!items.isEmpty() && items.front().isEmpty()) items.removeFirst();
    return items;
}

}  // namespace

// Wraps a bare field list in a descriptor, so both constructors share one way of building the
// form.
DescribedFields::DescribedFields(QWidget* page, QFormLayout* form, std::vector<TagField> fields,
                                 Browse browse)
    : DescribedFields(page, form, TagDescriptor{"", std::move(fields)}, std::move(browse)) {}

DescribedFields::DescribedFields(QWidget* page, QFormLayout* form, TagDescriptor descriptor,
                                 Browse browse)
    : descriptor_(std::move(descriptor)), browse_(std::move(browse)) {
    // Taken from the member, not from the parameter, which has been moved from. The pointers refer
    // to fields that live as long as this object.
    const std::vector<const TagField*> order = FormOrder(descriptor_);
    QFormLayout* rows = form;
    std::string openGroup;
    for (const TagField* field : order) {
        // A box is opened whenever the group changes, so fields of a group must be adjacent in
        // this order. The groups "", "A", "A", "" give a plain row, one box with two rows, and a
        // plain row again in the outer form.
        if (openGroup != field->group) {
            openGroup = field->group;
            rows = form;
            if (!openGroup.empty()) {
                auto* group = new QGroupBox(QString::fromUtf8(field->group), page);
                rows = new QFormLayout(group);
                form->addRow(group);
            }
        }
        QWidget* row = nullptr;
        QWidget* buddy = nullptr;
        QWidget* widget = MakeWidget(page, *field, row, buddy);
        // A check box carries its own label, so it takes the whole row.
        if (field->kind == TagFieldKind::Flag)
            rows->addRow(widget);
        else
            AddFieldRow(rows, QString::fromUtf8(field->label), row, buddy);
        // Stores the widget that holds the value, not the row around it, which for a file field
        // also contains the button.
        widgets_[field->attribute] = widget;
        if (!first_) first_ = widget;
    }
}

// Returns the widget that holds the value. row must come in as null and leaves as what the form
// should show; buddy is set where the label's target is named explicitly, for a file line or the
// list inside a ColorChoice.
QWidget* DescribedFields::MakeWidget(QWidget* page, const TagField& field, QWidget*& row,
                                     QWidget*& buddy) {
    const std::string name = FieldWidgetName(descriptor_, field);
    const QString hint = QString::fromLatin1(FieldHint(descriptor_, field).c_str());
    QWidget* widget = nullptr;
    switch (field.kind) {
        case TagFieldKind::Flag:
            widget = MakeFlagBox(page, name.c_str(), QString::fromUtf8(field.label));
            break;
        case TagFieldKind::Choice:
            widget = MakeComboField(page, name.c_str(), Choices(field), field.editable);
            break;
        case TagFieldKind::File: {
            auto* line = MakeTextField(page, name.c_str());
            // Without a name of its own the button is named after the attribute: "background"
            // gives "backgroundBrowse".
            const std::string buttonName =
                *field.button ? std::string(field.button) : std::string(field.attribute) + "Browse";
            auto* button = MakeBrowseButton(
                page, buttonName.c_str(),
                *field.hint ? QString::fromUtf8(field.hint) : QStringLiteral("Wskaż plik"));
            // The lambda copies browse and field, so a click needs neither this object nor the
            // descriptor. With line as the context object, the connection ends when the line edit
            // is destroyed.
            const Browse& browse = browse_;
            QObject::connect(button, &QToolButton::clicked, line, [browse, field, line] {
                const std::string chosen = browse ? browse(field) : std::string();
                // An empty answer means nothing was chosen, and the text already in the field
                // stays.
                if (!chosen.empty()) SetFieldText(line, chosen);
            });
            row = WithButton(page, line, button);
            buddy = line;
            widget = line;
            break;
        }
        case TagFieldKind::Number:
            widget = MakeIntegerField(page, name.c_str(), field.percent);
            break;
        case TagFieldKind::Text:
            widget = MakeTextField(page, name.c_str());
            break;
        case TagFieldKind::Colour: {
            // A hint asks for the list with a sample beside it. The object name goes to the inner
            // list, so a search by name finds the list in both cases.
            if (*field.hint) {
                auto* choice = new ColorChoice(QString::fromUtf8(field.hint), page);
                choice->list()->setObjectName(QString::fromLatin1(name.c_str()));
                choice->list()->setToolTip(hint);
                buddy = choice->list();
                widget = choice;
            } else {
                auto* list = new ColorList(page);
                list->setObjectName(QString::fromLatin1(name.c_str()));
                widget = list;
            }
            break;
        }
    }
    // The list inside a ColorChoice has its tooltip by now, and the sample keeps the field's own
    // hint.
    if (field.kind != TagFieldKind::Colour) widget->setToolTip(hint);
    if (!row) row = widget;
    return widget;
}

QWidget* DescribedFields::Field(const std::string& attribute) const {
    // An attribute outside the table gives null, so callers must check.
    const auto found = widgets_.find(attribute);
    return found == widgets_.end() ? nullptr : found->second;
}

QWidget* DescribedFields::FirstField() const {
    return first_;
}

// Sets all the fields, not just those in the map: a missing attribute counts as an empty value and
// clears what the widget held before.
void DescribedFields::Fill(const TagFieldValues& values) {
    for (const TagField& field : descriptor_.fields) {
        const auto found = values.find(field.attribute);
        const std::string value = found == values.end() ? std::string() : found->second;
        QWidget* widget = widgets_.at(field.attribute);
        switch (field.kind) {
            case TagFieldKind::Flag:
                // Only "1" ticks the box, the same text that Values gives for a ticked one.
                static_cast<QCheckBox*>(widget)->setChecked(value == "1");
                break;
            case TagFieldKind::Choice:
                SetFieldText(static_cast<QComboBox*>(widget), value);
                break;
            case TagFieldKind::File:
            case TagFieldKind::Text:
                SetFieldText(static_cast<QLineEdit*>(widget), value);
                break;
            case TagFieldKind::Number:
                static_cast<IntegerField*>(widget)->setWritten(value);
                break;
            case TagFieldKind::Colour:
                // A Colour field may be either of two widgets; the cast gives null for the bare
                // list.
                if (auto* choice = qobject_cast<ColorChoice*>(widget))
                    choice->setValue(ColorFromHTML(value));
                else
                    static_cast<ColorList*>(widget)->setValue(ColorFromHTML(value));
                break;
        }
    }
}

// The reverse of Fill. Each field gets an entry even when its value is empty, so a cleared field
// can be told from an attribute the table does not have.
TagFieldValues DescribedFields::Values() const {
    TagFieldValues values;
    for (const TagField& field : descriptor_.fields) {
        QWidget* widget = widgets_.at(field.attribute);
        std::string value;
        switch (field.kind) {
            case TagFieldKind::Flag:
                value = static_cast<QCheckBox*>(widget)->isChecked() ? "1" : "";
                break;
            case TagFieldKind::Choice:
                value = FieldText(static_cast<QComboBox*>(widget));
                break;
            case TagFieldKind::File:
            case TagFieldKind::Text:
                value = FieldText(static_cast<QLineEdit*>(widget));
                break;
            case TagFieldKind::Number:
                value = static_cast<IntegerField*>(widget)->written();
                break;
            case TagFieldKind::Colour: {
                auto* choice = qobject_cast<ColorChoice*>(widget);
                value = ColorToHTML(choice ? choice->value()
                                           : static_cast<ColorList*>(widget)->value());
                break;
            }
        }
        values[field.attribute] = value;
    }
    return values;
}

// Fields that have an HTML5 form look the same in both kinds of document and are skipped. The
// others are updated for either kind, with both hints passed, so the form can be switched back as
// well.
void DescribedFields::ShowForDocument(DocumentKind kind) {
    for (const TagField& field : descriptor_.fields) {
        if (FieldHasHtml5Form(descriptor_, field)) continue;
        ShowHtml5Form(widgets_.at(field.attribute), kind == DocumentKind::Html5,
                      QString::fromUtf8(field.html5Hint),
                      QString::fromLatin1(FieldHint(descriptor_, field).c_str()));
    }
}
