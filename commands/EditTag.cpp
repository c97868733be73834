#include "commands/EditTag.h"

#include "commands/CommandContext.h"
#include "commands/CommandTable.h"
#include "commands/EditorCalls.h"
#include "commands/EditorDocument.h"
#include "common/HTMLEdit.h"
#include "common/MessageBoxes.h"
#include "common/TagAttributes.h"
#include "common/TextUtils.h"
#include "platform/HostApplication.h"
#include "platform/LibraryLoader.h"
#include "tagdialogs/TagDialogCalls.h"

#include <algorithm>
#include <vector>

namespace {

// Each command's dialog that also edits tags, from the command table: one row a tag.
const std::vector<TagEditor>& Editors() {
    static const std::vector<TagEditor> editors = [] {
        std::vector<TagEditor> list;
        for (const CommandEntry* entry = CommandsBegin(); entry != CommandsEnd(); ++entry) {
            if (!*entry->editFunction) continue;
            const std::string tags = entry->editedTags;
            for (std::size_t at = 0; at < tags.size();) {
                const std::size_t end = std::min(tags.find(' ', at), tags.size());
                if (end > at)
                    list.push_back({tags.substr(at, end - at), entry->dialog.library,
                                    entry->editFunction});
                at = end + 1;
            }
        }
        return list;
    }();
    return editors;
}

const char* const kWizardOffer =
    "Edytuj w kreatorze: otworzyć tę tabelę w kreatorze tabel?\n"
    "(Nie: okno znacznika <table>)";
const char* const kNoTag = "Kursor nie stoi w znaczniku. Umieść go w znaczniku, który chcesz edytować.";

void Notice(const std::string& text) { Messages().ShowMessage(text, MessageKind::Information); }

// Keeps a name from matching the beginning of a longer one: in a search for "frame", the "s" after
// "<frame" in "<frameset" rejects it. The end of the text counts as a name end.
bool IsNameEnd(const std::string& text, std::size_t at) {
    if (at >= text.size()) return true;
    const char c = text[at];
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '>' || c == '/';
}

// Both positions are 1-based and inclusive. In "x<td>" the tag has start 2 and end 5, which gives
// length 4, text "<td>" and name "td".
CurrentTagArea AreaOf(const std::string& text, int start, int end) {
    CurrentTagArea area;
    area.Start = start;
    area.Length = end - start + 1;
    area.TagText =
        text.substr(static_cast<std::size_t>(start) - 1, static_cast<std::size_t>(area.Length));
    area.TagName = area.TagText.substr(1, area.TagText.find_first_of(" >", 1) - 1);
    return area;
}

// The tag under the caret (1-based position of the character before it), its end found past a
// quoted ">" (onclick="a > b").
CurrentTagArea TagUnderCaret(const std::string& text, int caret) {
    // The plain search comes first, but it may stop at a ">" inside quotes, so its end is measured
    // again from the tag's start. When that finds no end, the area is kept as it was.
    CurrentTagArea area = GetTagArea(text, caret);
    if (!area.TagText.empty()) {
        const int end = FindTagEnd(text, area.Start);
        return end > area.Start ? AreaOf(text, area.Start, end) : area;
    }
    // A caret right before "<" stands at the tag's start too.
    if (caret >= 0 && static_cast<std::size_t>(caret) < text.size() &&
        text[static_cast<std::size_t>(caret)] == '<') {
        // The caret is the 0-based index of "<", so its 1-based position is one more: in "ab<hr>"
        // with caret 2 the tag starts at 3.
        const int end = FindTagEnd(text, caret + 1);
        if (end > 0) return AreaOf(text, caret + 1, end);
    }
    // A quoted ">" between the tag's "<" and the caret stopped the plain walk back.
    const std::size_t last = std::min(static_cast<std::size_t>(std::max(caret, 0)), text.size());
    // Starts at the character before the caret; at the very beginning of the text there is none,
    // and last - 1 would wrap around.
    const std::size_t open = last == 0 ? std::string::npos : text.rfind('<', last - 1);
    if (open == std::string::npos) return area;
    const int start = static_cast<int>(open) + 1;
    const int end = FindTagEnd(text, start);
    // The tag counts only if it reaches the caret. A tag that ended earlier, or one without an
    // end, leaves the empty area as the answer.
    return end >= caret ? AreaOf(text, start, end) : area;
}

// The start tag that the end tag at 1-based position endStart closes: the nearest "<name" before
// it that is not closed by another "</name" in between.
CurrentTagArea StartTagOf(const std::string& text, int endStart, const std::string& name) {
    // Positions found in the lower-case copy are used on the original text, so both must have the
    // same length.
    const std::string lower = LowerCase(text);
    int depth = 0;
    // The decrement in the condition makes the first character tested the one just before the end
    // tag, so that tag never counts itself.
    for (std::size_t at = static_cast<std::size_t>(endStart) - 1; at-- > 0;) {
        if (lower[at] != '<') continue;
        const bool closing = at + 1 < lower.size() && lower[at + 1] == '/';
        // Cannot pass the end of the text, where compare would throw: the 2 is used only after a
        // "/" was found at the next position.
        const std::size_t nameAt = at + (closing ? 2 : 1);
        if (lower.compare(nameAt, name.size(), name) != 0 || !IsNameEnd(lower, nameAt + name.size()))
            continue;
        if (closing) {
            ++depth;
            continue;
        }
        // Each end tag met on the way back uses up one start tag. For the last "</td>" of
        // "<td><td></td></td>", the inner "</td>" raises depth to 1, the second "<td>" brings it
        // back to 0, and the first "<td>" is returned.
        if (depth-- > 0) continue;
        return TagUnderCaret(text, static_cast<int>(at) + 1);
    }
    return {};
}

}  // namespace

