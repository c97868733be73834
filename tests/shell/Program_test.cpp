// The real program file in processes of its own: a later start hands its file to the running
// copy and ends; a copy that was killed does not stop the next start; the exports are found by
// name.

#include "platform/SettingsStore.h"
#include "tests/support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <csignal>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kStartMs = 30000;

// Folders of one user: settings, recovery journals, runtime folder (the socket) and temporary
// files.
struct UserFolders {
    UserFolders() {
        QDir().mkpath(Path("config"));
        QDir().mkpath(Path("run"));
        QDir().mkpath(Path("tmp"));
        ::chmod(Path("run").toLocal8Bit().constData(), 0700);
        environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("XDG_CONFIG_HOME", Path("config"));
        // Journals of unsaved work too: the user's own would be offered at start.
        environment.insert("XDG_STATE_HOME", Path("state"));
        environment.insert("XDG_RUNTIME_DIR", Path("run"));
        environment.insert("TMPDIR", Path("tmp"));
    }
    QString Path(const QString& name) const {
        return QString::fromStdString(home.File(name.toStdString()));
    }
    QString Socket() const { return Path("run/Ketra2000.socket"); }
    // The lock a start holds while it looks for a running copy and becomes it.
    QString StartLock() const { return Socket() + QStringLiteral(".lock"); }
    // True once no start holds the start lock (a copy that made its socket is past its start).
    bool StartLockIsFree() const {
        const int fd = ::open(StartLock().toLocal8Bit().constData(), O_RDWR | O_CLOEXEC);
        if (fd < 0) return true;
        const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        ::close(fd);
        return free;
    }
    std::string RecentDocument() const {
        SettingsStore store(home.File("config/orma/Ketra2000.ini"));
        return store.ReadString("Opened Documents", "Document1", "");
    }
    std::unique_ptr<QProcess> Start(const QStringList& arguments,
                                    const QString& folder = QString()) const {
        auto process = std::make_unique<QProcess>();
        if (!folder.isEmpty()) process->setWorkingDirectory(folder);
        process->setProcessEnvironment(environment);
        process->setProgram(QStringLiteral(KETRA_PROGRAM));
        process->setArguments(arguments);
        process->start();
        return process;
    }

    TempDir home;
    QProcessEnvironment environment;
};

QString WriteDocument(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return QString();
    file.write("<html>\r\n<body>\r\n</body>\r\n</html>\r\n");
    return path;
}

// The program in a process of its own that nobody reaps until the test waits for it. The guard
// kills and reaps it on every path, also when a check fails while it is stopped: a stopped copy
// left behind would hold whatever its parent had open.
struct UnreapedCopy {
    pid_t pid = -1;
    UnreapedCopy() = default;
    UnreapedCopy(const UnreapedCopy&) = delete;
    UnreapedCopy& operator=(const UnreapedCopy&) = delete;
    ~UnreapedCopy() { Reap(); }
    void Reap() {
        if (pid <= 0) return;
        ::kill(pid, SIGKILL);
        ::kill(pid, SIGCONT);
        ::waitpid(pid, nullptr, 0);
        pid = -1;
    }
};

