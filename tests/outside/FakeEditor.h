#pragma once
// Stands in for the editor engine: records what the windows ask of it.

#include "EditorLink.h"

#include <string>
#include <utility>
#include <vector>

class FakeEditor : public EditorLink {
public:
    FakeEditor();
    ~FakeEditor() override;
    FakeEditor(const FakeEditor&) = delete;
    FakeEditor& operator=(const FakeEditor&) = delete;

    std::string CurrentFileName() override { return fileName; }
    void OpenFile(const std::string& name) override { opened.push_back(name); }
    void InsertTag(const std::string& start, const std::string& end) override {
        inserted.emplace_back(start, end);
    }
    void Focus() override { ++focused; }

    // The start texts inserted, in order.
    std::vector<std::string> Starts() const;

    std::string fileName;
    std::vector<std::string> opened;
    std::vector<std::pair<std::string, std::string>> inserted;
    int focused = 0;

private:
    EditorLink* previous_;
};
