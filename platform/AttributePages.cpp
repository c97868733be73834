/*
 * Adds two pages to a tab widget, one grid panel each, for the style declarations and the script
 * attributes of one tag. The constructor builds the pages and loads both panels from the tag's
 * present attributes; TagEnding later reads the panels back and joins them into the text that
 * closes the tag.
 */
#include "platform/AttributePages.h"

#include "common/TextUtils.h"
#include "common/AttributeText.h"
#include "common/HTMLEdit.h"
#include "common/StyleDeclarations.h"
#include "platform/GridEditPanel.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace {


// The file settings go in before the caller loads any parameters. An empty definitions file or
// program folder is not passed on, so the panel keeps its own. addTab hands the page, and the
// panel in it, to the tab widget.
TGridEditPanel* AddPage(QTabWidget* tabs, const QString& title, const char* pageName,
                        const char* panelName, const std::string& documentFile,
                        const AttributePages::Files& files) {
    auto* page = new QWidget;
    page->setObjectName(QString::fromLatin1(pageName));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* panel = new TGridEditPanel(page);
    panel->setObjectName(QString::fromLatin1(panelName));
    if (!files.definitions.empty()) panel->setDefinitionsFile(files.definitions);
    if (!files.programFolder.empty()) panel->setProgramFolder(files.programFolder);
    panel->setDocumentFile(documentFile);
    layout->addWidget(panel);
    tabs->addTab(page, title);
    return panel;
}

// The declarations of the tag's style attribute ("color:red; font-size:12pt") as a run of
// attributes (color="red" font-size="12pt"), which is what the panel reads its values from.
std::string StylePreset(const std::string& tag) {
    const std::string style = GetAttribute(tag, "style");
    // Pieces that declare nothing, or lack a property or a value, are left out.
    std::string preset;
    for (const StyleDeclaration& piece : StyleDeclarations(style))
        if (piece.declares && !piece.property.empty() && !piece.value.empty())
            preset += WrittenAttribute(piece.property, piece.value);
    return preset;
}

}  // namespace

AttributePages::AttributePages(QTabWidget* tabs, const std::string& tagName,
                               const std::string& documentFile, const std::string& preset,
                               const Files& files) {
    style_ =
        AddPage(tabs, QStringLiteral("&Style"), "StylePage", "StylePanel", documentFile, files);
    script_ = AddPage(tabs, QStringLiteral("&JavaScript"), "ScriptPage", "ScriptPanel",
                      documentFile, files);
    style_->LoadStyleParameters("@styles", StylePreset(preset));
    script_->LoadScriptParameters(tagName, preset);
    // A page opened (by its Alt letter too) takes the keys into its grid at once.
    QObject::connect(tabs, &QTabWidget::currentChanged, style_,
                     [tabs, style = style_, script = script_](int index) {
                         // The index is -1 when no tab is left, and the page is then null. On a
                         // tab not made here neither panel is inside the page, so the focus stays
                         // where it was.
                         QWidget* page = tabs->widget(index);
                         for (TGridEditPanel* panel : {style, script})
                             if (page && page->isAncestorOf(panel) && panel->isVisibleTo(page))
                                 panel->setFocus();
                     });
}

// Gives the script attributes, then the style attribute, then ">"; the "<" and the tag name are
// not part of it. An empty style adds no attribute.
std::string AttributePages::TagEnding() const {
    std::string ending = script_->GetAttributesText();
    const std::string styleText = style_->GetStyleText();
    if (!styleText.empty()) ending += WrittenAttribute("style", styleText);
    return ending + ">";
}
