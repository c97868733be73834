#include "framedialogs/IFRAME1.h"

#include "framedialogs/FrameFormParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QToolButton>

TIFRAMEs::TIFRAMEs(const std::string& fileName, Browse browse, QWidget* parent,
                   const AttributePages::Files& files)
    // Its script page lists the inline frame's own events.
    : TagDialogWindow(QStringLiteral("Edytor <IFRAME>"), "iframe", fileName, parent, files),
      browse_(std::move(browse)) {
    setObjectName(QStringLiteral("TIFRAMEs"));
    QWidget* page = definitionPage();
    const BrowseRow source = MakeSourceRow(page);
    src_ = source.field;
    browseButton_ = source.button;
    connect(browseButton_, &QToolButton::clicked, this, &TIFRAMEs::SpeedButton1Click);
    name_ = MakeAttributeField(page, "NAME");
    scrolling_ = MakeScrollingList(page);
    height_ = MakeAttributeField(page, "HEIGHT");
    width_ = MakeAttributeField(page, "WIDTH");
    QGroupBox* margins = MakeMarginsGroup(page, marginWidth_, marginHeight_);
    // A fixed list: the attribute takes only these words.
    align_ = MakeComboField(page, "ALIGN",
                            {"AbsBottom", "AbsMiddle", "BaseLine", "Bottom", "Left", "Middle",
                             "Right", "TextTop", "Top"},
                            false);
    align_->setToolTip(QStringLiteral("ALIGN"));
    QGroupBox* place =
        MakeFieldGroup(page, QStringLiteral("Położenie"), QStringLiteral("W poziomi&e"), align_);
    frameBorder_ = MakeFlagBox(page, "FRAMEBORDER", QStringLiteral("Otocz ramkę &linią"));

    auto* form = new QFormLayout(page);
    AddFieldRow(form, QStringLiteral("&Zawartość"), source.row, src_);
    AddFieldRow(form, QStringLiteral("&Nazwa"), name_);
    AddFieldRow(form, QStringLiteral("&Przewijanie"), scrolling_);
    AddFieldRow(form, QStringLiteral("&Wysokość"), height_);
    AddFieldRow(form, QStringLiteral("Sze&rokość"), width_);
    form->addRow(margins);
    form->addRow(place);
    form->addRow(frameBorder_);
    finishLayout();
    src_->setFocus();
}

void TIFRAMEs::Fill(const IFrameFields& fields) {
    SetFieldText(src_, fields.src);
    SetFieldText(name_, fields.name);
    SetFieldText(scrolling_, fields.scrolling);
    SetFieldText(height_, fields.height);
    SetFieldText(width_, fields.width);
    SetFieldText(marginWidth_, fields.marginWidth);
    SetFieldText(marginHeight_, fields.marginHeight);
    SetFieldText(align_, fields.align);
    frameBorder_->setChecked(fields.frameBorder);
}

IFrameFields TIFRAMEs::Fields() const {
    IFrameFields fields;
    fields.src = FieldText(src_);
    fields.name = FieldText(name_);
    fields.scrolling = FieldText(scrolling_);
    fields.width = FieldText(width_);
    fields.height = FieldText(height_);
    fields.align = FieldText(align_);
    fields.marginWidth = FieldText(marginWidth_);
    fields.marginHeight = FieldText(marginHeight_);
    fields.frameBorder = frameBorder_->isChecked();
    return fields;
}

THtmlTagData TIFRAMEs::Result() const {
    THtmlTagData tag = IFrameTag(Fields(), attributePages().TagEnding());
    tag.StartTag = writtenForDocument(tag.StartTag);
    return tag;
}

void TIFRAMEs::SpeedButton1Click() {
    SetFieldFromBrowse(src_, browse_);
}

void TIFRAMEs::updateForDocument() {
    disableWithoutHtml5Form(scrolling_, "iframe", "scrolling");
    disableWithoutHtml5Form(marginWidth_, "iframe", "marginwidth");
    disableWithoutHtml5Form(marginHeight_, "iframe", "marginheight");
}
