#pragma once
// The number fields of the table and cell windows: named after their attribute, which is also
// their hint; empty means "not written".

class IntegerField;
class QWidget;

IntegerField* MakeNumberField(QWidget* parent, const char* name, bool allowPercent);
