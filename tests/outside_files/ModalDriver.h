#pragma once
// Plays the user at modal dialogs: each time a modal window is up, the next queued step is done
// to it (fill a field, press a button). A window that is still up when the steps have run out
// is rejected, so a test fails instead of hanging.

#include <QObject>
#include <QTimer>

#include <deque>
#include <functional>
#include <string>
#include <vector>

class QDialog;
class QWidget;

class ModalDriver : public QObject {
    Q_OBJECT

public:
    using Step = std::function<void(QWidget* window)>;

    ModalDriver();
    void Then(Step step) { steps_.push_back(std::move(step)); }
    // Class names of the windows the steps were done to, in order.
    const std::vector<std::string>& Seen() const { return seen_; }
    bool Done() const { return steps_.empty(); }

    // Steps for file dialogs: choose the file (or folder) by its path and accept; cancel.
    static Step Choose(const std::string& path);
    static Step Cancel();

private:
    void Poll();

    QTimer timer_;
    std::deque<Step> steps_;
    std::vector<std::string> seen_;
};
