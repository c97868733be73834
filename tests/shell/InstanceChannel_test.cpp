// The second-start channel inside one process: the later start runs on a thread of its own, as
// it would in a process of its own.

#include "shell/InstanceChannel.h"
#include "common/TextUtils.h"
#include "tests/support/TempDir.h"

#include <QCoreApplication>
#include <QLocalSocket>
#include <QTest>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <chrono>
#include <future>
#include <string>
#include <vector>

namespace {

using Role = InstanceChannel::Role;

// Runs on another thread until done, while this thread keeps the running copy answering.
template <typename Result>
Result Await(std::future<Result>& future) {
    const bool done = QTest::qWaitFor(
        [&] { return future.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready; },
        30000);
    if (!done) qFatal("the other side did not finish");
    return future.get();
}

// Sends raw bytes as a caller would; true when the running copy answered that it handled them.
bool SendRaw(const QString& path, const QByteArray& bytes) {
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(3000)) return false;
    socket.write(bytes);
    socket.waitForBytesWritten(3000);
    if (!socket.waitForReadyRead(10000)) return false;
    return socket.readAll() == "1";
}

QByteArray Message(quint32 declared, const QByteArray& body) {
    QByteArray bytes;
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.append(static_cast<char>((declared >> shift) & 0xFF));
    return bytes + body;
}

}  // namespace

class InstanceChannelTest : public QObject {
    Q_OBJECT

private slots:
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

        const std::string text = "/home/ania/Moje strony/zażółć.html";
        auto later =
            std::async(std::launch::async, [&] { return InstanceChannel(path_).Start(text); });
        QCOMPARE(Await(later), Role::HandedOver);
        QCOMPARE(received, std::vector<std::string>{text});

        // A start without parameters hands over an empty text, which the window ignores.
        auto empty =
            std::async(std::launch::async, [&] { return InstanceChannel(path_).Start(""); });
        QCOMPARE(Await(empty), Role::HandedOver);
        QCOMPARE(received.size(), std::size_t{2});
        QCOMPARE(received[1], std::string());
    }

    void socketIsTheOwnersOnly() {
        InstanceChannel running(path_);
        QCOMPARE(running.Start(""), Role::Running);
        struct stat info {};
        QCOMPARE(::stat(path_.toLocal8Bit().constData(), &info), 0);
        QVERIFY(S_ISSOCK(info.st_mode));
        QCOMPARE(info.st_mode & 077, 0u);
    }

    void messageSize_data() {
        QTest::addColumn<int>("declared");
        QTest::addColumn<int>("sent");
        QTest::addColumn<bool>("taken");
        QTest::newRow("exactly 64 KiB is taken") << 65536 << 65536 << true;
        QTest::newRow("one byte over 64 KiB is dropped") << 65537 << 65537 << false;
        QTest::newRow("a length over the limit is dropped before its body")
            << 1000000 << 10 << false;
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
        QCOMPARE(Await(answered), taken);
        QCOMPARE(received, taken ? 1 : 0);
    }

    void textEndsAtAZeroByte() {
        InstanceChannel running(path_);
        QCOMPARE(running.Start(""), Role::Running);
        std::string got = "untouched";
        connect(&running, &InstanceChannel::Received, this,
                [&](const std::string& text) { got = text; });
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
        QCOMPARE(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::close(fd);
        QVERIFY(QFile::exists(path_));

        InstanceChannel next(path_);
        QCOMPARE(next.Start("a.html"), Role::Running);
        QVERIFY(next.IsListening());
        int received = 0;
        connect(&next, &InstanceChannel::Received, this, [&](const std::string&) { ++received; });
        auto later =
            std::async(std::launch::async, [&] { return InstanceChannel(path_).Start("b.html"); });
        QCOMPARE(Await(later), Role::HandedOver);
        QCOMPARE(received, 1);
    }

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
        if (saved.isNull())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", saved);
    }

private:
    std::unique_ptr<TempDir> dir_;
    QString path_;
};

QTEST_GUILESS_MAIN(InstanceChannelTest)
#include "InstanceChannel_test.moc"
