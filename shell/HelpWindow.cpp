#include "shell/HelpWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QFileInfo>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

THelpWindow::THelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Pomoc"));
    resize(720, 560);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("HelpBrowser"));
    // Links to web pages go to the system's browser; links inside the file stay here.
    browser_->setOpenExternalLinks(true);
    layout->addWidget(browser_);
}

void THelpWindow::keyPressEvent(QKeyEvent* event) {
    // Closed with Esc like every dialog of the program.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void THelpWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (event->isAccepted()) emit closed();
}

bool THelpWindow::ShowTopic(const QString& helpFile, const QString& topic) {
    const QFileInfo info(helpFile);
    if (!info.isFile() || !info.isReadable()) return false;
    if (isMinimized()) showNormal();
    if (!isVisible()) PlaceOnScreen();
    // Shown first: the anchor's place is only known once the page is laid out at its width.
    show();
    QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
    if (!topic.isEmpty()) url.setFragment(topic);
    if (browser_->source() == url)
        browser_->scrollToAnchor(topic);
    else
        browser_->setSource(url);
    raise();
    activateWindow();
    return true;
}

void THelpWindow::PlaceOnScreen() {
    // Below the program's bar, in the middle of the rest of the screen.
    const QWidget* owner = parentWidget();
    QScreen* screen = owner && owner->screen() ? owner->screen() : this->screen();
    if (!screen) return;
    QRect area = screen->availableGeometry();
    if (owner && owner->isVisible())
        area.setTop(std::min(area.bottom() - height(), owner->frameGeometry().bottom() + 1));
    QRect frame(QPoint(), size());
    frame.moveCenter(area.center());
    frame.moveTop(std::max(frame.top(), area.top()));
    move(frame.topLeft());
}
