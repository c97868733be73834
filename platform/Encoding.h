#pragma once
// Conversion between the system's Windows-1250 text and the Unicode of the user interface,
// through the one table of common/Win1250.h. Every byte has a Unicode form, so FromWin1250 and
// ToWin1250 are exact inverses on all 256 bytes. A Unicode character that Windows-1250 has no
// byte for comes out in one of two named forms:
// - ToWin1250: as an HTML numeric character reference "&#N;" (N decimal), for text that goes
//   into a document, where the browser shows the character;
// - ToWin1250WithQuestionMarks: as "?", for plain texts outside documents.
// A lone UTF-16 surrogate counts as U+FFFD.

#include <QString>

#include <string>

QString FromWin1250(const std::string& text);
std::string ToWin1250(const QString& text);
std::string ToWin1250WithQuestionMarks(const QString& text);

// File names: the bytes on disk (UTF-8) and the QString Qt's file classes take.
QString FromUtf8Path(const std::string& path);
std::string ToUtf8Path(const QString& path);
