/*
 * Parses each name as prefix, decimal number and tail, then sorts the numbers that pass and drops
 * repeats.
 */
#include "toolbars/EntryCount.h"

#include "common/TextUtils.h"

#include <algorithm>

std::vector<int> EntryNumbers(int count, const std::vector<std::string>& names,
                              const std::string& prefix, const std::string& tail) {
    std::vector<int> numbers;
    if (count <= 0) return numbers;
    const std::string lowerPrefix = LowerCase(prefix);
    const std::string lowerTail = LowerCase(tail);
    for (const std::string& name : names) {
        const std::string lower = LowerCase(name);
        if (lower.compare(0, lowerPrefix.size(), lowerPrefix) != 0) continue;
        std::size_t end = lowerPrefix.size();
        long long number = 0;
        // Reading stops once the number passes count, so a long run of digits cannot overflow:
        // with count 12, "Key1234_Mode" stops at 123 and is dropped below.
        while (end < lower.size() && lower[end] >= '0' && lower[end] <= '9' && number <= count)
            number = number * 10 + (lower[end++] - '0');
        if (end == lowerPrefix.size() || number < 1 || number > count) continue;
        const std::string rest = lower.substr(end);
        if (lowerTail.empty() ? !rest.empty() : rest.compare(0, lowerTail.size(), lowerTail) != 0)
            continue;
        numbers.push_back(static_cast<int>(number));
    }
    std::sort(numbers.begin(), numbers.end());
    // "Key1_Mode" and "Key1_Char" both yield 1, and unique removes only neighbouring repeats,
    // hence the sort first.
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}
