#pragma once
// File sizes as the program shows them, one form everywhere: "453 B", "1,1 KB", "2,4 MB",
// Polish decimal comma, units of 1024.

#include <QString>

QString FileSizeText(qint64 bytes);
