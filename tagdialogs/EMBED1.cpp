#include "tagdialogs/EMBED1.h"

#include "common/LinkText.h"
#include "common/TagBuilder.h"
#include "common/TextUtils.h"
#include "platform/FilesLibrary.h"
#include "platform/HostApplication.h"
#include "platform/IntegerField.h"
#include "tagdialogs/CorectLocation1.h"
#include "tagdialogs/DialogFields.h"
#include "tagdialogs/DialogFrame.h"
#include "tagdialogs/TagDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace {

const QStringList kAligns = {
    QStringLiteral("Top"),      QStringLiteral("Middle"),    QStringLiteral("Bottom"),
    QStringLiteral("Right"),    QStringLiteral("Left"),      QStringLiteral("TextTop"),
    QStringLiteral("BaseLine"), QStringLiteral("AbsMiddle"), QStringLiteral("AbsBottom")};

}  // namespace

std::string EmbedTag(const EmbedFields& fields, const std::string& ending) {
    TagBuilder tag("embed");
    tag.Attribute("src", fields.src);
    tag.AttributeIfNumber("width", fields.width);
    tag.AttributeIfNumber("height", fields.height);
    tag.AttributeIfNumber("border", fields.border);
    tag.AttributeIfNotEmpty("align", fields.align);
    if (fields.loop) tag.Attribute("loop", "True");
    if (fields.autostart) tag.Attribute("autostart", "True");
    return tag.Close(ending);
}

TEMBED::TEMBED(const std::string& fileName, QWidget* parent, const AttributePages::Files& files)
    : TagDialogWindow(QStringLiteral("Znacznik EMBED"), "embed", fileName, parent, files),
      fileName_(fileName),
      programFolder_(files.programFolder.empty() ? ProgramFolder() : files.programFolder) {
    setObjectName(QStringLiteral("TEMBED"));
    QWidget* page = definitionPage();
    src_ = MakeTextField(page, "SRC");
    src_->setMinimumWidth(260);
    browse_ = MakeBrowseButton(page, "SrcBrowse", QStringLiteral("Wskaż plik multimedialny"));
    connect(browse_, &QToolButton::clicked, this, &TEMBED::SpeedButton1Click);
    width_ = MakeIntegerField(page, "WIDTH", true);
    height_ = MakeIntegerField(page, "HEIGHT", true);
    border_ = MakeIntegerField(page, "BORDER", true);
    align_ = MakeComboField(page, "ALIGN", kAligns, false);
    autostart_ = new QCheckBox(QStringLiteral("A&utostart"), page);
    autostart_->setObjectName(QStringLiteral("Autostart"));
    loop_ = new QCheckBox(QStringLiteral("&Powtarzaj (Pętla)"), page);
    loop_->setObjectName(QStringLiteral("Loop"));

    auto* form = new QFormLayout(page);
    AddFieldRow(form, QStringLiteral("Ź&ródło"), WithButton(page, src_, browse_), src_);
    AddFieldRow(form, QStringLiteral("S&zerokość"), width_);
    AddFieldRow(form, QStringLiteral("&Wysokość"), height_);
    AddFieldRow(form, QStringLiteral("&Grubość ramki"), border_);
    AddFieldRow(form, QStringLiteral("Poł&ożenie"), align_);
    form->addRow(autostart_);
    form->addRow(loop_);

    QWidget* order[] = {src_, browse_, width_, height_, border_, align_, autostart_, loop_};
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    finishLayout();
    src_->setFocus();
}

void TEMBED::Fill(const EmbedFields& fields) {
    SetFieldText(src_, fields.src);
    width_->setWritten(fields.width);
    height_->setWritten(fields.height);
    border_->setWritten(fields.border);
    SetFieldText(align_, fields.align);
    autostart_->setChecked(fields.autostart);
    loop_->setChecked(fields.loop);
}

EmbedFields TEMBED::Fields() const {
    EmbedFields fields;
    fields.src = FieldText(src_);
    fields.width = width_->written();
    fields.height = height_->written();
    fields.border = border_->written();
    fields.align = FieldText(align_);
    fields.autostart = autostart_->isChecked();
    fields.loop = loop_->isChecked();
    return fields;
}

THtmlTagData TEMBED::Result() const {
    return {writtenForDocument(EmbedTag(Fields(), attributePages().TagEnding())), std::string()};
}

void TEMBED::updateForDocument() {
    const QString hint = QStringLiteral("W HTML5 odtwarzaniem steruje element <video> lub <audio>");
    disableWithoutHtml5Form(loop_, "embed", "loop", hint);
    disableWithoutHtml5Form(autostart_, "embed", "autostart", hint);
}

void TEMBED::SpeedButton1Click() {
    const std::string chosen = ChooseThroughFilesLibrary(programFolder_, "OpenMultimediaDialog");
    if (chosen.empty()) return;
    SetFieldText(src_, DocumentLink(PlaceChosenFile(chosen, fileName_), fileName_));
}

extern "C" void ExecuteEmbedDialog(THtmlTagData* result, HostApplication* app,
                                   const std::string& fileName, const std::string& sourceFile,
                                   const DialogDocument& document) {
    RunDialogFrame(kTagDialogsFile, result, app, [&](THtmlTagData& out) {
        TEMBED dialog(fileName, app ? app->mainWindow : nullptr);
        dialog.setDocument(document);
        EmbedFields fields;
        fields.src = sourceFile;
        dialog.Fill(fields);
        if (dialog.exec() == QDialog::Accepted) out = dialog.Result();
    });
}
