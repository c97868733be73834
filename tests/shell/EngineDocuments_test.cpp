// The bar's opening and saving with the real editor engine (offscreen): what the user sees in
// the edit window and what reaches the file, including the engine's own question on closing.

#include "common/MessageBoxes.h"
#include "common/TextUtils.h"
#include "edytor.h"
#include "platform/HostApplication.h"
#include "shell/TMain.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TempDir.h"

#include <QTest>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

std::string Bytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

const char* const kHead =
    "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"></head>\n";

}  // namespace

class EngineDocumentsTest : public QObject {
    Q_OBJECT

private slots:
    // The engine sets up the settings and the message boxes when it starts; the test answers
    // the boxes from then on.
    void init() { config_ = std::make_unique<TempConfigHome>(true); }
    void cleanup() {
        UnloadEditor();
        config_.reset();
    }

    void utf8DocumentOpensAsTheSystemsTextAndClosingWithTakSavesIt() {
        ScriptedMessageBoxes boxes;
        TempDir dir;
        const std::string path = dir.File("łódź.html");
        WriteBytes(path, std::string(kHead) + "<body>Zażółć „gęślą”</body></html>\n");
        HostApplication& host = host_;
        TMain bar(host, path);
        bar.runCommand = [](const std::string&) {};
        bar.show();
        QTRY_VERIFY(ISEditor());
        MessageBoxesGuard answers(boxes);
        QCOMPARE(GetCurrentFileName(), path);
        QCOMPARE(GetText(),
                 Win1250FromUtf8(std::string(kHead) + "<body>Zażółć „gęślą”</body></html>\n"));

        SetSelStart(static_cast<int>(GetText().find("</body>")));
        SetSelText(Win1250FromUtf8(" jaźń"));
        boxes.QueueYesNoCancel(kAnswerYes);
        QVERIFY(CloseAllWindows());
        QCOMPARE(boxes.Questions().size(), std::size_t(1));
        QCOMPARE(Bytes(path), std::string(kHead) + "<body>Zażółć „gęślą” jaźń</body></html>\n");
        QVERIFY(boxes.Messages().empty());
    }

    void failedSaveOnClosingKeepsTheDocumentOpen() {
        ScriptedMessageBoxes boxes;
        TempDir dir;
        HostApplication& host = host_;
        TMain bar(host, std::string());
        bar.systemFolder = dir.File("System");  // no file dialogs: the save cannot get a name
        bar.runCommand = [](const std::string&) {};
        bar.show();
        QTRY_VERIFY(ISEditor());
        MessageBoxesGuard answers(boxes);
        SetText("<p>nowy</p>");
        boxes.QueueYesNoCancel(kAnswerYes);
        QVERIFY(!CloseAllWindows());
        QVERIFY(ISEditor());
        QCOMPARE(boxes.LastMessage(),
                 std::string("Błąd dostępu do biblioteki \"files.so\"!. Funkcja nie może zostać "
                             "zrealizowana!"));
        SetModifiedFlagTo(false);
    }

private:
    std::unique_ptr<TempConfigHome> config_;
    // The engine keeps the host it was started with until cleanup() unloads it.
    HostApplication host_;
};

QTEST_MAIN(EngineDocumentsTest)
#include "EngineDocuments_test.moc"
