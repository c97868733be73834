#pragma once
// Keyboard checks for dialogs (Qt Widgets tests only): the Alt letters of a window's labels,
// check boxes, buttons and page tabs, and whether Enter and Esc end a shown dialog as OK and
// cancel.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

// Each Alt letter (lower case) with the texts that use it; a letter used twice clashes.
inline std::map<QChar, QStringList> AltLetters(const QWidget& window) {
    std::map<QChar, QStringList> letters;
    auto add = [&](const QString& text) {
        for (int i = 0; i + 1 < text.size(); ++i) {
            if (text[i] != QLatin1Char('&')) continue;
            if (text[i + 1] == QLatin1Char('&')) {
                ++i;
                continue;
            }
            letters[text[i + 1].toLower()] << text;
            break;
        }
    };
    // The window's own widgets, not those of the windows it opened.
    auto own = [&window](const QWidget* w) { return w->window() == &window; };
    // A hidden widget's letter does nothing, so it cannot clash.
    auto shown = [&window](const QWidget* w) { return w->isVisibleTo(&window) || !window.isVisible(); };
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (own(label) && shown(label)) add(label->text());
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (own(button) && shown(button)) add(button->text());
    for (const QTabBar* tabs : window.findChildren<QTabBar*>())
        if (own(tabs))
            for (int i = 0; i < tabs->count(); ++i) add(tabs->tabText(i));
    return letters;
}

// The text of every clash, empty when each letter is used once.
inline QString AltLetterClashes(const QWidget& window) {
    QString clashes;
    for (const auto& [letter, texts] : AltLetters(window))
        if (texts.size() > 1) clashes += texts.join(QStringLiteral(" / ")) + QLatin1Char('\n');
    return clashes;
}

// Each field of the window (text box, list, number, check and radio box) that no Alt letter
// reaches, by its object name: a field's letter is that of a label whose buddy it is, or its own.
// Only a-z and 0-9 count: a Polish letter needs AltGr, which Alt+letter never gives.
inline QString FieldsWithoutAltLetter(const QWidget& window) {
    auto hasLetter = [](const QString& text) {
        for (int i = 0; i + 1 < text.size(); ++i) {
            if (text[i] != QLatin1Char('&')) continue;
            const QChar letter = text[i + 1].toLower();
            if (letter != QLatin1Char('&'))
                return (letter >= QLatin1Char('a') && letter <= QLatin1Char('z')) ||
                       (letter >= QLatin1Char('0') && letter <= QLatin1Char('9'));
            ++i;
        }
        return false;
    };
    QList<const QWidget*> labelled;
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (label->buddy() && hasLetter(label->text())) labelled << label->buddy();
    auto isField = [](const QWidget* w) {
        return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
               qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QTextEdit*>(w) ||
               qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractItemView*>(w);
    };
    QString missing;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        if (widget->window() != &window || !widget->isVisibleTo(&window) || !widget->isEnabled())
            continue;
        bool inside = false;  // the line edit of a combo box, the spin box's own
        for (const QWidget* up = widget->parentWidget(); up && up != &window;
             up = up->parentWidget())
            if (isField(up)) inside = true;
        if (inside) continue;
        const auto* box = qobject_cast<const QAbstractButton*>(widget);
        const bool choice =
            qobject_cast<const QCheckBox*>(widget) || qobject_cast<const QRadioButton*>(widget);
        if (choice && !hasLetter(box->text()))
            missing +=
                widget->objectName() + QStringLiteral(" (") + box->text() + QStringLiteral(")\n");
        if (isField(widget) && !labelled.contains(widget))
            missing += widget->objectName() + QLatin1Char('\n');
    }
    return missing;
}

// Shows the dialog, presses the key on its focused field and gives the dialog's result.
inline int ResultOfKey(QDialog& dialog, Qt::Key key) {
    dialog.setResult(-1);
    dialog.show();
    QWidget* target = dialog.focusWidget() ? dialog.focusWidget() : &dialog;
    QTest::keyClick(target, key);
    return dialog.result();
}

// Each step of Tab through the fields of the page that goes up or left instead of on down the
// form, as "from -> to"; the dialog is shown for it.
inline QString TabOrderProblems(QDialog& dialog, QWidget* page) {
    dialog.show();
    std::vector<QWidget*> chain;
    QWidget* widget = page;
    for (int guard = 0; guard < 1000; ++guard) {
        widget = widget->nextInFocusChain();
        if (widget == page) break;
        if (!page->isAncestorOf(widget) || !widget->isVisible() || !widget->isEnabled() ||
            !(widget->focusPolicy() & Qt::TabFocus) || widget->focusProxy())
            continue;
        if (std::find(chain.begin(), chain.end(), widget) != chain.end()) break;
        chain.push_back(widget);
    }
    auto place = [page](const QWidget* w) {
        return QRect(w->mapTo(page, QPoint(0, 0)), w->size());
    };
    QString problems;
    for (std::size_t i = 1; i < chain.size(); ++i) {
        const QRect from = place(chain[i - 1]);
        const QPoint to = place(chain[i]).center();
        const bool sameRow = to.y() >= from.top() && to.y() <= from.bottom();
        if (to.y() < from.top() || (sameRow && to.x() < from.left()))
            problems += chain[i - 1]->objectName() + QStringLiteral(" -> ") +
                        chain[i]->objectName() + QLatin1Char('\n');
    }
    return problems;
}

// Each label of the page whose Alt letter does not put the focus into its field, as "label";
// the dialog is shown and made active for it.
inline QString AltLetterFocusProblems(QDialog& dialog, QWidget* page) {
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QString problems;
    for (QLabel* label : page->findChildren<QLabel*>()) {
        if (!label->buddy() || !label->isVisible()) continue;
        const QString text = label->text();
        const int amp = text.indexOf(QLatin1Char('&'));
        if (amp < 0 || amp + 1 >= text.size()) continue;
        const QChar letter = text[amp + 1].toLower();
        if (letter < QLatin1Char('a') || letter > QLatin1Char('z')) continue;
        QTest::keyClick(&dialog, Qt::Key(Qt::Key_A + (letter.unicode() - 'a')), Qt::AltModifier);
        QWidget* focused = QApplication::focusWidget();
        QWidget* field = label->buddy();
        while (field->focusProxy()) field = field->focusProxy();
        if (focused != field && !field->isAncestorOf(focused)) problems += text + QLatin1Char('\n');
    }
    return problems;
}

// What keeps the dialog from being used by keyboard alone: clashing Alt letters, a label's Alt
// letter not reaching its field or Tab not going down the "Definicja" page (the page named
// "DefinitionPage"), an Enter that does not confirm,
// an Esc that does not cancel. Empty when there is nothing.
inline QString KeyboardProblems(QDialog& dialog) {
    QString problems = AltLetterClashes(dialog) + FieldsWithoutAltLetter(dialog);
    if (auto* page = dialog.findChild<QWidget*>(QStringLiteral("DefinitionPage")))
        problems += AltLetterFocusProblems(dialog, page) + TabOrderProblems(dialog, page);
    if (ResultOfKey(dialog, Qt::Key_Return) != QDialog::Accepted)
        problems += QStringLiteral("Enter does not confirm\n");
    if (ResultOfKey(dialog, Qt::Key_Escape) != QDialog::Rejected)
        problems += QStringLiteral("Esc does not cancel\n");
    return problems;
}
