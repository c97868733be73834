/*
 * Makes the fake the installed editor link for its lifetime and restores the former one
 * afterwards.
 */
#include "FakeEditor.h"

FakeEditor::FakeEditor() : previous_(InstallEditorLink(this)) {}

FakeEditor::~FakeEditor() {
    InstallEditorLink(previous_);
}

std::vector<std::string> FakeEditor::Starts() const {
    std::vector<std::string> starts;
    for (const auto& pair : inserted) starts.push_back(pair.first);
    return starts;
}
