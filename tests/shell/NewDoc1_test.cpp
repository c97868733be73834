// The dialog "Nowy dokument" driven through its widgets (offscreen), on the real editor engine:
// which templates of a folder tree it shows, and what choosing one does to the documents.

#include "shell/NewDoc1.h"
#include "common/DocumentKind.h"
#include "common/HTMLEdit.h"
#include "common/TextUtils.h"
#include "edytor.h"
#include "platform/HostApplication.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TempDir.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <sys/stat.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

// Makes missing parent folders first, so a name such as "Sub/inny.htm" brings its folder along.
// Binary mode keeps "\r\n" as given, and the temporary stream closes at the end of its statement,
// so the bytes are on disk before a dialog lists the folder.
void WriteBytes(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A file that cannot be opened gives an empty string, so comparing it with expected text fails
// without a separate check.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The lists of the pages share one object name, so the search starts at the page's own widget and
// not at the dialog. The callers use the result without a null check.
QListWidget* PageList(TNewDoc& dialog, int page) {
    return dialog.Templates()->widget(page)->findChild<QListWidget*>(
        QStringLiteral("TemplateList"));
}

// "caption:image" of every icon of a page, in the order shown.
QStringList Icons(TNewDoc& dialog, int page) {
    QStringList icons;
    QListWidget* list = PageList(dialog, page);
    // Qt::UserRole + 1 holds the number of the item's image; Qt::UserRole itself holds the path of
    // the template, which shippedTemplates() reads.
    for (int i = 0; i < list->count(); ++i)
        icons << list->item(i)->text() + QLatin1Char(':') +
                     list->item(i)->data(Qt::UserRole + 1).toString();
    return icons;
}

QStringList Pages(TNewDoc& dialog) {
    QStringList pages;
    for (int i = 0; i < dialog.Templates()->count(); ++i) pages << dialog.Templates()->tabText(i);
    return pages;
}

// Clicks the icon with the caption on the active page, as the user selects it.
void ClickIcon(TNewDoc& dialog, const QString& caption) {
    QListWidget* list = PageList(dialog, dialog.Templates()->currentIndex());
    const QList<QListWidgetItem*> found = list->findItems(caption, Qt::MatchExactly);
    // A failed check returns from this helper, not from the test that called it; the test is
    // marked as failed but its next lines still run.
    QVERIFY2(found.size() == 1, qPrintable(caption));
    // The click goes to the viewport because visualItemRect() gives viewport coordinates and an
    // item view takes its mouse events there.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(found.first()).center());
    QVERIFY(found.first()->isSelected());
}

QPushButton* Button(TNewDoc& dialog, const char* name) {
    return dialog.findChild<QPushButton*>(QString::fromLatin1(name));
}

// Looks the action up by object name, so the tests don't depend on its Polish caption;
// rightClickShowsThePopup() checks the captions.
QAction* PopupItem(TNewDoc& dialog, const char* name) {
    return dialog.PopupMenu()->findChild<QAction*>(QString::fromLatin1(name));
}

// The literal is UTF-8 in this source and is turned into the single-byte encoding its meta tag
// declares. That lets tests compare the file and the engine's text with it byte for byte.
const std::string kPage = Win1250FromUtf8(
    "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">"
    "<title>Zażółć gęślą jaźń</title></head><body></body></html>\r\n");

}  // namespace

// The engine is started once for the whole class, while each test, and each data row, gets a fresh
// folder tree from init(). Open documents are state shared through the engine, so cleanup() closes
// them; checks such as !ISEditor() rely on starting with none.
class NewDocTest : public QObject {
    Q_OBJECT

private:
    // Created before the engine starts. As the first member it is destroyed last, well after
    // cleanupTestCase() has unloaded the engine.
    std::unique_ptr<TempConfigHome> config_;
    std::unique_ptr<QMainWindow> window_;
    // ExecuteEditor() receives its address, so it is a member that outlives initTestCase() rather
    // than a local there.
    HostApplication host_;
    std::unique_ptr<TempDir> tree_;

    std::string Templates() const { return tree_->Path() + "/Templates"; }
    std::string Template(const std::string& name) const { return Templates() + "/" + name; }

