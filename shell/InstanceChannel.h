#pragma once
// One running copy per user. The first start listens on a local socket; a later start hands its
// joined parameters to that copy over the socket, waits until they were handled and ends.
//
// The socket lives in $XDG_RUNTIME_DIR when that is a folder of this user only he may enter,
// else in the private temporary folder; when neither can hold a socket path (too long), in a
// short folder under /tmp named after the user and that temporary folder, removed at exit. The socket is
// open to its owner only; the running copy checks that a caller runs as the same user, and a
// caller checks the same of the running copy before it sends anything. The start lock beside
// the socket is opened without following links and used only when it is a file of this user.
// A socket left behind by a copy that was killed answers nobody, so the next start removes it
// and becomes the running copy. A message over kMaxMessage bytes is dropped.
//
// Message: 4 bytes of length (big-endian), then the text; the running copy answers one byte
// after its handler has returned.

#include <QHash>
#include <QObject>
#include <QString>

#include <string>

class QLocalServer;
class QLocalSocket;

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
    // The joined parameters of a later start (bytes as given, cut at a zero byte). The sender
    // waits until the connected slots have returned.
    void Received(const std::string& text);

private:
    bool Listen();
    void Accept();
    void ReadFrom(QLocalSocket* socket);
    void Drop(QLocalSocket* socket);

    QString path_;
    QLocalServer* server_ = nullptr;
    QHash<QLocalSocket*, QByteArray> pending_;
};
