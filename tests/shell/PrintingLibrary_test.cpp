// Qt's print support comes into the program with System/printing.so at the first command that
// prints, not before; the test program's folder stands for the program folder (its System/ links
// to the build's).

#include "common/TextUtils.h"
#include "shell/PrintingLibrary.h"
#include "tests/support/MappedFiles.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TempDir.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include <string>

class PrintingLibraryTest : public QObject {
    Q_OBJECT
private slots:
    void pageSetupLoadsThePrintingLibraryFirst() {
        TempConfigHome config(true);
        ScopedScriptedMessageBoxes boxes;
        const std::string library = ProgramFolder() + "/System/printing.so";
        QVERIFY(!IsLoaded("libQt6PrintSupport.so.6"));
        QVERIFY(!IsLoaded(library));
        QString title;
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(QApplication::activeModalWidget());
            title = QApplication::activeModalWidget()->windowTitle();
            static_cast<QDialog*>(QApplication::activeModalWidget())->reject();
        });
        PrintingLibrary::PageSetup(nullptr, {});
        QCOMPARE(title, QStringLiteral("Opcje wydruku"));
        QVERIFY(boxes.Messages().empty());
        QVERIFY(IsLoaded(library));
        QVERIFY(IsLoaded("libQt6PrintSupport.so.6"));
    }
};

QTEST_MAIN(PrintingLibraryTest)
#include "PrintingLibrary_test.moc"
