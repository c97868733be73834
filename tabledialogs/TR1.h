#pragma once
// "Nowy wiersz <TR>": the row's placement and background colour.

#include "tabledialogs/TableTags.h"
#include "tagdialogs/TagDialogWindow.h"

#include <string>

class ColorChoice;
class QComboBox;

class TTRs : public TagDialogWindow {
    Q_OBJECT

public:
    // fileName: the document's file name, the base of the links the panels write.
    explicit TTRs(const std::string& fileName, QWidget* parent = nullptr,
                  const AttributePages::Files& files = {});

    // Every field at once: the empty form, or the values of a tag being edited.
    void Fill(const RowFields& fields);
    RowFields Fields() const;
    // The tag of the fields and the attribute pages.
    THtmlTagData Result() const;

private:
    QComboBox* align_ = nullptr;
    QComboBox* valign_ = nullptr;
    ColorChoice* color_ = nullptr;
};
