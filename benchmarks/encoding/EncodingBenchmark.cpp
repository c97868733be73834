// Decoding and encoding 20 MB (by default) of windows-1251 and of Shift_JIS text with the
// document converters (DecodeText, EncodeText), side by side with the iconv command on the same
// bytes in the same run. Each figure is the wall time of one pass over the whole text, the best
// of --repeats; for iconv the process runs from start to exit, reading the file and writing to
// /dev/null. Also timed, for the record: opening as a document (DecodeDocumentBytes, which adds
// the check that every line encodes back to its bytes).
//
//     build/benchmarks/encoding_benchmark [--megabytes 20] [--repeats 3]

#include "common/DocumentEncoding.h"
#include "common/TextCodec.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double Best(int repeats, const std::function<void()>& work) {
    double best = 1e100;
    for (int i = 0; i < repeats; ++i) {
        const auto start = Clock::now();
        work();
        best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return best;
}

// The iconv command from one set to another on the file, its output thrown away.
void RunIconv(const char* from, const char* to, const std::string& file) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::string f = from, t = to, in = file;
    char* argv[] = {const_cast<char*>("iconv"), const_cast<char*>("-f"), f.data(),
                    const_cast<char*>("-t"),    t.data(),                 in.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "iconv", &actions, nullptr, argv, environ) != 0) {
        std::fprintf(stderr, "iconv cannot be started\n");
        std::exit(1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "iconv -f %s -t %s failed\n", from, to);
        std::exit(1);
    }
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A page of ordinary lines of that language, repeated to the size.
std::string Page(const std::string& line, std::size_t megabytes) {
    std::string text = "<html><head><title>Test</title></head><body>\n";
    while (text.size() < megabytes * 1024 * 1024) text += line;
    return text + "</body></html>\n";
}

struct Set {
    const char* encoding;  // kept name
    const char* iconv;     // the same set for the command
    std::string line;      // UTF-8
};

}  // namespace

int main(int argc, char** argv) {
    std::size_t megabytes = 20;
    int repeats = 3;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--megabytes") == 0) megabytes = std::strtoul(argv[i + 1], nullptr, 10);
        if (std::strcmp(argv[i], "--repeats") == 0) repeats = std::atoi(argv[i + 1]);
    }
    const Set sets[] = {
        {"windows-1251", "WINDOWS-1251",
         "<p>Съешь же ещё этих мягких французских булок, да выпей чаю. Широкая электрификация "
         "южных губерний даст мощный толчок подъёму сельского хозяйства.</p>\n"},
        {"shift_jis", "WINDOWS-31J",
         "<p>いろはにほへと　ちりぬるを　わかよたれそ　つねならむ。日本語の文章です、"
         "ｶﾀｶﾅも少し。東京都千代田区</p>\n"},
    };
    char folder[] = "/tmp/encoding_benchmark_XXXXXX";
    if (!mkdtemp(folder)) return 1;
    std::printf("%zu MB, best of %d; milliseconds\n\n", megabytes, repeats);
    std::printf("%-14s %10s %10s %7s %10s %10s %7s %10s\n", "set", "decode", "iconv", "ratio",
                "encode", "iconv", "ratio", "open doc");
    for (const Set& set : sets) {
        const std::string utf8 = Page(set.line, megabytes);
        const std::string bytes = EncodeText(utf8, set.encoding).bytes;
        const std::string bytesFile = std::string(folder) + "/bytes", utf8File = std::string(folder) + "/utf8";
        WriteFile(bytesFile, bytes);
        WriteFile(utf8File, utf8);
        std::string decoded, encoded;
        const double decode = Best(repeats, [&] { decoded = DecodeText(bytes, set.encoding); });
        const double iconvDecode = Best(repeats, [&] { RunIconv(set.iconv, "UTF-8", bytesFile); });
        const double encode = Best(repeats, [&] { encoded = EncodeText(decoded, set.encoding).bytes; });
        const double iconvEncode = Best(repeats, [&] { RunIconv("UTF-8", set.iconv, utf8File); });
        const double open = Best(repeats, [&] {
            FileEncoding encoding{set.encoding, false, nullptr};
            (void)DecodeDocumentBytes(std::string(bytes), encoding);
        });
        if (decoded != utf8 || encoded != bytes) {
            std::fprintf(stderr, "%s: the round trip differs\n", set.encoding);
            return 1;
        }
        std::printf("%-14s %10.1f %10.1f %7.2f %10.1f %10.1f %7.2f %10.1f\n", set.encoding, decode,
                    iconvDecode, decode / iconvDecode, encode, iconvEncode, encode / iconvEncode, open);
        std::remove(bytesFile.c_str());
        std::remove(utf8File.c_str());
    }
    rmdir(folder);
    return 0;
}
