#pragma once
// The recently used documents, "Opened Documents"/"Document1" ... "Document4", newest first.

#include <string>
#include <vector>

constexpr int kRecentDocuments = 4;

std::vector<std::string> ReadRecentDocuments();
// Puts the path first, dropping an older entry of the same path and the fifth one.
void AddRecentDocument(const std::string& path);
