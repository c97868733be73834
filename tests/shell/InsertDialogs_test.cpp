// The insert menu's dialog items end to end: the bar with the real editor engine, its own
// command dispatcher and the built System/tagdialogs.so (the test program's folder stands for
// the program folder). The user fills the dialog; the document gets the tag around the
// selection.

#include "edytor.h"
#include "platform/HostApplication.h"
#include "shell/TMain.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TempDir.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace {

// Does the step to the first modal window that comes up, then stops.
class UserAtDialog : public QObject {
public:
    // Polls every 10 ms because the menu item's trigger() does not return while its dialog is
    // open; the timer keeps firing in the dialog's own event loop. The object must therefore exist
    // before the action is triggered.
    explicit UserAtDialog(std::function<void(QWidget*)> step) : step_(std::move(step)) {
        connect(&timer_, &QTimer::timeout, this, [this] {
            QWidget* window = QApplication::activeModalWidget();
            if (!window || !window->isVisible() || !step_) return;
            title = window->windowTitle();
            // The step is taken out before it runs, since it may itself run an event loop in which
            // the timer fires again; those ticks then find step_ empty and return. A moved-from
            // std::function has no guaranteed state, hence the explicit nullptr.
            auto step = std::move(step_);
            step_ = nullptr;
            step(window);
        });
        timer_.start(10);
    }
    QString title;

private:
    std::function<void(QWidget*)> step_;
    QTimer timer_;
};

}  // namespace

class InsertDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void init() { config_ = std::make_unique<TempConfigHome>(true); }
    // The modified flag is cleared before unloading, so that the edits of a test do not count as
    // unsaved. The configuration folder goes last, after the editor that ran with it.
    void cleanup() {
        SetModifiedFlagTo(false);
        UnloadEditor();
        config_.reset();
    }

    void linkItemOpensTheLinkDialogAndTheDocumentGetsTheTag() {
        TempDir dir;
        const std::string path = dir.File("index.html");
        std::ofstream(path, std::ios::binary)
            << "<html><body><a name=\"Spis\"></a>Tekst</body></html>";
        HostApplication host;
        TMain bar(host, path);
        bar.show();
        QTRY_VERIFY(ISEditor());
        QTRY_COMPARE(GetCurrentFileName(), path);
        // The text up to and including "Tekst" is plain ASCII, so the byte offset found here is
        // also the character position, and 5 covers exactly that word.
        const int at = static_cast<int>(GetText().find("Tekst"));
        SetSelStart(at);
        SetSelLength(5);

        QStringList labels;
        UserAtDialog user([&labels](QWidget* dialog) {
            auto* label = dialog->findChild<QComboBox*>(QStringLiteral("Label"));
            // The anchors offered are read before the step types into the boxes. Without a Label
            // box the list stays empty and the comparison below fails, instead of the step
            // crashing here.
            for (int i = 0; label && i < label->count(); ++i) labels << label->itemText(i);
            dialog->findChild<QComboBox*>(QStringLiteral("Link"))->setEditText("kontakt.html");
            if (label) label->setEditText("Spis");
            dialog->findChild<QPushButton*>(QStringLiteral("OK"))->click();
        });
        bar.findChild<QAction*>(QStringLiteral("InsertAnchor"))->trigger();
        QCOMPARE(user.title, QString::fromUtf8("Odnośnik"));
        QCOMPARE(labels, QStringList{"Spis"});
        // The file and the anchor are joined by "#" into one address, and the selected word
        // becomes the content of the link.
        QCOMPARE(GetText(), std::string("<html><body><a name=\"Spis\"></a>"
                                        "<a href=\"kontakt.html#Spis\">Tekst</a></body></html>"));
    }

    void cancelledLineDialogLeavesTheDocument() {
        HostApplication host;
        TMain bar(host, "");
        bar.show();
        QTRY_VERIFY(ISEditor());
        // The starting text is read rather than assumed, so the test holds whatever a new document
        // begins with.
        const std::string before = GetText();
        UserAtDialog user([](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
        bar.findChild<QAction*>(QStringLiteral("InsertLine"))->trigger();
        QCOMPARE(user.title, QStringLiteral("Linia"));
        QCOMPARE(GetText(), before);
    }

private:
    std::unique_ptr<TempConfigHome> config_;
};

QTEST_MAIN(InsertDialogsTest)
#include "InsertDialogs_test.moc"
