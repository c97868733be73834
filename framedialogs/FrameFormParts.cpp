/*
 * Builds the controls that frame windows have in common, on top of the general field makers of
 * DialogFields. The controls are created on the page passed in, and the caller places the returned
 * rows and groups in its own layout.
 */
#include "framedialogs/FrameFormParts.h"

#include "tagdialogs/DialogFields.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

QLineEdit* MakeAttributeField(QWidget* parent, const char* name, const char* hint) {
    QLineEdit* field = MakeTextField(parent, name);
    // hint is dereferenced, so it may be empty but not null. With name "rows" and no hint the
    // tooltip reads "ROWS".
    field->setToolTip(*hint ? QString::fromLatin1(hint) : QString::fromLatin1(name).toUpper());
    return field;
}

QComboBox* MakeScrollingList(QWidget* parent) {
    QComboBox* list = MakeComboField(parent, "SCROLLING", {"Yes", "No", "Auto"});
    list->setToolTip(QStringLiteral("SCROLLING"));
    return list;
}

BrowseRow MakeSourceRow(QWidget* parent) {
    return MakeBrowseRow(parent, "SRC", "BrowseSRC", QStringLiteral("Wskaż dokument HTML"));
}

// Both pointers are set before the group is made from them, so the caller's members are ready for
// Fill and Fields on return.
QGroupBox* MakeMarginsGroup(QWidget* parent, QLineEdit*& marginWidth, QLineEdit*& marginHeight) {
    marginWidth = MakeAttributeField(parent, "MARGINWIDTH");
    marginHeight = MakeAttributeField(parent, "MARGINHEIGHT");
    return MakeFieldGroup(parent, QStringLiteral("Margines"), QStringLiteral("W p&oziomie"),
                          marginWidth, QStringLiteral("W p&ionie"), marginHeight);
}
