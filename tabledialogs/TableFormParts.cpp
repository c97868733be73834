/*
 * Makes a number field whose object name is the attribute and whose hint is that name in capitals.
 */
#include "tabledialogs/TableFormParts.h"

#include "platform/IntegerField.h"

IntegerField* MakeNumberField(QWidget* parent, const char* name, bool allowPercent) {
    auto* field = new IntegerField(parent, allowPercent);
    field->setObjectName(QString::fromLatin1(name));
    field->setToolTip(QString::fromLatin1(name).toUpper());
    return field;
}
