#include "tagdialogs/ProgressDialog1.h"

#include "platform/Encoding.h"
#include "platform/HostApplication.h"
#include "tagdialogs/TagDialogs.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

struct ProgressState {
    QPointer<TProgresDialog> window;
    // The host adopted while the window is up, given back when it is hidden.
    std::unique_ptr<AdoptedHost> host;
};

ProgressState& State() {
    static ProgressState state;
    return state;
}

// At most 255 characters cross as a short text.
QString ShortText(const std::string& message) {
    return FromWin1250(message.substr(0, 255));
}

void BringUp(TProgresDialog* window) {
    window->show();
    window->raise();
    window->repaint();  // painted now: the caller's work may not return to the event loop
}

}  // namespace

TProgresDialog::TProgresDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("TProgresDialog"));
    setWindowTitle(QStringLiteral("Proszę czekać"));
    info_ = new QLabel(QStringLiteral("Proszę czekać!. Operacja w toku..."), this);
    info_->setObjectName(QStringLiteral("Info"));
    info_->setWordWrap(true);
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("Progress"));
    bar_->setRange(0, 100);
    bar_->setValue(0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(info_);
    layout->addWidget(bar_);
    resize(360, 90);
    setFixedSize(size());
}

void TProgresDialog::setMessage(const QString& message) {
    info_->setText(message);
}

void TProgresDialog::setPosition(int position) {
    bar_->setValue(std::clamp(position, 0, 100));
}

QString TProgresDialog::message() const {
    return info_->text();
}

int TProgresDialog::position() const {
    return bar_->value();
}

void TProgresDialog::closeEvent(QCloseEvent* event) {
    event->ignore();
}

void TProgresDialog::reject() {}

TProgresDialog* CurrentProgressDialog() {
    return State().window.data();
}

extern "C" void ShowProgressDialog(HostApplication* app, const std::string& message) {
    try {
        ProgressState& state = State();
        if (!state.window) {
            state.host.reset();  // a window its parent took along gives its host back first
            state.host = std::make_unique<AdoptedHost>(app);
            state.window = new TProgresDialog(app ? app->mainWindow : nullptr);
        }
        state.window->setMessage(ShortText(message));
        BringUp(state.window);
    } catch (...) {
        // No window, no harm: the caller's work goes on without it.
    }
}

extern "C" void UpdateProgressDialog(const std::string& message, int position) {
    TProgresDialog* window = State().window.data();
    if (!window) return;
    try {
        window->setMessage(ShortText(message));
        window->setPosition(position);
        BringUp(window);
    } catch (...) {
    }
}

extern "C" void HideProgressDialog() {
    ProgressState& state = State();
    delete state.window.data();
    state.window = nullptr;
    state.host.reset();
}