const TagEditor* EditDialogFor(const std::string& tagName) {
    for (const TagEditor& editor : Editors())
        if (tagName == editor.tagName) return &editor;
    return nullptr;
}

void EditTagAtCaret(CommandContext& context) {
    EditorCalls& editor = context.editor;
    if (!editor.ISEditor()) return;
    const std::string text = editor.GetText();
    CurrentTagArea area = TagUnderCaret(text, editor.GetSelStart());
    std::string name = TagNameOf(area.TagText);
    if (!name.empty() && name[0] == '/') {
        name.erase(0, 1);
        area = EditDialogFor(name) ? StartTagOf(text, area.Start, name) : CurrentTagArea{};
        if (area.TagText.empty()) {
            Notice("Brak znacznika otwierającego dla </" + name + ">.");
            return;
        }
    }
    if (area.TagText.empty()) {
        Notice(kNoTag);
        return;
    }
    // A table can also go to the table wizard, which reads the whole of it.
    if (name == "table" && context.host.openTableWizard) {
        const int answer = Messages().AskYesNoCancel(kWizardOffer);
        if (answer == kAnswerCancel) return;
        if (answer == kAnswerYes) {
            context.host.openTableWizard();
            return;
        }
    }
    const TagEditor* dialog = EditDialogFor(name);
    if (!dialog) {
        Notice("Znacznika <" + name + "> nie można edytować w oknie dialogowym.");
        return;
    }
    LibraryLoader library;
    if (!library.Load(WithBackslash(context.systemFolder) + dialog->library)) {
        ShowLibraryError(dialog->library);
        return;
    }
    const LibraryLoader::SymbolResult function = library.FindSymbol(dialog->function);
    if (!function) {
        library.Unload();
        ShowLibraryError(dialog->library);
        return;
    }
    THtmlTagData result;
    // The text read above is the document the dialog reads.
    const EditorDocument document(editor, text);
    reinterpret_cast<EditTagDialogProc>(function.address)(
        &result, &context.host, editor.GetCurrentFileName(), area.TagText, document);
    library.Unload();
    // Unchanged: no edit at all, so the document is not even marked modified.
    if (result.StartTag.empty() || result.StartTag == area.TagText) return;
    editor.ReplaceTextArea(area.Start - 1, area.Length, result.StartTag);
}
