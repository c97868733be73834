#pragma once
// Whole files and folder listings for tests that look at what a writer left on disk.

#include <set>
#include <string>

// The file's bytes; "" when it cannot be read.
std::string FileBytes(const std::string& path);
// Replaces the file with the bytes.
void PutFileBytes(const std::string& path, const std::string& bytes);
// The names in the folder, without "." and "..".
std::set<std::string> FolderEntries(const std::string& folder);
