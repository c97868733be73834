// "Podgląd wydruku" through its widgets.

#include "tests/printing/PrintTesting.h"

#include "printing/TPrintOptions.h"
#include "printing/TPrintPreview.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

#include <memory>

namespace {

// Gives count numbered lines, each ended by a newline: Lines(2) is "wiersz 1\nwiersz 2\n". It
// shares its name with the PDF helper Lines(const QString&), and the int argument selects this
// one.
std::string Lines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += "wiersz " + std::to_string(i) + "\n";
    return text;
}

}  // namespace

// Each test builds a preview for a PdfJob, calls Rebuild to lay out the pages, and shows it. It
// then works through named actions and widgets, comparing the page indicator with the page count
// and the view. Questions are answered by scripts queued beforehand, and the options dialog by a
// timer.
class TPrintPreviewTest : public QObject {
    Q_OBJECT

private slots:
    // No preview is made here, because tests store settings or choose a job before creating one.
    void init() { env_ = std::make_unique<PrintTestEnvironment>(); }
    // The preview goes first, while the store and message boxes it may use still exist.
    void cleanup() {
        preview_.reset();
        env_.reset();
    }

    void toolbarInOrder() {
        Open(Lines(3));
        QStringList items;  // texts of buttons, hints of icon buttons, names of other controls
        // Walks the bars and their actions in the order they were added, so the list checks the
        // order as well as the contents. Controls placed on a bar as widgets have no action text
        // and are known by their object name.
        for (QToolBar* bar : preview_->findChildren<QToolBar*>())
            for (QAction* action : bar->actions())
                items << (qobject_cast<QWidgetAction*>(action)
                              ? bar->widgetForAction(action)->objectName()
                          : action->text().isEmpty() ? action->toolTip()
                                                     : action->text());
        QCOMPARE(items, (QStringList{"Drukuj dokument", "Opcje wydruku...", "Zamknij podgląd",
                                     "Zoom", "Poprzednia strona", "Strona", "Następna strona"}));
        QCOMPARE(preview_->findChildren<QToolBar*>().size(), 2);  // two rows
        QCOMPARE(preview_->windowTitle(), QStringLiteral("Podgląd wydruku"));
    }

    void onePageDocumentStaysOnItsPage() {
        Open(Lines(3));
        QCOMPARE(Indicator(), QStringLiteral("1/1"));
        QCOMPARE(preview_->View()->pageCount(), 1);
        // Page 1 is both first and last here, so neither button may move.
        Press("NextPage");
        Press("PreviousPage");
        QCOMPARE(Indicator(), QStringLiteral("1/1"));
    }

    void pagingButtonsFollowThePages() {
        Open(Lines(200));
        const int count = preview_->PageCount();
        // The steps below go to page 3, so at least three pages are needed.
        QVERIFY(count > 2);
        QCOMPARE(preview_->View()->pageCount(), count);
        QCOMPARE(Indicator(), QStringLiteral("1/%1").arg(count));
        Press("PreviousPage");
        QCOMPARE(Indicator(), QStringLiteral("1/%1").arg(count));
        Press("NextPage");
        Press("NextPage");
        QCOMPARE(Indicator(), QStringLiteral("3/%1").arg(count));
        QCOMPARE(preview_->View()->currentPage(), 3);
        Press("PreviousPage");
        QCOMPARE(Indicator(), QStringLiteral("2/%1").arg(count));
        // Starts from page 2, so count - 2 presses reach the end and the other two must stay
        // there. With 5 pages, three presses move and two do nothing.
        for (int i = 0; i < count; ++i) Press("NextPage");
        QCOMPARE(Indicator(), QStringLiteral("%1/%1").arg(count));
    }

