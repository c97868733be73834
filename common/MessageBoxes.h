#pragma once
// This lives in the one core library (System/libketra_core.so), so the program and every library
// it loads share one installation.
// The one way every module shows a message or asks a question. The platform layer installs the
// window implementation at start-up; tests install one that answers for the user. With nothing
// installed, messages go to standard error and every question is declined: AskYesNo gives 0,
// AskYesNoCancel gives Cancel (2), InputQuery gives false, so nothing is lost unasked.
//
// All texts are UI text in UTF-8.

#include <string>

enum class MessageKind { Information, Warning, Error };

// Answers, as the message box results the callers compare against.
constexpr int kAnswerNone = 0;
constexpr int kAnswerCancel = 2;
constexpr int kAnswerYes = 6;
constexpr int kAnswerNo = 7;

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // 6 (Yes), 7 (No) or 0 (closed otherwise).
    virtual int AskYesNo(const std::string& question) = 0;
    // 6 (Yes), 7 (No) or 2 (Cancel, also when closed).
    virtual int AskYesNoCancel(const std::string& question) = 0;
    virtual void ShowMessage(const std::string& text, MessageKind kind) = 0;
    // Input box: true and the new value on OK, false and value untouched on Cancel.
    virtual bool InputQuery(const std::string& caption, const std::string& prompt,
                            std::string& value) = 0;
};

// Installs the implementation used from now on (nullptr restores the standard-error fallback).
// Returns the one installed before, so a guard can put it back.
MessageBoxes* InstallMessageBoxes(MessageBoxes* boxes);
MessageBoxes& Messages();
