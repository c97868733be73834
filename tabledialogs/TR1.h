#pragma once
// "Nowy wiersz <TR>": the row's placement and background colour.

#include "platform/TagDialogWindow.h"
#include "tabledialogs/TableTags.h"

class ColorChoice;
class QComboBox;

class TTRs : public TagDialogWindow {
    Q_OBJECT

public:
    explicit TTRs(QWidget* parent);

    // Every field at once: the empty form, or the values of a tag being edited.
    void SetFields(const RowFields& fields);
    RowFields Fields() const;

private:
    QComboBox* align_ = nullptr;
    QComboBox* valign_ = nullptr;
    ColorChoice* color_ = nullptr;
};
