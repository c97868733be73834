/*
 * Creates single fields and labels for dialogs and fills or restricts them. The widgets belong to
 * the parent passed in, so callers keep the pointers without deleting them. MakeFieldGroup() takes
 * fields that were built earlier, pairs them with labels from MakeLabel(), and its layout moves
 * them under the group box.
 */
#include "platform/DialogFields.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QToolButton>

QLineEdit* MakeField(QWidget* parent, const char* name, const QString& hint) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setToolTip(hint);
    return field;
}

QComboBox* MakeChoice(QWidget* parent, const char* name, const QString& hint,
                      const QStringList& items, bool editable) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setToolTip(hint);
    list->setEditable(editable);
    // Keeps Enter from adding the typed text to the list as a new entry.
    if (editable) list->setInsertPolicy(QComboBox::NoInsert);
    if (!editable) list->addItem(QString());
    list->addItems(items);
    // Adding items to an empty list selects the first one, so the selection and the text are
    // cleared to let the field start empty.
    if (editable) list->setCurrentIndex(-1);
    if (editable) list->setEditText(QString());
    return list;
}

QLabel* MakeLabel(QWidget* parent, const QString& text, QWidget* field) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(field);
    return label;
}

void SetChoice(QComboBox* list, const QString& value) {
    // MatchFixedString ignores letter case: "LEFT" finds an entry "left", and the entry's own
    // spelling is then shown.
    const int index = list->findText(value, Qt::MatchFixedString);
    if (list->isEditable()) {
        if (index >= 0) list->setCurrentIndex(index);
        list->setEditText(index >= 0 ? list->itemText(index) : value);
        return;
    }
    if (index >= 0) {
        list->setCurrentIndex(index);
        return;
    }
    // An empty value does not get here for a fixed list from MakeChoice(), since it matches the
    // empty first entry.
    list->addItem(value);
    list->setCurrentIndex(list->count() - 1);
}

void AllowNumberOrEmpty(QLineEdit* field, bool percent) {
    // The zero minimum makes the empty text acceptable. Nine digits at most keep the number, up to
    // 999999999, within a 32-bit int.
    const QString pattern = percent ? QStringLiteral("[0-9]{0,9}%?") : QStringLiteral("[0-9]{0,9}");
    // The validator limits what the user types; setText() can still put in other text.
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), field));
}

QToolButton* MakeBrowseButton(QWidget* parent, const char* name, const QString& hint) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    button->setIcon(button->style()->standardIcon(QStyle::SP_DirOpenIcon));
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

QGroupBox* MakeFieldGroup(QWidget* parent, const QString& title, const QString& firstLabel,
                          QWidget* first, const QString& secondLabel, QWidget* second) {
    auto* group = new QGroupBox(title, parent);
    auto* layout = new QGridLayout(group);
    layout->addWidget(MakeLabel(group, firstLabel, first), 0, 0);
    layout->addWidget(first, 0, 1);
    if (second) {
        layout->addWidget(MakeLabel(group, secondLabel, second), 1, 0);
        layout->addWidget(second, 1, 1);
    }
    layout->setColumnStretch(1, 1);
    return group;
}
