// A cell window filled from a tag: its style declarations and event attributes appear on the
// "Style" and "JavaScript" pages, and a changed declaration is written back without losing the
// ones the page does not list.

#include "platform/GridEditPanel.h"
#include "tabledialogs/TD1.h"
#include "tagdialogs/TagEditing.h"
#include "tests/support/NextDialog.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace {

const char* const kTag = "<td class=a onclick='go(\"x\")'\r\n    style=\"color: red; -x-y: 1\">";

struct Shown {
    std::string color, onclick;
};

THtmlTagData Edit(const std::string& tag, const std::string& newColor, Shown* shown) {
    const AttributePages::Files files{KETRA_SHIPPED_DEFINITIONS, ""};
    TTDs dialog("td", "/site/index.html", nullptr, nullptr, files);
    dialog.FillFrom(tag);
    OnNextDialog([&](QDialog*) {
        shown->color = dialog.attributePages().style()->value("color");
        shown->onclick = dialog.attributePages().script()->value("onclick");
        if (!newColor.empty()) dialog.attributePages().style()->setValue("color", newColor);
        dialog.findChild<QPushButton*>(QStringLiteral("OK"))->click();
    });
    THtmlTagData out;
    RunTagEdit(dialog, tag, out);
    return out;
}

TEST(EditPages, ShowTheTagsStyleAndScriptsAndKeepThemUnchanged) {
    Shown shown;
    EXPECT_EQ(Edit(kTag, "", &shown).StartTag, kTag);
    EXPECT_EQ(shown.color, "red");
    EXPECT_EQ(shown.onclick, "go(\"x\")");
}

TEST(EditPages, AChangedDeclarationKeepsTheOthersInPlace) {
    Shown shown;
    EXPECT_EQ(Edit(kTag, "blue", &shown).StartTag,
              "<td class=a onclick='go(\"x\")'\r\n    style=\"color: blue; -x-y: 1\">");
}

}  // namespace
