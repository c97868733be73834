#pragma once
// "Nowa tabela <TABLE>": the table's size, border, background, placement and cell spacing.

#include "tabledialogs/TableTags.h"
#include "tagdialogs/TagDialogWindow.h"

#include <functional>
#include <string>

class ColorChoice;
class IntegerField;
class QComboBox;
class QLineEdit;
class QToolButton;

class TTABLEs : public TagDialogWindow {
    Q_OBJECT

public:
    // Asks for a background picture: the new BACKGROUND text, "" when nothing was chosen (the
    // field then stays).
    using Browse = std::function<std::string()>;

    // fileName: the document's file name, the base of the links the panels write.
    TTABLEs(const std::string& fileName, Browse browse, QWidget* parent = nullptr,
            const AttributePages::Files& files = {});

    // Every field at once: the empty form, or the values of a tag being edited.
    void Fill(const TableFields& fields);
    TableFields Fields() const;
    // The tag of the fields and the attribute pages.
    THtmlTagData Result() const;

protected:
    void updateForDocument() override;

    void SpeedButton1Click();

private:
    Browse browse_;
    IntegerField* width_ = nullptr;
    IntegerField* height_ = nullptr;
    IntegerField* border_ = nullptr;
    QLineEdit* background_ = nullptr;
    QToolButton* browseButton_ = nullptr;
    ColorChoice* color_ = nullptr;
    QComboBox* align_ = nullptr;
    IntegerField* cellSpacing_ = nullptr;
    IntegerField* cellPadding_ = nullptr;
};
