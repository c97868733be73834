/*
 * Copies the attributes of an existing tag into the two attribute panels: the declarations of a
 * style attribute go to the style panel, other attributes to the script panel by name.
 */
#include "tagdialogs/TagEditing.h"

#include "common/StyleDeclarations.h"
#include "common/TagAttributes.h"
#include "common/TextUtils.h"
#include "common/VadeVeVaruz.h"
#include "platform/AttributePages.h"
#include "platform/Encoding.h"
#include "platform/GridEditPanel.h"

namespace {

// The panel's "on" item; setValue takes Windows-1250.
std::string SwitchOn() { return ToWin1250(QString::fromUtf8("Włączony")); }

// Pieces that declare nothing are skipped; the others are set in the order written.
void FillStyle(TGridEditPanel& panel, const std::string& style) {
    for (const StyleDeclaration& piece : StyleDeclarations(style))
        if (piece.declares) panel.setValue(piece.property, piece.value);
}

}  // namespace

void FillAttributePages(const AttributePages& pages, const std::string& tag) {
    for (const TagAttributeSpan& attribute : ReadTagAttributes(tag)) {
        if (SameText(attribute.name, "style")) {
            FillStyle(*pages.style(), attribute.value);
            continue;
        }
        bool isSwitch = false;
        for (const TGridEditPanel::Parameter& parameter : pages.script()->parameters())
            if (SameText(parameter.shownName, attribute.name))
                isSwitch = parameter.kind == kParameterKindSwitch;
        // An attribute matching a switch row counts as on by being present, so its written value
        // is replaced by the panel's own "on" text.
        pages.script()->setValue(attribute.name, isSwitch ? SwitchOn() : attribute.value);
    }
}
