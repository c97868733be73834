#pragma once
// The calls the commands make on the editor engine and the floating dialogs, behind an
// interface so the commands can be run against a stand-in. The program runs them on the engine
// itself (EngineCalls). Texts are Windows-1250, positions 0-based as the engine counts them.

#include "common/DocumentKind.h"

#include <string>
#include <vector>

struct HostApplication;

class EditorCalls {
public:
    virtual ~EditorCalls() = default;
    virtual bool ISEditor() = 0;
    virtual std::string GetText() = 0;
    virtual std::string GetEditedBuffor() = 0;
    // The kind, from the start of the text; the text through the body's start tag
    // (common/DocumentHead.h); the tags from each place of one of starts (common/DocumentTags.h).
    // All without a copy of the whole text.
    virtual DocumentKind GetDocumentKind() = 0;
    virtual std::string GetDocumentHead() = 0;
    virtual std::vector<std::string> GetDocumentTags(const std::vector<std::string>& starts) = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual int GetSelStart() = 0;
    virtual void SetSelStart(int pos) = 0;
    virtual void SetSelLength(int len) = 0;
    virtual void SetSelText(const std::string& text) = 0;
    virtual void ReplaceTextArea(int pos, int len, const std::string& text) = 0;
    virtual void InsertHTMLTag(const std::string& start, const std::string& end) = 0;
    // UTF-8 path; "" for a document never saved.
    virtual std::string GetCurrentFileName() = 0;
    virtual void ExecuteColorDialog(HostApplication* app) = 0;
    virtual void ExecuteSpecialCharDialog(HostApplication* app) = 0;
    virtual void ValidateDocument() = 0;
    virtual void CleanUpDocument() = 0;
};
