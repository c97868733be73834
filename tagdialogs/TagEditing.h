#pragma once
// Editing an existing start tag in a tag dialog: the dialog has been filled from the tag's
// attributes (its Fill), the "Style" and "JavaScript" pages get the tag's style declarations
// and event attributes, and on OK only what the user changed is written into the tag
// (common/TagMerge.h). The dialog's own tag right after filling is the reference for "changed".

#include "common/CssForm.h"
#include "common/DocumentKind.h"
#include "common/TagMerge.h"
#include "tagdialogs/TagDialogRecords.h"
#include "tagdialogs/TagDialogWindow.h"

#include <QDialog>
#include <QString>

#include <string>
#include <type_traits>
#include <utility>

class AttributePages;

// Style declarations into the style rows, attributes into the script rows of the same name.
void FillAttributePages(const AttributePages& pages, const std::string& tag);

// The caption of a dialog that edits: "Nowa tabela <TABLE>" becomes "Tabela <TABLE> (edycja)".
// Inline: the form dialog's library uses it without the rest of this unit.
inline QString EditCaption(const QString& caption) {
    QString text = caption;
    for (const QString& fresh : {QStringLiteral("Nowa "), QStringLiteral("Nowy ")})
        if (text.startsWith(fresh)) {
            text.remove(0, fresh.size());
            if (!text.isEmpty()) text[0] = text[0].toUpper();
        }
    return text + QStringLiteral(" (edycja)");
}

// Whether the dialog writes for an HTML5 page (dialogs that know no page kind do not).
template <typename Dialog, typename = void>
struct KnowsDocumentKind : std::false_type {};
template <typename Dialog>
struct KnowsDocumentKind<Dialog, std::void_t<decltype(std::declval<const Dialog&>().documentKind())>>
    : std::true_type {};

template <typename Dialog>
bool WritesHtml5(const Dialog& dialog) {
    if constexpr (KnowsDocumentKind<Dialog>::value)
        return dialog.documentKind() == DocumentKind::Html5;
    return false;
}

// Shows the filled dialog; on OK out.StartTag is the edited tag. Dialogs without attribute pages
// (font, base font) take the same path without them.
template <typename Dialog>
void RunTagEdit(Dialog& dialog, const std::string& tag, THtmlTagData& out) {
    if constexpr (std::is_base_of_v<TagDialogWindow, Dialog>)
        FillAttributePages(dialog.attributePages(), dialog.readForDocument(tag));
    dialog.setWindowTitle(EditCaption(dialog.windowTitle()));
    const std::string before = dialog.Result().StartTag;
    if (dialog.exec() != QDialog::Accepted) return;
    out.StartTag = MergeEditedTag(tag, before, dialog.Result().StartTag);
    // The HTML5 dialog writes an attribute's CSS form: the attribute itself leaves the tag.
    if (WritesHtml5(dialog))
        out.StartTag = WithoutRestyledAttributes(tag, out.StartTag);
    out.EndTag.clear();
}
