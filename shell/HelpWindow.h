#pragma once
// The help window: the program's HTML help file in a browser pane, opened at a topic (an anchor
// of the file). One window serves every topic; it stays open beside the program.

#include <QWidget>

class QTextBrowser;

class THelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit THelpWindow(QWidget* parent = nullptr);

    // Shows the file at the anchor topic (the top of the file when the topic is empty) and brings
    // the window to the front. False when the file cannot be read; the window is then not shown.
    [[nodiscard]] bool ShowTopic(const QString& helpFile, const QString& topic);

    QTextBrowser* Browser() const { return browser_; }

signals:
    // The window was closed (Esc or the window's own button).
    void closed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void PlaceOnScreen();

    QTextBrowser* browser_;
};
