#pragma once
// Message boxes that answer for the user in tests: answers are taken from queues, every message
// shown and every question asked is recorded. An empty queue answers as a closed box would.

#include "common/MessageBoxes.h"

#include <deque>
#include <string>
#include <vector>

class ScriptedMessageBoxes : public MessageBoxes {
public:
    struct Shown {
        std::string text;
        MessageKind kind;
    };
    enum class QuestionKind { YesNo, YesNoCancel, Input };
    struct Asked {
        QuestionKind kind;
        std::string text;     // the question, or the input box's prompt
        std::string caption;  // the input box's caption; empty for questions
    };

    // Queued answers, used in order.
    void QueueYesNo(int answer) { yesNo_.push_back(answer); }
    void QueueYesNoCancel(int answer) { yesNoCancel_.push_back(answer); }
    // ok == false answers Cancel.
    void QueueInput(bool ok, const std::string& value = std::string());

    int AskYesNo(const std::string& question) override;
    int AskYesNoCancel(const std::string& question) override;
    void ShowMessage(const std::string& text, MessageKind kind) override;
    bool InputQuery(const std::string& caption, const std::string& prompt,
                    std::string& value) override;

    const std::vector<Shown>& Messages() const { return shown_; }
    const std::vector<Asked>& Questions() const { return asked_; }
    // Text of the last message shown, "" when none.
    std::string LastMessage() const { return shown_.empty() ? std::string() : shown_.back().text; }
    bool Showed(const std::string& text) const;
    void Clear();

private:
    struct InputAnswer {
        bool ok;
        std::string value;
    };
    std::deque<int> yesNo_;
    std::deque<int> yesNoCancel_;
    std::deque<InputAnswer> input_;
    std::vector<Shown> shown_;
    std::vector<Asked> asked_;
};

// Installs the boxes for the guard's lifetime and puts back the ones installed before.
class MessageBoxesGuard {
public:
    explicit MessageBoxesGuard(MessageBoxes& boxes) : previous_(InstallMessageBoxes(&boxes)) {}
    ~MessageBoxesGuard() { InstallMessageBoxes(previous_); }
    MessageBoxesGuard(const MessageBoxesGuard&) = delete;
    MessageBoxesGuard& operator=(const MessageBoxesGuard&) = delete;

private:
    MessageBoxes* previous_;
};

// Convenience: owns scripted boxes and keeps them installed while it lives.
class ScopedScriptedMessageBoxes : public ScriptedMessageBoxes {
public:
    ScopedScriptedMessageBoxes() : guard_(*this) {}

private:
    MessageBoxesGuard guard_;
};
