/*
 * Gives menu items their Alt letters in two passes over one menu's actions: the first collects the
 * letters already in captions, the second picks free ones for the rest. It then goes down into the
 * submenus, each with a fresh set, so a letter may be used again in another menu.
 */
#include "platform/MenuLetters.h"

#include <QAction>
#include <QList>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

const char* const kNoMenuLetter = "ketraNoMenuLetter";

namespace {

bool Usable(QChar letter) {
    const char16_t c = letter.toLower().unicode();
    return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
}

// The caption with "&" before the character at the index (an index into the shown text).
QString Marked(const QString& caption, int shownIndex) {
    // Shown positions lag behind caption positions after "&&", which counts as one: for "A && B"
    // and index 4 the result is "A && &B".
    QString result;
    int shown = 0;
    for (int i = 0; i < caption.size(); ++i) {
        if (shown == shownIndex) result += QLatin1Char('&');
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size() &&
            caption[i + 1] == QLatin1Char('&')) {
            result += QStringLiteral("&&");
            ++i;
        } else {
            result += caption[i];
        }
        ++shown;
    }
    return result;
}

QString LetterFor(const QString& caption, QSet<QChar>& used) {
    const QString shown = WithoutMenuLetter(caption);
    // With "z" taken, "Zapisz jako" tries positions 0 and 7 before the others and becomes "Zapisz
    // &jako".
    QList<int> order;
    for (int i = 0; i < shown.size(); ++i)
        if (i == 0 || !shown[i - 1].isLetterOrNumber()) order << i;  // word starts first
    for (int i = 0; i < shown.size(); ++i)
        if (!order.contains(i)) order << i;
    for (int i : order) {
        const QChar letter = shown[i].toLower();
        if (!Usable(letter) || used.contains(letter)) continue;
        used.insert(letter);
        return Marked(caption, i);
    }
    return caption;  // every letter taken: the item stays without one
}

void GiveLetters(const QList<QAction*>& actions) {
    QSet<QChar> used;
    // Letters are collected from the whole menu before one is given out, or an early item could
    // take a letter that a later caption already has.
    for (const QAction* action : actions) {
        const QChar letter = MenuLetter(action->text());
        if (!letter.isNull()) used.insert(letter);
    }
    for (QAction* action : actions) {
        if (action->isSeparator() || action->text().isEmpty() ||
            action->property(kNoMenuLetter).toBool() || !MenuLetter(action->text()).isNull())
            continue;
        action->setText(LetterFor(action->text(), used));
    }
    for (QAction* action : actions)
        if (action->menu()) GiveMenuLetters(action->menu());
}

}  // namespace

void GiveMenuLetters(QMenuBar* bar) {
    if (bar) GiveLetters(bar->actions());
}

void GiveMenuLetters(QMenu* menu) {
    if (menu) GiveLetters(menu->actions());
}

QChar MenuLetter(const QString& caption) {
    for (int i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&')) continue;
        if (caption[i + 1] == QLatin1Char('&')) {
            // Skips the second "&" too, so in "&&&x" the third one is the mark.
            ++i;
            continue;
        }
        return caption[i + 1].toLower();
    }
    return QChar();
}

QString WithoutMenuLetter(const QString& caption) {
    QString shown;
    for (int i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) {
                shown += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        shown += caption[i];
    }
    return shown;
}
