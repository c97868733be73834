/*
 * Answers each kind of question from its own queue, oldest answer first, and keeps a log of
 * questions and messages for the test to look at. A question is logged before its queue is read,
 * so it counts even when no answer was queued. An empty queue gives kAnswerNone, kAnswerCancel or
 * false, depending on the question.
 */
#include "tests/support/ScriptedMessageBoxes.h"

void ScriptedMessageBoxes::QueueInput(bool ok, const std::string& value) {
    input_.push_back({ok, value});
}

int ScriptedMessageBoxes::AskYesNo(const std::string& question) {
    asked_.push_back({QuestionKind::YesNo, question, std::string()});
    if (yesNo_.empty()) return kAnswerNone;
    const int answer = yesNo_.front();
    yesNo_.pop_front();
    return answer;
}

int ScriptedMessageBoxes::AskYesNoCancel(const std::string& question) {
    asked_.push_back({QuestionKind::YesNoCancel, question, std::string()});
    if (yesNoCancel_.empty()) return kAnswerCancel;
    const int answer = yesNoCancel_.front();
    yesNoCancel_.pop_front();
    return answer;
}

void ScriptedMessageBoxes::ShowMessage(const std::string& text, MessageKind kind) {
    shown_.push_back({text, kind});
}

bool ScriptedMessageBoxes::InputQuery(const std::string& caption, const std::string& prompt,
                                      std::string& value) {
    asked_.push_back({QuestionKind::Input, prompt, caption});
    if (input_.empty()) return false;
    InputAnswer answer = input_.front();
    input_.pop_front();
    // A queued Cancel is used up too, but leaves the caller's value as it was.
    if (!answer.ok) return false;
    value = answer.value;
    return true;
}

bool ScriptedMessageBoxes::Showed(const std::string& text) const {
    for (const Shown& s : shown_)
        if (s.text == text) return true;
    return false;
}

void ScriptedMessageBoxes::Clear() {
    yesNo_.clear();
    yesNoCancel_.clear();
    input_.clear();
    shown_.clear();
    asked_.clear();
}
