// The second-start channel inside one process: the later start runs on a thread of its own, as
// it would in a process of its own.

#include "shell/InstanceChannel.h"
#include "common/TextUtils.h"
#include "platform/UnixSocket.h"
#include "tests/support/TempDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cstring>
#include <future>
#include <string>
#include <vector>

namespace {

using Role = InstanceChannel::Role;

// Runs on another thread until done, while this thread keeps the running copy answering.
template <typename Result>
Result Await(std::future<Result>& future) {
    // Waiting this way runs the event loop of this thread, where the running copy lives. A plain
    // future.get() would block it, and the other side would wait for an answer that could not
    // come. The zero wait only polls. The 30 s limit lies above the 16 s that SendRaw's own limits
    // add up to.
    const bool done = QTest::qWaitFor(
        [&] { return future.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready; },
        30000);
    // Ends the whole process on purpose: the destructor of a future from std::async waits for its
    // thread, so simply returning could hang here.
    if (!done) qFatal("the other side did not finish");
    return future.get();
}

// Sends raw bytes as a caller would; true when the running copy answered that it handled them.
bool SendRaw(const QString& path, const QByteArray& bytes) {
    UnixSocket socket;
    if (socket.ConnectTo(path.toStdString(), 3000) != UnixSocket::Connection::Made) return false;
    (void)socket.WriteAll(bytes.constData(), static_cast<std::size_t>(bytes.size()), 3000);
    // The result of the write is ignored, since the running copy may refuse a message before
    // reading all of it. Only the answer decides.
    char answer = 0;
    // A closed connection, a timeout and any byte other than '1' all count as not handled.
    return socket.ReadByte(answer, 10000) == UnixSocket::Answer::Byte && answer == '1';
}

// Puts the length in four bytes, highest first, before the body: 6 becomes 00 00 00 06 and 65536
// becomes 00 01 00 00. The length is given apart from the body so that a test can declare more
// than it sends.
QByteArray Message(quint32 declared, const QByteArray& body) {
    QByteArray bytes;
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.append(static_cast<char>((declared >> shift) & 0xFF));
    return bytes + body;
}

}  // namespace

