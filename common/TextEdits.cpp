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
    const std::string& bytes, const std::string& fileName,
    const std::function<std::vector<TextEdit>(const std::string& text)>& edits) {
    FileRewrite result;
    result.encoding = DecideFileEncoding(bytes, fileName);
    const std::string text = DecodeDocumentBytes(std::string(bytes), result.encoding);
    const std::vector<TextEdit> changes = edits(text);
    if (changes.empty()) return result;
    // Encoding is character by character (lines that would not come back are kept as they
    // were), so when the whole text comes back exactly, the untouched parts of the changed
    // text do too.
    if (EncodeDocumentText(text, result.encoding).bytes != bytes) {
        result.outcome = RewriteOutcome::NotExact;
        return result;
    }
    result.bytes = EncodeDocumentText(ApplyTextEdits(text, changes), result.encoding).bytes;
    result.edits = changes.size();
    result.outcome = RewriteOutcome::Changed;
    return result;
}
