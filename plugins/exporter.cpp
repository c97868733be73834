// The program's exports of the plug-in protocol in their C form (KetraPlugin.h). Each acts on
// the editor's current document and does nothing without one; ExecuteKetraCommand and
// OpenEditFileA are the program's own exports of shell/exports.cpp.

#include "edytor.h"
#include "plugins/KetraPlugin.h"

#include <cstdlib>
#include <cstring>
#include <string>

#define KETRA_PROGRAM_API __attribute__((visibility("default")))

namespace {

// A text given to the program: NULL is allowed only with length 0 (an empty text).
bool ValidText(const char* text, size_t length) {
    return text || length == 0;
}

std::string Bytes(const char* text, size_t length) {
    return text && length ? std::string(text, length) : std::string();
}

char* Copy(const std::string& text, size_t* length) {
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (!copy) return nullptr;
    std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = '\0';
    if (length) *length = text.size();
    return copy;
}

// The text of a reader, or an empty one without a document; no exception leaves.
template <typename Reader>
char* Read(Reader reader, size_t* length) {
    try {
        return Copy(ISEditor() ? reader() : std::string(), length);
    } catch (...) {
        return nullptr;
    }
}

template <typename Action>
void WithDocument(Action action) {
    try {
        if (ISEditor()) action();
    } catch (...) {
    }
}

}  // namespace

extern "C" {

KETRA_PROGRAM_API char* KetraGetText(size_t* length) {
    return Read([] { return GetText(); }, length);
}

KETRA_PROGRAM_API char* KetraGetEditedBuffor(size_t* length) {
    return Read([] { return GetEditedBuffor(); }, length);
}

KETRA_PROGRAM_API char* KetraGetSelText(size_t* length) {
    return Read([] { return GetSelText(); }, length);
}

KETRA_PROGRAM_API void KetraFreeText(char* text) {
    std::free(text);
}

// A call whose arguments break the header's rules does nothing: a text of NULL with a length,
// a negative position or count would otherwise empty or cut the document.
KETRA_PROGRAM_API void KetraSetText(const char* text, size_t length) {
    if (!ValidText(text, length)) return;
    WithDocument([&] { SetText(Bytes(text, length)); });
}

KETRA_PROGRAM_API void KetraSetSelText(const char* text, size_t length) {
    if (!ValidText(text, length)) return;
    WithDocument([&] { SetSelText(Bytes(text, length)); });
}

KETRA_PROGRAM_API void KetraReplaceTextArea(int32_t position, int32_t count, const char* text,
                                            size_t length) {
    if (!ValidText(text, length) || position < 0 || count < 0) return;
    WithDocument([&] { ReplaceTextArea(position, count, Bytes(text, length)); });
}

KETRA_PROGRAM_API void KetraInsertHTMLTag(const char* start, size_t startLength, const char* end,
                                          size_t endLength) {
    if (!ValidText(start, startLength) || !ValidText(end, endLength)) return;
    WithDocument([&] { InsertHTMLTag(Bytes(start, startLength), Bytes(end, endLength)); });
}

KETRA_PROGRAM_API int32_t KetraGetSelStart(void) {
    return ISEditor() ? GetSelStart() : 0;
}

KETRA_PROGRAM_API int32_t KetraGetSelLength(void) {
    return ISEditor() ? GetSelLength() : 0;
}

KETRA_PROGRAM_API void KetraSetSelStart(int32_t position) {
    if (position < 0) return;
    WithDocument([&] { SetSelStart(position); });
}

KETRA_PROGRAM_API void KetraSetSelLength(int32_t length) {
    if (length < 0) return;
    WithDocument([&] { SetSelLength(length); });
}

}  // extern "C"
