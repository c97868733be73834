#include "framedialogs/FRAME1.h"

#include "framedialogs/FrameFormParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QToolButton>

namespace {
const char* const kNoFramesInHtml5 =
    "HTML5 nie zna ramek <FRAMESET> i <FRAME>: przeglądarki je wyświetlają, ale walidator je "
    "odrzuci. Na stronie HTML5 użyj ramki wewnętrznej <IFRAME>.";
}  // namespace

TFRAMEs::TFRAMEs(const std::string& fileName, Browse browse, QWidget* parent,
                 const AttributePages::Files& files)
    : TagDialogWindow(QStringLiteral("Nowa ramka <FRAME>"), "frame", fileName, parent, files),
      browse_(std::move(browse)) {
    setObjectName(QStringLiteral("TFRAMEs"));
    QWidget* page = definitionPage();
    const BrowseRow source = MakeSourceRow(page);
    src_ = source.field;
    browseButton_ = source.button;
    connect(browseButton_, &QToolButton::clicked, this, &TFRAMEs::SpeedButton1Click);
    target_ = MakeAttributeField(page, "TARGET", "NAME");
    scrolling_ = MakeScrollingList(page);
    QGroupBox* margins = MakeMarginsGroup(page, marginWidth_, marginHeight_);
    frameSpacing_ = MakeAttributeField(page, "FRAMESPACING");
    noResize_ =
        MakeFlagBox(page, "NORESIZE", QStringLiteral("&Rozmiar ramki nie może być zmieniany"));
    frameBorder_ = MakeFlagBox(page, "FRAMEBORDER", QStringLiteral("Rozdziel ramki &linią"));

    auto* form = new QFormLayout(page);
    AddFieldRow(form, QStringLiteral("&Zawartość ramki"), source.row, src_);
    AddFieldRow(form, QStringLiteral("&Nazwa ramki"), target_);
    AddFieldRow(form, QStringLiteral("&Przewijanie"), scrolling_);
    form->addRow(margins);
    AddFieldRow(form, QStringLiteral("Ods&tęp"), frameSpacing_);
    form->addRow(noResize_);
    form->addRow(frameBorder_);
    finishLayout();
    src_->setFocus();
}

void TFRAMEs::Fill(const FrameFields& fields) {
    SetFieldText(src_, fields.src);
    SetFieldText(target_, fields.name);
    SetFieldText(scrolling_, fields.scrolling);
    SetFieldText(marginWidth_, fields.marginWidth);
    SetFieldText(marginHeight_, fields.marginHeight);
    SetFieldText(frameSpacing_, fields.frameSpacing);
    noResize_->setChecked(fields.noResize);
    frameBorder_->setChecked(fields.frameBorder);
}

FrameFields TFRAMEs::Fields() const {
    FrameFields fields;
    fields.src = FieldText(src_);
    fields.name = FieldText(target_);
    fields.scrolling = FieldText(scrolling_);
    fields.marginWidth = FieldText(marginWidth_);
    fields.marginHeight = FieldText(marginHeight_);
    fields.frameSpacing = FieldText(frameSpacing_);
    fields.noResize = noResize_->isChecked();
    fields.frameBorder = frameBorder_->isChecked();
    return fields;
}

THtmlTagData TFRAMEs::Result() const {
    return FrameTag(Fields(), attributePages().TagEnding());
}

void TFRAMEs::SpeedButton1Click() {
    SetFieldFromBrowse(src_, browse_);
}

void TFRAMEs::updateForDocument() {
    setNotice(documentKind() == DocumentKind::Html5 ? QString::fromUtf8(kNoFramesInHtml5)
                                                     : QString());
}
