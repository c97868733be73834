#include "tabledialogs/TR1.h"

#include "platform/ColorList.h"
#include "tagdialogs/ColorChoice.h"
#include "tagdialogs/DialogFields.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>

TTRs::TTRs(const std::string& fileName, QWidget* parent, const AttributePages::Files& files)
    : TagDialogWindow(QStringLiteral("Nowy wiersz <TR>"), "tr", fileName, parent, files) {
    setObjectName(QStringLiteral("TTRs"));
    QWidget* page = definitionPage();
    align_ = MakeComboField(page, "Align", {"Left", "Center", "Right"}, false);
    align_->setToolTip(QStringLiteral("ALIGN"));
    // The HTML values: "Center" is none of valign's.
    valign_ = MakeComboField(page, "Valign", {"Top", "Middle", "Bottom"}, false);
    valign_->setToolTip(QStringLiteral("VALIGN"));
    QGroupBox* place =
        MakeFieldGroup(page, QStringLiteral("Położenie"), QStringLiteral("W &poziomie"), align_,
                       QStringLiteral("W p&ionie"), valign_);
    color_ = new ColorChoice(
        QStringLiteral("Kliknij tu dwukrotnie, aby zresetować ustawienia koloru."), page);

    auto* form = new QFormLayout(page);
    form->addRow(place);
    AddFieldRow(form, QStringLiteral("&Kolor tła"), color_, color_->list());
    finishLayout();
    align_->setFocus();
}

void TTRs::Fill(const RowFields& fields) {
    SetFieldText(align_, fields.align);
    SetFieldText(valign_, fields.valign);
    color_->setValue(fields.color);
}

RowFields TTRs::Fields() const {
    return {FieldText(align_), FieldText(valign_), color_->value()};
}

THtmlTagData TTRs::Result() const {
    THtmlTagData tag = RowTag(Fields(), attributePages().TagEnding());
    tag.StartTag = writtenForDocument(tag.StartTag);
    return tag;
}
