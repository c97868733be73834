#pragma once
// Alt letters of menus: every item of a menu bar, and of every menu below it, gets one where its
// caption has none, distinct from those of the other items of the same menu. Letters chosen by
// hand stay; a new one is the first letter of a word no other item uses, else another letter of
// the caption (a-z and digits only: a Polish letter needs AltGr on the Polish keyboard).

#include <QChar>
#include <QString>

class QMenu;
class QMenuBar;

// An action with this property set to true keeps its caption (recent file names).
extern const char* const kNoMenuLetter;

void GiveMenuLetters(QMenuBar* bar);
void GiveMenuLetters(QMenu* menu);

// The lower-case letter after a single "&" of the caption, or a null character.
QChar MenuLetter(const QString& caption);
// The caption as shown, without its "&" marks ("&&" is one "&").
QString WithoutMenuLetter(const QString& caption);
