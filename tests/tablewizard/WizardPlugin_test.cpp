// The table wizard end to end: the bar with the real editor engine finds the built
// Plugins/tablewizard.plg, "Narzędzia > Kreatory > Wizualny Kreator Tabel" runs it, the user
// types into the grid and closes the window, answering the wizard's own message boxes, and the
// table lands in the document.

#include "Tabler2000.h"
#include "edytor.h"
#include "platform/HostApplication.h"
#include "shell/TMain.h"
#include "tests/support/TempDir.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <deque>
#include <fstream>
#include <memory>
#include <string>

namespace {

QAction* FindItem(QMenuBar* bar, const QStringList& path) {
    QList<QAction*> actions = bar->actions();
    for (int i = 0; i < path.size(); ++i) {
        QAction* found = nullptr;
        for (QAction* action : actions)
            if (action->text() == path[i]) found = action;
        if (!found) return nullptr;
        if (i + 1 == path.size()) return found;
        if (!found->menu()) return nullptr;
        actions = found->menu()->actions();
    }
    return nullptr;
}

QWidget* TopLevel(const char* name) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String(name) && widget->isVisible()) return widget;
    return nullptr;
}

std::string WithoutCarriageReturns(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

// The user at the wizard: types a letter into the first cell, then closes the window as often
// as needed, answering each question box with the next queued button text.
class WizardUser : public QObject {
public:
    explicit WizardUser(std::deque<QString> answers) : answers_(std::move(answers)) {
        connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
        timer_.start(10);
    }
    QStringList questions;
    bool sawWizard = false;

private:
    void Tick() {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            if (answers_.empty()) return;
            questions << box->text();
            const QString answer = answers_.front();
            answers_.pop_front();
            for (QAbstractButton* button : box->buttons())
                if (button->text() == answer) {
                    button->click();
                    return;
                }
            return;
        }
        QWidget* wizard = TopLevel("MainPlug");
        if (!wizard || modal != wizard || answers_.empty()) return;
        if (!sawWizard) {
            sawWizard = true;
            QWidget* grid = wizard->findChild<QWidget*>(QStringLiteral("Tabler2000"));
            QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
            QTest::keyClick(grid, Qt::Key_A);
        }
        // The close box, as a window manager sends it.
        QMetaObject::invokeMethod(wizard, "close", Qt::QueuedConnection);
    }

    std::deque<QString> answers_;
    QTimer timer_;
};

}  // namespace

class WizardPluginTest : public QObject {
    Q_OBJECT

private slots:
    void init() { config_ = std::make_unique<TempConfigHome>(true); }
    void cleanup() {
        SetModifiedFlagTo(false);
        UnloadEditor();
        config_.reset();
    }

    void wizardFromTheMenuPutsItsTableIntoTheDocument() {
        TempDir dir;
        const std::string path = dir.File("index.html");
        std::ofstream(path, std::ios::binary) << "<html><body>X</body></html>";
        HostApplication host;
        TMain bar(host, path);
        bar.pluginFolder = KETRA_PLUGINS_DIR;
        bar.show();
        QTRY_VERIFY(ISEditor());
        QTRY_COMPARE(GetCurrentFileName(), path);
        SetSelStart(static_cast<int>(GetText().find('X')));
        SetSelLength(0);
        const QString helpFile = host.helpFile;

        QAction* item = nullptr;
        QTRY_VERIFY((item = FindItem(bar.menuBar(), {QStringLiteral("Narzędzia"), QStringLiteral("Kreatory"),
                                                     QStringLiteral("Wizualny Kreator Tabel")})));
        // The first attempt is refused (No, then Yes), the second closes and exports.
        WizardUser user({QStringLiteral("Nie"), QStringLiteral("Tak"), QStringLiteral("Tak"),
                         QStringLiteral("Tak")});
        item->trigger();
        QVERIFY(user.sawWizard);
        QCOMPARE(user.questions,
                 (QStringList{QStringLiteral("Zakończyc pracę kreatora tabel?"),
                              QStringLiteral("Eksportować tabelkę do Ketra'a II?"),
                              QStringLiteral("Zakończyc pracę kreatora tabel?"),
                              QStringLiteral("Eksportować tabelkę do Ketra'a II?")}));

        TTabler2000 expected;
        QVERIFY(expected.NewTable(4, 4, 100, 100, 1));
        QVERIFY(expected.SetCellsText("a"));
        QCOMPARE(WithoutCarriageReturns(GetText()),
                 WithoutCarriageReturns("<html><body>" + expected.TableHTML() + "X</body></html>"));
        // Nothing of the wizard is left, and the program's help file is its own again.
        QCOMPARE(TopLevel("MainPlug"), nullptr);
        QCOMPARE(TopLevel("Properties"), nullptr);
        QCOMPARE(host.helpFile, helpFile);
    }

    void declinedExportLeavesTheDocument() {
        TempDir dir;
        const std::string path = dir.File("index.html");
        std::ofstream(path, std::ios::binary) << "<p>bez zmian</p>";
        HostApplication host;
        TMain bar(host, path);
        bar.pluginFolder = KETRA_PLUGINS_DIR;
        bar.show();
        QTRY_VERIFY(ISEditor());
        QTRY_COMPARE(GetCurrentFileName(), path);
        QAction* item = nullptr;
        QTRY_VERIFY((item = FindItem(bar.menuBar(), {QStringLiteral("Narzędzia"), QStringLiteral("Kreatory"),
                                                     QStringLiteral("Wizualny Kreator Tabel")})));
        WizardUser user({QStringLiteral("Tak"), QStringLiteral("Nie")});
        item->trigger();
        QVERIFY(user.sawWizard);
        QCOMPARE(GetText(), std::string("<p>bez zmian</p>"));
    }

private:
    std::unique_ptr<TempConfigHome> config_;
};

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    WizardPluginTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "WizardPlugin_test.moc"
