#pragma once
// One running copy per user. The first start listens on a local socket; a later start hands its
// joined parameters to that copy over the socket and ends once the copy has answered that it
// has them (within about a second); without that answer it opens its own window.
//
// The socket lives in $XDG_RUNTIME_DIR when that is a folder of this user only he may enter,
// else in the private temporary folder; when neither can hold a socket path (too long), in a
// short folder under /tmp named after the user and that temporary folder, removed at exit. The
// socket is open to its owner only; the running copy checks that a caller runs as the same user,
// and a caller checks the same of the running copy before it sends anything. The start lock beside
// the socket is opened without following links and used only when it is a file of this user.
// A socket left behind by a copy that was killed answers nobody (or takes a connection and
// closes it unanswered), so the next start removes it and becomes the running copy. A copy that
// is there but silent (or does not take the connection) keeps its socket. A message over
// kMaxMessage bytes is refused. The socket is a plain one watched by the event loop, so no
// network library is loaded for it.
//
// Message: 4 bytes of length (big-endian), then the text; the running copy answers one byte,
// "1" at once when it has the text ("0" when it refuses it), even while a modal window is up,
// and hands the text on (Received) when no modal window is.

#include "platform/UnixSocket.h"

#include <QObject>
#include <QString>

#include <deque>
#include <map>
#include <string>

class QSocketNotifier;
class QTimer;

class InstanceChannel : public QObject {
    Q_OBJECT
public:
    enum class Role { Running, HandedOver };
    static constexpr int kMaxMessage = 64 * 1024;

    explicit InstanceChannel(QString socketPath = DefaultSocketPath(), QObject* parent = nullptr);
    ~InstanceChannel() override;

    // Hands text to the copy listening on the socket; when none answers, becomes that copy
    // (Running), listening from now on.
    [[nodiscard]] Role Start(const std::string& text);
    bool IsListening() const;
    const QString& SocketPath() const { return path_; }

    // "" when no folder can be trusted with it: the copy then runs on its own.
    static QString DefaultSocketPath();

signals:
    // The joined parameters of a later start (bytes as given, cut at a zero byte), when no
    // modal window is up.
    void Received(const std::string& text);

private:
    // A later start connected and not yet answered.
    struct Caller {
        UnixSocket socket;
        QSocketNotifier* notifier = nullptr;
        std::string buffer;
    };

    bool Listen();
    void Accept();
    void ReadFrom(int fd);
    void Answer(Caller& caller, char answer);
    void Drop(int fd);
    // Emits what was received, or waits while a modal window is up.
    void Deliver();

    QString path_;
    UnixSocket listener_;
    QSocketNotifier* listening_ = nullptr;
    std::map<int, Caller> callers_;  // by descriptor
    std::deque<std::string> received_;
    QTimer* retry_ = nullptr;
};
