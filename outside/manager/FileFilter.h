#pragma once
// Which files the resource manager shows: the extension lists of the program's filter settings
// (HTML, graphics, media, server scripts), any combination of them, or every file.

#include <QString>
#include <QStringList>

class FileFilter {
public:
    // Kinds as the filter settings number them; combine with |.
    enum Kind { Html = 1, Graphics = 2, Media = 4, ServerScript = 8, AllKinds = 15 };

    // Reads the lists of the given kinds from the settings now; kinds == 0 shows every file.
    explicit FileFilter(int kinds = AllKinds);

    // True when the file name (no folder needed) ends with one of the extensions.
    bool Matches(const QString& fileName) const;
    // The extensions, lower case, each with its leading ".".
    const QStringList& Extensions() const { return extensions_; }
    bool ShowsEverything() const { return everything_; }

    // ".html;.htm;*.css;" -> ".html", ".htm", ".css" (lower case, blanks and "*" dropped).
    static QStringList ParseList(const QString& list);

private:
    QStringList extensions_;
    bool everything_ = false;
};
