/*
 * Implements EditorCalls for the running program with no state of its own, so every instance ends
 * in the same free functions and none has to be kept in step with another.
 */
#pragma once
// The editor calls made on the engine (System/edytor.so) and the floating dialogs (float.so).

#include "commands/EditorCalls.h"

class EngineCalls : public EditorCalls {
public:
    // With override, a signature that drifts from EditorCalls fails to compile instead of
    // declaring a second method beside the inherited one.
    bool ISEditor() override;
    std::string GetText() override;
    std::string GetEditedBuffor() override;
    DocumentKind GetDocumentKind() override;
    std::string GetDocumentHead() override;
    std::vector<std::string> GetDocumentTags(const std::vector<std::string>& starts) override;
    void SetText(const std::string& text) override;
    int GetSelStart() override;
    void SetSelStart(int pos) override;
    void SetSelLength(int len) override;
    void SetSelText(const std::string& text) override;
    void ReplaceTextArea(int pos, int len, const std::string& text) override;
    void InsertHTMLTag(const std::string& start, const std::string& end) override;
    std::string GetCurrentFileName() override;
    void ExecuteColorDialog(HostApplication* app) override;
    void ExecuteSpecialCharDialog(HostApplication* app) override;
    void ValidateDocument() override;
    void CleanUpDocument() override;
};
