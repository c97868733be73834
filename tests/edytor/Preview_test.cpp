// The preview of the unsaved text in the web engine: started only when first asked for, relative
// addresses resolved in the document's folder, refreshed after a change and only then.
#include <QtTest>

#include "EditDocument.h"
#include "EditorWindow.h"
#include "EngineState.h"
#include "Preview.h"
#include "edytor.h"

#include "common/SettingsKey.h"
#include "common/TextUtils.h"
#include "platform/Platform.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TempDir.h"

#include <QImage>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <memory>

namespace {

// runJavaScript only queues the script and its answer arrives through the event loop, so the wait
// must go through qWait; a plain sleep would keep the answer from coming. With no answer within
// ten seconds the result is an invalid QVariant, which reads as 0 or an empty string and so fails
// the caller's comparison.
QVariant RunScript(QWebEngineView* view, const QString& script) {
    QVariant result;
    bool done = false;
    view->page()->runJavaScript(script, [&](const QVariant& value) {
        result = value;
        done = true;
    });
    QDeadlineTimer deadline(10000);
    while (!done && !deadline.hasExpired()) QTest::qWait(20);
    return result;
}

}  // namespace

// The tests share one editor and one temporary folder, and run in the order they are declared.
// Each one opens its own text and finds the web view again.
class PreviewTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TempConfigHome> config_;
    std::unique_ptr<ScopedScriptedMessageBoxes> boxes_;

