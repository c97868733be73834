#include "TextEdits.h"

std::string ApplyTextEdits(const std::string& text, const std::vector<TextEdit>& edits) {
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    for (const TextEdit& edit : edits) {
        if (edit.start < at || edit.start + edit.length > text.size()) continue;
        out.append(text, at, edit.start - at);
        out += edit.text;
        at = edit.start + edit.length;
    }
    out.append(text, at, std::string::npos);
    return out;
}

std::string LineBreakOf(const std::string& text) {
    const std::size_t nl = text.find('\n');
    return nl != std::string::npos && nl > 0 && text[nl - 1] == '\r' ? "\r\n" : "\n";
}

FileRewrite RewriteFileBytes(
    const std::string& bytes,
    const std::function<std::vector<TextEdit>(const std::string& text)>& edits) {
    FileRewrite result;
    result.encoding = DecideFileEncoding(bytes);
    const std::string text = DecodeFileBytes(bytes, result.encoding);
    const std::vector<TextEdit> changes = edits(text);
    if (changes.empty()) return result;
    // Encoding is character by character, so when the whole text comes back exactly, the
    // untouched parts of the changed text do too.
    if (EncodeFileText(text, result.encoding) != bytes) {
        result.outcome = RewriteOutcome::NotExact;
        return result;
    }
    result.bytes = EncodeFileText(ApplyTextEdits(text, changes), result.encoding);
    result.edits = changes.size();
    result.outcome = RewriteOutcome::Changed;
    return result;
}
