/*
 * Converts text between Windows-1250 bytes and QString one character at a time. Both functions
 * that produce bytes walk the text with ForEachCodePoint() and differ only in what they write when
 * the table has no byte for a character. The path functions bypass that table and use QFile's file
 * name coding.
 */
#include "platform/Encoding.h"

#include "common/Win1250.h"

#include <QFile>

namespace {

// Calls visit(codePoint) for each character of the UTF-16 text.
template <typename Visit>
void ForEachCodePoint(const QString& text, Visit visit) {
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = text[i].unicode();
        // A surrogate pair is visited once as a single character: D83D DE00 gives U+1F600, and the
        // extra step skips its second half. The size test covers a high surrogate at the very end
        // of the text.
        if (QChar::isHighSurrogate(unit) && i + 1 < size &&
            QChar::isLowSurrogate(text[i + 1].unicode())) {
            visit(QChar::surrogateToUcs4(unit, text[i + 1].unicode()));
            ++i;
        } else if (QChar::isSurrogate(unit)) {
            visit(char32_t(0xFFFD));
        } else {
            visit(char32_t(unit));
        }
    }
}

}  // namespace

QString FromWin1250(const std::string& text) {
    // Each byte becomes exactly one UTF-16 unit, so the length is known and the loop overwrites
    // every uninitialized element.
    QString out(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
    QChar* data = out.data();
    // The unsigned cast keeps bytes from 0x80 up from becoming negative where char is signed.
    for (std::size_t i = 0; i < text.size(); ++i)
        data[i] =
            QChar(static_cast<char16_t>(Win1250ToUnicode(static_cast<unsigned char>(text[i]))));
    return out;
}

std::string ToWin1250(const QString& text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    ForEachCodePoint(text, [&out](char32_t codePoint) {
        const int byte = UnicodeToWin1250(codePoint);
        if (byte >= 0) {
            out += static_cast<char>(byte);
        } else {
            // U+2192, for example, is written as "&#8594;".
            out += "&#";
            out += std::to_string(static_cast<unsigned long>(codePoint));
            out += ';';
        }
    });
    return out;
}

std::string ToWin1250WithQuestionMarks(const QString& text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    ForEachCodePoint(text, [&out](char32_t codePoint) {
        const int byte = UnicodeToWin1250(codePoint);
        out += byte >= 0 ? static_cast<char>(byte) : '?';
    });
    return out;
}

QString FromUtf8Path(const std::string& path) {
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

std::string ToUtf8Path(const QString& path) {
    return QFile::encodeName(path).toStdString();
}