    // The modified flag is cleared before each close so that there are no changes to ask about. If
    // a close is refused, ISEditor() would stay true, and the break keeps the loop from running
    // for ever.
    void CloseAll() {
        while (ISEditor()) {
            SetModifiedFlagTo(false);
            if (!CloseCurrentWindow()) break;
        }
    }

private slots:
    void initTestCase() {
        config_ = std::make_unique<TempConfigHome>(true);
        window_ = std::make_unique<QMainWindow>();
        // The window and the title are filled in before the engine is given the structure.
        host_.mainWindow = window_.get();
        host_.title = QStringLiteral("Ketra");
        ExecuteEditor(&host_);
        QVERIFY(ExportEditor() != nullptr);
    }

    void cleanupTestCase() {
        // The engine goes first, while the window that host_.mainWindow points to still exists.
        UnloadEditor();
        window_.reset();
    }

    void init() {
        tree_ = std::make_unique<TempDir>();
        // Gives each test one known icon, "Strona", and creates the Templates folder on the way.
        WriteBytes(Template("Strona.tpl"), kPage);
    }

    void cleanup() {
        // Documents are closed before the folder that holds their files is removed.
        CloseAll();
        // Read-only folders of a fixture must be writable again to be removed.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(tree_->Path()))
            if (entry.is_directory() && !entry.is_symlink()) ::chmod(entry.path().c_str(), 0755);
        tree_.reset();
    }

    void showsTemplatesOfPlainFoldersOnly() {
        for (const char* name :
             {"Baza.dbt", "SKRYPT.SCP", "Strona.html", "notatki.txt", "bez", ".ukryty.tpl",
              "Sub/Na podstronie.scp", "Sub/Wielkie.TPL", "Sub/inny.htm", ".Ukryty/t.tpl",
              "Tylko/t.tpl", "katalog.tpl/w.tpl", "Sub/Głęboko/g.tpl"})
            WriteBytes(Template(name), kPage);
        // Mode 0555 leaves the folder readable and enterable, so its missing page must come from
        // the missing write permission.
        QVERIFY(::chmod(Template("Tylko").c_str(), 0555) == 0);
        // The target, Sub, does get a page, so the absence of a second one with the same icons
        // shows that the link itself is passed over.
        std::filesystem::create_directory_symlink(Template("Sub"), Template("Dowiązanie"));

        // The folder is given with a trailing slash here and without one in other tests; both
        // forms must work.
        TNewDoc dialog(Templates() + "/");
        dialog.show();
        // A folder named like a template is a folder, and gets a page as any plain folder.
        QCOMPARE(Pages(dialog), QStringList({"Standardowe", "katalog.tpl", "Sub"}));
        // Extensions match in either case and are cut from the captions. The image depends on the
        // page as well as the type: a script has 4 here but 2 on the page of Sub. Strona.html,
        // notatki.txt, bez and the hidden file give no icon.
        QCOMPARE(Icons(dialog, 0), QStringList({"Baza:3", "SKRYPT:4", "Strona:0"}));
        QCOMPARE(Icons(dialog, 1), QStringList({"w:0"}));
        QCOMPARE(Icons(dialog, 2), QStringList({"Na podstronie:2", "Wielkie:0"}));
    }

    void missingFolderGivesAnEmptyStandardPage() {
        // Nothing creates "brak", so the constructor meets a path that does not exist and must
        // still build the first page.
        TNewDoc dialog(tree_->Path() + "/brak/");
        dialog.show();
        QCOMPARE(Pages(dialog), QStringList({"Standardowe"}));
        QCOMPARE(PageList(dialog, 0)->count(), 0);
    }

    void firstIconHasTheFocusMarkButNothingOpensUnselected() {
        WriteBytes(Template("Druga.tpl"), kPage);
        TNewDoc dialog(Templates());
        dialog.show();
        QListWidget* list = PageList(dialog, 0);
        // In Qt the current item and the selected items are separate: row 0 is current while the
        // selection is empty. OK goes by the selection and so does nothing, whereas Enter goes by
        // the current item.
        QCOMPARE(list->currentRow(), 0);
        QVERIFY(list->selectedItems().isEmpty());
        Button(dialog, "OK")->click();
        QVERIFY(dialog.isVisible());
        QVERIFY(!ISEditor());
        // Enter takes the icon with the focus mark.
        QTest::keyClick(list, Qt::Key_Return);
        QVERIFY(!dialog.isVisible());
        QVERIFY(ISEditor());
        CloseCurrentWindow();
    }

