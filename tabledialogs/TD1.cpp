#include "tabledialogs/TD1.h"

#include "common/TextUtils.h"
#include "platform/ColorList.h"
#include "platform/IntegerField.h"
#include "tagdialogs/ColorChoice.h"
#include "tabledialogs/TableFormParts.h"
#include "tagdialogs/DialogFields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QToolButton>

TTDs::TTDs(const std::string& tagName, const std::string& fileName, Browse browse, QWidget* parent,
           const AttributePages::Files& files)
    : TagDialogWindow(QStringLiteral("Nowa komórka <") +
                          QString::fromLatin1(UpperCase(tagName).c_str()) + QLatin1Char('>'),
                      tagName, fileName, parent, files),
      tagName_(tagName),
      browse_(std::move(browse)) {
    setObjectName(QStringLiteral("TTDs"));
    QWidget* page = definitionPage();

    height_ = MakeNumberField(page, "HEIGHT", true);
    width_ = MakeNumberField(page, "WIDTH", true);
    rowSpan_ = MakeNumberField(page, "ROWSPAN", false);
    colSpan_ = MakeNumberField(page, "COLSPAN", false);
    const BrowseRow background =
        MakeBrowseRow(page, "BACKGROUND", "BrowseBackground", QStringLiteral("Wskaż rysunek"));
    background_ = background.field;
    browseButton_ = background.button;
    connect(browseButton_, &QToolButton::clicked, this, &TTDs::SpeedButton1Click);
    color_ = new ColorChoice(QStringLiteral("Kliknij tu, aby zresetować ustawienia koloru"), page);
    noWrap_ = MakeFlagBox(page, "NOWRAP", QStringLiteral("Nie załamuj tekst&u"));
    align_ = MakeComboField(page, "ALIGN", {"Left", "Center", "Right"}, false);
    align_->setToolTip(QStringLiteral("ALIGN"));
    valign_ = MakeComboField(page, "VALIGN", {"Top", "Middle", "Bottom"}, false);
    valign_->setToolTip(QStringLiteral("VALIGN"));
    QGroupBox* place =
        MakeFieldGroup(page, QStringLiteral("Położenie"), QStringLiteral("W &poziomie"), align_,
                       QStringLiteral("W p&ionie"), valign_);

    auto* form = new QFormLayout(page);
    AddFieldRow(form, QStringLiteral("&Wysokość"), height_);
    AddFieldRow(form, QStringLiteral("S&zerokość"), width_);
    AddFieldRow(form, QStringLiteral("Obejmij wie&rszy"), rowSpan_);
    AddFieldRow(form, QStringLiteral("Obejmij &kolumn"), colSpan_);
    AddFieldRow(form, QStringLiteral("&Tło"), background.row, background_);
    AddFieldRow(form, QStringLiteral("K&olor tła"), color_, color_->list());
    form->addRow(noWrap_);
    form->addRow(place);
    finishLayout();
    height_->setFocus();
}

void TTDs::Fill(const CellFields& fields) {
    height_->setWritten(fields.height);
    width_->setWritten(fields.width);
    rowSpan_->setWritten(fields.rowSpan);
    colSpan_->setWritten(fields.colSpan);
    SetFieldText(background_, fields.background);
    color_->setValue(fields.color);
    noWrap_->setChecked(fields.noWrap);
    SetFieldText(align_, fields.align);
    SetFieldText(valign_, fields.valign);
}

CellFields TTDs::Fields() const {
    CellFields fields;
    fields.height = height_->written();
    fields.width = width_->written();
    fields.rowSpan = rowSpan_->written();
    fields.colSpan = colSpan_->written();
    fields.background = FieldText(background_);
    fields.color = color_->value();
    fields.noWrap = noWrap_->isChecked();
    fields.align = FieldText(align_);
    fields.valign = FieldText(valign_);
    return fields;
}

THtmlTagData TTDs::Result() const {
    THtmlTagData tag = CellTag(tagName_, Fields(), attributePages().TagEnding());
    tag.StartTag = writtenForDocument(tag.StartTag);
    return tag;
}

void TTDs::SpeedButton1Click() {
    SetFieldFromBrowse(background_, browse_);
}
