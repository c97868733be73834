// The dialog libraries loaded ahead stay in the process through a command's own load and unload,
// and a folder without them loads nothing and leaves the commands to report it.

#include "platform/LibraryLoader.h"
#include "shell/DialogLibraryPreload.h"
#include "tests/support/MappedFiles.h"

#include <QTest>

#include <string>

class DialogLibraryPreloadTest : public QObject {
    Q_OBJECT
private slots:
    void keepsTheLibrariesThroughACommandsUnload() {
        const std::string table = std::string(KETRA_SYSTEM_DIR) + "/tabledialogs.so";
        QVERIFY(!IsLoaded(table));
        DialogLibraryPreload preload;
        QCOMPARE(preload.LoadNow(KETRA_SYSTEM_DIR), 3);
        QVERIFY(IsLoaded(table));
        {
            LibraryLoader command;  // as a command loads it
            QVERIFY(command.Load(table).ok);
            command.Unload();
        }
        QVERIFY(IsLoaded(table));
        QVERIFY(IsLoaded(std::string(KETRA_SYSTEM_DIR) + "/framedialogs.so"));
    }

    void aFolderWithoutThemLoadsNone() {
        DialogLibraryPreload preload;
        QCOMPARE(preload.LoadNow("/nonexistent/System"), 0);
    }

    void loadsWhenTheProgramIsIdle() {
        QObject owner;
        DialogLibraryPreload preload;
        const std::string frames = std::string(KETRA_SYSTEM_DIR) + "/framedialogs.so";
        QVERIFY(!IsLoaded(frames));  // the previous preload let them go
        preload.Schedule(&owner, KETRA_SYSTEM_DIR, 10);
        QTRY_VERIFY(IsLoaded(frames));
    }
};

QTEST_MAIN(DialogLibraryPreloadTest)
#include "DialogLibraryPreload_test.moc"
