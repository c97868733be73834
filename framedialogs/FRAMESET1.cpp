#include "framedialogs/FRAMESET1.h"

#include "framedialogs/FrameFormParts.h"

#include <QFormLayout>
#include <QLineEdit>

namespace {
const char* const kNoFramesInHtml5 =
    "HTML5 nie zna ramek <FRAMESET> i <FRAME>: przeglądarki je wyświetlają, ale walidator je "
    "odrzuci. Na stronie HTML5 użyj ramki wewnętrznej <IFRAME>.";
}  // namespace

TFRAMESETs::TFRAMESETs(const std::string& fileName, QWidget* parent,
                       const AttributePages::Files& files)
    : TagDialogWindow(QStringLiteral("Edytor <FRAMESET>"), "frameset", fileName, parent, files) {
    setObjectName(QStringLiteral("TFRAMESETs"));
    QWidget* page = definitionPage();
    rows_ = MakeAttributeField(page, "ROWS");
    cols_ = MakeAttributeField(page, "COLS");
    frameSpacing_ = MakeAttributeField(page, "FRAMESPACING");
    border_ = MakeAttributeField(page, "BORDER");

    auto* form = new QFormLayout(page);
    AddFieldRow(form, QStringLiteral("&Wiersze"), rows_);
    AddFieldRow(form, QStringLiteral("&Kolumny"), cols_);
    AddFieldRow(form, QStringLiteral("&Odległość między ramkami"), frameSpacing_);
    AddFieldRow(form, QStringLiteral("&Grubość ramki"), border_);
    Fill(FramesetFields{});
    finishLayout();
    rows_->setFocus();
}

void TFRAMESETs::Fill(const FramesetFields& fields) {
    SetFieldText(rows_, fields.rows);
    SetFieldText(cols_, fields.cols);
    SetFieldText(frameSpacing_, fields.frameSpacing);
    SetFieldText(border_, fields.border);
}

FramesetFields TFRAMESETs::Fields() const {
    return {FieldText(rows_), FieldText(cols_), FieldText(frameSpacing_), FieldText(border_)};
}

THtmlTagData TFRAMESETs::Result() const {
    return FramesetTag(Fields(), attributePages().TagEnding());
}

void TFRAMESETs::updateForDocument() {
    setNotice(documentKind() == DocumentKind::Html5 ? QString::fromUtf8(kNoFramesInHtml5)
                                                     : QString());
}
