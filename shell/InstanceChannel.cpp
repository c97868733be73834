#include "shell/InstanceChannel.h"

#include "common/TextUtils.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>

namespace {

constexpr int kConnectMs = 1000;
constexpr int kWriteMs = 5000;
// The running copy answers as soon as it has read the text, whatever it is showing; a copy that
// says nothing in this time is dying or stuck, and this start opens its own window.
constexpr int kAnswerMs = 1000;
// While a modal window is up the text waits; it is looked at again this often.
constexpr int kDeliverRetryMs = 100;
// A caller that connects and does not finish its message is cut off after this.
constexpr int kReadMs = 5000;

// Serialises "is there a copy? then I become it" between starts racing each other. Only a
// regular file of this user is locked: a planted link or another's file is not followed.
class StartLock {
public:
    explicit StartLock(const QString& socketPath) {
        const QByteArray lockPath = QFile::encodeName(socketPath + QStringLiteral(".lock"));
        fd_ = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        struct stat st {};
        if (fd_ >= 0 && (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode) ||
                         st.st_uid != ::geteuid())) {
            ::close(fd_);
            fd_ = -1;
        }
        if (fd_ >= 0) ::flock(fd_, LOCK_EX);
    }
    ~StartLock() {
        if (fd_ >= 0) ::close(fd_);  // releases the lock
    }
    StartLock(const StartLock&) = delete;
    StartLock& operator=(const StartLock&) = delete;

private:
    int fd_ = -1;
};

// A folder for the socket that no other user can have put anything into: a real folder (also
// through a link) of this user that only he may enter.
bool TrustedFolder(const QString& folder) {
    struct stat st {};
    return folder.startsWith(QLatin1Char('/')) &&
           ::stat(QFile::encodeName(folder).constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
           st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

// A socket's path must fit into sockaddr_un.
bool Fits(const QString& path) {
    return static_cast<std::size_t>(QFile::encodeName(path).size()) < sizeof(sockaddr_un::sun_path);
}

const QString kSocketName = QStringLiteral("Ketra2000.socket");

// The folder made for the socket when the usual ones cannot hold it; removed at exit.
QString& MadeFolder() {
    static QString folder;
    return folder;
}

// A short folder under /tmp named after the user and the temporary folder it stands for, the
// first of a few that is this user's: every start with that temporary folder finds the same one.
QString ShortPrivateFolder(const QString& standsFor) {
    std::uint32_t hash = 2166136261u;  // FNV-1a: the same in every process
    for (const char c : QFile::encodeName(standsFor)) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    const QString stem = QStringLiteral("/tmp/ketra2000-%1-%2-")
                             .arg(::geteuid())
                             .arg(hash, 8, 16, QLatin1Char('0'));
    for (int n = 0; n < 10; ++n) {
        const QString folder = stem + QString::number(n);
        const QByteArray name = QFile::encodeName(folder);
        if (::mkdir(name.constData(), 0700) == 0) ::chmod(name.constData(), 0700);
        if (TrustedFolder(folder)) return folder;
    }
    return QString();
}

bool SameUser(const QLocalSocket& socket) {
    struct ucred cred {};
    socklen_t length = sizeof cred;
    const int fd = static_cast<int>(socket.socketDescriptor());
    if (fd < 0 || ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &length) != 0) return false;
    return cred.uid == ::geteuid();
}

// NoCopy: nobody accepted the connection, or the one who did went away without an answer (a
// copy that was killed): the socket is stale. Silent: a copy is there but did not answer in
// time, or refused the text. Foreign (nothing sent): the one listening runs as another user.
enum class Sent { NoCopy, HandedOver, Silent, Foreign };

Sent SendToRunningCopy(const QString& path, const std::string& text) {
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(kConnectMs)) return Sent::NoCopy;
    if (!SameUser(socket)) {
        socket.abort();
        return Sent::Foreign;
    }
    const quint32 length = static_cast<quint32>(text.size());
    QByteArray message;
    message.reserve(static_cast<qsizetype>(4 + text.size()));
    for (int shift = 24; shift >= 0; shift -= 8)
        message.append(static_cast<char>((length >> shift) & 0xFF));
    message.append(text.data(), static_cast<qsizetype>(text.size()));
    socket.write(message);
    QElapsedTimer waited;
    waited.start();
    while (socket.bytesToWrite() > 0 && socket.state() == QLocalSocket::ConnectedState) {
        if (!socket.waitForBytesWritten(kWriteMs)) break;
    }
    // Only the answer counts: a copy that was killed may still have taken the connection.
    while (socket.bytesAvailable() < 1 && socket.state() == QLocalSocket::ConnectedState &&
           waited.elapsed() < kAnswerMs)
        socket.waitForReadyRead(static_cast<int>(kAnswerMs - waited.elapsed()));
    if (socket.bytesAvailable() >= 1) return socket.read(1) == "1" ? Sent::HandedOver : Sent::Silent;
    return socket.state() == QLocalSocket::ConnectedState ? Sent::Silent : Sent::NoCopy;
}

