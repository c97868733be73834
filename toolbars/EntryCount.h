#pragma once
// Counts of numbered entries read from a file ("Count=…" over "Toolbar1", "Toolbar2" … or
// "Key1_Mode" …). The file's word is bounded by what it really holds, so a damaged or hostile
// count cannot make a loop run for ever or fill the memory: the callers go through the numbers
// the file has instead of every number up to its count.

#include <string>
#include <vector>

// The numbers N, 1 ≤ N ≤ count, in ascending order and each once, for which `names` holds
// prefix + N (+ a rest beginning with `tail`; with `tail` empty nothing may follow N). Names are
// compared without regard to case, as the profile files compare them. A count ≤ 0 gives none.
std::vector<int> EntryNumbers(int count, const std::vector<std::string>& names,
                              const std::string& prefix, const std::string& tail = std::string());
