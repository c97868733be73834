#include "tagdialogs/TagEditing.h"

#include "common/TagAttributes.h"
#include "common/TextUtils.h"
#include "common/VadeVeVaruz.h"
#include "platform/AttributePages.h"
#include "platform/Encoding.h"
#include "platform/GridEditPanel.h"

namespace {

// The panel's "on" item; setValue takes Windows-1250.
std::string SwitchOn() { return ToWin1250(QString::fromUtf8("Włączony")); }


void FillStyle(TGridEditPanel& panel, const std::string& style) {
    std::size_t start = 0;
    while (start < style.size()) {
        std::size_t end = style.find(';', start);
        if (end == std::string::npos) end = style.size();
        const std::string declaration = style.substr(start, end - start);
        const std::size_t colon = declaration.find(':');
        if (colon != std::string::npos)
            panel.setValue(Trimmed(declaration.substr(0, colon)),
                           Trimmed(declaration.substr(colon + 1)));
        start = end + 1;
    }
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
        pages.script()->setValue(attribute.name, isSwitch ? SwitchOn() : attribute.value);
    }
}