bool ModalWindowUp() {
    return qobject_cast<QApplication*>(QCoreApplication::instance()) &&
           QApplication::activeModalWidget() != nullptr;
}

}  // namespace

InstanceChannel::InstanceChannel(QString socketPath, QObject* parent)
    : QObject(parent), path_(std::move(socketPath)) {}

InstanceChannel::~InstanceChannel() {
    if (!server_) return;
    server_->close();  // removes the socket file
    const QString folder = QFileInfo(path_).path();
    if (!MadeFolder().isEmpty() && folder == MadeFolder()) {
        ::unlink(QFile::encodeName(path_ + QStringLiteral(".lock")).constData());
        ::rmdir(QFile::encodeName(folder).constData());
    }
}

QString InstanceChannel::DefaultSocketPath() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (TrustedFolder(runtime) && Fits(runtime + QLatin1Char('/') + kSocketName))
        return runtime + QLatin1Char('/') + kSocketName;
    // The private temporary folder (0700, ours), unless it is too deep for a socket.
    const QString temporary = QString::fromStdString(TempFolder()) + kSocketName;
    if (TrustedFolder(QFileInfo(temporary).path()) && Fits(temporary)) return temporary;
    const QString made = ShortPrivateFolder(QFileInfo(temporary).path());
    if (made.isEmpty()) return QString();
    MadeFolder() = made;
    return made + QLatin1Char('/') + kSocketName;
}

InstanceChannel::Role InstanceChannel::Start(const std::string& text) {
    // No place for the socket: this copy runs on its own.
    if (path_.isEmpty()) return Role::Running;
    StartLock lock(path_);
    switch (SendToRunningCopy(path_, text)) {
        case Sent::HandedOver:
            return Role::HandedOver;
        case Sent::Foreign:
            // Not ours to remove or to talk to; this copy runs without the channel.
            return Role::Running;
        case Sent::Silent:
            // A copy is there but did not take the file: this one opens its own window and
            // leaves the other's socket alone.
            return Role::Running;
        case Sent::NoCopy:
            break;
    }
    // Nobody answers: whatever socket file is there was left by a copy that ended badly.
    QLocalServer::removeServer(path_);
    Listen();
    // Without the socket the program still runs; later starts then open their own window.
    return Role::Running;
}

bool InstanceChannel::IsListening() const {
    return server_ && server_->isListening();
}

bool InstanceChannel::Listen() {
    if (!server_) {
        server_ = new QLocalServer(this);
        server_->setSocketOptions(QLocalServer::UserAccessOption);
        connect(server_, &QLocalServer::newConnection, this, &InstanceChannel::Accept);
    }
    return server_->listen(path_);
}

void InstanceChannel::Accept() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        if (!SameUser(*socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        pending_.insert(socket, QByteArray());
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadFrom(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            pending_.remove(socket);
            socket->deleteLater();
        });
        QTimer::singleShot(kReadMs, socket, [this, socket] {
            if (pending_.contains(socket)) Drop(socket);
        });
        if (socket->bytesAvailable() > 0) ReadFrom(socket);
    }
}

void InstanceChannel::ReadFrom(QLocalSocket* socket) {
    auto it = pending_.find(socket);
    if (it == pending_.end()) return;
    QByteArray& buffer = it.value();
    buffer.append(socket->readAll());
    if (buffer.size() < 4) return;
    quint32 length = 0;
    for (int i = 0; i < 4; ++i) length = (length << 8) | static_cast<unsigned char>(buffer[i]);
    if (length > static_cast<quint32>(kMaxMessage)) {
        // Refused, not silent: the caller knows a copy is running.
        socket->write("0", 1);
        socket->flush();
        Drop(socket);
        return;
    }
    if (buffer.size() < 4 + static_cast<qsizetype>(length)) return;
    QByteArray body = buffer.mid(4, static_cast<qsizetype>(length));
    pending_.erase(it);
    const qsizetype zero = body.indexOf('\0');
    if (zero >= 0) body.truncate(zero);
    // Answered at once, even while a question is up: the caller must not wait for the user.
    socket->write("1", 1);
    socket->flush();
    socket->disconnectFromServer();
    received_.push_back(body.toStdString());
    Deliver();
}

void InstanceChannel::Deliver() {
    // The file opens when the question is gone, not in the middle of it.
    if (ModalWindowUp()) {
        if (!retry_) {
            retry_ = new QTimer(this);
            retry_->setSingleShot(true);
            connect(retry_, &QTimer::timeout, this, &InstanceChannel::Deliver);
        }
        if (!retry_->isActive()) retry_->start(kDeliverRetryMs);
        return;
    }
    while (!received_.empty()) {
        const std::string text = received_.front();
        received_.pop_front();
        emit Received(text);
    }
}

void InstanceChannel::Drop(QLocalSocket* socket) {
    pending_.remove(socket);
    socket->abort();
    socket->deleteLater();
}
