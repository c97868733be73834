/*
 * Drives the real Qt dialogs behind QtMessageBoxes and checks both what the user would see and
 * what the caller gets back. The calls block in a modal event loop, so a test first arms
 * WhenModalShows, whose timer fires inside that loop, records the dialog into a Seen and runs the
 * test's action to close it. Only then does the call return, and the test compares its result and
 * the record with what it expects. Arming has to come before the call, as nothing after it runs
 * while the dialog is open.
 */
#include "platform/QtMessageBoxes.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "tests/support/DialogKeys.h"

#include <functional>
#include <ostream>

// Readable failures.
void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

// The boxes need a QApplication; one for the whole program.
class QtApplicationEnvironment : public testing::Environment {
public:
    void SetUp() override {
        // QApplication keeps a reference to argc and goes on using argv, so both must live as long
        // as it does.
        static int argc = 1;
        static char name[] = "QtMessageBoxes_test";
        static char* argv[] = {name, nullptr};
        app_ = new QApplication(argc, argv);
        QApplication::setApplicationDisplayName(QString::fromUtf8("Ketra – test"));
    }
    // Deleting it here shuts Qt down while main is still running, before static objects are
    // destroyed.
    void TearDown() override { delete app_; }

private:
    QApplication* app_ = nullptr;
};

// Nothing reads the variable; its initialiser does the work of registering the environment, which
// GoogleTest then owns.
[[maybe_unused]] testing::Environment* const environment =
    testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

// What the test saw of a box.
struct Seen {
    QString title;
    QString text;
    QStringList buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Kept for comparison only; it stays null when the dialog has no parent or none was seen.
    QWidget* parent = nullptr;
};

// Once the next modal dialog is shown: records it into seen and runs act on it. A dialog the
// action leaves open is rejected after a while, so a broken test fails instead of hanging.
void WhenModalShows(Seen& seen, std::function<void(QDialog&)> act) {
    // The timer has no parent and deletes itself after finding a dialog. The lambda copies act but
    // refers to seen, so seen must outlive the blocking call.
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, &seen, act] {
        // Until a modal dialog is visible, the tick does nothing and the next one, 5 ms later,
        // looks again.
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        // Stopped before act runs: if act lets events through, another tick would record the
        // dialog and act on it a second time.
        timer->stop();
        timer->deleteLater();
        seen.title = dialog->windowTitle();
        seen.parent = dialog->parentWidget();
        // A message box gives its text and icon directly; for another dialog, such as the input
        // one, the first label found is taken as the prompt.
        if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
            seen.text = box->text();
            seen.icon = box->icon();
            for (QAbstractButton* button : box->buttons()) seen.buttons << button->text();
            seen.buttons.sort();  // in the order of the style's button layout
        } else if (auto* label = dialog->findChild<QLabel*>()) {
            seen.text = label->text();
        }
        act(*dialog);
        // The dialog may be destroyed long before the check three seconds later, and a QPointer
        // turns null when that happens.
        QPointer<QDialog> open(dialog);
        QTimer::singleShot(3000, qApp, [open] {
            if (open && open->isVisible()) {
                ADD_FAILURE() << "the dialog stayed open";
                open->reject();
            }
        });
    });
    timer->start();
}

// Matches the full caption including the ampersand of its Alt letter, so "Tak" would not find
// "&Tak". If no visible button fits, the dialog is rejected so that the blocked call can return.
void Click(QDialog& dialog, const QString& text) {
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        if (button->text() == text && button->isVisible()) {
            button->click();
            return;
        }
    }
    ADD_FAILURE() << "no button " << text.toStdString();
    dialog.reject();
}

void PressEscape(QDialog& dialog) {
    // The key goes where a real key press would, to the widget with the focus; one that doesn't
    // use Escape passes it up to the dialog.
    QWidget* target = dialog.focusWidget() ? dialog.focusWidget() : &dialog;
    QTest::keyClick(target, Qt::Key_Escape);
}

// --- Questions
// ------------------------------------------------------------------------------------

enum class Question { YesNo, YesNoCancel };
// Escape and Close are separate because one arrives as a key press and the other as a close
// request for the window.
enum class Action { ClickYes, ClickNo, ClickCancel, Escape, Close };

