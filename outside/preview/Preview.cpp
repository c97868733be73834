#include "Preview.h"

#include "common/HTMLEdit.h"
#include "common/TextUtils.h"
#include "platform/Encoding.h"

#include <QDir>
#include <QFile>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <unistd.h>
#include <cstdint>

namespace {

// Texts handed to the engine in memory travel as a data address, limited to about 2 MB.
constexpr qsizetype kInMemoryLimit = 1500 * 1024;

void AllowEngineAsRoot() {
    // The engine's sandbox refuses root; users are never root, build machines are.
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

QUrl FolderUrl(const std::string& folder) {
    QString path = FromUtf8Path(folder);
    if (path.isEmpty()) path = QDir::currentPath();
    if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
    return QUrl::fromLocalFile(path);
}

}  // namespace

TPreview::TPreview(QWidget* parent) : QWidget(parent) {
    AllowEngineAsRoot();
    setObjectName(QStringLiteral("Preview"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    view_ = new QWebEngineView(this);
    view_->setObjectName(QStringLiteral("PreviewView"));
    layout->addWidget(view_);
    connect(view_, &QWebEngineView::loadFinished, this, [this](bool) {
        if (!restoreScroll_) return;
        restoreScroll_ = false;
        view_->page()->runJavaScript(
            QStringLiteral("window.scrollTo(%1, %2);").arg(scroll_.x()).arg(scroll_.y()));
    });
    connect(view_->page(), &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                if (status != QWebEnginePage::NormalTerminationStatus && engineLost_)
                    engineLost_();
            });
}

TPreview::~TPreview() {
    if (!largeFile_.empty()) ::unlink(largeFile_.c_str());
}

void TPreview::ShowText(const std::string& text, const std::string& folder) {
    Show(FromWin1250(text), folder);
}

void TPreview::ShowUnicode(const std::string& utf8, const std::string& folder) {
    Show(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())), folder);
}

void TPreview::ShowFile(const std::string& path) {
    KeepScroll(!view_->url().isEmpty());
    view_->setUrl(QUrl::fromLocalFile(FromUtf8Path(path)));
}

void TPreview::SetEngineLostHandler(std::function<void()> handler) {
    engineLost_ = std::move(handler);
}

void TPreview::KeepScroll(bool pageAfterwards) {
    scroll_ = view_->page()->scrollPosition();
    restoreScroll_ = pageAfterwards;
}

void TPreview::Show(const QString& html, const std::string& folder) {
    KeepScroll(!view_->url().isEmpty() || !largeFile_.empty());
    const QUrl base = FolderUrl(folder);
    if (html.size() < kInMemoryLimit) {
        view_->setHtml(html, base);
        return;
    }
    // Too large for memory: a UTF-8 file with a byte order mark (which wins over any declared
    // charset) and the document's folder as the base of relative addresses.
    if (largeFile_.empty())
        largeFile_ = TempFolder() + "podglad_" + std::to_string(::getpid()) + "_" +
                     std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".html";
    QString page = html;
    const QString baseTag =
        QStringLiteral("<base href=\"%1\">").arg(base.toString(QUrl::FullyEncoded));
    const qsizetype head = page.indexOf(QStringLiteral("<head"), 0, Qt::CaseInsensitive);
    const qsizetype headEnd = head >= 0 ? page.indexOf(QLatin1Char('>'), head) : -1;
    if (headEnd >= 0)
        page.insert(headEnd + 1, baseTag);
    else
        page.prepend(baseTag);
    QFile file(FromUtf8Path(largeFile_));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    file.write("\xEF\xBB\xBF");
    file.write(page.toUtf8());
    file.close();
    view_->setUrl(QUrl::fromLocalFile(FromUtf8Path(largeFile_)));
}

// The web engine's own set-up of the graphics context it shares with the windows, which it does
// by itself only when loaded before the application starts (exported by the engine's core).
namespace QtWebEngineCore {
Q_DECL_IMPORT void initialize();
}

extern "C" __attribute__((visibility("default"))) PreviewPane* KetraCreatePreview(QWidget* parent) {
    static const bool initialised = (QtWebEngineCore::initialize(), true);
    (void)initialised;
    return new TPreview(parent);
}
