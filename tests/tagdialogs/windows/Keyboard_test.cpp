// Every window of this part of the library can be worked from the keyboard: on each page the
// Alt letters of the fields, the page tabs and the buttons differ, and every marked label leads
// to a field.

#include "TagDialogTesting.h"
#include "tests/support/DialogKeys.h"

#include "tagdialogs/Anchor1.h"
#include "tagdialogs/CorectLocation1.h"
#include "tagdialogs/EMBED1.h"
#include "tagdialogs/HR1.h"
#include "tagdialogs/IMG1.h"
#include "tagdialogs/TINPUT.h"
#include "tagdialogs/TMEDIA.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>

#include <functional>
#include <map>
#include <memory>

namespace {

// Collects the Alt letters reachable on one page of a window and fails when two texts share one.
// Letters gathers them in a multimap keyed by lower-case letter, so texts with the same letter lie
// next to each other, and ExpectDistinct reports neighbours with equal keys. The parameterised
// cases build their windows through factories, because the constructors differ, and find the tab
// widget by the object name Pages; the corrector test walks three group boxes of one dialog.
// Comparing letters reads only texts and the parent tree, so it works on windows that were not
// shown.
QChar AltLetter(const QString& text) {
    // The bound leaves out the last character: a trailing ampersand marks nothing, and an empty
    // text gives the null QChar.
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&')) continue;
        // A doubled ampersand is a literal one, so both characters are skipped: "A && &B" gives b.
        if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text[i + 1].toLower();
    }
    return QChar();
}

// The Alt letters reachable while page (a child of window) is shown, with who carries them.
std::multimap<QChar, QString> Letters(QWidget& window, QWidget* page) {
    std::multimap<QChar, QString> letters;
    const auto add = [&letters](const QString& text) {
        const QChar letter = AltLetter(text);
        // Unmarked texts must stay out, or they would all collide under the null letter.
        if (!letter.isNull()) letters.emplace(letter, text);
    };
    // Tabs can be reached whichever page is shown, so their letters count for each page.
    for (QTabBar* tabs : window.findChildren<QTabBar*>())
        for (int i = 0; i < tabs->count(); ++i) add(tabs->tabText(i));
    const auto onPage = [&](QWidget* widget) {
        // A null page takes in the widgets of the whole window.
        if (!page || page->isAncestorOf(widget)) return true;
        // Outside every page: the buttons below them.
        for (QTabWidget* pages : window.findChildren<QTabWidget*>())
            if (pages->isAncestorOf(widget)) return false;
        // Reached by widgets outside the tab widgets, and by every widget of a window that has no
        // QTabWidget, whatever page is given.
        return true;
    };
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (!onPage(label) || AltLetter(label->text()).isNull()) continue;
        // EXPECT and not ASSERT, because a fatal assertion cannot return from a function that
        // gives a value.
        EXPECT_NE(label->buddy(), nullptr) << label->text().toStdString() << " leads nowhere";
        add(label->text());
    }
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (onPage(button)) add(button->text());
    return letters;
}

void ExpectDistinct(const std::multimap<QChar, QString>& letters, const std::string& where) {
    for (auto it = letters.begin(); it != letters.end(); ++it) {
        // Three texts on one letter give two failures, one for each neighbouring pair.
        const auto next = std::next(it);
        if (next != letters.end() && next->first == it->first)
            ADD_FAILURE() << where << ": \"" << it->second.toStdString() << "\" and \""
                          << next->second.toStdString() << "\"";
    }
}

struct WindowCase {
    const char* name;
    std::function<std::unique_ptr<QWidget>(const AttributePages::Files&)> make;
};

// GoogleTest finds this by argument type and prints the name instead of the bytes of the struct.
void PrintTo(const WindowCase& c, std::ostream* os) {
    *os << c.name;
}

const WindowCase kWindows[] = {
    {"Anchor",
     [](const AttributePages::Files& f) {
         return std::make_unique<TAnchor>("/s/a.html", "", nullptr, f);
     }},
    {"IMG",
     [](const AttributePages::Files& f) {
         return std::make_unique<TIMG>("/s/a.html", "", nullptr, f);
     }},
    {"HR", [](const AttributePages::Files& f) { return std::make_unique<THR>(nullptr, f); }},
    {"EMBED",
     [](const AttributePages::Files& f) {
         return std::make_unique<TEMBED>("/s/a.html", nullptr, f);
     }},
    {"Video",
     [](const AttributePages::Files& f) {
         return std::make_unique<TMEDIA>(MediaKind::Video, "/s/a.html", nullptr, f);
     }},
    {"Input",
     [](const AttributePages::Files& f) {
         return std::make_unique<TINPUT>("/s/a.html", nullptr, f);
     }},
};

class AltLetters : public testing::TestWithParam<WindowCase> {};

TEST_P(AltLetters, DifferOnEveryPage) {
    TestDefinitions definitions;
    // The definitions are declared first so that they outlive the window made from their files.
    std::unique_ptr<QWidget> window = GetParam().make(definitions.Files());
    auto* pages = window->findChild<QTabWidget*>(QStringLiteral("Pages"));
    ASSERT_NE(pages, nullptr);
    for (int page = 0; page < pages->count(); ++page)
        ExpectDistinct(Letters(*window, pages->widget(page)),
                       std::string(GetParam().name) + " page " + std::to_string(page));
}

// Every field of the definition page is reached by an Alt letter, its own or its label's (the
// style and script pages' grid by the page's own letter).
TEST_P(AltLetters, ReachEveryFieldOfTheDefinitionPage) {
    TestDefinitions definitions;
    std::unique_ptr<QWidget> window = GetParam().make(definitions.Files());
    auto* pages = window->findChild<QTabWidget*>(QStringLiteral("Pages"));
    ASSERT_NE(pages, nullptr);
    window->show();
    // The helper is given the window and no page, so the page under test has to be the current
    // one.
    pages->setCurrentIndex(0);
    EXPECT_EQ(FieldsWithoutAltLetter(*window).toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(Windows, AltLetters, testing::ValuesIn(kWindows),
                         [](const testing::TestParamInfo<WindowCase>& info) {
                             return info.param.name;
                         });

// The suite name can be used again here, because the parameterised tests are registered as
// Windows/AltLetters.
TEST(AltLetters, DifferInEveryStepOfTheCorrector) {
    TempDir dir;
    TCorectLocation dialog(dir.File("index.html"), "/elsewhere/a.gif");
    for (const char* step : {"Step1", "Step2", "Step3"})
        ExpectDistinct(Letters(dialog, dialog.findChild<QGroupBox*>(QString::fromLatin1(step))),
                       step);
}

}  // namespace
