#include "Properties1.h"

#include "ButtonPictures.h"
#include "TablerGrid.h"
#include "platform/Encoding.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>
#include <climits>

namespace {

// The list ends at 4 + 30 = 34, so groups starting at 40 clear it by 6; being 299 high they end at
// 339, 4 short of the window's 343.
constexpr int kGroupTop = 40;

}  // namespace

QString TProperties::KindLabel(int kind) {
    // Indexed by kind, so the order has to follow TFormKind. A kind outside 0 to 6 gives an empty
    // label, and its list line then ends in "::".
    static const char* const labels[] = {"Submit",   "Reset",    "TextBox",    "Password",
                                         "TextArea", "CheckBox", "RadioButton"};
    return kind >= 0 && kind < 7 ? QString::fromLatin1(labels[kind]) : QString();
}

TProperties::TProperties(TTablerGrid* grid, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), grid_(grid) {
    setObjectName(QStringLiteral("Properties"));
    setWindowTitle(QStringLiteral("Parametry"));
    setFixedSize(206, 343);

    auto* listLabel = new QLabel(QStringLiteral("&Pole"), this);
    listLabel->setGeometry(4, 4, 34, 30);
    list_ = new QComboBox(this);
    list_->setObjectName(QStringLiteral("ItemList"));
    list_->setIconSize(QSize(23, 23));
    list_->setGeometry(40, 4, 162, 30);
    listLabel->setBuddy(list_);
    connect(list_, qOverload<int>(&QComboBox::activated), this, &TProperties::ItemListChange);

    textArea_ = new QGroupBox(QStringLiteral("Pole TEXTAREA"), this);
    textArea_->setObjectName(QStringLiteral("TEXTAREA"));
    textArea_->setGeometry(4, kGroupTop, 198, 299);
    nothing_ = new QGroupBox(this);
    nothing_->setObjectName(QStringLiteral("NothingBox"));
    nothing_->setGeometry(4, kGroupTop, 198, 299);

    Build(submit_, "SUBMIT", QStringLiteral("Element SUBMIT"), "SUBMIT_Name", "SUBMIT_VALUE",
          nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    Build(reset_, "RESETBUTTON", QStringLiteral("Element RESET"), "RESET_Name", "RESET_Value",
          nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    Build(text_, "TextBox", QStringLiteral("Element TEXTBOX"), "TextBox_Name", "TextBox_Value",
          "TEXTBOX_Length", "TEXTBOX_MaxSize", nullptr, "TEXTBOX_ReadOnly", "TEXTBOX_Disabled",
          "TEXTBOX_TabStop");
    Build(check_, "CHECK", QStringLiteral("Pole CHECKBOX"), "CHECKBOX_NAME", "CHECKBOX_VALUE",
          nullptr, nullptr, "CHECKBOX_CHECKED", "CHECKBOX_READONLY", "CHECKBOX_DISABLED",
          "CHECKBOX_TABSTOP");
    Build(radio_, "RADIO", QString(), "RADIO_NAME", "RADIO_VALUE", nullptr, nullptr,
          "RADIO_CHECKED", "RADIO_READONLY", "RADIO_DISABLED", "RADIO_TABSTOP");
}

void TProperties::Build(Fields& fields, const char* group, const QString& caption,
                        const char* name, const char* value, const char* length,
                        const char* maxSize, const char* checked, const char* readOnly,
                        const char* disabled, const char* tabStop) {
    fields.group = new QGroupBox(caption, this);
    fields.group->setObjectName(QString::fromLatin1(group));
    fields.group->setGeometry(4, kGroupTop, 198, 299);
    auto* form = new QFormLayout(fields.group);
    auto edit = [&](const char* objectName, const QString& label) {
        auto* box = new QLineEdit(fields.group);
        box->setObjectName(QString::fromLatin1(objectName));
        connect(box, &QLineEdit::textEdited, this, &TProperties::RESET_ValueChange);
        form->addRow(label, box);
        return box;
    };
    auto number = [&](const char* objectName, const QString& label) -> QSpinBox* {
        if (!objectName) return nullptr;
        auto* box = new QSpinBox(fields.group);
        box->setObjectName(QString::fromLatin1(objectName));
        box->setRange(0, INT_MAX);
        form->addRow(label, box);
        return box;
    };
    auto tick = [&](const char* objectName, const QString& label) -> QCheckBox* {
        if (!objectName) return nullptr;
        auto* box = new QCheckBox(label, fields.group);
        box->setObjectName(QString::fromLatin1(objectName));
        form->addRow(box);
        return box;
    };
    fields.name = edit(name, QStringLiteral("&Nazwa"));
    fields.value = edit(value, QStringLiteral("&Wartość"));
    fields.length = number(length, QStringLiteral("&Długość"));
    fields.maxSize = number(maxSize, QStringLiteral("&Max. ilość znaków"));
    fields.checked = tick(checked, QStringLiteral("&Zaznaczony"));
    fields.readOnly = tick(readOnly, QStringLiteral("&Tylko do odczytu"));
    fields.disabled = tick(disabled, QStringLiteral("Ni&eaktywny"));
    fields.tabStop = number(tabStop, QStringLiteral("Tab &Stop"));
}

TProperties::Fields& TProperties::FieldsOf(int kind) {
    switch (kind) {
    case kFormSubmit: return submit_;
    case kFormReset: return reset_;
    case kFormText:
    case kFormPassword: return text_;
    case kFormCheckBox: return check_;
    // Kinds without a group of their own land here too, so Refresh sorts them out before it asks
    // for fields.
    default: return radio_;
    }
}

void TProperties::Refresh() {
    for (QGroupBox* group : {submit_.group, reset_.group, text_.group, check_.group, radio_.group, nothing_})
        group->hide();

    const TTabler2000& model = grid_->Model();
    // holders_ and list_ are emptied and filled in step: line n of the list belongs to
    // holders_[n], which ItemListChange relies on.
    holders_.clear();
    {
        const QSignalBlocker blocker(list_);
        list_->clear();
        std::vector<const TFormData*> listed;
        // AnchorCell returns null outside the table, and that ends both loops: the outer one past
        // the last row, the inner one past the last column.
        for (int i = 0; model.AnchorCell(i, 0); ++i)
            for (int j = 0; const TCellData* cell = model.AnchorCell(i, j); ++j) {
                const TFormData* element = cell->FormData.get();
                // Each cell of a merged group yields the same anchor and so the same element.
                // Comparing addresses lists it once: a button in a merged 2 by 2 block is met four
                // times and added at the first.
                if (!element || std::find(listed.begin(), listed.end(), element) != listed.end())
                    continue;
                listed.push_back(element);
                holders_.push_back({element->Kind, element->Name, i, j});
                list_->addItem(FormKindPicture(element->Kind, 23),
                               FromWin1250(element->Name) + QStringLiteral("::") + KindLabel(element->Kind));
                // The line is 25 high, to give the 23 pixel picture some room.
                list_->setItemData(list_->count() - 1, QSize(0, 25), Qt::SizeHintRole);
            }
    }

    // This reads the selected cell itself, not its anchor, so fields appear only when that very
    // cell owns an element. Otherwise all groups stay hidden.
    const TCellData* cell = model.CellAt(model.Row(), model.Col());
    if (!cell || !cell->FormData) return;
    const TFormData& element = *cell->FormData;
    // Text areas and unknown kinds have no fields to fill and get the plain box instead. Past this
    // point FieldsOf returns a group made for the kind.
    if (element.Kind == kFormTextArea || element.Kind > kFormRadio) {
        nothing_->show();
        nothing_->raise();
        return;
    }
    Fields& fields = FieldsOf(element.Kind);
    if (&fields == &text_)
        text_.group->setTitle(element.Kind == kFormText ? QStringLiteral("Element TEXTBOX")
                                                        : QStringLiteral("Element PASSWORD"));
    // Filling the fields writes nothing back.
    auto set = [](auto* box, auto apply) {
        // A null box is a field this group lacks. The generic parameter lets one helper serve line
        // edits, number boxes and check boxes.
        if (!box) return;
        const QSignalBlocker blocker(box);
        apply(box);
    };
    set(fields.name, [&](QLineEdit* box) { box->setText(FromWin1250(element.Name)); });
    set(fields.value, [&](QLineEdit* box) { box->setText(FromWin1250(element.Value)); });
    set(fields.length, [&](QSpinBox* box) { box->setValue(element.Length); });
    set(fields.maxSize, [&](QSpinBox* box) { box->setValue(element.MaxSize); });
    set(fields.checked, [&](QCheckBox* box) { box->setChecked(element.Checked); });
    set(fields.readOnly, [&](QCheckBox* box) { box->setChecked(element.ReadOnly); });
    set(fields.disabled, [&](QCheckBox* box) { box->setChecked(element.Disabled); });
    set(fields.tabStop, [&](QSpinBox* box) { box->setValue(element.TabStop); });
    fields.group->show();
    // The groups share one rectangle, so the shown one is also lifted above its siblings.
    fields.group->raise();
}

void TProperties::RESET_ValueChange() {
    TTabler2000& model = grid_->Model();
    const int row = model.Row();
    const int col = model.Col();
    const TCellData* cell = model.CellAt(row, col);
    if (!cell || !cell->FormData) return;
    // Work starts from a copy, so what the group has no field for keeps its stored value: a submit
    // button's Length stays at 20 while its name is edited. The model then takes the whole struct
    // at once.
    TFormData element = *cell->FormData;
    const Fields& fields = FieldsOf(element.Kind);
    element.Name = ToWin1250(fields.name->text());
    element.Value = ToWin1250(fields.value->text());
    // Number boxes and ticks are taken over with the next change of a name or value.
    if (fields.length) element.Length = fields.length->value();
    if (fields.maxSize) element.MaxSize = fields.maxSize->value();
    if (fields.checked) element.Checked = fields.checked->isChecked();
    if (fields.readOnly) element.ReadOnly = fields.readOnly->isChecked();
    if (fields.disabled) element.Disabled = fields.disabled->isChecked();
    if (fields.tabStop) element.TabStop = fields.tabStop->value();
    (void)model.UpdateFormElement(row, col, element);
}

void TProperties::ItemListChange(int index) {
    // Also covers -1, before the index is cast to an unsigned type.
    if (index < 0 || index >= static_cast<int>(holders_.size())) return;
    // Copied, not referenced: if selecting the cell leads to a Refresh, holders_ is cleared and a
    // reference would dangle.
    const THolder holder = holders_[static_cast<size_t>(index)];
    // The table may have shrunk since the list was built, so the remembered position is checked
    // again.
    if (grid_->Model().CellAt(holder.Row, holder.Col)) {
        grid_->SelectCell(holder.Row, holder.Col);
        // Sent on the grid's behalf, so whatever listens for its clicks also reacts to a choice
        // made in the list.
        emit grid_->clicked();
    }
}
