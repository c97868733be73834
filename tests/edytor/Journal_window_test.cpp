// The journals of the engine's real documents (offscreen): written after a change, not while
// idle, gone after saving, closing and a clean end; the journals of dead copies found, restored
// and discarded, those of a live copy left alone.
#include <QtTest>

#include "EditDocument.h"
#include "EditorWindow.h"
#include "EngineState.h"
#include "JournalFiles.h"
#include "JournalKeeper.h"
#include "JournalRecord.h"
#include "JournalSession.h"
#include "SourceEditor.h"
#include "TextSnapshot.h"
#include "EditorRecovery.h"
#include "edytor.h"

#include "platform/HostApplication.h"
#include "platform/Platform.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TempDir.h"

#include <sys/stat.h>
#include <unistd.h>
#include <QClipboard>

#include <fstream>
#include <memory>
#include <random>

namespace {

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

TSourceEditor* Editor() {
    TEditDocument* document = CurrentDocument();
    return document ? document->Editor() : nullptr;
}

std::string Folder() {
    return TJournalKeeper::Instance().Folder();
}

std::vector<std::string> Journals() {
    std::vector<std::string> paths;
    for (const JournalName& j : ListJournals(Folder())) paths.push_back(j.path);
    return paths;
}

JournalRecord ReadJournal(const std::string& path) {
    std::string bytes;
    if (!ReadFileWhole(path, bytes)) return {};
    return DecodeJournal(bytes).record;
}

std::int64_t MtimeNs(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return -1;
    return static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}

// The journal a copy of the program left when it was killed: its lock is free, its file stays.
std::string DeadJournal(const std::string& bytes) {
    JournalSession dead;
    if (!dead.Open(Folder())) return std::string();
    const std::string path = dead.JournalPath(1);
    if (!WriteFileWhole(path, bytes)) return std::string();
    return path;  // the session object goes without Close, as in a kill
}

JournalRecord RecordFor(const std::string& file, const std::string& text) {
    JournalRecord r;
    r.fileName = file;
    r.lineBreak = "LF";
    r.encoding = "iso-8859-2";
    r.text = text;
    r.changedAtMs = 1766300000000;
    struct stat info {};
    r.baseExists = ::stat(file.c_str(), &info) == 0;
    r.baseMtimeNs = MtimeNs(file);
    r.baseSize = r.baseExists ? info.st_size : 0;
    return r;
}

}  // namespace

class JournalWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TempConfigHome> config_;
    std::unique_ptr<ScriptedMessageBoxes> boxes_;
    std::unique_ptr<MessageBoxesGuard> guard_;
    HostApplication host_;

    std::string TempFile(const std::string& name) const { return config_->Dir().File(name); }

