#pragma once
// The program's open dialog for an external style sheet ("Zewnętrzny arkusz stylów").

#include <string>

struct HostApplication;

// Modal to the host's main window, starting in folder (UTF-8; "" for the current folder); only
// an existing file can be chosen. Its UTF-8 path, "" when cancelled.
[[nodiscard]] std::string ChooseStyleSheet(HostApplication& host, const std::string& folder);
