#pragma once
// The commands that change the document's head or body start tag instead of inserting at the
// caret: the results of the BODY and META editors, and linking an external style sheet.

#include <string>

struct CommandContext;
struct THTMLMetaData;
class EditorCalls;

// Replaces the first body start tag of the document (the editor's text, or its part through the
// body tag: common/DocumentHead.h), from its "<" to its ">", with bodyTag; without one, wraps the
// selection in bodyTag and "</body>". An empty bodyTag changes nothing.
void ApplyBodyTag(const std::string& bodyTag, const std::string& document, EditorCalls& editor);

// The document with the fields the user changed in the META editor written into the head: the
// character set in the form the document uses, the META elements in place (an emptied field
// removes its element), the no-cache element, the title, in that order. Nothing changed: the
// document as it was.
[[nodiscard]] std::string ApplyMetaData(const std::string& document, const THTMLMetaData& meta);

// Replaces the text by edited where they differ, as one change, and puts the caret back where
// it was in the text around the change (SetText would take it to the top).
void ReplaceKeepingCaret(EditorCalls& editor, const std::string& text, const std::string& edited);

// Asks for a style sheet starting in the document's folder and links it into the head with a
// link relative to that folder. Runs without an edit window too.
void LinkExternalStyleSheet(CommandContext& context);