pid_t StartUnreaped(const UserFolders& user) {
    std::vector<std::string> environment;
    for (const QString& entry : user.environment.toStringList())
        environment.push_back(entry.toStdString());
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string program = KETRA_PROGRAM;
    char* argv[] = {program.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // Nothing else of the test's: a copy left behind must not hold what the test's caller
    // opened (a lock, a pipe it waits on).
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

void Stop(QProcess& process, int signal) {
    if (process.state() == QProcess::NotRunning) return;
    ::kill(static_cast<pid_t>(process.processId()), signal);
    process.waitForFinished(10000);
}

}  // namespace

class ProgramTest : public QObject {
    Q_OBJECT

private slots:
    void laterStartHandsItsFileToTheRunningCopy() {
        UserFolders user;
        auto running = user.Start({});
        QVERIFY(running->waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(user.Socket()), kStartMs);

        // The shell split the path at its space; the program joins it again.
        const QString document = WriteDocument(user.Path("Moje strony/a.html"));
        QVERIFY(!document.isEmpty());
        auto later = user.Start({user.Path("Moje"), QStringLiteral("strony/a.html")});
        QVERIFY(later->waitForFinished(kStartMs));
        QCOMPARE(later->exitStatus(), QProcess::NormalExit);
        QCOMPARE(later->exitCode(), 0);
        QCOMPARE(later->readAllStandardOutput(), QByteArray());
        QTRY_COMPARE_WITH_TIMEOUT(QString::fromStdString(user.RecentDocument()), document,
                                  kStartMs);
        QCOMPARE(running->state(), QProcess::Running);

        // Killed, the copy leaves its socket behind; the next start becomes the running copy.
        Stop(*running, SIGKILL);
        QVERIFY(QFile::exists(user.Socket()));
        const QString second = WriteDocument(user.Path("b.html"));
        auto next = user.Start({second});
        QVERIFY(next->waitForStarted());
        QVERIFY2(!next->waitForFinished(3000), "the next start ended instead of running");
        QTRY_COMPARE_WITH_TIMEOUT(QString::fromStdString(user.RecentDocument()), second, kStartMs);

        // And it answers the start after it, which names its file from its own folder.
        const QString third = WriteDocument(user.Path("Moje strony/c.html"));
        auto after = user.Start({QStringLiteral("c.html")}, user.Path("Moje strony"));
        QVERIFY(after->waitForFinished(kStartMs));
        QCOMPARE(after->exitCode(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(QString::fromStdString(user.RecentDocument()), third, kStartMs);

        // Asked to stop, it closes as its close button would, and takes its socket away.
        ::kill(static_cast<pid_t>(next->processId()), SIGTERM);
        QVERIFY(next->waitForFinished(kStartMs));
        QCOMPARE(next->exitStatus(), QProcess::NormalExit);
        QCOMPARE(next->exitCode(), 0);
        QVERIFY(!QFile::exists(user.Socket()));
    }

    // A copy killed and not yet reaped (its parent has not waited for it), or stopped: it may
    // have taken the connection but never answers, so the next start opens its own window with
    // its file instead of ending without one. A few tries: the kill races the start.
    void aStartAfterAKilledOrStoppedCopyOpensItsOwnWindow() {
        UserFolders user;
        const QString document = WriteDocument(user.Path("a.html"));
        for (int attempt = 0; attempt < 3; ++attempt) {
            UnreapedCopy guard;
            const pid_t copy = guard.pid = StartUnreaped(user);
            QVERIFY(copy > 0);
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(user.Socket()), kStartMs);
            QTest::qWait(200);
            ::kill(copy, SIGKILL);  // no waitpid yet: the copy stays a zombie
            auto next = user.Start({document});
            QVERIFY(next->waitForStarted());
            QVERIFY2(!next->waitForFinished(3000), "the start ended without a window");
            QTRY_COMPARE_WITH_TIMEOUT(QString::fromStdString(user.RecentDocument()), document,
                                      kStartMs);
            Stop(*next, SIGTERM);
            guard.Reap();
            QFile::remove(QString::fromStdString(user.home.File("config/orma/Ketra2000.ini")));
        }

        // Stopped: it keeps its socket, and the start runs on its own.
        UnreapedCopy guard;
        const pid_t stopped = guard.pid = StartUnreaped(user);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(user.Socket()) && user.StartLockIsFree(), kStartMs);
        ::kill(stopped, SIGSTOP);
        const QString second = WriteDocument(user.Path("b.html"));
        auto next = user.Start({second});
        QVERIFY(next->waitForStarted());
        QVERIFY2(!next->waitForFinished(3000), "the start ended without a window");
        QTRY_COMPARE_WITH_TIMEOUT(QString::fromStdString(user.RecentDocument()), second, kStartMs);
        Stop(*next, SIGTERM);
        QVERIFY(QFile::exists(user.Socket()));
        guard.Reap();
    }

    // With no document, the libraries of printing and of networks are not in the process (the
    // second-start socket is a plain one; printing is loaded at the first print), also once the
    // start's later loading is done.
    void startMapsNoPrintingOrNetworkLibrary() {
        UserFolders user;
        auto running = user.Start({});
        QVERIFY(running->waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(user.Socket()), kStartMs);
        QTest::qWait(1000);
        QFile maps(QStringLiteral("/proc/%1/maps").arg(running->processId()));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        const QByteArray mapped = maps.readAll();
        for (const char* library : {"libQt6PrintSupport", "libQt6Network", "/printing.so"})
            QVERIFY2(!mapped.contains(library), library);
        Stop(*running, SIGTERM);
    }

    // A start stopped or hung while it holds the start lock does not keep every later start
    // waiting: after the lock's bound the next one opens its own window with its file.
    void aStuckStartDoesNotHoldLaterStartsForEver() {
        UserFolders user;
        const int held = ::open(user.StartLock().toLocal8Bit().constData(),
                                O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        QVERIFY(held >= 0);
        QCOMPARE(::flock(held, LOCK_EX), 0);
        const QString document = WriteDocument(user.Path("a.html"));
        auto next = user.Start({document});
        QVERIFY(next->waitForStarted());
        QTRY_COMPARE_WITH_TIMEOUT(QString::fromStdString(user.RecentDocument()), document,
                                  kStartMs);
        QCOMPARE(next->state(), QProcess::Running);
        Stop(*next, SIGTERM);
        ::close(held);
    }

    // A document named like a Qt option, after "--", is opened and leaves Qt's layout alone.
    void aNameAfterDoubleDashIsADocument() {
        UserFolders user;
        const QString document = WriteDocument(user.Path("strony/-reverse"));
        auto running = user.Start({QStringLiteral("--"), QStringLiteral("-reverse")},
                                  user.Path("strony"));
        QVERIFY(running->waitForStarted());
        QTRY_COMPARE_WITH_TIMEOUT(QString::fromStdString(user.RecentDocument()), document,
                                  kStartMs);
        Stop(*running, SIGTERM);
    }

    void exportsAreFoundByName() {
        UserFolders user;
        const QString out = user.Path("exports.txt");
        QProcessEnvironment environment = user.environment;
        environment.insert("LD_PRELOAD", QStringLiteral(KETRA_EXPORTS_PROBE_LIBRARY));
        environment.insert("KETRA_EXPORTS_PROBE", out);
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(KETRA_PROGRAM), {});
        QVERIFY(program.waitForFinished(kStartMs));
        QCOMPARE(program.exitCode(), 0);

        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList lines =
            QString::fromLocal8Bit(file.readAll()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 13);
        const QString programName = QFileInfo(QStringLiteral(KETRA_PROGRAM)).fileName();
        for (const QString& line : lines) {
            const QStringList parts = line.split(' ');
            QCOMPARE(parts.size(), 3);
            const QString& name = parts[0];
            QVERIFY2(parts[1] == "1", qPrintable(name + " is not found"));
            // The program's own two; the text calls are the engine's, never a second copy.
            const bool own = name == "ExecuteKetraCommand" || name == "OpenEditFileA";
            const QString object = QFileInfo(parts[2]).fileName();
            QVERIFY2(own ? object == programName : object == "edytor.so", qPrintable(line));
        }
    }
};

QTEST_GUILESS_MAIN(ProgramTest)
#include "Program_test.moc"
