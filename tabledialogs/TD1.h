#pragma once
// "Nowa komórka <TD>" and "Nowa komórka <TH>": one window for the data cell and the header
// cell, told apart by the tag name.

#include "platform/TagDialogWindow.h"
#include "tabledialogs/TableTags.h"

#include <functional>
#include <string>

class ColorChoice;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QToolButton;

class TTDs : public TagDialogWindow {
    Q_OBJECT

public:
    // browse: asks for a background picture; the new BACKGROUND text, or "" when nothing was
    // chosen (the field then stays).
    using Browse = std::function<std::string()>;

    // tagName: "td" or "th".
    TTDs(const std::string& tagName, Browse browse, QWidget* parent);

    // Every field at once: the empty form, or the values of a tag being edited.
    void SetFields(const CellFields& fields);
    CellFields Fields() const;

    void BrowseClick();

private:
    Browse browse_;
    QLineEdit* height_ = nullptr;
    QLineEdit* width_ = nullptr;
    QLineEdit* rowSpan_ = nullptr;
    QLineEdit* colSpan_ = nullptr;
    QLineEdit* background_ = nullptr;
    QToolButton* browseButton_ = nullptr;
    ColorChoice* color_ = nullptr;
    QCheckBox* noWrap_ = nullptr;
    QComboBox* align_ = nullptr;
    QComboBox* valign_ = nullptr;
};
