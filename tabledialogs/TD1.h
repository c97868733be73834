#pragma once
// "Nowa komórka <TD>" and "Nowa komórka <TH>": one window for the data cell and the header
// cell, told apart by the tag name.

#include "tabledialogs/TableTags.h"
#include "tagdialogs/TagDialogWindow.h"

#include <functional>
#include <string>

class ColorChoice;
class IntegerField;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QToolButton;

class TTDs : public TagDialogWindow {
    Q_OBJECT

public:
    // Asks for a background picture: the new BACKGROUND text, "" when nothing was chosen (the
    // field then stays).
    using Browse = std::function<std::string()>;

    // tagName: "td" or "th"; fileName: the document's file name, the base of the links the
    // panels write.
    TTDs(const std::string& tagName, const std::string& fileName, Browse browse,
         QWidget* parent = nullptr, const AttributePages::Files& files = {});

    // Every field at once: the empty form, or the values of a tag being edited.
    void Fill(const CellFields& fields);
    CellFields Fields() const;
    // The tag of the fields and the attribute pages.
    THtmlTagData Result() const;

    void SpeedButton1Click();

private:
    std::string tagName_;
    Browse browse_;
    IntegerField* height_ = nullptr;
    IntegerField* width_ = nullptr;
    IntegerField* rowSpan_ = nullptr;
    IntegerField* colSpan_ = nullptr;
    QLineEdit* background_ = nullptr;
    QToolButton* browseButton_ = nullptr;
    ColorChoice* color_ = nullptr;
    QCheckBox* noWrap_ = nullptr;
    QComboBox* align_ = nullptr;
    QComboBox* valign_ = nullptr;
};