    // The rows use "N" for the page count, which is known only after the pages are laid out.
    // Likewise, an expected page of 0 stands for the last page.
    void jumpBox_data() {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("page");  // 0: the page count
        QTest::newRow("a page") << true << "4" << 4;
        QTest::newRow("the last page") << true << " N " << 0;
        QTest::newRow("letters go to page 1") << true << "abc" << 1;
        QTest::newRow("empty goes to page 1") << true << "" << 1;
        QTest::newRow("zero changes nothing") << true << "0" << 2;
        QTest::newRow("past the end changes nothing") << true << "N+1" << 2;
        QTest::newRow("negative changes nothing") << true << "-3" << 2;
        QTest::newRow("cancel changes nothing") << false << "1" << 2;
    }
    void jumpBox() {
        QFETCH(bool, ok);
        QFETCH(QString, answer);
        QFETCH(int, page);
        Open(Lines(200));
        const int count = preview_->PageCount();
        // Starting from page 2 tells the outcomes apart: a refused answer leaves 2, while text
        // that is no number leads to 1.
        Press("NextPage");  // on page 2
        // "N+1" must be replaced before "N". With 5 pages the other order would turn it into "5+1"
        // instead of "6".
        answer.replace(QStringLiteral("N+1"), QString::number(count + 1))
            .replace(QStringLiteral("N"), QString::number(count));
        // Queued before the click, because the question is asked and answered while the click is
        // being handled.
        env_->Boxes().QueueInput(ok, answer.toStdString());
        QTest::mouseClick(preview_->findChild<QToolButton*>("Strona"), Qt::LeftButton);
        CheckAsked(count);
        QCOMPARE(Indicator(), QStringLiteral("%1/%2").arg(page ? page : count).arg(count));

        // Ctrl+G asks the same.
        env_->Boxes().Clear();
        // This time the question is cancelled, so the page must stay where the first answer left
        // it.
        env_->Boxes().QueueInput(false);
        preview_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(preview_.get()));
        QTest::keyClick(preview_.get(), Qt::Key_G, Qt::ControlModifier);
        CheckAsked(count);
        QCOMPARE(Indicator(), QStringLiteral("%1/%2").arg(page ? page : count).arg(count));
    }

    void zoomList() {
        Open(Lines(3));
        auto* zoom = preview_->findChild<QComboBox*>("Zoom");
        QCOMPARE(zoom->currentText(), QStringLiteral("60%"));
        // The view takes a factor, not a percentage: 60% is 0.6.
        QCOMPARE(preview_->View()->zoomFactor(), 0.6);
        QCOMPARE(zoom->count(), 9);
        zoom->setCurrentIndex(zoom->findText(QStringLiteral("150%")));
        QCOMPARE(preview_->View()->zoomFactor(), 1.5);
        zoom->setCurrentIndex(zoom->findText(QStringLiteral("20%")));
        QCOMPARE(preview_->View()->zoomFactor(), 0.2);

        // From the keyboard: a step at a time, within the list.
        preview_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(preview_.get()));
        // 20% is the smallest step, so zooming out must stay there and not wrap round. Zooming in
        // then takes the next entry, 40%.
        QTest::keyClick(preview_.get(), Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(zoom->currentText(), QStringLiteral("20%"));
        QTest::keyClick(preview_.get(), Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(zoom->currentText(), QStringLiteral("40%"));
        QCOMPARE(preview_->View()->zoomFactor(), 0.4);
    }

    // Changes the font size through the options dialog and checks two rules: the current page is
    // kept while it still exists, and otherwise becomes the new last page.
    void optionsRebuildThePagesAndClampThePage() {
        env_->Set("FontSize", "6");
        Open(Lines(200));
        const int small = preview_->PageCount();
        // From page 1, small - 1 presses lead to the last page, the one that a shorter document
        // would lose.
        for (int i = 1; i < small; ++i) Press("NextPage");
        QCOMPARE(preview_->CurrentPage(), small);
        // Entry 5 is 150%. It differs from the initial 60%, so the last check can tell a kept zoom
        // from a reset one.
        preview_->findChild<QComboBox*>("Zoom")->setCurrentIndex(5);

        // A larger font in the options dialog gives more pages, a smaller fewer.
        AnswerOptions(QStringLiteral("20"));
        Press("PrintOptionsItem");
        const int large = preview_->PageCount();
        QVERIFY(large > small);
        // More pages now follow, but the page number stays the same and only the count changes.
        QCOMPARE(Indicator(), QStringLiteral("%1/%2").arg(small).arg(large));
        AnswerOptions(QStringLiteral("6"));
        Press("PrintOptionsItem");
        QCOMPARE(preview_->PageCount(), small);
        // The preview is already on the last page again, so these presses must leave it there.
        for (int i = small; i < large; ++i) Press("NextPage");
        // The smaller font gives fewer pages than the current page number, so the page has to drop
        // to the new count.
        AnswerOptions(QStringLiteral("4"));
        Press("PrintOptionsItem");
        QVERIFY(preview_->PageCount() < small);
        QCOMPARE(Indicator(), QStringLiteral("%1/%1").arg(preview_->PageCount()));
        QCOMPARE(preview_->View()->pageCount(), preview_->PageCount());
        QCOMPARE(preview_->View()->zoomFactor(), 1.5);  // the zoom stays as chosen
    }

    void printsFromThePreview() {
        const std::string pdf = env_->File("podglad.pdf");
        int pageCount = 0;
        // Only the file name is given in the answer, so the rest keeps its defaults: all pages,
        // one copy. The last argument receives the page count passed to the print dialog.
        preview_ = std::make_unique<TPrintPreview>(
            PdfJob("index.html", Lines(200), {pdf}, nullptr, &pageCount));
        QVERIFY(preview_->Rebuild());
        preview_->show();
        Press("PrintDocument");
        // Three counts must agree: the one the print dialog was given, the one the preview shows,
        // and the number of pages in the PDF.
        QCOMPARE(pageCount, preview_->PageCount());
        QCOMPARE(PdfPages(pdf).size(), pageCount);
    }

    void settingsThatCannotPrintShowNoPreview() {
        // A margin that is not a number stops the layout. Rebuild then returns false and reports
        // the field, and the preview is not shown.
        env_->Set("RightMargin", "x");
        preview_ = std::make_unique<TPrintPreview>(PdfJob("a.html", "a", {}));
        QVERIFY(!preview_->Rebuild());
        QVERIFY(QString::fromStdString(env_->Boxes().LastMessage()).startsWith("Margines prawy"));
    }

private:
    // Settings must be stored before this call, since Rebuild lays out the pages here. A failed
    // check returns from this helper only, and the test itself goes on.
    void Open(const std::string& text) {
        preview_ = std::make_unique<TPrintPreview>(PdfJob("index.html", text, {}));
        QVERIFY(preview_->Rebuild());
        preview_->show();
    }
    // Reads "page/count" from the button that also opens the jump box when clicked.
    QString Indicator() const { return preview_->findChild<QToolButton*>("Strona")->text(); }
    // Triggers the action by its object name, without going through a toolbar button or a
    // shortcut.
    void Press(const char* action) {
        QAction* item = preview_->findChild<QAction*>(QString::fromLatin1(action));
        QVERIFY2(item, action);
        item->trigger();
    }
    // The next "Opcje wydruku" gets this text font size and OK.
    void AnswerOptions(const QString& size) {
        // Must be set up before the options are opened, because the trigger does not return until
        // that dialog closes. The timer fires inside the dialog's own event loop, where it is the
        // active modal widget. The size is captured by value, since this function has returned by
        // then.
        QTimer::singleShot(0, [size] {
            auto* options = qobject_cast<TPrintOptions*>(QApplication::activeModalWidget());
            QVERIFY(options);
            options->findChild<QComboBox*>("FontSize")->setCurrentText(size);
            QTest::mouseClick(options->findChild<QPushButton*>("OK"), Qt::LeftButton);
        });
    }
    // Expects exactly one question since the boxes were last cleared, with the page count in its
    // text, such as "&Max. 5" for five pages.
    void CheckAsked(int count) {
        QCOMPARE(env_->Boxes().Questions().size(), std::size_t(1));
        QCOMPARE(env_->Boxes().Questions()[0].caption, std::string("Skocz do strony"));
        QCOMPARE(env_->Boxes().Questions()[0].text, "&Max. " + std::to_string(count));
    }

    // Declared before preview_ so that it is destroyed last.
    std::unique_ptr<PrintTestEnvironment> env_;
    std::unique_ptr<TPrintPreview> preview_;
};

QTEST_MAIN(TPrintPreviewTest)
#include "TPrintPreview_test.moc"
