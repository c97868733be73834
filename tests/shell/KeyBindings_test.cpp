// The shipped key bindings against the keys the program's own windows use: every combination of
// an action or a menu letter of the bar and the editor window is locked, and none is bound.

#include "edytor.h"
#include "platform/HostApplication.h"
#include "platform/IniFile.h"
#include "shell/TMain.h"
#include "tests/support/TempDir.h"
#include "toolbars/KeyboardIO.h"

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>

#include <memory>
#include <set>
#include <string>

namespace {

// Modifier bits and one capital letter or digit. The ordering by mode and then key is there for
// std::set.
struct Combination {
    unsigned char mode;
    char key;
    bool operator<(const Combination& other) const {
        return mode != other.mode ? mode < other.mode : key < other.key;
    }
};

// The combinations a binding file can name: modifiers and one letter or digit.
void Collect(const QKeySequence& sequence, std::set<Combination>& into) {
    // sequence[0] needs at least one combination, and an action without a shortcut gives none. For
    // a sequence of several steps only the first is looked at.
    if (sequence.isEmpty()) return;
    const QKeyCombination combination = sequence[0];
    const int key = combination.key();
    const bool letter = key >= Qt::Key_A && key <= Qt::Key_Z;
    const bool digit = key >= Qt::Key_0 && key <= Qt::Key_9;
    if (!letter && !digit) return;
    const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
    unsigned char mode = 0;
    if (modifiers & Qt::ControlModifier) mode |= kModeCtrl;
    if (modifiers & Qt::ShiftModifier) mode |= kModeShift;
    if (modifiers & Qt::AltModifier) mode |= kModeAlt;
    // Qt's codes for A to Z and 0 to 9 equal their ASCII codes, so the cast gives the character:
    // Ctrl+Shift+S becomes the Ctrl and Shift bits with 'S'. A key without modifiers is left out.
    if (mode != 0) into.insert({mode, static_cast<char>(key)});
}

void CollectWindow(QMainWindow* window, std::set<Combination>& into) {
    // findChildren searches the whole tree below the window, so actions owned by nested menus and
    // toolbars are included.
    for (const QAction* action : window->findChildren<QAction*>())
        for (const QKeySequence& key : action->shortcuts()) Collect(key, into);
    // The mnemonic of a menu title is an Alt combination: "&Plik" gives Alt+P. A title without a
    // marked letter gives an empty sequence, which Collect drops.
    for (const QAction* menu : window->menuBar()->actions())
        Collect(QKeySequence::mnemonic(menu->text()), into);
}

std::string Name(const Combination& c) {
    return ShortCutText(c.mode, c.key);
}

}  // namespace

class KeyBindingsTest : public QObject {
    Q_OBJECT

private slots:
    void theProgramsOwnCombinationsAreLockedAndNoneIsBound() {
        TempConfigHome config(true);
        HostApplication host;
        {
            TMain bar(host, std::string());
            bar.runCommand = [](const std::string&) {};
            bar.show();
            // The editor window may appear only after show() has returned, so the check waits
            // while events are handled.
            QTRY_VERIFY(ExportEditor() != nullptr);
            auto* editor = qobject_cast<QMainWindow*>(ExportEditor());
            QVERIFY(editor);

            std::set<Combination> used;
            CollectWindow(&bar, used);
            CollectWindow(editor, used);
            QVERIFY(used.size() > 10);  // the windows were read at all

            IniFile locked;
            QCOMPARE(locked.Load(KETRA_SERVICES_DIR "/Locked.def"), IniFile::LoadStatus::Read);
            IniFile bindings;
            QCOMPARE(bindings.Load(KETRA_SERVICES_DIR "/ShortCut.def"), IniFile::LoadStatus::Read);
            std::set<Combination> bound;
            const int count = std::stoi(bindings.ReadString("ShortCut", "Count", "0"));
            // Entries are numbered from 1. A missing entry reads as empty and is skipped like a
            // key with a longer name, which could not equal a collected combination anyway.
            for (int i = 1; i <= count; ++i) {
                const std::string n = "Key" + std::to_string(i);
                const std::string key = bindings.ReadString("ShortCut", n + "_Char", "");
                if (key.size() == 1)
                    bound.insert({static_cast<unsigned char>(
                                      std::stoi(bindings.ReadString("ShortCut", n + "_Mode", "0"))),
                                  key[0]});
            }
            // Two separate demands on each combination: its character stands in the "def" list of
            // the section for its modifiers, and no shipped binding uses it. The message names the
            // combination, as the loop alone would not tell which one failed.
            for (const Combination& c : used) {
                const std::string keys = locked.ReadString(
                    LockedSectionName(c.mode & kModeCtrl, c.mode & kModeShift, c.mode & kModeAlt),
                    "def", "");
                QVERIFY2(keys.find(c.key) != std::string::npos,
                         ("not locked: " + Name(c)).c_str());
                QVERIFY2(!bound.count(c), ("bound by the shipped file: " + Name(c)).c_str());
            }
            // Must succeed while the bar still exists; a refusal would mean a document stayed
            // open.
            QVERIFY(CloseAllWindows());
        }
        UnloadEditor();
    }
};

QTEST_MAIN(KeyBindingsTest)
#include "KeyBindings_test.moc"
