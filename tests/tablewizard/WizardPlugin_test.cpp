// The table wizard end to end: the bar with the real editor engine finds the built
// Plugins/tablewizard.plg, "Narzędzia > Kreatory > Wizualny Kreator Tabel" runs it, the user
// types into the grid and closes the window, answering the wizard's own message boxes, and the
// table lands in the document. The web engine comes in with the first preview, the wizard's or
// the editor's, from System/preview.so: loading the plug-in brings none.

#include "Tabler2000.h"
#include "edytor.h"
#include "platform/HostApplication.h"
#include "shell/TMain.h"
#include "tests/support/MappedFiles.h"
#include "tests/support/TempDir.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include "platform/MenuLetters.h"

#include <deque>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace {

QAction* FindItem(QMenuBar* bar, const QStringList& path) {
    QList<QAction*> actions = bar->actions();
    for (int i = 0; i < path.size(); ++i) {
        QAction* found = nullptr;
        for (QAction* action : actions)
            if (WithoutMenuLetter(action->text()) == path[i]) found = action;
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

// Waits for the web view's page to load; the view's class is the preview library's, reached
// through its signal's name.
bool PageLoaded(QObject* view) {
    QSignalSpy loaded(view, SIGNAL(loadFinished(bool)));
    return loaded.wait(60000) && loaded.first().first().toBool();
}

std::string WithoutCarriageReturns(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

// What the user does in the wizard before closing it: by default types a letter into the first
// cell.
using WizardWork = std::function<void(QWidget* wizard)>;

void TypeALetter(QWidget* wizard) {
    QWidget* grid = wizard->findChild<QWidget*>(QStringLiteral("Tabler2000"));
    QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
    QTest::keyClick(grid, Qt::Key_A);
}

// The user at the wizard: does the work, then closes the window as often as needed, answering
// each question box with the next queued answer: "Tak" and "Nie" by the button's role, others
// by the button's text.
class WizardUser : public QObject {
public:
    explicit WizardUser(std::deque<QString> answers, WizardWork work = TypeALetter)
        : answers_(std::move(answers)), work_(std::move(work)) {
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
            const QMessageBox::ButtonRole role = answer == QLatin1String("Tak")   ? QMessageBox::YesRole
                                                 : answer == QLatin1String("Nie") ? QMessageBox::NoRole
                                                                                  : QMessageBox::InvalidRole;
            for (QAbstractButton* button : box->buttons())
                if (role != QMessageBox::InvalidRole ? box->buttonRole(button) == role
                                                     : button->text() == answer) {
                    button->click();
                    return;
                }
            return;
        }
        QWidget* wizard = TopLevel("MainPlug");
        if (!wizard || modal != wizard || answers_.empty()) return;
        // The work may wait in an event loop of its own, where this timer goes on.
        if (working_) return;
        if (!sawWizard) {
            sawWizard = true;
            working_ = true;
            work_(wizard);
            working_ = false;
        }
        // The close box, as a window manager sends it.
        QMetaObject::invokeMethod(wizard, "close", Qt::QueuedConnection);
    }

    std::deque<QString> answers_;
    WizardWork work_;
    bool working_ = false;
    QTimer timer_;
};

// The bar with one document of that text open and the built plug-ins loaded.
class BarWithDocument {
public:
    explicit BarWithDocument(const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
        bar = std::make_unique<TMain>(host, path);
        bar->pluginFolder = KETRA_PLUGINS_DIR;
        bar->show();
    }
    // The wizard's menu item once the document is open; null when either does not come.
    QAction* WizardItem() {
        QAction* item = nullptr;
        QTest::qWaitFor([&] {
            return ISEditor() && GetCurrentFileName() == path &&
                   (item = FindItem(bar->menuBar(),
                                    {QStringLiteral("Narzędzia"), QStringLiteral("Kreatory"),
                                     QStringLiteral("Wizualny Kreator Tabel")}));
        });
        return item;
    }

    TempDir dir;
    const std::string path = dir.File("index.html");
    HostApplication host;
    std::unique_ptr<TMain> bar;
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
        BarWithDocument open("<html><body>X</body></html>");
        QAction* item = open.WizardItem();
        QVERIFY(item);
        SetSelStart(static_cast<int>(GetText().find('X')));
        SetSelLength(0);
        const QString helpFile = open.host.helpFile;

        // The first attempt is refused (No, then Yes), the second closes and exports.
        WizardUser user({QStringLiteral("Nie"), QStringLiteral("Tak"), QStringLiteral("Tak"),
                         QStringLiteral("Tak")});
        item->trigger();
        QVERIFY(user.sawWizard);
        QCOMPARE(user.questions,
                 (QStringList{QStringLiteral("Zakończyć pracę kreatora tabel?"),
                              QStringLiteral("Eksportować tabelkę do Ketra'a II?"),
                              QStringLiteral("Zakończyć pracę kreatora tabel?"),
                              QStringLiteral("Eksportować tabelkę do Ketra'a II?")}));

        TTabler2000 expected;
        QVERIFY(expected.NewTable(4, 4, 100, 100, 1));
        QVERIFY(expected.SetCellsText("a"));
        QCOMPARE(WithoutCarriageReturns(GetText()),
                 WithoutCarriageReturns("<html><body>" + expected.TableHTML() + "X</body></html>"));
        // Nothing of the wizard is left, and the program's help file is its own again.
        QCOMPARE(TopLevel("MainPlug"), nullptr);
        QCOMPARE(TopLevel("Properties"), nullptr);
        QCOMPARE(open.host.helpFile, helpFile);
    }

    void wizardOpensTheTableAtTheCaretAndGivesBackOnlyTheChange() {
        const std::string table = "<table border=1>\r\n <tr><td class='a'>Nazwa</td>"
                                  "<TD>Cena</TD></tr>\r\n</table>";
        const std::string document = "<p>a</p>\r\n" + table + "\r\n<p>b</p>";
        BarWithDocument open(document);
        QAction* item = open.WizardItem();
        QVERIFY(item);
        const int caret = static_cast<int>(GetText().find("Cena"));
        SetSelStart(caret);
        SetSelLength(0);
        // The first cell gets an x typed after its text.
        WizardUser user({QStringLiteral("Tak"), QStringLiteral("Tak")}, [](QWidget* wizard) {
            QWidget* grid = wizard->findChild<QWidget*>(QStringLiteral("Tabler2000"));
            QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
            QTest::keyClick(grid, Qt::Key_X);
        });
        item->trigger();
        QVERIFY(user.sawWizard);
        std::string expected = document;
        expected.replace(expected.find("Nazwa"), 5, "Nazwax");
        QCOMPARE(GetText(), expected);
        QCOMPARE(GetSelStart(), caret);
        // One step to undo.
        DoDocumentUndo();
        QCOMPARE(GetText(), document);
    }

    void f2OnATableOffersTheWizard() {
        const std::string document = "<table>\r\n <tr><td>a</td></tr>\r\n</table>";
        BarWithDocument open(document);
        QVERIFY(open.WizardItem());
        SetSelStart(3);
        SetSelLength(0);
        WizardUser user({QStringLiteral("Tak"), QStringLiteral("Tak"), QStringLiteral("Tak")},
                        [](QWidget* wizard) {
                            QWidget* grid = wizard->findChild<QWidget*>(QStringLiteral("Tabler2000"));
                            QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
                            QTest::keyClick(grid, Qt::Key_B);
                        });
        open.bar->runCommand("command_edittag");
        QVERIFY(user.sawWizard);
        QCOMPARE(user.questions.value(0),
                 QStringLiteral("Edytuj w kreatorze: otworzyć tę tabelę w kreatorze tabel?\n"
                                "(Nie: okno znacznika <table>)"));
        QCOMPARE(GetText(), std::string("<table>\r\n <tr><td>ab</td></tr>\r\n</table>"));
    }

    void aTableTheWizardCannotHoldIsRefusedWithItsReason() {
        const std::string document = "<table>\r\n<tr><td>a<td>b</tr>\r\n<tr><td>c</tr>\r\n</table>";
        BarWithDocument open(document);
        QAction* item = open.WizardItem();
        QVERIFY(item);
        SetSelStart(3);
        SetSelLength(0);
        WizardUser user({QStringLiteral("OK")});
        item->trigger();
        QVERIFY(!user.sawWizard);
        QCOMPARE(user.questions,
                 QStringList{QStringLiteral("Kreator nie otworzy tej tabeli: Wiersz 2 tabeli ma 1 z 2 "
                                            "kolumn - kreator potrzebuje wierszy równej długości "
                                            "(wiersz 3 dokumentu).")});
        QCOMPARE(GetText(), document);
    }

    void declinedExportLeavesTheDocument() {
        BarWithDocument open("<p>bez zmian</p>");
        QAction* item = open.WizardItem();
        QVERIFY(item);
        WizardUser user({QStringLiteral("Tak"), QStringLiteral("Nie")});
        item->trigger();
        QVERIFY(user.sawWizard);
        QCOMPARE(GetText(), std::string("<p>bez zmian</p>"));
    }

    void webEngineComesWithTheFirstPreview() {
        BarWithDocument open("<p>bez zmian</p>");
        QAction* item = open.WizardItem();
        QVERIFY(item);
        QVERIFY(IsMapped("tablewizard.plg"));
        for (const char* heavy : {"libQt6WebEngine", "libQt6OpenGL", "preview.so"})
            QVERIFY2(!IsMapped(heavy), heavy);

        // The wizard's preview page: the library comes in and shows the table's file.
        bool wizardLoaded = false;
        QUrl wizardPage;
        WizardUser user({QStringLiteral("Tak"), QStringLiteral("Nie")}, [&](QWidget* wizard) {
            wizard->findChild<QAction*>(QStringLiteral("Przeczokna1"))->trigger();
            QObject* view = wizard->findChild<QObject*>(QStringLiteral("PreviewView"));
            if (!view) return;
            wizardLoaded = PageLoaded(view);
            wizardPage = view->property("url").toUrl();
        });
        item->trigger();
        QVERIFY(user.sawWizard);
        QVERIFY(wizardLoaded);
        QCOMPARE(wizardPage.fileName(), QStringLiteral("tblwizard.htm"));
        QVERIFY(IsMapped("preview.so"));
        QVERIFY(IsMapped("libQt6WebEngineCore"));
        QCOMPARE(GetText(), std::string("<p>bez zmian</p>"));

        // The editor's own preview after it, from the same library.
        ToggleBrowser();
        // (The editor's windows are top-level windows of their own.)
        QWidget* preview = nullptr;
        for (QWidget* widget : QApplication::allWidgets())
            if (widget->objectName() == QLatin1String("Preview") && widget->isVisible())
                preview = widget;
        QVERIFY(preview);
        QVERIFY(PageLoaded(preview->findChild<QObject*>(QStringLiteral("PreviewView"))));
        ToggleBrowser();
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
