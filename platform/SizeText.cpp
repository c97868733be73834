#include "platform/SizeText.h"

#include <QLocale>

QString FileSizeText(qint64 bytes) {
    const QLocale polish(QLocale::Polish, QLocale::Poland);
    if (bytes < 1024) return polish.toString(bytes) + QStringLiteral(" B");
    static const char* const kUnits[] = {"KB", "MB", "GB", "TB"};
    double value = static_cast<double>(bytes) / 1024.0;
    int unit = 0;
    while (value >= 1024.0 && unit < 3) {
        value /= 1024.0;
        ++unit;
    }
    return polish.toString(value, 'f', 1) + QLatin1Char(' ') + QLatin1String(kUnits[unit]);
}