// The running copy lives on the test's own thread and later starts run through std::async, so a
// test must wait with Await for the two to talk. Both sides meet only through the path of the
// socket.
class InstanceChannelTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row, so a socket or lock file
    // left by one is not met by the next.
    void init() {
        dir_ = std::make_unique<TempDir>();
        path_ = QString::fromStdString(dir_->File("k.socket"));
    }
    void cleanup() { dir_.reset(); }

    void laterStartHandsItsTextToTheRunningCopy() {
        InstanceChannel running(path_);
        QCOMPARE(running.Start(""), Role::Running);
        QVERIFY(running.IsListening());
        std::vector<std::string> received;
        connect(&running, &InstanceChannel::Received, this,
                [&](const std::string& text) { received.push_back(text); });

        // The space and the Polish letters check that the UTF-8 bytes arrive unchanged.
        const std::string text = "/home/ania/Moje strony/zażółć.html";
        auto later =
            std::async(std::launch::async, [&] { return InstanceChannel(path_).Start(text); });
        // Received is compared straight after this with no further wait, so the text must have
        // been passed on by the time the later start is seen to have ended.
        QCOMPARE(Await(later), Role::HandedOver);
        QCOMPARE(received, std::vector<std::string>{text});

        // A start without parameters hands over an empty text, which the window ignores.
        auto empty =
            std::async(std::launch::async, [&] { return InstanceChannel(path_).Start(""); });
        QCOMPARE(Await(empty), Role::HandedOver);
        QCOMPARE(received.size(), std::size_t{2});
        QCOMPARE(received[1], std::string());
    }

    // Checks the rights on the socket and what remains beside it. QDir counts sockets as system
    // entries, so the listing must ask for those, and for hidden ones to catch a leftover dot
    // file.
    void socketIsTheOwnersOnly() {
        InstanceChannel running(path_);
        QCOMPARE(running.Start(""), Role::Running);
        struct stat info {};
        QCOMPARE(::stat(path_.toLocal8Bit().constData(), &info), 0);
        QVERIFY(S_ISSOCK(info.st_mode));
        // The mask keeps the bits of group and others: 0600 leaves 0, while 0660 would leave 060
        // and fail.
        QCOMPARE(info.st_mode & 077, 0u);
        // Made under another name and renamed once listening: nothing else is left there.
        QCOMPARE(QDir(QFileInfo(path_).path()).entryList(QDir::AllEntries | QDir::Hidden |
                                                         QDir::System | QDir::NoDotAndDotDot),
                 QStringList({"k.socket", "k.socket.lock"}));
    }

    // The declared length and the number of bytes sent are separate columns, so a row can make
    // them disagree. The limit is inclusive: 64 * 1024 = 65536 passes and 65537 does not.
    void messageSize_data() {
        QTest::addColumn<int>("declared");
        QTest::addColumn<int>("sent");
        QTest::addColumn<bool>("taken");
        QTest::newRow("exactly 64 KiB is taken") << 65536 << 65536 << true;
        QTest::newRow("one byte over 64 KiB is dropped") << 65537 << 65537 << false;
        QTest::newRow("a length over the limit is dropped before its body")
            << 1000000 << 10 << false;
        // SendRaw sends nothing after the 50 bytes and waits for an answer, so the missing half
        // never comes.
        QTest::newRow("a message that stops early is dropped") << 100 << 50 << false;
    }
    void messageSize() {
        QFETCH(int, declared);
        QFETCH(int, sent);
        QFETCH(bool, taken);
        InstanceChannel running(path_);
        QCOMPARE(running.Start(""), Role::Running);
        int received = 0;
        connect(&running, &InstanceChannel::Received, this,
                [&](const std::string&) { ++received; });
        const QByteArray bytes = Message(static_cast<quint32>(declared), QByteArray(sent, 'a'));
        auto answered = std::async(std::launch::async, [&] { return SendRaw(path_, bytes); });
        // The answer and the signal must agree: a dropped message is neither confirmed to the
        // sender nor passed on.
        QCOMPARE(Await(answered), taken);
        QCOMPARE(received, taken ? 1 : 0);
    }

    void textEndsAtAZeroByte() {
        InstanceChannel running(path_);
        QCOMPARE(running.Start(""), Role::Running);
        // A starting value that no message holds tells a signal that never came from one that
        // brought an empty text.
        std::string got = "untouched";
        connect(&running, &InstanceChannel::Received, this,
                [&](const std::string& text) { got = text; });
        // The size 6 is given because QByteArray would otherwise stop at the zero byte itself. All
        // six bytes travel, the message is confirmed, and only "ab" is handed on.
        auto cut = std::async(std::launch::async,
                              [&] { return SendRaw(path_, Message(6, QByteArray("ab\0cde", 6))); });
        QVERIFY(Await(cut));
        QCOMPARE(got, std::string("ab"));
    }

    void socketLeftByAKilledCopyIsTakenOver() {
        // What a killed copy leaves: the socket file, with nobody listening.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(fd >= 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = path_.toLocal8Bit();
        qstrncpy(address.sun_path, name.constData(), sizeof address.sun_path);
        // Binding makes the socket file, and closing the descriptor does not remove it, which
        // leaves a name that refuses connections.
        QCOMPARE(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::close(fd);
        QVERIFY(QFile::exists(path_));

        InstanceChannel next(path_);
        // Nobody answers at the old socket, so this start takes over the path instead of handing
        // its text on.
        QCOMPARE(next.Start("a.html"), Role::Running);
        QVERIFY(next.IsListening());
        int received = 0;
        connect(&next, &InstanceChannel::Received, this, [&](const std::string&) { ++received; });
        // A further start proves that the new socket can be reached under the same name, not
        // merely that the object says it listens.
        auto later =
            std::async(std::launch::async, [&] { return InstanceChannel(path_).Start("b.html"); });
        QCOMPARE(Await(later), Role::HandedOver);
        QCOMPARE(received, 1);
    }

    // A copy that listens but takes no more connections is there, only busy: the later start
    // opens its own window and leaves that socket alone.
    void socketOfACopyTakingNoConnectionsIsKept() {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        qstrncpy(address.sun_path, path_.toLocal8Bit().constData(), sizeof address.sun_path);
        QCOMPARE(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        // The smallest queue, so that a few callers are enough to fill it.
        QCOMPARE(::listen(fd, 0), 0);
        // Callers that are never accepted fill its queue.
        std::vector<UnixSocket> waiting(4);
        // Results are ignored because some callers are expected to find the queue full. They stay
        // in the vector until after the start below, so that they do not give up their places
        // early.
        for (UnixSocket& caller : waiting) (void)caller.ConnectTo(path_.toStdString(), 0);

        InstanceChannel next(path_);
        // Running here means only that the text was not handed over; IsListening tells whether
        // this copy owns the socket.
        QCOMPARE(next.Start("a.html"), Role::Running);
        QVERIFY(!next.IsListening());
        struct stat st {};
        // The file must still exist, since replacing it would cut off the copy that is merely
        // busy.
        QCOMPARE(::stat(path_.toLocal8Bit().constData(), &st), 0);
        ::close(fd);
    }

    // Goes through three settings of the variable: an absolute folder is used, while an unset
    // variable and a relative path both lead to the temporary folder.
    void socketLivesInTheRuntimeFolder() {
        const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(dir_->Path()));
        QCOMPARE(InstanceChannel::DefaultSocketPath(),
                 QString::fromStdString(dir_->File("Ketra2000.socket")));
        qunsetenv("XDG_RUNTIME_DIR");
        QCOMPARE(InstanceChannel::DefaultSocketPath(),
                 QString::fromStdString(TempFolder() + "Ketra2000.socket"));
        qputenv("XDG_RUNTIME_DIR", "relative/folder");
        QVERIFY(
            InstanceChannel::DefaultSocketPath().startsWith(QString::fromStdString(TempFolder())));
        // A null value means the variable was not set at all, so it is removed again rather than
        // left as an empty one.
        if (saved.isNull())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", saved);
    }

    // A runtime folder others may enter or that is another user's is not trusted.
    void untrustedRuntimeFolderIsPassedOver_data() {
        QTest::addColumn<int>("mode");
        // An owner of -1 leaves the folder with the user running the test. The last row has a
        // private mode, so that only the owner can rule the folder out.
        QTest::addColumn<int>("owner");
        QTest::newRow("open to everyone") << 0777 << -1;
        QTest::newRow("open to the group") << 0770 << -1;
        QTest::newRow("another user's") << 0700 << 65534;
    }
    void untrustedRuntimeFolderIsPassedOver() {
        QFETCH(int, mode);
        QFETCH(int, owner);
        // Only root may give a folder to another user; the rows that just change the mode run for
        // anyone.
        if (owner >= 0 && ::geteuid() != 0) QSKIP("needs root to give the folder away");
        const std::string runtime = dir_->File("runtime");
        QCOMPARE(::mkdir(runtime.c_str(), 0700), 0);
        // The umask takes bits away from the mode given to mkdir, so 0777 could come out as 0755.
        // Setting it with chmod gives the exact mode of the row.
        QCOMPARE(::chmod(runtime.c_str(), static_cast<mode_t>(mode)), 0);
        if (owner >= 0) QCOMPARE(::chown(runtime.c_str(), owner, owner), 0);
        EnvGuard env("XDG_RUNTIME_DIR", runtime);
        QCOMPARE(InstanceChannel::DefaultSocketPath(),
                 QString::fromStdString(TempFolder() + "Ketra2000.socket"));
    }

    // A link planted at the lock's name is not followed: nothing is made where it points.
    void plantedLockLinkIsNotFollowed() {
        const std::string target = dir_->File("gdzie indziej");
        // The link points at a name that does not exist. Creating the lock through it would make
        // that file, which is what the lstat at the end looks for.
        QCOMPARE(::symlink(target.c_str(), (path_ + ".lock").toUtf8().constData()), 0);
        InstanceChannel channel(path_);
        // The link does not stop the start: it still becomes the running copy and listens.
        QCOMPARE(channel.Start("a.html"), Role::Running);
        QVERIFY(channel.IsListening());
        struct stat st {};
        QCOMPARE(::lstat(target.c_str(), &st), -1);
    }

    // Another user listens where the socket should be: he is told nothing.
    void foreignCopyGetsNoFileNames() {
        if (::geteuid() != 0) QSKIP("needs root to run as another user");
        // The child gives up root before it binds, so the folder must let other users create files
        // in it.
        QCOMPARE(::chmod(dir_->Path().c_str(), 0777), 0);
        const std::string socketPath = path_.toStdString();
        int ready[2];
        // The child writes one byte here once it listens. Without that signal the start below
        // could run before the socket exists and would simply take the free path.
        QCOMPARE(::pipe(ready), 0);
        const pid_t other = ::fork();
        // The child leaves through _exit on each path, so it never returns into the test or runs
        // the parent's exit handlers. Its code tells the result: 0 for nothing received, 1 for a
        // byte received, 2 or 3 for a failed setup.
        if (other == 0) {
            // The group goes first, because after setuid the process no longer has the right to
            // change it.
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
            if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
                ::listen(fd, 4) != 0)
                ::_exit(3);
            ::chmod(socketPath.c_str(), 0777);
            (void)!::write(ready[1], "r", 1);
            // Blocks until somebody connects, so the waitpid in the parent counts on the start
            // making a connection.
            const int peer = ::accept(fd, nullptr, nullptr);
            // Two seconds without data make the read fail. That and a closed connection both give
            // exit code 0.
            timeval wait{2, 0};
            ::setsockopt(peer, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
            char byte = 0;
            ::_exit(::read(peer, &byte, 1) > 0 ? 1 : 0);
        }
        char byte = 0;
        QCOMPARE(::read(ready[0], &byte, 1), ssize_t(1));
        InstanceChannel channel(path_);
        // The copy of another user does not count as the running one, so this start goes on by
        // itself.
        QCOMPARE(channel.Start("/home/ania/tajne.html"), Role::Running);
        int status = -1;
        ::waitpid(other, &status, 0);
        // The exit code has a meaning only if the child ended normally, so this is checked first.
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
        struct stat st {};
        QCOMPARE(::lstat(socketPath.c_str(), &st), 0);  // another's socket stays
        ::close(ready[0]);
        ::close(ready[1]);
    }

    // A temporary folder too deep for a socket path: a short private folder of fixed name
    // instead, still one running copy, gone at exit.
    void tooLongTemporaryPathGetsAShortFolder() {
        std::string deep = dir_->Path();
        // The path of a Unix socket has room for 108 bytes on Linux. Each round adds 10 bytes, as
        // ł and ę take two each, so a folder of 30 bytes would reach 120 after nine rounds. Each
        // level is made in turn because mkdir does not create parents.
        while (deep.size() < 120) {
            deep += "/głęboko";
            QCOMPARE(::mkdir(deep.c_str(), 0700), 0);
        }
        EnvGuard tmp("TMPDIR", deep);
        EnvGuard runtime("XDG_RUNTIME_DIR", "");
        const QString path = InstanceChannel::DefaultSocketPath();
        const QString folder = QFileInfo(path).path();
        QVERIFY2(folder.startsWith(QStringLiteral("/tmp/ketra2000-%1-").arg(::geteuid())),
                 qPrintable(path));
        // Asking again must give the same path, or a later start would look in another folder and
        // miss the running copy.
        QCOMPARE(InstanceChannel::DefaultSocketPath(), path);
        {
            // The inner block destroys this channel before the folder is checked, since the folder
            // should go only when the running copy ends.
            InstanceChannel first(path);
            QCOMPARE(first.Start("a.html"), Role::Running);
            QVERIFY(first.IsListening());
            int received = 0;
            connect(&first, &InstanceChannel::Received, this, [&] { ++received; });
            auto later =
                std::async(std::launch::async, [&] { return InstanceChannel(path).Start("b"); });
            QCOMPARE(Await(later), Role::HandedOver);
            QCOMPARE(received, 1);
        }
        QVERIFY(!QFileInfo::exists(folder));
    }

private:
    // Held by pointer so that init can make a new folder for each test; path_ points into it and
    // is of use only until cleanup.
    std::unique_ptr<TempDir> dir_;
    QString path_;
};

// Gives the tests an event loop without a GUI application, so they need no display.
QTEST_GUILESS_MAIN(InstanceChannelTest)
#include "InstanceChannel_test.moc"