private slots:
    void initTestCase() {
        config_ = std::make_unique<TempConfigHome>(true);
        InitPlatform();
        boxes_ = std::make_unique<ScriptedMessageBoxes>();
        guard_ = std::make_unique<MessageBoxesGuard>(*boxes_);
        Engine().definitionsPath = TempFile("none.dat");
        TJournalKeeper::Instance().SetIntervalMs(40);
        ExecuteEditor(&host_);
    }

    void init() {
        if (!Engine().window) ExecuteEditor(&host_);
        Engine().window->DiscardAllDocuments();
        TJournalKeeper::Instance().Drain();
        boxes_->Clear();
    }

    void cleanupTestCase() {
        UnloadEditor();
        guard_.reset();
        ShutdownPlatform();
    }

    void typingReachesTheJournalAndIdleWritesNothing() {
        const std::string file = TempFile("strona.html");
        WriteFile(file, "<p>ala</p>\n");
        QVERIFY(OpenEditFile(file));
        QCOMPARE(Journals().size(), std::size_t(0));  // nothing changed yet
        QTest::keyClicks(Editor(), QStringLiteral("kot "));
        QKeyEvent polish(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("ż"));
        QApplication::sendEvent(Editor(), &polish);
        QTRY_COMPARE(Journals().size(), std::size_t(1));
        TJournalKeeper::Instance().Drain();
        const std::string journal = Journals()[0];
        const JournalRecord record = ReadJournal(journal);
        QCOMPARE(record.fileName, file);
        QCOMPARE(record.lineBreak, std::string("LF"));
        QVERIFY(!record.encoding.empty());
        QCOMPARE(record.encoding, GetEditFileState().charset);
        QCOMPARE(record.text, TJournalKeeper::ComponentText(Editor()));
        QCOMPARE(record.text, std::string("kot \xC5\xBC<p>ala</p>\n"));
        QVERIFY(record.baseExists);
        QCOMPARE(record.baseMtimeNs, MtimeNs(file));
        struct stat info {};
        QCOMPARE(::stat(Folder().c_str(), &info), 0);
        QCOMPARE(info.st_mode & 0777, 0700u);

        // Idle: many intervals pass, the journal is not touched.
        const std::int64_t written = MtimeNs(journal);
        QTest::qWait(300);
        QCOMPARE(MtimeNs(journal), written);
        // Steady typing is journaled while it goes on, not only after it stops.
        for (int i = 0; i < 15; ++i) {
            QTest::keyClick(Editor(), Qt::Key_X);
            QTest::qWait(20);
        }
        TJournalKeeper::Instance().Drain();
        QVERIFY(MtimeNs(journal) != written);
    }

    // After the base, every kind of change reaches the journal as appended edits that replay
    // to the component's text; no second base.
    void editsAreAppendedAndReplayToTheText() {
        TJournalKeeper& keeper = TJournalKeeper::Instance();
        const std::string file = TempFile("edycje.html");
        WriteFile(file, "<p>ala ma kota</p>\n<p>drugi akapit</p>\n");
        QVERIFY(OpenEditFile(file));
        QTest::keyClicks(Editor(), QStringLiteral("x"));
        QTRY_COMPARE(Journals().size(), std::size_t(1));
        keeper.Drain();
        const std::string journal = Journals()[0];
        const unsigned long bases = keeper.BasesWritten();
        const off_t baseSize = [&] {
            struct stat info {};
            return ::stat(journal.c_str(), &info) == 0 ? info.st_size : off_t(-1);
        }();

        TSourceEditor* editor = Editor();
        editor->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 4ul);
        for (const QChar ch : QStringLiteral("żółw ")) {
            QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(editor, &key);
        }
        QTest::keyClick(editor, Qt::Key_Backspace);
        editor->setSelection(0, 0, 0, 3);
        editor->replaceSelectedText(QStringLiteral("<h1>"));
        editor->undo();
        editor->redo();
        editor->undo();
        QApplication::clipboard()->setText(QStringLiteral("wklejone €\n"));
        editor->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
        editor->paste();
        editor->ReplaceChars(0, 2, "<div>");
        editor->SendScintilla(QsciScintillaBase::SCI_DOCUMENTSTART);
        QTest::keyClick(editor, Qt::Key_Delete);
        QTRY_COMPARE(ReadJournal(journal).text, TJournalKeeper::ComponentText(editor));
        keeper.Drain();
        QCOMPARE(ReadJournal(journal).text, TJournalKeeper::ComponentText(editor));
        QCOMPARE(keeper.BasesWritten(), bases);
        struct stat info {};
        QCOMPARE(::stat(journal.c_str(), &info), 0);
        QVERIFY(info.st_size > baseSize);
        QVERIFY(info.st_size < baseSize + 2000);
        QCOMPARE(info.st_mode & 0777, 0600u);
        SetModifiedFlagTo(false);
    }

    // Typing goes on while the writer copies a large text for its base: the base is the text
    // at one moment between keys and the edits after it follow, so the journal is the text.
    void typingWhileTheBaseIsCopied() {
        TJournalKeeper& keeper = TJournalKeeper::Instance();
        const std::string file = TempFile("duzy.html");
        std::string text;
        while (text.size() < (8u << 20)) text += "<p>Zażółć gęślą jaźń, pchnąć w tę łódź jeża</p>\n";
        WriteFile(file, text);
        QVERIFY(OpenEditFile(file));
        TSourceEditor* editor = Editor();
        std::mt19937 random(3);
        for (int key = 0; key < 150; ++key) {
            if (key % 10 == 0)
                editor->SendScintilla(QsciScintillaBase::SCI_GOTOPOS,
                                      static_cast<unsigned long>(random() % text.size()));
            if (key % 7 == 3)
                QTest::keyClick(editor, Qt::Key_Backspace);
            else
                QTest::keyClick(editor, static_cast<char>('a' + key % 26));
            QTest::qWait(2);
        }
        QTRY_COMPARE(Journals().size(), std::size_t(1));
        QTRY_VERIFY(ReadJournal(Journals()[0]).text.size() == editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH) && editor->ChangeCount() == ReadJournal(Journals()[0]).changes);
        keeper.Drain();
        QVERIFY(ReadJournal(Journals()[0]).text == TJournalKeeper::ComponentText(editor));
        SetModifiedFlagTo(false);
    }

    // Whoever asks the component for its bytes, or changes them, holds the text off the
    // journal's writer until the event loop comes round.
    void changesAndPointerReadsHoldTheText() {
        NewEditFile();
        TSourceEditor* editor = Editor();
        const std::shared_ptr<TextSnapshot> snapshot = editor->Snapshot();
        for (const int message : {int(QsciScintillaBase::SCI_GETCHARACTERPOINTER),
                                  int(QsciScintillaBase::SCI_GETRANGEPOINTER), -1}) {
            editor->ReleaseText();
            QVERIFY(!snapshot->Held());
            if (message == QsciScintillaBase::SCI_GETRANGEPOINTER)
                editor->SendScintilla(static_cast<unsigned int>(message), 0ul, 0l);
            else if (message >= 0)
                editor->SendScintilla(static_cast<unsigned int>(message));
            else
                QTest::keyClick(editor, Qt::Key_A);
            QVERIFY(snapshot->Held());
            QTRY_VERIFY(!snapshot->Held());
        }
        SetModifiedFlagTo(false);
    }

    void savingClosingAndCleanEndLeaveNoJournal() {
        const std::string file = TempFile("zapis.html");
        WriteFile(file, "<p>x</p>\n");
        QVERIFY(OpenEditFile(file));
        QTest::keyClicks(Editor(), QStringLiteral("abc"));
        QTRY_COMPARE(Journals().size(), std::size_t(1));
        SetModifiedFlagTo(false);  // what the program's save does once the file is written
        TJournalKeeper::Instance().Drain();
        QCOMPARE(Journals().size(), std::size_t(0));

        QTest::keyClicks(Editor(), QStringLiteral("d"));
        QTRY_COMPARE(Journals().size(), std::size_t(1));
        boxes_->QueueYesNoCancel(kAnswerNo);  // close without saving
        QVERIFY(CloseCurrentWindow());
        QTRY_COMPARE(Journals().size(), std::size_t(0));

        NewEditFile();
        QTest::keyClicks(Editor(), QStringLiteral("nowe"));
        QTRY_COMPARE(Journals().size(), std::size_t(1));
        TJournalKeeper::Instance().Drain();
        QCOMPARE(ReadJournal(Journals()[0]).fileName, std::string("nowy.html"));
        // The end of the program: the documents go without questions, and so do the journals
        // and the lock of this copy.
        UnloadEditor();
        QCOMPARE(ListSessionFiles(Folder()).size(), std::size_t(0));
    }

    // A folder that cannot be made: the user is told once, typing goes on.
    void unusableFolderIsReportedOnce() {
        WriteFile(TempFile("plik"), "");
        TJournalKeeper::Instance().SetFolder(TempFile("plik") + "/recovery");
        NewEditFile();
        QTest::keyClicks(Editor(), QStringLiteral("a"));
        QTRY_COMPARE(boxes_->Messages().size(), std::size_t(1));
        QTest::keyClicks(Editor(), QStringLiteral("b"));
        QTest::qWait(200);
        QCOMPARE(boxes_->Messages().size(), std::size_t(1));
        QVERIFY(QString::fromStdString(boxes_->LastMessage()).contains(QStringLiteral("odzyskać")));
        QCOMPARE(boxes_->Messages()[0].kind, MessageKind::Warning);
        Engine().window->DiscardAllDocuments();
        TJournalKeeper::Instance().Shutdown();  // a new session later starts without the warning
        TJournalKeeper::Instance().SetFolder(std::string());
    }

    // A journal damaged after some of its edits: offered with the text before the damage, and
    // the user is told the latest changes may be missing.
    void partlyDamagedJournalIsOfferedWithANote() {
        const std::string file = TempFile("czesc.html");
        WriteFile(file, "<p>x</p>\n");
        JournalRecord base = RecordFor(file, "<p>abc</p>\n");
        base.changes = 1;
        std::string bytes = EncodeJournal(base);
        const std::uint32_t crc = JournalBaseCrc(bytes);
        auto edit = [&](std::uint64_t change, std::uint64_t at, const std::string& text) {
            JournalEdit e;
            e.change = change;
            e.position = at;
            e.inserted = text;
            return EncodeJournalEdit(e, base.changedAtMs + 10, crc);
        };
        std::string damaged = edit(3, 7, "e");
        damaged[damaged.size() - 5] ^= 0x01;
        bytes += edit(2, 6, "d") + damaged + edit(4, 8, "f");
        const std::string journal = DeadJournal(bytes);
        QVERIFY(!journal.empty());
        RecoveryScan scan;
        FindRecoverableDocuments(&scan);
        QCOMPARE(scan.documents.size(), std::size_t(1));
        QCOMPARE(scan.documents[0].text, std::string("<p>abcd</p>\n"));
        QCOMPARE(scan.skipped.size(), std::size_t(1));
        QVERIFY(QString::fromStdString(scan.skipped[0]).contains(QStringLiteral("uszkodzony")));
        DiscardRecoveredDocument(&scan.documents[0]);
        EndRecovery();
        QVERIFY(::access(journal.c_str(), F_OK) != 0);
    }

    void deadCopiesAreOfferedLiveOnesAreNot() {
        const std::string same = TempFile("bez_zmian.html");
        const std::string changed = TempFile("zmieniony.html");
        WriteFile(same, "<p>stary</p>\n");
        WriteFile(changed, "<p>stary</p>\n");
        const std::string sameJournal = DeadJournal(EncodeJournal(RecordFor(same, "<p>nowy \xC5\x82</p>\n")));
        JournalRecord changedRecord = RecordFor(changed, "<p>inny</p>\n");
        changedRecord.changedAtMs += 1000;
        const std::string changedJournal = DeadJournal(EncodeJournal(changedRecord));
        WriteFile(changed, "<p>zmieniony na dysku, dłuższy</p>\n");
        std::string cut = EncodeJournal(RecordFor(same, "urwany"));
        cut.resize(cut.size() / 2);
        const std::string cutJournal = DeadJournal(cut);
        // A copy running now, with a journal of its own.
        JournalSession live;
        QVERIFY(live.Open(Folder()));
        QVERIFY(WriteFileWhole(live.JournalPath(1), EncodeJournal(RecordFor(same, "żywy"))));

        RecoveryScan scan;
        FindRecoverableDocuments(&scan);
        QCOMPARE(scan.documents.size(), std::size_t(2));
        QCOMPARE(scan.documents[0].fileName, same);  // oldest change first
        QCOMPARE(scan.documents[0].text, std::string("<p>nowy \xC5\x82</p>\n"));
        QVERIFY(!scan.documents[0].changedOnDisk);
        QCOMPARE(scan.documents[1].fileName, changed);
        QVERIFY(scan.documents[1].changedOnDisk);
        QCOMPARE(scan.skipped.size(), std::size_t(1));
        QVERIFY(QString::fromStdString(scan.skipped[0]).contains(QStringLiteral("urwany")));
        QVERIFY(::access(cutJournal.c_str(), F_OK) != 0);  // set aside, not offered again

        // Claimed: another copy starting now does not get them.
        QCOMPARE(TryLockSession(Folder(), SessionOfName(sameJournal.substr(
                                              sameJournal.find_last_of('/') + 1))),
                 -1);

        QVERIFY(RestoreRecoveredDocument(&scan.documents[0]));
        QCOMPARE(GetCurrentFileName(), same);
        QVERIFY(Editor()->DocumentModified());
        QCOMPARE(GetEditFileState().charset, std::string("iso-8859-2"));  // saved as it was read
        QCOMPARE(TJournalKeeper::ComponentText(Editor()), scan.documents[0].text);
        DiscardRecoveredDocument(&scan.documents[1]);
        EndRecovery();
        // The restored document has a journal of this copy; the dead ones are gone.
        QVERIFY(::access(sameJournal.c_str(), F_OK) != 0);
        QVERIFY(::access(changedJournal.c_str(), F_OK) != 0);
        const std::string own = TJournalKeeper::Instance().JournalOf(CurrentDocument());
        QVERIFY(!own.empty());
        QCOMPARE(ReadJournal(own).text, scan.documents[0].text);
        // It keeps the state of the file it was made against.
        QCOMPARE(ReadJournal(own).baseMtimeNs, RecordFor(same, "").baseMtimeNs);
        QCOMPARE(Journals().size(), std::size_t(2));  // own and the live copy's

        RecoveryScan again;
        FindRecoverableDocuments(&again);
        QCOMPARE(again.documents.size(), std::size_t(0));
        EndRecovery();
        live.Close();
    }
};

QTEST_MAIN(JournalWindowTest)
#include "Journal_window_test.moc"
