#include "tabledialogs/TABLE1.h"

#include "platform/ColorList.h"
#include "platform/IntegerField.h"
#include "tabledialogs/ColorChoice.h"
#include "tabledialogs/TableFormParts.h"
#include "tagdialogs/DialogFields.h"

#include <QCheckBox>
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

    align_ = MakeComboField(page, "ALIGN", {"Left", "Right", "Center"}, false);
    align_->setToolTip(QStringLiteral("ALIGN"));
    valign_ = MakeComboField(page, "VALIGN", {"Top", "Bottom", "Middle"}, false);
    valign_->setToolTip(QStringLiteral("VALIGN"));
    QGroupBox* place =
        MakeFieldGroup(page, QStringLiteral("Położenie"), QStringLiteral("W p&oziomie"), align_,
                       QStringLiteral("W p&ionie"), valign_);
    hspace_ = MakeNumberField(page, "HSPACE", false);
    vspace_ = MakeNumberField(page, "VSPACE", false);
    QGroupBox* spacing = MakeFieldGroup(page, QStringLiteral("Odległość między komórkami"),
                                        QStringLiteral("W po&ziomie"), hspace_,
                                        QStringLiteral("W pio&nie"), vspace_);
    noFlow_ = MakeFlagBox(page, "NOFLOW", QStringLiteral("Nie załamuj tekstu w tabe&li"));
    noWarp_ = MakeFlagBox(page, "NOWARP", QStringLiteral("Nie oblewaj tabeli tekst&em"));

    auto* form = new QFormLayout(page);
    AddFieldRow(form, QStringLiteral("Sze&rkość tabeli"), width_);
    AddFieldRow(form, QStringLiteral("&Wysokość tabeli"), height_);
    AddFieldRow(form, QStringLiteral("&Grubość ramki"), border_);
    AddFieldRow(form, QStringLiteral("&Tło"), background.row, background_);
    AddFieldRow(form, QStringLiteral("&Kolor tła"), color_, color_->list());
    form->addRow(place);
    form->addRow(spacing);
    form->addRow(noFlow_);
    form->addRow(noWarp_);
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
    SetFieldText(valign_, fields.valign);
    hspace_->setWritten(fields.hspace);
    vspace_->setWritten(fields.vspace);
    noFlow_->setChecked(fields.noFlow);
    noWarp_->setChecked(fields.noWarp);
}

TableFields TTABLEs::Fields() const {
    TableFields fields;
    fields.width = width_->written();
    fields.height = height_->written();
    fields.border = border_->written();
    fields.background = FieldText(background_);
    fields.color = color_->value();
    fields.align = FieldText(align_);
    fields.valign = FieldText(valign_);
    fields.hspace = hspace_->written();
    fields.vspace = vspace_->written();
    fields.noFlow = noFlow_->isChecked();
    fields.noWarp = noWarp_->isChecked();
    return fields;
}

THtmlTagData TTABLEs::Result() const {
    THtmlTagData tag = TableTag(Fields(), attributePages().TagEnding());
    tag.StartTag = writtenForDocument(tag.StartTag);
    return tag;
}

void TTABLEs::updateForDocument() {
    disableWithoutHtml5Form(noFlow_, "table", "noflow");
    disableWithoutHtml5Form(noWarp_, "table", "nowarp");
}

void TTABLEs::SpeedButton1Click() {
    SetFieldFromBrowse(background_, browse_);
}
