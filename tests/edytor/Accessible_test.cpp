// What screen readers are told while they listen: the caret's offset and the text inserted and
// removed, in UTF-16 units, at the end of a large text too. Offscreen Qt has no screen reader,
// so the test switches the platform's accessibility on and listens itself.

#include "SourceEditor.h"
#include "tests/support/TempDir.h"

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QAccessible>
#include <QApplication>
#include <QtTest>

#include <memory>

namespace {

// What the editor told, one line each: "caret 12", "insert 3 ż", "remove 3 ż",
// "selection 10 12" ("selection -1 -1" for none).
QStringList& Heard() {
    static QStringList heard;
    return heard;
}

void Listen(QAccessibleEvent* event) {
    if (!qobject_cast<TSourceEditor*>(event->object())) return;
    switch (event->type()) {
        case QAccessible::TextCaretMoved:
            Heard() << QStringLiteral("caret %1")
                           .arg(static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition());
            break;
        case QAccessible::TextSelectionChanged: {
            auto* selection = static_cast<QAccessibleTextSelectionEvent*>(event);
            Heard() << QStringLiteral("selection %1 %2")
                           .arg(selection->selectionStart())
                           .arg(selection->selectionEnd());
            break;
        }
        case QAccessible::TextInserted: {
            auto* inserted = static_cast<QAccessibleTextInsertEvent*>(event);
            Heard() << QStringLiteral("insert %1 %2")
                           .arg(inserted->changePosition())
                           .arg(inserted->textInserted());
            break;
        }
        case QAccessible::TextRemoved: {
            auto* removed = static_cast<QAccessibleTextRemoveEvent*>(event);
            Heard() << QStringLiteral("remove %1 %2")
                           .arg(removed->changePosition())
                           .arg(removed->textRemoved());
            break;
        }
        default:
            break;
    }
}

// Waits until the editor has told exactly these, in this order (a change before the caret it
// moved), and forgets them.
bool Told(const QStringList& expected) {
    const bool same = QTest::qWaitFor([&] { return Heard() == expected; }, 5000);
    if (!same) {
        QStringList heard = Heard();
        for (QString& told : heard) told = told.left(60);
        qWarning() << "heard" << heard << "expected" << expected;
    }
    Heard().clear();
    return same;
}

}  // namespace

class AccessibleTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QAccessible::installUpdateHandler(Listen);
        QPlatformAccessibility* platform =
            QGuiApplicationPrivate::platformIntegration()->accessibility();
        QVERIFY(platform);
        platform->setActive(true);
        QVERIFY(QAccessible::isActive());
    }

    void init() {
        config_ = std::make_unique<TempConfigHome>(true);
        editor_ = std::make_unique<TSourceEditor>();
        editor_->resize(600, 400);
        editor_->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor_.get()));
        editor_->setFocus();
        Heard().clear();
    }
    void cleanup() {
        editor_.reset();
        config_.reset();
    }

    void caretSelectionAndChangesAtTheEndOfALargeText_data() {
        QTest::addColumn<QString>("last");
        QTest::newRow("asciiLetter") << QStringLiteral("x");
        QTest::newRow("polishLetter") << QStringLiteral("ł");
        QTest::newRow("outsideTheBmp") << QStringLiteral("😀");
    }

    void caretSelectionAndChangesAtTheEndOfALargeText() {
        QFETCH(QString, last);
        // About 1.7 MB of ordinary lines, each with Polish letters and a character of two units.
        QString text;
        const QString line = QStringLiteral("<p>Zażółć gęślą jaźń 😀 — Привет</p>\r\n");
        for (int i = 0; i < 30000; ++i) text += line;
        text += last;
        editor_->setText(text);
        const int end = int(text.size());
        QVERIFY(QTest::qWaitFor(
            [&] { return Heard() == QStringList{QStringLiteral("insert 0 ") + text}; }));
        Heard().clear();

        QTest::keyClick(editor_.get(), Qt::Key_End, Qt::ControlModifier);
        QVERIFY(Told({QStringLiteral("caret %1").arg(end)}));

        QKeyEvent polish(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("ż"));
        QApplication::sendEvent(editor_.get(), &polish);
        QVERIFY(Told(
            {QStringLiteral("insert %1 ż").arg(end), QStringLiteral("caret %1").arg(end + 1)}));

        QTest::keyClick(editor_.get(), Qt::Key_Backspace);
        QVERIFY(
            Told({QStringLiteral("remove %1 ż").arg(end), QStringLiteral("caret %1").arg(end)}));
        QTest::keyClick(editor_.get(), Qt::Key_Backspace);
        const int before = end - int(last.size());
        QVERIFY(Told({QStringLiteral("remove %1 %2").arg(before).arg(last),
                      QStringLiteral("caret %1").arg(before)}));
        // Shift+Left takes the line break before (two units, one step), Right lets it go.
        QTest::keyClick(editor_.get(), Qt::Key_Left, Qt::ShiftModifier);
        QVERIFY(Told({QStringLiteral("caret %1").arg(before - 2),
                      QStringLiteral("selection %1 %2").arg(before - 2).arg(before)}));
        QTest::keyClick(editor_.get(), Qt::Key_Right);
        QVERIFY(Told({QStringLiteral("caret %1").arg(before), QStringLiteral("selection -1 -1")}));

        // An edit at the start moves the caret's offset on, and every offset after it.
        editor_->SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, 0UL, "😀ą");
        QVERIFY(Told({QStringLiteral("insert 0 😀ą"), QStringLiteral("caret %1").arg(before + 3)}));
        QTest::keyClick(editor_.get(), Qt::Key_Home, Qt::ControlModifier);
        QVERIFY(Told({QStringLiteral("caret 0")}));
        QTest::keyClick(editor_.get(), Qt::Key_End, Qt::ControlModifier);
        QVERIFY(Told({QStringLiteral("caret %1").arg(before + 3)}));
        // Undone, the text goes and the caret goes to where it was.
        QTest::keyClick(editor_.get(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(Told({QStringLiteral("remove 0 😀ą"), QStringLiteral("caret 0")}));
    }

private:
    std::unique_ptr<TempConfigHome> config_;
    std::unique_ptr<TSourceEditor> editor_;
};

QTEST_MAIN(AccessibleTest)
#include "Accessible_test.moc"
