#pragma once
// Stands in for the editor engine: one document held as text with a selection, every change
// made through the calls as the engine would make it, and every changing call recorded.

#include "commands/EditorCalls.h"
#include "common/DocumentHead.h"
#include "common/DocumentTags.h"

#include <string>
#include <vector>

class RecordingEditor : public EditorCalls {
public:
    bool ISEditor() override { return editorOpen; }
    std::string GetText() override {
        ++wholeTextReads;
        return text;
    }
    std::string GetEditedBuffor() override {
        ++wholeTextReads;
        return text;
    }
    DocumentKind GetDocumentKind() override { return DocumentKindOf(text); }
    std::string GetDocumentHead() override { return text.substr(0, DocumentHeadLength(text)); }
    std::vector<std::string> GetDocumentTags(const std::vector<std::string>& starts) override {
        std::vector<std::string> tags;
        for (std::string_view tag : TagsStartingWith(text, starts)) tags.emplace_back(tag);
        return tags;
    }
    void SetText(const std::string& newText) override;
    int GetSelStart() override { return selStart; }
    void SetSelStart(int pos) override;
    void SetSelLength(int len) override;
    void SetSelText(const std::string& newText) override;
    void ReplaceTextArea(int pos, int len, const std::string& newText) override;
    void InsertHTMLTag(const std::string& start, const std::string& end) override;
    std::string GetCurrentFileName() override { return fileName; }
    void ExecuteColorDialog(HostApplication* app) override;
    void ExecuteSpecialCharDialog(HostApplication* app) override;
    void ValidateDocument() override { calls.push_back("ValidateDocument"); }
    void CleanUpDocument() override { calls.push_back("CleanUpDocument"); }

    // "InsertHTMLTag(<b>|</b>)", "SetText(...)", "ExecuteColorDialog" ... in order.
    std::vector<std::string> calls;
    bool editorOpen = true;
    std::string text;
    int wholeTextReads = 0;  // GetText and GetEditedBuffor, each a copy of all of it
    std::string fileName;
    int selStart = 0;
    int selLength = 0;
    HostApplication* dialogHost = nullptr;  // host given to the last floating dialog
};
