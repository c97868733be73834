// The document menu's META and BODY editors and the text paste wizard end to end: the bar with
// the real editor engine and the built System/tagdialogs.so, the user played at the dialog.

#include "edytor.h"
#include "platform/HostApplication.h"
#include "shell/TMain.h"
#include "tests/outside_files/ModalDriver.h"
#include "tests/support/TempDir.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <fstream>
#include <memory>
#include <string>

// Each test opens a window on a small file, lets ModalDriver act in the dialog, and compares the
// editor's text afterwards.
class DocumentDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void init() { config_ = std::make_unique<TempConfigHome>(true); }
    void cleanup() {
        // The window is a local of the test and is already gone here. The flag is cleared while
        // the editor is still loaded, and the configuration home goes last, when nothing of the
        // editor is left.
        SetModifiedFlagTo(false);
        UnloadEditor();
        config_.reset();
    }

    void metaEditorGivesADocumentWithoutAHeadItsHead() {
        TMain bar(host_, Document("<p>Tekst</p>"));
        bar.show();
        // Runs the event loop until the editor is there; the menu actions need its text.
        QTRY_VERIFY(ISEditor());
        ModalDriver user;
        // Planned before the action is triggered, because the modal dialog keeps trigger() from
        // returning until it is closed.
        user.Then([](QWidget* dialog) {
            dialog->findChild<QLineEdit*>(QStringLiteral("Title"))->setText("Cennik");
            dialog->findChild<QPlainTextEdit*>(QStringLiteral("Description"))
                ->setPlainText("Ceny > 100");
            dialog->findChild<QPushButton*>(QStringLiteral("OK"))->click();
        });
        bar.findChild<QAction*>(QStringLiteral("DocumentMeta"))->trigger();
        // Fails if the dialog never came up, which an unchanged text alone would not explain.
        QVERIFY(user.Done());
        const std::string text = GetText();
        QVERIFY2(text.find("<head>") != std::string::npos, text.c_str());
        QVERIFY2(text.find("<title>Cennik</title>") != std::string::npos, text.c_str());
        // The typed ">" has to arrive escaped, since it stands inside an attribute.
        QVERIFY2(text.find("content=\"Ceny &gt; 100\">") != std::string::npos, text.c_str());
        QVERIFY2(text.find("<p>Tekst</p>") != std::string::npos, text.c_str());
    }

    void bodyEditorReplacesAnUpperCaseBodyTag() {
        TMain bar(host_, Document("<HTML><BODY BGCOLOR=\"#abc\" onload=\"go()\">x</BODY></HTML>"));
        bar.show();
        QTRY_VERIFY(ISEditor());
        ModalDriver user;
        user.Then([](QWidget* dialog) {
            auto* text = dialog->findChild<QComboBox*>(QStringLiteral("TextColor"));
            const int green = text->findData(0x008000);
            text->setCurrentIndex(green);
            // Setting the index from code does not emit activated, which Qt keeps for the user's
            // choice, so the test emits it itself.
            emit text->activated(green);
            dialog->findChild<QPushButton*>(QStringLiteral("OK"))->click();
        });
        bar.findChild<QAction*>(QStringLiteral("DocumentBody"))->trigger();
        QVERIFY(user.Done());
        // The tag keeps its upper case and its old attributes as written, with the script
        // attribute among them; the new one is added at the end.
        QCOMPARE(GetText(), std::string("<HTML><BODY BGCOLOR=\"#abc\" onload=\"go()\" "
                                        "text=\"Green\">x</BODY></HTML>"));
    }

    void pasteSpecialConvertsTheClipboardText() {
        TMain bar(host_, Document("<p></p>"));
        bar.show();
        QTRY_VERIFY(ISEditor());
        // Puts the caret after the three characters of "<p>", so the list has to land between the
        // two tags.
        SetSelStart(3);
        SetSelLength(0);
        QApplication::clipboard()->setText(QString::fromUtf8("żółw\nkot"));
        ModalDriver user;
        user.Then([](QWidget* dialog) {
            dialog->findChild<QListWidget*>(QStringLiteral("PasteAs"))->setCurrentRow(1);
            auto* next = dialog->findChild<QPushButton*>(QStringLiteral("Next"));
            next->click();
            // The same button is pressed twice: once to move on and once to finish the wizard.
            next->click();
        });
        bar.findChild<QAction*>(QStringLiteral("EditPasteSpecial"))->trigger();
        QVERIFY(user.Done());
        // The two clipboard lines become two items. The editor's text is Windows-1250, so "żół" is
        // expected as the bytes BF F3 B3, and the line ends come out as CR LF.
        QCOMPARE(GetText(), std::string("<p><ol type=\"1\">\r\n <li>\xBF\xF3\xB3w\r\n <li>kot\r\n"
                                        "</ol></p>"));
    }

private:
    // A document file of the test's folder holding the text.
    std::string Document(const std::string& text) {
        const std::string path = folder_.File("index.html");
        // Binary mode keeps the text byte for byte. The stream is a temporary, so the file is
        // closed before the path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    std::unique_ptr<TempConfigHome> config_;
    // Lives as long as the test object, so each test writes over the same index.html.
    TempDir folder_;
    HostApplication host_;
};

// Creates the QApplication that the widgets and the clipboard need.
QTEST_MAIN(DocumentDialogsTest)
#include "DocumentDialogs_test.moc"
