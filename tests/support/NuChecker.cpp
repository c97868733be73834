/*
 * Runs the Nu checker once over a batch of pages and returns its report as text. Each page becomes
 * a numbered file in a temporary folder, all files go on one command line, and the report gets the
 * pages' own names back before it is returned. Failures to run come back through the same string,
 * so callers need only compare it with "".
 */
#include "tests/support/NuChecker.h"

#include "tests/support/TempDir.h"

#include <sys/wait.h>
#include <cstdio>
#include <fstream>

#ifndef KETRA_VNU_JAR
#define KETRA_VNU_JAR ""
#endif

std::string NuCheckerErrors(const std::vector<NuPage>& pages) {
    const std::string jar = KETRA_VNU_JAR;
    if (jar.empty() || !std::ifstream(jar))
        return "the Nu checker is missing (run scripts/setup): " + jar;
    TempDir folder;
    std::string command = "java -jar '" + jar + "' --errors-only --format gnu --stdout";
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const std::string path = folder.Path() + "/page" + std::to_string(i) + ".html";
        // The unnamed stream closes at the end of this statement, so the page is fully on disk
        // before the checker starts.
        std::ofstream(path, std::ios::binary) << pages[i].html;
        command += " '" + path + "'";
    }
    command += " 2>&1";
    FILE* output = ::popen(command.c_str(), "r");
    if (!output) return "the Nu checker did not start";
    std::string text;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, output)) text.append(buffer, n);
    const int status = ::pclose(output);
    // Status alone is not a failure, since the checker also exits non-zero when it reports errors;
    // only a silent non-zero exit is turned into a message.
    if (text.empty() && status != 0) return "the Nu checker failed: " + std::to_string(status);
    // Name the page in each line instead of its temporary file.
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const std::string file = "page" + std::to_string(i) + ".html";
        for (std::size_t at = text.find(file); at != std::string::npos; at = text.find(file, at))
            text.replace(at, file.size(), pages[i].name), at += pages[i].name.size();
    }
    return text;
}

std::string Html5Page(const std::string& bodyMarkup) {
    return "<!DOCTYPE html>\n<html lang=\"pl\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<title>Strona</title>\n</head>\n<body>\n" +
           bodyMarkup + "\n</body>\n</html>\n";
}