    void html5TemplateIsFirstAndTakenByOK() {
        const std::string html5 = "<!DOCTYPE html>\r\n<html lang=\"pl\"></html>\r\n";
        WriteBytes(Template("Strona HTML 4.01.tpl"), kPage);
        WriteBytes(Template("Strona HTML5.tpl"), html5);
        TNewDoc dialog(Templates());
        dialog.show();
        QCOMPARE(Icons(dialog, 0).size(), 3);
        // By name alone "Strona" and "Strona HTML 4.01" would come before it, so the first place
        // shows that the HTML5 page is moved ahead. It also starts selected, which is why OK works
        // below without a click.
        QCOMPARE(Icons(dialog, 0).first(), QStringLiteral("Strona HTML5:0"));
        QCOMPARE(PageList(dialog, 0)->selectedItems().size(), 1);
        Button(dialog, "OK")->click();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(GetText(), html5);
    }

    void newDocumentHoldsTheTemplateUnderTheNewName_data() {
        // Each row runs the test once, with its own init() and cleanup(), so the four gestures
        // meet the same checks on a fresh tree.
        QTest::addColumn<QString>("way");
        QTest::newRow("OK button") << "ok";
        QTest::newRow("Enter key") << "enter";
        QTest::newRow("double click") << "double";
        QTest::newRow("popup Otworz") << "popup";
    }

    void newDocumentHoldsTheTemplateUnderTheNewName() {
        QFETCH(QString, way);
        TNewDoc dialog(Templates());
        dialog.show();
        ClickIcon(dialog, QStringLiteral("Strona"));
        QListWidget* list = PageList(dialog, 0);
        const QPoint at = list->visualItemRect(list->item(0)).center();
        if (way == "ok") {
            Button(dialog, "OK")->click();
        } else if (way == "enter") {
            QTest::keyClick(list, Qt::Key_Return);
        } else if (way == "double") {
            // As the window system delivers it: press, release, double click, release.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
        } else {
            PopupItem(dialog, "Open")->trigger();
        }
        // The dialog is a local of the test and outlives its own closing, so its result and
        // visibility can still be read.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
        // No folder in the name: the first save asks where to write.
        QCOMPARE(GetCurrentFileName(), std::string(kNewDocumentName));
        QCOMPARE(GetText(), kPage);
        // Making a document from the template must leave the file on disk as it was.
        QCOMPARE(ReadBytes(Template("Strona.tpl")), kPage);
        // One document, not one for each event of the gesture.
        CloseCurrentWindow();
        QVERIFY(!ISEditor());
    }