struct AnswerCase {
    const char* name;
    Question question;
    Action action;
    int expected;
};

class QtMessageBoxesAnswer : public testing::TestWithParam<AnswerCase> {};

TEST_P(QtMessageBoxesAnswer, ComesFromTheButtonPressed) {
    const AnswerCase& c = GetParam();
    Seen seen;
    WhenModalShows(seen, [&c](QDialog& dialog) {
        switch (c.action) {
            case Action::ClickYes:
                Click(dialog, "&Tak");
                break;
            case Action::ClickNo:
                Click(dialog, "&Nie");
                break;
            case Action::ClickCancel:
                Click(dialog, "&Anuluj");
                break;
            case Action::Escape:
                PressEscape(dialog);
                break;
            case Action::Close:
                dialog.close();
                break;
        }
    });
    QtMessageBoxes boxes;
    const std::string question = "Zapisać zmiany w „nowy.html”?";
    const int answer =
        c.question == Question::YesNo ? boxes.AskYesNo(question) : boxes.AskYesNoCancel(question);
    EXPECT_EQ(answer, c.expected);
    EXPECT_EQ(seen.title, QString::fromUtf8("Ketra – test"));
    EXPECT_EQ(seen.text, QString::fromUtf8(question.c_str()));
    EXPECT_EQ(seen.icon, QMessageBox::Question);
    // The labels were sorted when recorded, so the expected lists are alphabetical and say nothing
    // of the order on screen.
    EXPECT_EQ(seen.buttons, c.question == Question::YesNo ? QStringList({"&Nie", "&Tak"})
                                                          : QStringList({"&Anuluj", "&Nie", "&Tak"}));
}

