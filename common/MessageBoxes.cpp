/*
 * Keeps one process-wide pointer to the boxes in use and hands them out by reference. While that
 * pointer is null, calls land in a fallback object that prints one line to stderr and declines.
 * The pointer is not owned here, so an installed object must stay alive until another one, or
 * nullptr, replaces it.
 */
#include "common/MessageBoxes.h"

#include <cstdio>

namespace {

// Used until the window layer installs its boxes (tools, early start-up, tests).
class StandardErrorBoxes : public MessageBoxes {
public:
    int AskYesNo(const std::string& question) override {
        Print("Pytanie", question);
        return kAnswerNone;
    }
    int AskYesNoCancel(const std::string& question) override {
        Print("Pytanie", question);
        return kAnswerCancel;
    }
    void ShowMessage(const std::string& text, MessageKind kind) override {
        const char* label = kind == MessageKind::Error     ? "Błąd"
                            : kind == MessageKind::Warning ? "Ostrzeżenie"
                                                           : "Informacja";
        Print(label, text);
    }
    bool InputQuery(const std::string& caption, const std::string& prompt,
                    std::string& /*value*/) override {
        Print(caption.c_str(), prompt);
        return false;
    }

private:
    static void Print(const char* label, const std::string& text) {
        std::fprintf(stderr, "%s: %s\n", label, text.c_str());
    }
};

StandardErrorBoxes fallbackBoxes;
MessageBoxes* installedBoxes = nullptr;

}  // namespace

MessageBoxes* InstallMessageBoxes(MessageBoxes* boxes) {
    MessageBoxes* previous = installedBoxes;
    installedBoxes = boxes;
    return previous;
}

MessageBoxes& Messages() {
    // Decided on each call, so a reference kept across an install still leads to the earlier
    // boxes.
    return installedBoxes ? *installedBoxes : fallbackBoxes;
}
