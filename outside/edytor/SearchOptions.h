#pragma once
// What the find and replace dialogs search for.

#include <QString>

struct SearchOptions {
    QString text;
    QString replacement;
    bool matchCase = false;
    bool wholeWords = false;
    bool regularExpression = false;
    bool backwards = false;
};
