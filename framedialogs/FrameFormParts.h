#pragma once
// Pieces the frame windows share: a named text field whose hint is its attribute, the
// "Zawartość" row with its "Wskaż dokument HTML" button, the scrolling list and the "Margines"
// group.

#include "tagdialogs/DialogFields.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QWidget;

// hint: the attribute the field writes (shown as its hint); "" gives the name upper-cased.
QLineEdit* MakeAttributeField(QWidget* parent, const char* name, const char* hint = "");
QComboBox* MakeScrollingList(QWidget* parent);

BrowseRow MakeSourceRow(QWidget* parent);

// "Margines": the horizontal margin (left and right of the content) is marginwidth, the
// vertical one marginheight.
QGroupBox* MakeMarginsGroup(QWidget* parent, QLineEdit*& marginWidth, QLineEdit*& marginHeight);