// Tak gives 6, Nie 7 and Anuluj 2. Leaving by Escape or by closing the window counts as Anuluj
// where that button exists, so it gives 2; a box with only Tak and Nie gives 0, which callers can
// tell from either button.
INSTANTIATE_TEST_SUITE_P(
    Buttons, QtMessageBoxesAnswer,
    testing::Values(AnswerCase{"YesNoTak", Question::YesNo, Action::ClickYes, 6},
                    AnswerCase{"YesNoNie", Question::YesNo, Action::ClickNo, 7},
                    AnswerCase{"YesNoEscape", Question::YesNo, Action::Escape, 0},
                    AnswerCase{"YesNoClosed", Question::YesNo, Action::Close, 0},
                    AnswerCase{"YesNoCancelTak", Question::YesNoCancel, Action::ClickYes, 6},
                    AnswerCase{"YesNoCancelNie", Question::YesNoCancel, Action::ClickNo, 7},
                    AnswerCase{"YesNoCancelAnuluj", Question::YesNoCancel, Action::ClickCancel, 2},
                    AnswerCase{"YesNoCancelEscape", Question::YesNoCancel, Action::Escape, 2},
                    AnswerCase{"YesNoCancelClosed", Question::YesNoCancel, Action::Close, 2}),
    [](const testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

TEST(QtMessageBoxes, BoxBelongsToTheActiveWindow) {
    QWidget window;
    window.show();
    // The box is expected to take the active window as its parent, so the test first makes sure
    // that the activation worked.
    QApplication::setActiveWindow(&window);
    ASSERT_EQ(QApplication::activeWindow(), &window);
    Seen seen;
    WhenModalShows(seen, [](QDialog& dialog) { Click(dialog, "&Tak"); });
    EXPECT_EQ(QtMessageBoxes().AskYesNo("?"), 6);
    EXPECT_EQ(seen.parent, &window);
}

// --- Messages
// -------------------------------------------------------------------------------------

TEST(QtMessageBoxes, MessagesShowTheirKindAndCloseWithOk) {
    const std::pair<MessageKind, QMessageBox::Icon> kinds[] = {
        {MessageKind::Information, QMessageBox::Information},
        {MessageKind::Warning, QMessageBox::Warning},
        {MessageKind::Error, QMessageBox::Critical},
    };
    for (const auto& [kind, icon] : kinds) {
        SCOPED_TRACE(static_cast<int>(kind));
        Seen seen;
        WhenModalShows(seen, [](QDialog& dialog) { Click(dialog, "OK"); });
        QtMessageBoxes().ShowMessage("Błąd I/O podczas zapisu do pliku !", kind);
        EXPECT_EQ(seen.icon, icon);
        EXPECT_EQ(seen.buttons, QStringList({"OK"}));
        EXPECT_EQ(seen.text, QString::fromUtf8("Błąd I/O podczas zapisu do pliku !"));
        EXPECT_EQ(seen.title, QString::fromUtf8("Ketra – test"));
    }
    // Text that looks like markup must come back with its tags, and Escape must be enough to close
    // a box that has only an OK button.
    Seen seen;
    WhenModalShows(seen, PressEscape);
    QtMessageBoxes().ShowMessage("<b>nie pogrubione</b>", MessageKind::Information);
    EXPECT_EQ(seen.text, "<b>nie pogrubione</b>");
}

// The program sets no display name (its application name is the settings' folder name):
// the boxes say the product's name.
TEST(QtMessageBoxes, WithoutADisplayNameTheTitleIsTheProductsName) {
    // Both names belong to the whole application, which the tests share, so they are saved here
    // and put back at the end.
    const QString displayName = QApplication::applicationDisplayName();
    const QString name = QApplication::applicationName();
    // Qt falls back to the application name when no display name is set; a name unlike the
    // expected title shows that the box doesn't use that fallback.
    QApplication::setApplicationName(QStringLiteral("Ketra2000"));
    QApplication::setApplicationDisplayName(QString());
    Seen seen;
    WhenModalShows(seen, [](QDialog& dialog) { Click(dialog, "OK"); });
    QtMessageBoxes().ShowMessage("x", MessageKind::Information);
    EXPECT_EQ(seen.title, QStringLiteral("Ketra II"));
    QApplication::setApplicationName(name);
    QApplication::setApplicationDisplayName(displayName);
}

// --- Input
// ----------------------------------------------------------------------------------------

TEST(QtMessageBoxes, InputQueryReturnsTheTextOnOk) {
    Seen seen;
    QString shownValue;
    WhenModalShows(seen, [&shownValue](QDialog& dialog) {
        auto* edit = dialog.findChild<QLineEdit*>();
        // A failed ASSERT leaves only this lambda, not the test; the dialog then stays open until
        // the three-second guard rejects it.
        ASSERT_NE(edit, nullptr);
        // Read before the field is overwritten, to show that the caller's value was offered as the
        // starting text.
        shownValue = edit->text();
        edit->setText(QString::fromUtf8("Źródła"));
        Click(dialog, "OK");
    });
    std::string value = "stara";
    EXPECT_TRUE(QtMessageBoxes().InputQuery("Nowy katalog", "Nazwa:", value));
    EXPECT_EQ(value, "Źródła");
    EXPECT_EQ(shownValue, "stara");
    EXPECT_EQ(seen.title, "Nowy katalog");
    EXPECT_EQ(seen.text, "Nazwa:");
}

// The prompt's Alt letter reaches the text box.
TEST(QtMessageBoxes, InputQueryPromptLetterReachesTheField) {
    Seen seen;
    // Starts out non-empty so that the test fails if the dialog never appears and the lambda never
    // runs.
    QString missing = QStringLiteral("not shown");
    WhenModalShows(seen, [&missing](QDialog& dialog) {
        missing = FieldsWithoutAltLetter(dialog);
        dialog.reject();
    });
    std::string value;
    QtMessageBoxes().InputQuery("Skocz do linii", "&Podaj numer linii", value);
    EXPECT_EQ(missing.toStdString(), "");
}

TEST(QtMessageBoxes, InputQueryCancelledKeepsTheValue) {
    for (bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Anuluj");
        Seen seen;
        WhenModalShows(seen, [escape](QDialog& dialog) {
            // The field is changed before cancelling, so a value still reading "stara" proves that
            // the edit was dropped.
            dialog.findChild<QLineEdit*>()->setText("inna");
            if (escape)
                PressEscape(dialog);
            else
                Click(dialog, "&Anuluj");
        });
        std::string value = "stara";
        EXPECT_FALSE(QtMessageBoxes().InputQuery("", "Nazwa:", value));
        EXPECT_EQ(value, "stara");
        EXPECT_EQ(seen.title, QString::fromUtf8("Ketra – test"));  // no caption: the application's
    }
}

}  // namespace
