#include "commands/Alignment.h"

#include "commands/CommandContext.h"
#include "commands/EditorCalls.h"
#include "common/HTMLEdit.h"
#include "common/TextUtils.h"
#include "common/VadeVeVaruz.h"

void AlignTagAtCaret(const std::string& value, const std::string& fallbackStart,
                     const std::string& fallbackEnd, CommandContext& context) {
    EditorCalls& editor = context.editor;
    const std::string text = editor.GetText();
    const CurrentTagArea tag = GetTagArea(text, editor.GetSelStart());
    // An unreadable or missing definitions file reads as a tag that lists nothing.
    if (tag.TagText.empty()) {
        editor.InsertHTMLTag(fallbackStart, fallbackEnd);
        return;
    }
    if (ReadParameter(context.definitionsFile, LowerCase(tag.TagName), "align=\"\"").name.empty()) {
        // Wrapping at a caret inside a tag would split the tag; the pair goes after it instead.
        editor.SetSelStart(tag.Start - 1 + tag.Length);
        editor.SetSelLength(0);
        editor.InsertHTMLTag(fallbackStart, fallbackEnd);
        return;
    }
    editor.ReplaceTextArea(tag.Start - 1, tag.Length, SetAttribute(tag.TagText, "align", value));
}
