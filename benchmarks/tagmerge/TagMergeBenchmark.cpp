// Times one MergeEditedTag call on an image tag with N attributes (default 30 000) of which the
// dialog changed every one: each value replaced, every tenth removed and as many added, the
// worst case for the merge. Prints the attributes and the milliseconds of the call alone.
//     tagmerge_benchmark [attributes]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/TagMerge.h"

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 30000;
    std::string original = "<img", before = "<img", after = "<img";
    for (int i = 0; i < count; ++i) {
        const std::string name = " data-a" + std::to_string(i);
        original += name + "=o" + std::to_string(i);
        before += name + "=\"b" + std::to_string(i) + "\"";
        if (i % 10 != 0) after += name + "=\"n" + std::to_string(i) + "\"";
        else after += " data-new" + std::to_string(i) + "=\"x\"";
    }
    original += ">";
    before += ">";
    after += ">";
    const auto start = std::chrono::steady_clock::now();
    const std::string merged = MergeEditedTag(original, before, after);
    const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start);
    std::printf("attributes %d, merged tag %zu bytes, %.1f ms\n", count, merged.size(), ms.count());
    return merged.empty() ? 1 : 0;
}
