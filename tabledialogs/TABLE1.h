#pragma once
// "Nowa tabela <TABLE>": the table's size, border, background and placement.

#include "platform/TagDialogWindow.h"
#include "tabledialogs/TableTags.h"

#include <functional>
#include <string>

class ColorChoice;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QToolButton;

class TTABLEs : public TagDialogWindow {
    Q_OBJECT

public:
    // browse: asks for a background picture; the new BACKGROUND text, or "" when nothing was
    // chosen (the field then stays).
    using Browse = std::function<std::string()>;

    TTABLEs(Browse browse, QWidget* parent);

    // Every field at once: the empty form, or the values of a tag being edited.
    void SetFields(const TableFields& fields);
    TableFields Fields() const;

    void BrowseClick();

private:
    Browse browse_;
    QLineEdit* width_ = nullptr;
    QLineEdit* height_ = nullptr;
    QLineEdit* border_ = nullptr;
    QLineEdit* background_ = nullptr;
    QToolButton* browseButton_ = nullptr;
    ColorChoice* color_ = nullptr;
    QComboBox* align_ = nullptr;
    QComboBox* valign_ = nullptr;
    QLineEdit* hspace_ = nullptr;
    QLineEdit* vspace_ = nullptr;
    QCheckBox* noFlow_ = nullptr;
    QCheckBox* noWarp_ = nullptr;
};
