/*
 * Creates the row for the calling dialog: parent owns the box through Qt, the box owns both
 * buttons, and the returned pointers stay valid only as long as they live.
 */
#include "platform/DialogButtons.h"

#include <QDialogButtonBox>
#include <QPushButton>

DialogButtons MakeOkCancelButtons(QWidget* parent) {
    DialogButtons buttons;
    buttons.box = new QDialogButtonBox(parent);
    buttons.ok = buttons.box->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons.cancel = buttons.box->addButton(QStringLiteral("&Anuluj"), QDialogButtonBox::RejectRole);
    buttons.ok->setObjectName(QStringLiteral("OK"));
    buttons.cancel->setObjectName(QStringLiteral("Cancel"));
    buttons.ok->setDefault(true);
    return buttons;
}
