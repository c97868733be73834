// Tag text analysis, head editing and colour reading on arbitrary text: no crash, no hang, and
// the invariants the callers rely on. The input is split at NUL bytes into a text and the
// arguments (name, value, content).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/HTMLEdit.h"
#include "common/TagMerge.h"
#include "common/TextUtils.h"
#include "common/hexwork.h"
#include "tests/support/SkeletonCheck.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

void CheckTagArea(const std::string& text, int position) {
    const CurrentTagArea area = GetTagArea(text, position);
    if (area.Start == 0) {
        Require(area.Length == 0 && area.TagText.empty() && area.TagName.empty());
        return;
    }
    Require(area.Start >= 1 && area.Length >= 2);
    Require(static_cast<std::size_t>(area.Start - 1 + area.Length) <= text.size());
    Require(area.TagText == text.substr(area.Start - 1, area.Length));
    Require(area.TagText.front() == '<' && area.TagText.back() == '>');
    Require(position >= area.Start && position < area.Start + area.Length);
    Require(area.TagText.compare(1, area.TagName.size(), area.TagName) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> parts(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0 && parts.size() < 4)
            parts.emplace_back();
        else
            parts.back() += static_cast<char>(data[i]);
    }
    parts.resize(4);
    const std::string& text = parts[0];
    const std::string& name = parts[1];
    const std::string& value = parts[2];
    const std::string& content = parts[3];

    // Every position of a short text; the ends of a long one (each call may walk the text).
    const int length = static_cast<int>(text.size());
    for (int p = -1; p <= length + 1; ++p) {
        if (length > 1024 && p > 512 && p < length - 512) p = length - 512;
        CheckTagArea(text, p);
    }

    (void)GetAttribute(text, name);
    const std::string tag = SetAttribute(text, name, value);
    Require(tag.size() >= value.size() + 5 && tag.back() == '>');
    // An attribute the tag does not have is added; every character of the tag stays.
    const bool plainName = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return static_cast<unsigned char>(c) > 0x20;
    });
    if (plainName && LowerCase(text).find(LowerCase(name)) == std::string::npos) {
        const std::string kept =
            !text.empty() && text.back() == '>' ? text.substr(0, text.size() - 1) : text;
        Require(tag == kept + " " + LowerCase(name) + "=\"" + value + "\">");
    }

    // Tags with attributes, in any case, count ("<HTML lang=pl>"); the head functions' own
    // insertions (a kind and a relation that match no element) keep the skeleton whole.
    Require(IsWellFormedSkeleton(EnsureDocumentSkeleton(text)));
    Require(IsWellFormedSkeleton(SetMeta(text, "x-fuzz", "v", "c")));
    Require(IsWellFormedSkeleton(SetHeadLink(text, "", "text/css", "a.css")));

    (void)SetMeta(text, "name", value, content);
    (void)SetMeta(text, "http-equiv", value, content);
    (void)SetMeta(text, name, value, content);
    (void)GetMetaContent(text, name);
    (void)GetMetaContentBy(text, name, value);
    (void)SetHeadLink(text, value, name, content);
    (void)SetTitle(text, value);
    (void)GetTitle(text);
    (void)DocumentCharset(text);

    (void)MergeEditedTag(text, name, value);
    Require(MergeEditedTag(text, name, name) == text);

    const std::string link = RelativeLink(name, value);
    Require(link.find('\\') == std::string::npos);

    const int color = ColorFromHTML(name);
    Require(color >= kNoColor && color <= 0xFFFFFF);
    if (color != kNoColor) Require(ColorFromHTML(ColorToHTML(color)) == color);
    return 0;
}
