#pragma once
// A dialog's document given as its whole text: for a caller that holds the text already, and
// for the tests.

#include "common/DocumentHead.h"
#include "common/DocumentTags.h"
#include "tagdialogs/DialogDocument.h"

#include <optional>
#include <string>
#include <utility>

class DocumentText final : public DialogDocument {
public:
    explicit DocumentText(std::string text) : text_(std::move(text)) {}
    DocumentKind Kind() const override { return DocumentKindOf(text_); }
    const std::string& Head() const override {
        if (!head_) head_ = text_.substr(0, DocumentHeadLength(text_));
        return *head_;
    }
    std::vector<std::string> Tags(const std::vector<std::string>& starts) const override {
        std::vector<std::string> tags;
        for (std::string_view tag : TagsStartingWith(text_, starts)) tags.emplace_back(tag);
        return tags;
    }
    const std::string& Text() const override { return text_; }

private:
    std::string text_;
    mutable std::optional<std::string> head_;
};
