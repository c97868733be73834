/*
 * Turns the extension lists in the program's settings into lower-case endings and tests file names
 * against them. The lists are read once, in the constructor, so a change in the settings takes
 * effect only in a new object.
 */
#include "FileFilter.h"

#include "common/TextUtils.h"
#include "platform/Encoding.h"

FileFilter::FileFilter(int kinds) : everything_(kinds == 0) {
    for (int kind : {Html, Graphics, Media, ServerScript}) {
        if (!(kinds & kind)) continue;
        for (const QString& extension : ParseList(FromWin1250(ReadFileFilter(kind)))) {
            if (extension == QLatin1String(".*"))
                everything_ = true;  // "*.*" in a list
            else if (!extensions_.contains(extension))
                extensions_.append(extension);
        }
    }
}

bool FileFilter::Matches(const QString& fileName) const {
    if (everything_) return true;
    const QString name = fileName.toLower();
    // The size check refuses a name that is nothing but the extension: ".html" alone does not
    // match, "a.html" does.
    for (const QString& extension : extensions_)
        if (name.endsWith(extension) && name.size() > extension.size()) return true;
    return false;
}

QStringList FileFilter::ParseList(const QString& list) {
    QStringList result;
    for (QString entry : list.split(QLatin1Char(';'))) {
        entry = entry.trimmed().toLower();
        while (entry.startsWith(QLatin1Char('*'))) entry.remove(0, 1);
        if (entry.isEmpty() || entry == QLatin1String(".")) continue;
        // "htm" becomes ".htm", so it cannot match a name like "xhtm".
        if (!entry.startsWith(QLatin1Char('.'))) entry.prepend(QLatin1Char('.'));
        if (!result.contains(entry)) result.append(entry);
    }
    return result;
}
