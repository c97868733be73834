// Where the program's dialogs and the windows they open appear (offscreen: no frames).

#include "shell/DialogPlacement.h"

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QTest>

namespace {

// Checks where a window appears when another window opens it: a dialog of the bar over the editor,
// a dialog or plain window of another window over its opener, and a tool window where it was put.
// initTestCase shows the three lasting windows and installs DialogPlacement on the application,
// through which it sees the windows the rows open. The editor is handed over as a plain function,
// so it is reached through this pointer, which has to be set before a row shows its window.
QWidget* g_editor = nullptr;
QWidget* Editor() {
    return g_editor;
}

}  // namespace

class DialogPlacementTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        bar_.setGeometry(area.left(), area.top(), area.width(), 100);
        editor_.setGeometry(area.left() + 40, area.top() + 140, 700, 500);
        owner_.setGeometry(area.left() + 300, area.top() + 200, 400, 300);
        bar_.show();
        editor_.show();
        owner_.show();
        g_editor = &editor_;
        // Installed after the three windows are shown, so their own showing does not pass through
        // it. The application is its parent and deletes it.
        qApp->installEventFilter(new DialogPlacement(&bar_, &Editor, qApp));
    }

    void placement_data() {
        QTest::addColumn<QString>("opener");  // bar, owner
        QTest::addColumn<int>("type");        // Qt::WindowType of the opened window
        QTest::addColumn<bool>("dialog");
        QTest::addColumn<QString>("centredOn");  // editor, owner, none
        QTest::newRow("the bar's dialog over the editor")
            << "bar" << int(Qt::Dialog) << true << "editor";
        QTest::newRow("a window's dialog over it") << "owner" << int(Qt::Dialog) << true << "owner";
        QTest::newRow("a plain window opened by a window (Różnice)")
            << "owner" << int(Qt::Window) << false << "owner";
        QTest::newRow("a tool window keeps its place")
            << "owner" << int(Qt::Tool) << false << "none";
    }
    void placement() {
        QFETCH(QString, opener);
        QFETCH(int, type);
        QFETCH(bool, dialog);
        QFETCH(QString, centredOn);
        QWidget* parent = opener == QLatin1String("bar") ? &bar_ : &owner_;
        std::unique_ptr<QWidget> window(dialog ? new QDialog(parent, Qt::WindowFlags(type))
                                               : new QWidget(parent, Qt::WindowFlags(type)));
        window->resize(200, 100);
        // Far from both targets. With the screen area at 0, 0 the editor's centre is 389, 389 and
        // the owner's 499, 349, so a window over the wrong one fails too.
        const QPoint before(5, 5);
        window->move(before);
        window->show();
        if (centredOn == QLatin1String("none")) {
            QCOMPARE(window->pos(), before);
            return;
        }
        const QWidget* target = centredOn == QLatin1String("editor") ? &editor_ : &owner_;
        QCOMPARE(window->frameGeometry().center(), target->frameGeometry().center());
        // Shown again after the user moved it: it stays where it was put.
        window->hide();
        window->move(before);
        window->show();
        QCOMPARE(window->pos(), before);
    }

private:
    QWidget bar_;
    QWidget editor_;
    QWidget owner_;
};

QTEST_MAIN(DialogPlacementTest)
#include "DialogPlacement_test.moc"
