#pragma once
// The edit window's text as printing takes it: the engine's UTF-8 (GetEditedUnicode), where a
// byte that starts no valid UTF-8 sequence stands for the Windows-1250 character of that byte.
// So a character Windows-1250 lacks prints as itself, as the edit window shows it, not as the
// "&#N;" of the engine's Windows-1250 text.

#include <QString>

#include <string>

QString EditorTextToUnicode(const std::string& utf8);
