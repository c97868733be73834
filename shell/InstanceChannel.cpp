#include "shell/InstanceChannel.h"

#include "common/TextUtils.h"

#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kConnectMs = 1000;
constexpr int kWriteMs = 5000;
// The running copy may be showing a message about the file; give the user time to answer.
constexpr int kHandledMs = 15000;
// A caller that connects and does not finish its message is cut off after this.
constexpr int kReadMs = 5000;

// Serialises "is there a copy? then I become it" between starts racing each other.
class StartLock {
public:
    explicit StartLock(const QString& socketPath) {
        const QByteArray lockPath = QFile::encodeName(socketPath + QStringLiteral(".lock"));
        fd_ = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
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

bool SameUser(const QLocalSocket& socket) {
    struct ucred cred {};
    socklen_t length = sizeof cred;
    const int fd = static_cast<int>(socket.socketDescriptor());
    if (fd < 0 || ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &length) != 0) return false;
    return cred.uid == ::geteuid();
}

// False when no copy accepted the connection.
bool SendToRunningCopy(const QString& path, const std::string& text) {
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(kConnectMs)) return false;
    const quint32 length = static_cast<quint32>(text.size());
    QByteArray message;
    message.reserve(static_cast<qsizetype>(4 + text.size()));
    for (int shift = 24; shift >= 0; shift -= 8)
        message.append(static_cast<char>((length >> shift) & 0xFF));
    message.append(text.data(), static_cast<qsizetype>(text.size()));
    socket.write(message);
    while (socket.bytesToWrite() > 0 && socket.state() == QLocalSocket::ConnectedState) {
        if (!socket.waitForBytesWritten(kWriteMs)) break;
    }
    // The answer comes when the running copy has handled the text; a copy that dropped the
    // message closes the connection instead. Either way a copy is running.
    if (socket.state() == QLocalSocket::ConnectedState) socket.waitForReadyRead(kHandledMs);
    return true;
}

}  // namespace

InstanceChannel::InstanceChannel(QString socketPath, QObject* parent)
    : QObject(parent), path_(std::move(socketPath)) {}

InstanceChannel::~InstanceChannel() {
    if (server_) server_->close();  // removes the socket file
}

QString InstanceChannel::DefaultSocketPath() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    QString folder;
    if (runtime.startsWith(QLatin1Char('/')) && QFileInfo(runtime).isDir())
        folder = runtime + QLatin1Char('/');
    else
        folder = QString::fromStdString(TempFolder());  // private to the user (0700)
    return folder + QStringLiteral("Ketra2000.socket");
}

InstanceChannel::Role InstanceChannel::Start(const std::string& text) {
    StartLock lock(path_);
    if (SendToRunningCopy(path_, text)) return Role::HandedOver;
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
        Drop(socket);
        return;
    }
    if (buffer.size() < 4 + static_cast<qsizetype>(length)) return;
    QByteArray body = buffer.mid(4, static_cast<qsizetype>(length));
    pending_.erase(it);
    const qsizetype zero = body.indexOf('\0');
    if (zero >= 0) body.truncate(zero);
    // The handler may run a message box, in which the caller can give up and go away.
    QPointer<QLocalSocket> alive(socket);
    emit Received(body.toStdString());
    if (alive && socket->state() == QLocalSocket::ConnectedState) {
        socket->write("1", 1);
        socket->flush();
        socket->disconnectFromServer();
    }
}

void InstanceChannel::Drop(QLocalSocket* socket) {
    pending_.remove(socket);
    socket->abort();
    socket->deleteLater();
}
