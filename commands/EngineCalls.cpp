/*
 * Forwards each call of the EditorCalls interface, with its arguments and result unchanged, to the
 * free function of the same name in the engine or the floating dialogs.
 */
#include "commands/EngineCalls.h"

#include "FloatDialogs.h"
#include "edytor.h"

// The leading :: is what reaches the engine. Inside a member function the bare name finds the
// member first, so without it the call would come back here and recurse without end. The same
// holds for every method below.
bool EngineCalls::ISEditor() {
    return ::ISEditor();
}
std::string EngineCalls::GetText() {
    return ::GetText();
}
std::string EngineCalls::GetEditedBuffor() {
    return ::GetEditedBuffor();
}
DocumentKind EngineCalls::GetDocumentKind() {
    return ::GetDocumentKind();
}
std::string EngineCalls::GetDocumentHead() {
    return ::GetDocumentHead();
}
std::vector<std::string> EngineCalls::GetDocumentTags(const std::vector<std::string>& starts) {
    return ::GetDocumentTags(starts);
}
void EngineCalls::SetText(const std::string& text) {
    ::SetText(text);
}
int EngineCalls::GetSelStart() {
    return ::GetSelStart();
}
void EngineCalls::SetSelStart(int pos) {
    ::SetSelStart(pos);
}
void EngineCalls::SetSelLength(int len) {
    ::SetSelLength(len);
}
void EngineCalls::SetSelText(const std::string& text) {
    ::SetSelText(text);
}
void EngineCalls::ReplaceTextArea(int pos, int len, const std::string& text) {
    ::ReplaceTextArea(pos, len, text);
}
void EngineCalls::InsertHTMLTag(const std::string& start, const std::string& end) {
    ::InsertHTMLTag(start, end);
}
std::string EngineCalls::GetCurrentFileName() {
    return ::GetCurrentFileName();
}
void EngineCalls::ExecuteColorDialog(HostApplication* app) {
    ::ExecuteColorDialog(app);
}
void EngineCalls::ExecuteSpecialCharDialog(HostApplication* app) {
    ::ExecuteSpecialCharDialog(app);
}
void EngineCalls::ValidateDocument() {
    ::ValidateDocument();
}
void EngineCalls::CleanUpDocument() {
    ::CleanUpDocument();
}
