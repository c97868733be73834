/*
 * Applies each editing call to a plain string and a selection, after writing the call with its
 * original arguments to a shared list. Tests can therefore compare both what a command asked for
 * and what the document became. Selection calls clamp their values to the text, and the later
 * replacing and inserting calls rely on that.
 */
#include "RecordingEditor.h"

#include <algorithm>

namespace {

int Clamp(int value, int high) {
    return std::max(0, std::min(value, high));
}

}  // namespace

void RecordingEditor::SetText(const std::string& newText) {
    calls.push_back("SetText(" + newText + ")");
    text = newText;
    selStart = 0;
    selLength = 0;
}

// The list gets the position as asked, the selection the clamped one.
void RecordingEditor::SetSelStart(int pos) {
    calls.push_back("SetSelStart(" + std::to_string(pos) + ")");
    selStart = Clamp(pos, static_cast<int>(text.size()));
    selLength = 0;
}

void RecordingEditor::SetSelLength(int len) {
    calls.push_back("SetSelLength(" + std::to_string(len) + ")");
    selLength = Clamp(len, static_cast<int>(text.size()) - selStart);
}

void RecordingEditor::SetSelText(const std::string& newText) {
    calls.push_back("SetSelText(" + newText + ")");
    text.replace(selStart, selLength, newText);
    selStart += static_cast<int>(newText.size());
    selLength = 0;
}

// Works without the selection, and pos is not clamped: beyond the end of the text, replace throws
// std::out_of_range.
void RecordingEditor::ReplaceTextArea(int pos, int len, const std::string& newText) {
    calls.push_back("ReplaceTextArea(" + std::to_string(pos) + "|" + std::to_string(len) + "|" +
                    newText + ")");
    text.replace(pos, len, newText);
    selStart = pos + static_cast<int>(newText.size());
    selLength = 0;
}

void RecordingEditor::InsertHTMLTag(const std::string& start, const std::string& end) {
    calls.push_back("InsertHTMLTag(" + start + "|" + end + ")");
    // The end tag goes in first, so selStart still fits for the start tag. With "abc", start 1 and
    // length 1, <b> gives "a<b>b</b>c" and selStart 4, with "b" still selected.
    text.insert(selStart + selLength, end);
    text.insert(selStart, start);
    selStart += static_cast<int>(start.size());
}

void RecordingEditor::ExecuteColorDialog(HostApplication* app) {
    calls.push_back("ExecuteColorDialog");
    dialogHost = app;
}

void RecordingEditor::ExecuteSpecialCharDialog(HostApplication* app) {
    calls.push_back("ExecuteSpecialCharDialog");
    dialogHost = app;
}