private slots:
    void initTestCase() {
        config_ = std::make_unique<TempConfigHome>(true);
        InitPlatform();
        boxes_ = std::make_unique<ScopedScriptedMessageBoxes>();
        // The picture the documents of the tests point at, beside them.
        QImage picture(4, 3, QImage::Format_RGB32);
        // Only the width matters: the pages read it back as naturalWidth 4, where a picture that
        // was not found gives 0.
        picture.fill(Qt::red);
        QVERIFY(picture.save(QString::fromStdString(config_->Dir().File("a.png"))));
        ExecuteEditor(nullptr);
    }

    void cleanupTestCase() {
        // The editor unloads while the scripted boxes still stand, so a question asked on the way
        // out would meet them.
        UnloadEditor();
        boxes_.reset();
        ShutdownPlatform();
    }

    void previewShowsTheUnsavedTextAndFollowsIt() {
        // Nothing sets this back, so the later tests run with it too.
        QVERIFY(Settings()->WriteInteger("Browser", "InternalRrefresh", 2));

        OpenEditBuffor(
            Win1250FromUtf8("<html><body><p>Zażółć</p><img id=\"i\" src=\"a.png\"></body></html>"));
        // The test writes no file of this name. The name only supplies the folder, the one holding
        // a.png, and the window title.
        ChangeEditedFileName(config_->Dir().File("strona.html"));
        QVERIFY(ExportEditor()->findChildren<QWebEngineView*>().isEmpty());

        ToggleBrowser();
        TEditDocument* document = CurrentDocument();
        QVERIFY(document->PreviewShown());
        QCOMPARE(ExportEditor()->windowTitle(), QStringLiteral("strona.html (podgląd) - Ketra II"));
        QWebEngineView* view = document->Preview()->Widget()->findChild<QWebEngineView*>();
        // A spy counts only signals sent after it is made, so it must be in place before the event
        // loop runs again, or the first load could be missed.
        QSignalSpy loads(view, &QWebEngineView::loadFinished);
        QTRY_VERIFY_WITH_TIMEOUT(loads.count() >= 1, 20000);
        QVERIFY(RunScript(view, QStringLiteral("document.body.innerText"))
                    .toString()
                    .contains(QStringLiteral("Zażółć")));
        QTRY_COMPARE_WITH_TIMEOUT(
            RunScript(view, QStringLiteral("document.getElementById('i').naturalWidth")).toInt(), 4,
            10000);

        // No change, no refresh.
        loads.clear();
        // That no load happens can only be shown by letting time pass. The event loop keeps
        // running meanwhile, so a load that did finish would be counted.
        QTest::qWait(2500);
        QCOMPARE(loads.count(), 0);

        // The caret goes just before the closing tag, offset 49 in the text handed over with one
        // byte per letter, so the new paragraph lands inside the body.
        SetSelStart(static_cast<int>(GetText().find("</body>")));
        InsertHTMLTag("<p id=\"n\">nowy</p>", "");
        // The spy was cleared above, so this load comes from the insertion. Asked earlier, the old
        // page would have no element n.
        QTRY_VERIFY_WITH_TIMEOUT(loads.count() >= 1, 10000);
        QCOMPARE(
            RunScript(view, QStringLiteral("document.getElementById('n').innerText")).toString(),
            QStringLiteral("nowy"));

        ToggleBrowser();
        QVERIFY(!document->PreviewShown());
        QCOMPARE(ExportEditor()->windowTitle(), QStringLiteral("strona.html - Ketra II"));
        SetModifiedFlagTo(false);
    }

    void largeTextsArePreviewedToo() {
        // Too large to be handed over in memory: the preview goes through a file of its own.
        std::string text =
            Win1250FromUtf8("<html><head><title>t</title></head><body><p id=\"z\">Źdźbło</p>");
        while (text.size() < 2 * 1024 * 1024)
            text += "<p>wiersz tekstu, wiersz tekstu, wiersz tekstu</p>\r\n";
        // The picture stands after the padding and Źdźbło before it, so the two checks below cover
        // both ends of the text. The picture also shows that relative addresses still lead to the
        // document's folder.
        text += "<img id=\"i\" src=\"a.png\"></body></html>";
        OpenEditBuffor(text);
        ChangeEditedFileName(config_->Dir().File("duza.html"));
        ToggleBrowser();
        QWebEngineView* view = CurrentDocument()->Preview()->Widget()->findChild<QWebEngineView*>();
        QSignalSpy loads(view, &QWebEngineView::loadFinished);
        QTRY_VERIFY_WITH_TIMEOUT(loads.count() >= 1, 20000);
        QCOMPARE(
            RunScript(view, QStringLiteral("document.getElementById('z').innerText")).toString(),
            QStringLiteral("Źdźbło"));
        QTRY_COMPARE_WITH_TIMEOUT(
            RunScript(view, QStringLiteral("document.getElementById('i').naturalWidth")).toInt(), 4,
            10000);
        ToggleBrowser();
    }

    void refreshKeepsTheScrollPosition() {
        OpenEditBuffor("<html><body><div style=\"height:5000px\">x</div><p>end</p></body></html>");
        ToggleBrowser();
        QWebEngineView* view = CurrentDocument()->Preview()->Widget()->findChild<QWebEngineView*>();
        QSignalSpy loads(view, &QWebEngineView::loadFinished);
        QTRY_VERIFY_WITH_TIMEOUT(loads.count() >= 1, 20000);
        RunScript(view, QStringLiteral("window.scrollTo(0, 1200)"));
        // The page reports its scroll position with a delay, so the edit waits until 1200 has
        // arrived.
        QTRY_COMPARE_WITH_TIMEOUT(view->page()->scrollPosition().y(), 1200.0, 10000);

        loads.clear();
        SetSelStart(static_cast<int>(GetText().find("end")));
        InsertHTMLTag("<b>", "</b>");
        QTRY_VERIFY_WITH_TIMEOUT(loads.count() >= 1, 10000);
        // Tried repeatedly, since the position may come back only after the load has finished.
        QTRY_COMPARE_WITH_TIMEOUT(RunScript(view, QStringLiteral("window.scrollY")).toInt(), 1200,
                                  10000);
        // Proves that the page was replaced: the old one, left untouched, would also stand at
        // 1200.
        QVERIFY(RunScript(view, QStringLiteral("document.body.innerHTML"))
                    .toString()
                    .contains(QStringLiteral("<b>")));
        SetModifiedFlagTo(false);
    }
};

int main(int argc, char** argv) {
    // Qt WebEngine needs this attribute set before the application object exists, which QTEST_MAIN
    // would create by itself; hence a main of its own.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    PreviewTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "Preview_test.moc"
