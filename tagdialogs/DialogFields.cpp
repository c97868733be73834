/*
 * Makes the widgets tag dialogs are built from and carries their texts across the Windows-1250
 * boundary. The makers set the object name by which table-driven code later finds a widget, so a
 * name given here has to match the table's. Widgets belong to their Qt parent, and the pointers
 * handed back are for use, not for deletion. The setters treat editable and fixed lists
 * differently, because a fixed list can show only what is among its items.
 */
#include "tagdialogs/DialogFields.h"

#include "common/HTMLEdit.h"
#include "common/TextUtils.h"
#include "platform/Encoding.h"
#include "platform/IntegerField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

QComboBox* MakeComboField(QWidget* parent, const char* objectName, const QStringList& items,
                          bool editable) {
    auto* field = new QComboBox(parent);
    field->setObjectName(QString::fromLatin1(objectName));
    field->setEditable(editable);
    // Without this, pressing Enter in the field would add the typed text to the list.
    if (editable) field->setInsertPolicy(QComboBox::NoInsert);
    if (!editable) field->addItem(QString());  // "nothing chosen" comes first
    field->addItems(items);
    // Adding items to an empty box selects the first one and shows it as typed text, so the line
    // is cleared after them.
    if (editable) field->setEditText(QString());
    field->setMinimumContentsLength(12);
    // Sized by the layout, not by measuring every item: a list may hold a document's thousands
    // of names.
    field->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return field;
}

IntegerField* MakeIntegerField(QWidget* parent, const char* objectName, bool percent,
                               const char* hint) {
    auto* field = new IntegerField(parent, percent);
    field->setObjectName(QString::fromLatin1(objectName));
    field->setMaximumWidth(80);
    if (hint) field->setToolTip(QString::fromUtf8(hint));
    return field;
}

QWidget* WithButton(QWidget* parent, QWidget* field, QToolButton* button) {
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    // Adding to the layout makes box the parent of the field and the button, whatever parent they
    // were created with.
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
    // A tag's "top" therefore selects the item "Top", and reading the field back gives "Top", the
    // item's spelling.
    int index = field->findText(shown, Qt::MatchFixedString);  // case-blind
    if (index < 0 && !shown.isEmpty()) {
        // A value of a tag written elsewhere is kept, not lost to the first item.
        field->addItem(shown);
        index = field->count() - 1;
    }
    // The index is still negative only for an empty text in a list without a blank item; the first
    // item is then taken.
    field->setCurrentIndex(index >= 0 ? index : 0);
}

void SetFieldText(QLineEdit* field, const std::string& text) {
    field->setText(FromWin1250(text));
}

void SetFieldFromBrowse(QLineEdit* field, const std::function<std::string()>& browse) {
    if (!browse) return;
    const std::string chosen = browse();
    // An empty answer means the choice was cancelled, so it must not wipe what the field already
    // holds.
    if (!chosen.empty()) SetFieldText(field, chosen);
}

void SetFieldItems(QComboBox* field, const std::vector<std::string>& items) {
    // Read before clear(), which also empties the edit line, and put back last, since addItems
    // selects the first new item. The list has to be editable, as setEditText does nothing on a
    // fixed one.
    const QString typed = field->currentText();
    QStringList shown;
    shown.reserve(static_cast<int>(items.size()));
    for (const std::string& item : items) shown << FromWin1250(item);
    field->clear();
    field->addItems(shown);  // at once: a long document may hold thousands of names
    field->setEditText(typed);
}

void AddFieldRow(QFormLayout* form, const QString& label, QWidget* field, QWidget* buddy) {
    auto* text = new QLabel(label);
    // When field is only a box around a line and its button, the caller passes the line as buddy,
    // so that the label's Alt letter puts the focus in the line and not on the box.
    text->setBuddy(buddy ? buddy : field);
    form->addRow(text, field);
}

std::vector<std::string> DocumentNameValues(const DialogDocument& document,
                                            const std::string& tagStart, bool keepEmpty) {
    std::vector<std::string> names;
    for (const std::string& tag : document.Tags({tagStart})) {
        const std::string name = GetAttribute(tag, "name");
        // With keepEmpty there is one entry for each tag found, so positions match the tags: three
        // tags with the middle one unnamed give three entries, otherwise two.
        if (!name.empty() || keepEmpty) names.push_back(name);
    }
    return names;
}

QGroupBox* MakeFieldGroup(QWidget* parent, const QString& title, const QString& firstLabel,
                          QWidget* first, const QString& secondLabel, QWidget* second) {
    auto* group = new QGroupBox(title, parent);
    auto* form = new QFormLayout(group);
    AddFieldRow(form, firstLabel, first);
    if (second) AddFieldRow(form, secondLabel, second);
    return group;
}

void ShowHtml5Form(QWidget* field, bool missing, const QString& hint, const QString& usualHint) {
    field->setEnabled(!missing);
    // The tooltip is replaced on both paths, so a caller whose field has a hint of its own must
    // pass it as usualHint on each call, or it is cleared when the field is enabled.
    field->setToolTip(!missing          ? usualHint
                      : !hint.isEmpty() ? hint
                                        : QStringLiteral("HTML5 nie zna tego atrybutu"));
}

QCheckBox* MakeFlagBox(QWidget* parent, const char* attribute, const QString& text) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QString::fromLatin1(attribute));
    box->setToolTip(QString::fromLatin1(attribute));
    return box;
}

QToolButton* MakeBrowseButton(QWidget* parent, const char* objectName, const QString& hint) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setText(QStringLiteral("..."));
    button->setToolTip(hint);
    return button;
}

BrowseRow MakeBrowseRow(QWidget* parent, const char* attribute, const char* buttonName,
                        const QString& buttonHint) {
    BrowseRow row;
    // The row is made first so that it can be the parent of the field and the button; deleting it
    // deletes both, and the other two pointers then dangle.
    row.row = new QWidget(parent);
    row.field = MakeTextField(row.row, attribute);
    row.field->setToolTip(QString::fromLatin1(attribute));
    row.button = MakeBrowseButton(row.row, buttonName, buttonHint);
    auto* layout = new QHBoxLayout(row.row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(row.field, 1);
    layout->addWidget(row.button);
    return row;
}
