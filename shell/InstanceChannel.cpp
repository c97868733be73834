#include "shell/InstanceChannel.h"

#include "common/TextUtils.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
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
// The one byte of the answer goes into an empty socket buffer; this is only a bound.
constexpr int kAnswerWriteMs = 100;

// A healthy start holds the start lock at most for its connect, write and answer bounds; one that
// holds it longer is stuck (stopped or hung in its own start), and the next start goes on without
// the lock rather than waiting for it for ever.
constexpr int kStartLockMs = kConnectMs + kWriteMs + kAnswerMs + 1000;
constexpr int kStartLockRetryMs = 20;

// Serialises "is there a copy? then I become it" between starts racing each other. Only a
// regular file of this user is locked: a planted link or another's file is not followed.
class StartLock {
public:
    explicit StartLock(const QString& socketPath) {
        const QByteArray lockPath = QFile::encodeName(socketPath + QStringLiteral(".lock"));
        fd_ = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        struct stat st {};
        if (fd_ >= 0 &&
            (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())) {
            ::close(fd_);
            fd_ = -1;
        }
        if (fd_ >= 0 && !Take()) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~StartLock() {
        if (fd_ >= 0) ::close(fd_);  // releases the lock
    }
    StartLock(const StartLock&) = delete;
    StartLock& operator=(const StartLock&) = delete;

private:
    bool Take() const {
        QElapsedTimer waited;
        waited.start();
        while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK && errno != EINTR) return false;
            if (waited.elapsed() >= kStartLockMs) return false;
            ::usleep(kStartLockRetryMs * 1000);
        }
        return true;
    }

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
    const QString stem =
        QStringLiteral("/tmp/ketra2000-%1-%2-").arg(::geteuid()).arg(hash, 8, 16, QLatin1Char('0'));
    for (int n = 0; n < 10; ++n) {
        const QString folder = stem + QString::number(n);
        const QByteArray name = QFile::encodeName(folder);
        if (::mkdir(name.constData(), 0700) == 0) ::chmod(name.constData(), 0700);
        if (TrustedFolder(folder)) return folder;
    }
    return QString();
}

// NoCopy: nobody accepted the connection, or the one who did went away without an answer (a
// copy that was killed): the socket is stale. Silent: a copy is there but did not take the
// connection or answer in time, or refused the text. Foreign (nothing sent): the one listening
// runs as another user.
enum class Sent { NoCopy, HandedOver, Silent, Foreign };

Sent SendToRunningCopy(const QString& path, const std::string& text) {
    UnixSocket socket;
    switch (socket.ConnectTo(QFile::encodeName(path).toStdString(), kConnectMs)) {
        case UnixSocket::Connection::Made:
            break;
        case UnixSocket::Connection::NotTaken:
            return Sent::Silent;
        case UnixSocket::Connection::NoListener:
        case UnixSocket::Connection::Failed:
            return Sent::NoCopy;
    }
    if (!socket.PeerIsThisUser()) return Sent::Foreign;
    const auto length = static_cast<std::uint32_t>(text.size());
    std::string message;
    message.reserve(4 + text.size());
    for (int shift = 24; shift >= 0; shift -= 8)
        message.push_back(static_cast<char>((length >> shift) & 0xFF));
    message += text;
    QElapsedTimer waited;
    waited.start();
    // A write cut short needs no answer of its own: the copy's answer (or its silence) tells.
    (void)socket.WriteAll(message.data(), message.size(), kWriteMs);
    // Only the answer counts: a copy that was killed may still have taken the connection.
    char answer = 0;
    const int left = static_cast<int>(std::max<qint64>(0, kAnswerMs - waited.elapsed()));
    switch (socket.ReadByte(answer, left)) {
        case UnixSocket::Answer::Byte:
            return answer == '1' ? Sent::HandedOver : Sent::Silent;
        case UnixSocket::Answer::Closed:
            return Sent::NoCopy;
        case UnixSocket::Answer::TimedOut:
            break;
    }
    return Sent::Silent;
}

bool ModalWindowUp() {
    return qobject_cast<QApplication*>(QCoreApplication::instance()) &&
           QApplication::activeModalWidget() != nullptr;
}

}  // namespace

InstanceChannel::InstanceChannel(QString socketPath, QObject* parent)
    : QObject(parent), path_(std::move(socketPath)) {}

InstanceChannel::~InstanceChannel() {
    // The notifiers go before the descriptors they watch.
    for (auto& entry : callers_) delete entry.second.notifier;
    callers_.clear();
    if (!listener_.IsValid()) return;
    delete listening_;
    listener_.Close();
    ::unlink(QFile::encodeName(path_).constData());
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
    ::unlink(QFile::encodeName(path_).constData());
    Listen();
    // Without the socket the program still runs; later starts then open their own window.
    return Role::Running;
}

bool InstanceChannel::IsListening() const {
    return listener_.IsValid();
}

bool InstanceChannel::Listen() {
    listener_ = UnixSocket::Listen(QFile::encodeName(path_).toStdString());
    if (!listener_.IsValid()) return false;
    listening_ = new QSocketNotifier(listener_.Descriptor(), QSocketNotifier::Read, this);
    connect(listening_, &QSocketNotifier::activated, this, &InstanceChannel::Accept);
    return true;
}

void InstanceChannel::Accept() {
    for (UnixSocket socket = listener_.Accept(); socket.IsValid(); socket = listener_.Accept()) {
        if (!socket.PeerIsThisUser()) continue;  // closed unread
        const int fd = socket.Descriptor();
        auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        callers_[fd] = Caller{std::move(socket), notifier, {}};
        connect(notifier, &QSocketNotifier::activated, this, [this, fd] { ReadFrom(fd); });
        QTimer::singleShot(kReadMs, notifier, [this, fd, notifier] {
            const auto it = callers_.find(fd);
            if (it != callers_.end() && it->second.notifier == notifier) Drop(fd);
        });
        ReadFrom(fd);
    }
}

void InstanceChannel::ReadFrom(int fd) {
    const auto it = callers_.find(fd);
    if (it == callers_.end()) return;
    Caller& caller = it->second;
    const bool open = caller.socket.ReadAvailable(caller.buffer);
    const std::string& buffer = caller.buffer;
    if (buffer.size() >= 4) {
        std::uint32_t length = 0;
        for (int i = 0; i < 4; ++i) length = (length << 8) | static_cast<unsigned char>(buffer[i]);
        if (length > static_cast<std::uint32_t>(kMaxMessage)) {
            // Refused, not silent: the caller knows a copy is running.
            Answer(caller, '0');
            Drop(fd);
            return;
        }
        if (buffer.size() >= 4 + static_cast<std::size_t>(length)) {
            std::string body = buffer.substr(4, length);
            const std::size_t zero = body.find('\0');
            if (zero != std::string::npos) body.resize(zero);
            // Answered at once, even while a question is up: the caller must not wait for the
            // user.
            Answer(caller, '1');
            Drop(fd);
            received_.push_back(std::move(body));
            Deliver();
            return;
        }
    }
    if (!open) Drop(fd);
}

void InstanceChannel::Answer(Caller& caller, char answer) {
    // A caller gone meanwhile hears nothing; there is nobody to tell.
    (void)caller.socket.WriteAll(&answer, 1, kAnswerWriteMs);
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

void InstanceChannel::Drop(int fd) {
    const auto it = callers_.find(fd);
    if (it == callers_.end()) return;
    // Not deleted here: this may run inside the notifier's own signal.
    it->second.notifier->setEnabled(false);
    it->second.notifier->deleteLater();
    callers_.erase(it);
}