    // Every way of opening a template reads it in its encoding and keeps that for the save.
    void templatesAreReadInTheirEncoding_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("named");  // the document is the template file itself
        QTest::newRow("Nowy dokument") << "new" << false;
        QTest::newRow("Nowy szablon") << "template" << true;
        QTest::newRow("Edytuj") << "edit" << true;
    }
    void templatesAreReadInTheirEncoding() {
        QFETCH(QString, way);
        QFETCH(bool, named);
        // The check mark is U+2713, decimal 10003, and has no place in Windows-1250. GetText()
        // therefore gives it as &#10003;, while GetEditedUnicode() must return the original UTF-8
        // text. The Polish letters exist in both encodings.
        const std::string utf8 =
            "<html><head><meta charset=\"utf-8\"></head><body>Zażółć gęślą jaźń ✓</body></html>\r\n";
        WriteBytes(Template("Utf.tpl"), utf8);
        TNewDoc dialog(Templates());
        dialog.show();
        ClickIcon(dialog, QStringLiteral("Utf"));
        if (way == "edit") {
            PopupItem(dialog, "Edit")->trigger();
        } else {
            // The radio button changes what OK opens: the template file itself instead of a new
            // document. The popup's Edit needs neither.
            if (way == "template") dialog.NewTemplate()->click();
            Button(dialog, "OK")->click();
        }
        QCOMPARE(GetCurrentFileName(), named ? Template("Utf.tpl") : std::string(kNewDocumentName));
        QCOMPARE(GetEditedUnicode(), utf8);
        QCOMPARE(GetEditFileState().charset, std::string("utf-8"));
        QVERIFY(GetText().find(Win1250FromUtf8("Zażółć gęślą jaźń &#10003;")) != std::string::npos);
    }

    void newTemplateEditsTheTemplateFile() {
        TNewDoc dialog(Templates());
        dialog.show();
        ClickIcon(dialog, QStringLiteral("Strona"));
        dialog.NewTemplate()->click();
        Button(dialog, "OK")->click();
        QVERIFY(!dialog.isVisible());
        // The document carries the full path of the template, unlike one made by a plain OK, which
        // is called kNewDocumentName.
        QCOMPARE(GetCurrentFileName(), Template("Strona.tpl"));
    }

    // The template open for editing keeps its name when a new document is made from it.
    void newDocumentLeavesAnOpenTemplateAlone() {
        QVERIFY(OpenEditFile(Template("Strona.tpl")));
        TNewDoc dialog(Templates());
        dialog.show();
        ClickIcon(dialog, QStringLiteral("Strona"));
        Button(dialog, "OK")->click();
        QCOMPARE(GetCurrentFileName(), std::string(kNewDocumentName));
        // Two documents are open now, so one step back from the new one reaches the template.
        PrevEditWindow();
        QCOMPARE(GetCurrentFileName(), Template("Strona.tpl"));
    }

    void popupEditOpensTheTemplateItself() {
        TNewDoc dialog(Templates());
        dialog.show();
        ClickIcon(dialog, QStringLiteral("Strona"));
        // Reaches the same result as the radio button followed by OK, with the radio button left
        // alone.
        PopupItem(dialog, "Edit")->trigger();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(GetCurrentFileName(), Template("Strona.tpl"));
    }

    void rightClickShowsThePopup() {
        TNewDoc dialog(Templates());
        dialog.show();
        QListWidget* list = PageList(dialog, 0);
        const QPoint at = list->visualItemRect(list->item(0)).center();
        QContextMenuEvent press(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
        // sendEvent() returns once the event is handled, so the menu has to open without waiting
        // for a choice; a blocking menu would hold the test here.
        QApplication::sendEvent(list->viewport(), &press);
        QVERIFY(dialog.PopupMenu()->isVisible());
        QCOMPARE(dialog.PopupMenu()->defaultAction(), PopupItem(dialog, "Open"));
        QStringList items;
        // Separators are written as "-", so the comparison covers the grouping as well as the
        // captions.
        for (QAction* item : dialog.PopupMenu()->actions())
            items << (item->isSeparator() ? QStringLiteral("-") : item->text());
        QCOMPARE(items, QStringList({"Otwórz", "-", "Usuń", "Edytuj", "-", "Przywróć domyślne"}));
        dialog.PopupMenu()->close();
    }

    void templateGoneBeforeOpeningClosesWithoutADocument() {
        ScopedScriptedMessageBoxes boxes;
        TNewDoc dialog(Templates());
        dialog.show();
        ClickIcon(dialog, QStringLiteral("Strona"));
        // The file goes after the dialog has listed it, so the icon is still there to open.
        QVERIFY(QFile::remove(QString::fromStdString(Template("Strona.tpl"))));
        PopupItem(dialog, "Open")->trigger();
        QVERIFY(!dialog.isVisible());
        QVERIFY(!ISEditor());
        // The failure is silent: the dialog closes with no document and no message.
        QVERIFY(boxes.Messages().empty());
    }

    void deleteAsksFirst_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("yes deletes") << kAnswerYes << true;
        QTest::newRow("no keeps") << kAnswerNo << false;
    }

    void deleteAsksFirst() {
        QFETCH(int, answer);
        QFETCH(bool, deleted);
        ScopedScriptedMessageBoxes boxes;
        // The answer is queued beforehand because the question is asked inside trigger().
        boxes.QueueYesNo(answer);
        TNewDoc dialog(Templates());
        dialog.show();
        ClickIcon(dialog, QStringLiteral("Strona"));
        PopupItem(dialog, "Delete")->trigger();
        QCOMPARE(boxes.Questions().size(), std::size_t(1));
        QCOMPARE(boxes.Questions()[0].text,
                 std::string("Jesteś pewny, że chcesz usunąć szablon Strona"));
        // File and icon must agree: after yes the file is gone and the page has 0 icons, after no
        // the file remains with 1.
        QCOMPARE(std::filesystem::exists(Template("Strona.tpl")), !deleted);
        QCOMPARE(PageList(dialog, 0)->count(), deleted ? 0 : 1);
        QVERIFY(dialog.isVisible());
        QVERIFY(!ISEditor());
    }

    void cancelDoesNothing() {
        TNewDoc dialog(Templates());
        dialog.show();
        // With an icon selected, OK would open a document, so the empty editor afterwards is due
        // to Cancel and not to a missing choice.
        ClickIcon(dialog, QStringLiteral("Strona"));
        Button(dialog, "Cancel")->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!ISEditor());
    }

    // The templates the build ships: listed, the HTML5 page first in UTF-8, the others in
    // Windows-1250, each declaring a charset that opens and saves it as it is.
    void shippedTemplates() {
        TNewDoc dialog(KETRA_TEMPLATES_DIR);
        dialog.show();
        QCOMPARE(Pages(dialog), QStringList({"Standardowe", "Dodatkowe"}));
        QCOMPARE(PageList(dialog, 0)->item(0)->text(), QStringLiteral("Strona HTML5"));
        const std::string html5 =
            ReadBytes(PageList(dialog, 0)->item(0)->data(Qt::UserRole).toString().toStdString());
        // Compared as int so that a failure prints the two values.
        QCOMPARE(int(DocumentKindOf(html5)), int(DocumentKind::Html5));
        QCOMPARE(DocumentCharset(html5), std::string("utf-8"));
        QVERIFY(html5.find("<html lang=\"pl\">") != std::string::npos);
        QVERIFY(html5.find("name=\"viewport\"") != std::string::npos);
        QVERIFY(html5.find("\xC4\x99") != std::string::npos);  // "ę" as UTF-8
        QVERIFY(html5.find("\r\n") != std::string::npos);
        // Lower bounds rather than exact counts, so adding a template does not break the test.
        QVERIFY(PageList(dialog, 0)->count() >= 3);
        QVERIFY(PageList(dialog, 1)->count() >= 1);
        // Page 0 starts at item 1 to skip the HTML5 template, which is in UTF-8 and was checked
        // above.
        for (int page = 0; page < 2; ++page)
            for (int i = page == 0 ? 1 : 0; i < PageList(dialog, page)->count(); ++i) {
                const std::string path =
                    PageList(dialog, page)->item(i)->data(Qt::UserRole).toString().toStdString();
                const std::string bytes = ReadBytes(path);
                const std::string charset = DocumentCharset(bytes);
                QCOMPARE(charset, std::string("windows-1250"));
                // The templates declare "windows-1250" and the conversion is asked for "win-1250".
                // Both names must mean the same encoding, so neither direction may change a byte.
                QCOMPARE(ConvertCharset(bytes, charset, "win-1250"), bytes);
                QCOMPARE(ConvertCharset(bytes, "win-1250", charset), bytes);
                // Polish letters as single bytes: the source was converted, not copied.
                QVERIFY2(bytes.find(Win1250FromUtf8("ę")) != std::string::npos ||
                             bytes.find(Win1250FromUtf8("ó")) != std::string::npos,
                         path.c_str());
                // These two bytes are "ę" in UTF-8; in a Windows-1250 page they would show as
                // "Ä™".
                QVERIFY2(bytes.find("\xC4\x99") == std::string::npos, path.c_str());
            }
    }
};

// Supplies a main() with a QApplication, which the widgets need.
QTEST_MAIN(NewDocTest)
#include "NewDoc1_test.moc"
