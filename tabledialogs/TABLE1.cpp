#include "tabledialogs/TABLE1.h"

#include "platform/ColorList.h"
#include "platform/IntegerField.h"
#include "tagdialogs/ColorChoice.h"
#include "tabledialogs/TableFormParts.h"
#include "tagdialogs/DialogFields.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QToolButton>

TTABLEs::TTABLEs(const std::string& fileName, Browse browse, QWidget* parent,
                 const AttributePages::Files& files)
    : TagDialogWindow(QStringLiteral("Nowa tabela <TABLE>"), "table", fileName, parent, files),
      browse_(std::move(browse)) {
    setObjectName(QStringLiteral("TTABLEs"));
    QWidget* page = definitionPage();

    width_ = MakeNumberField(page, "Width", true);
    height_ = MakeNumberField(page, "HEIGHT", true);
    border_ = MakeNumberField(page, "BORDER", false);
    const BrowseRow background =
        MakeBrowseRow(page, "BACKGROUND", "BrowseBackground", QStringLiteral("Wskaż rysunek"));
    background_ = background.field;
    browseButton_ = background.button;
    connect(browseButton_, &QToolButton::clicked, this, &TTABLEs::SpeedButton1Click);
    color_ = new ColorChoice(
        QStringLiteral("Kliknij tu dwukrotnie, aby zresetować ustawienia dotyczące koloru"), page);

    // A table has no vertical placement of its own (that is its cells'), so only ALIGN.
    align_ = MakeComboField(page, "ALIGN", {"Left", "Right", "Center"}, false);
    align_->setToolTip(QStringLiteral("ALIGN"));
    QGroupBox* place =
        MakeFieldGroup(page, QStringLiteral("Położenie"), QStringLiteral("W p&oziomie"), align_);
    cellSpacing_ = MakeNumberField(page, "CELLSPACING", false);
    cellPadding_ = MakeNumberField(page, "CELLPADDING", false);

    auto* form = new QFormLayout(page);
    AddFieldRow(form, QStringLiteral("Sze&rokość tabeli"), width_);
    AddFieldRow(form, QStringLiteral("&Wysokość tabeli"), height_);
    AddFieldRow(form, QStringLiteral("&Grubość ramki"), border_);
    AddFieldRow(form, QStringLiteral("&Tło"), background.row, background_);
    AddFieldRow(form, QStringLiteral("&Kolor tła"), color_, color_->list());
    form->addRow(place);
    AddFieldRow(form, QStringLiteral("Odległość międz&y komórkami"), cellSpacing_);
    AddFieldRow(form, QStringLiteral("&Margines wewnątrz komórek"), cellPadding_);
    finishLayout();
    width_->setFocus();
}

void TTABLEs::Fill(const TableFields& fields) {
    width_->setWritten(fields.width);
    height_->setWritten(fields.height);
    border_->setWritten(fields.border);
    SetFieldText(background_, fields.background);
    color_->setValue(fields.color);
    SetFieldText(align_, fields.align);
    cellSpacing_->setWritten(fields.cellSpacing);
    cellPadding_->setWritten(fields.cellPadding);
}

TableFields TTABLEs::Fields() const {
    TableFields fields;
    fields.width = width_->written();
    fields.height = height_->written();
    fields.border = border_->written();
    fields.background = FieldText(background_);
    fields.color = color_->value();
    fields.align = FieldText(align_);
    fields.cellSpacing = cellSpacing_->written();
    fields.cellPadding = cellPadding_->written();
    return fields;
}

THtmlTagData TTABLEs::Result() const {
    THtmlTagData tag = TableTag(Fields(), attributePages().TagEnding());
    tag.StartTag = writtenForDocument(tag.StartTag);
    return tag;
}

void TTABLEs::updateForDocument() {
    disableWithoutHtml5Form(cellPadding_, "table", "cellpadding",
                            QStringLiteral("W HTML5 margines wewnątrz komórek ustala arkusz stylów "
                                           "(td, th { padding: ... })"));
}

void TTABLEs::SpeedButton1Click() {
    SetFieldFromBrowse(background_, browse_);
}
