/*
 * Edits an EMBED tag through one table of rows that ties each attribute to a member of EmbedFields
 * and to a widget name. The same rows write the tag, read it, fill the widgets, collect their
 * values and decide what an HTML5 page disables. The constructor lays the widgets out by hand, so
 * its object names and the table must agree. An accepted dialog goes from widgets to EmbedFields,
 * then to tag text, which is finally adapted to the document's kind.
 */
#include "tagdialogs/EMBED1.h"

#include "common/LinkText.h"
#include "common/TextUtils.h"
#include "platform/FilesLibrary.h"
#include "platform/HostApplication.h"
#include "platform/IntegerField.h"
#include "tagdialogs/CorectLocation1.h"
#include "tagdialogs/DescriptorWidgets.h"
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

const char* const kPlayedByMedia = "W HTML5 odtwarzaniem steruje element <video> lub <audio>";

}  // namespace

const TagRows<EmbedFields>& EmbedRows() {
    using F = EmbedFields;
    using K = TagFieldKind;
    namespace rule = tag_value_rule;
    // Built once, on the first call, and shared by all later ones. Each Named text must equal,
    // letter case included, the object name set in the constructor: "Loop" finds loop_, while
    // "LOOP" would find nothing and make the lookup throw. A new row therefore needs a widget as
    // well.
    static const TagRows<F> kRows = {
        AttributeRow(TagAttribute("src", K::File).Always().Named("SRC"), &F::src),
        AttributeRow(TagAttribute("width", K::Number).WhenNumber().Named("WIDTH"), &F::width),
        AttributeRow(TagAttribute("height", K::Number).WhenNumber().Named("HEIGHT"), &F::height),
        AttributeRow(TagAttribute("border", K::Number).WhenNumber().Named("BORDER"), &F::border),
        AttributeRow(TagAttribute("align", K::Choice).Named("ALIGN"), &F::align),
        AttributeRow(TagAttribute("loop", K::Flag).Named("Loop").Html5Hint(kPlayedByMedia),
                     &F::loop, &rule::kTrueFlag),
        AttributeRow(
            TagAttribute("autostart", K::Flag).Named("Autostart").Html5Hint(kPlayedByMedia),
            &F::autostart, &rule::kTrueFlag),
    };
    return kRows;
}

std::string EmbedTag(const EmbedFields& fields, const std::string& ending) {
    // Nothing is put between the three pieces, so the spacing and the close of the tag have to
    // come from the rows and from ending.
    return "<embed" + WrittenTagRows(EmbedRows(), fields) + ending;
}

EmbedFields ReadEmbedFields(const std::string& tag) {
    return ReadTagRows(EmbedRows(), tag);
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
    // A fixed list starts with a blank item, which stands for no alignment. A value in a tag that
    // is not among the nine is added when the field is filled, so it survives editing.
    align_ = MakeComboField(page, "ALIGN", kAligns, false);
    autostart_ = new QCheckBox(QStringLiteral("A&utostart"), page);
    autostart_->setObjectName(QStringLiteral("Autostart"));
    loop_ = new QCheckBox(QStringLiteral("&Powtarzaj (Pętla)"), page);
    loop_->setObjectName(QStringLiteral("Loop"));

    auto* form = new QFormLayout(page);
    // The row holds the box with the line and the button, so src_ is named as buddy to receive the
    // label's Alt letter.
    AddFieldRow(form, QStringLiteral("Ź&ródło"), WithButton(page, src_, browse_), src_);
    AddFieldRow(form, QStringLiteral("S&zerokość"), width_);
    AddFieldRow(form, QStringLiteral("&Wysokość"), height_);
    AddFieldRow(form, QStringLiteral("&Grubość ramki"), border_);
    AddFieldRow(form, QStringLiteral("Poł&ożenie"), align_);
    form->addRow(autostart_);
    form->addRow(loop_);

    // Starting at 1 links each widget to the one before it: eight widgets give seven pairs, from
    // src_ to browse_ through to autostart_ to loop_. A widget added to the form should be put in
    // this array at its place on the page.
    QWidget* order[] = {src_, browse_, width_, height_, border_, align_, autostart_, loop_};
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    finishLayout();
    src_->setFocus();
}

void TEMBED::Fill(const EmbedFields& fields) {
    // The search starts at the definition page, where the constructor put all the fields the rows
    // name.
    FillWidgets(*definitionPage(), EmbedRows(), fields);
}

EmbedFields TEMBED::Fields() const {
    return WidgetFields(*definitionPage(), EmbedRows());
}

THtmlTagData TEMBED::Result() const {
    // The second text stays empty because embed is a void element and has no end tag.
    return {writtenForDocument(EmbedTag(Fields(), attributePages().TagEnding())), std::string()};
}

void TEMBED::updateForDocument() {
    ShowRowsForDocument(*definitionPage(), EmbedRows(), "embed",
                        documentKind() == DocumentKind::Html5);
}

void TEMBED::SpeedButton1Click() {
    const std::string chosen = ChooseThroughFilesLibrary(programFolder_, "OpenMultimediaDialog");
    // Nothing chosen keeps the source already in the field.
    if (chosen.empty()) return;
    // The link is made from the path PlaceChosenFile returns, not from the one chosen, so the
    // order of the two calls matters. Both work against the same document name.
    SetFieldText(src_, DocumentLink(PlaceChosenFile(chosen, fileName_), fileName_));
}

extern "C" void ExecuteEmbedDialog(THtmlTagData* result, HostApplication* app,
                                   const std::string& fileName, const std::string& sourceFile,
                                   const DialogDocument& document) {
    RunDialogFrame(kTagDialogsFile, result, app, [&](THtmlTagData& out) {
        TEMBED dialog(fileName, app ? app->mainWindow : nullptr);
        // The document is set before the fields are filled and before exec shows the window.
        dialog.setDocument(document);
        EmbedFields fields;
        // Only the source is known beforehand; the other members keep the defaults of EmbedFields,
        // and Fill writes those to their widgets too.
        fields.src = sourceFile;
        dialog.Fill(fields);
        if (dialog.exec() == QDialog::Accepted) out = dialog.Result();
    });
}
