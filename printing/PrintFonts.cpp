#include "printing/PrintFonts.h"

#include "printing/PrintSettings.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

QString InstalledFamily(const std::string& name) {
    const QString wanted = QString::fromUtf8(name.c_str()).trimmed();
    if (wanted.isEmpty()) return QString();
    for (const QString& family : QFontDatabase::families())
        if (family.compare(wanted, Qt::CaseInsensitive) == 0) return family;
    return QString();
}

QString PrintFamily(const std::string& name) {
    const QString family = InstalledFamily(name);
    if (!family.isEmpty()) return family;
    // The family the system's fixed font resolves to, not an alias such as "monospace"; when Qt
    // does not see that one as fixed pitch (a variable font), the font boxes do not list it, so
    // the first family they do list.
    const QString system = QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).family();
    if (QFontDatabase::isFixedPitch(system)) return system;
    for (const QString& listed : QFontDatabase::families())
        if (QFontDatabase::isFixedPitch(listed) && !QFontDatabase::isPrivateFamily(listed))
            return listed;
    return system;
}

QFont PrintFont(const PrintFontSettings& settings) {
    QFont font(PrintFamily(settings.name));
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(settings.size);
    font.setItalic(settings.italic);
    font.setBold(settings.bold);
    font.setUnderline(settings.underline);
    return font;
}
