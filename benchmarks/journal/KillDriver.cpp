// Kills the real program with SIGKILL at random moments while it is being typed into, and
// checks what the recovery journal holds each time. Each run starts Ketra2000 on a document in
// fresh settings and state folders, types letters into it through the X test extension (one
// every 20 ms, each send time noted), kills it between 0.05 and 3.5 s after the first letter,
// and reads the journal it left:
//   - a journal must be whole (never torn) and give exactly the text of some moment: the
//     document with the first k letters typed, for some k;
//   - that moment must be no older than the journal interval (2 s) before the kill: the letter
//     after it was sent no earlier than 2 s before the kill;
// Before the timed letters, "x" is typed until the journal holds it, so the keys surely go to
// the document; the timed letters follow those x's.
// It starts its own X server (Xvfb) and, when there is one, a window manager (openbox).
//
//   journal_kill_driver [--runs N] [--program PATH] [--display :N] [--seed S]

#include "JournalFiles.h"
#include "JournalRecord.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kIntervalSeconds = 2.0;
const char* const kBase = "<html>\n<body>\n<p>Zażółć gęślą jaźń</p>\n</body>\n</html>\n";

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    std::fflush(stdout);  // or the child writes the driver's pending output again
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    ::setpgid(0, 0);  // a group of its own: a kill reaches a wrapper's children too
    for (const std::string& e : env) ::putenv(const_cast<char*>(e.c_str()));
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // The program's own output is not the driver's.
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
}

// The top-level window whose name contains the text, 0 when there is none yet.
Window FindWindow(Display* display, Window from, const std::string& text) {
    char* name = nullptr;
    if (XFetchName(display, from, &name) && name) {
        const bool match = std::strstr(name, text.c_str()) != nullptr;
        XFree(name);
        if (match) return from;
    }
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, from, &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i)
        found = FindWindow(display, children[i], text);
    if (children) XFree(children);
    return found;
}

struct Outcome {
    enum Kind { Fresh, Torn, Wrong, Stale, NotReady } kind;
    double staleness = 0;  // s between the end of the recovered moment and the kill
    std::size_t typed = 0;
    std::size_t recovered = 0;
    std::string text = std::string();  // a wrong text, to show
};

// Windows come and go while the tree is walked; a vanished one is no error here.
int IgnoreXErrors(Display*, XErrorEvent*) {
    return 0;
}

// Asks the window manager to make the window active, and gives it the keyboard.
void Activate(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2;  // from a pager: the manager does as told
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XRaiseWindow(display, window);
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XSync(display, False);
}

std::string MakeTemp() {
    char path[] = "/tmp/journal-kill-XXXXXX";
    return ::mkdtemp(path) ? path : "";
}

Outcome Run(Display* display, const std::string& program, const std::string& displayName,
            std::mt19937& random) {
    const std::string dir = MakeTemp();
    const std::string doc = dir + "/kill.html";
    std::ofstream(doc, std::ios::binary) << kBase;
    for (const char* sub : {"/config", "/state", "/runtime"}) ::mkdir((dir + sub).c_str(), 0700);
    const pid_t pid = Spawn({program, doc},
                            {"DISPLAY=" + displayName, "XDG_CONFIG_HOME=" + dir + "/config",
                             "XDG_STATE_HOME=" + dir + "/state",
                             "XDG_RUNTIME_DIR=" + dir + "/runtime", "TMPDIR=" + dir});
    Outcome outcome{Outcome::NotReady};
    Window window = 0;
    for (int i = 0; i < 300 && !window; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        window = FindWindow(display, DefaultRootWindow(display), "kill.html - Ketra II");
    }
    if (window) {
        // Settled: shown, focused, the first paint done.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        // Ready when letters typed reach the journal: the keys go to the document, and the
        // journal works at all. Keys typed while the program still starts may go elsewhere, so
        // an "x" goes every half second, the window asked to be active each time.
        const std::string folder = dir + "/state/orma/Ketra2000/recovery";
        const KeyCode probe = XKeysymToKeycode(display, XK_x);
        std::string prefix;  // the x's that reached the document
        for (int i = 0; i < 160 && prefix.empty(); ++i) {
            if (i % 10 == 0) {
                Activate(display, window);
                XTestFakeKeyEvent(display, probe, True, 0);
                XTestFakeKeyEvent(display, probe, False, 0);
                XSync(display, False);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            for (const JournalName& journal : ListJournals(folder)) {
                std::string bytes;
                if (!ReadFileWhole(journal.path, bytes)) continue;
                const std::string text = DecodeJournal(bytes).record.text;
                const std::string base = kBase;
                if (text.size() > base.size() &&
                    text.compare(text.size() - base.size(), base.size(), base) == 0 &&
                    text.find_first_not_of('x') == text.size() - base.size())
                    prefix = text.substr(0, text.size() - base.size());
            }
        }
        if (prefix.empty()) {
            ::kill(-pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            std::system(("rm -rf '" + dir + "'").c_str());
            return outcome;
        }
        // Every x sent has arrived once the journal stops growing.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        for (const JournalName& journal : ListJournals(folder)) {
            std::string bytes;
            if (ReadFileWhole(journal.path, bytes)) {
                const std::string text = DecodeJournal(bytes).record.text;
                prefix = text.substr(0, text.find_first_not_of('x'));
            }
        }

        const double killAt = std::uniform_real_distribution<double>(0.05, 3.5)(random);
        const std::string letters = "abcdefghijklmnopqrstuvwxyz ";
        std::string typed;
        std::vector<double> sentAt;
        const Clock::time_point start = Clock::now();
        while (Seconds(start, Clock::now()) < killAt) {
            const char c = letters[random() % letters.size()];
            const KeySym sym = c == ' ' ? XK_space : XStringToKeysym(std::string(1, c).c_str());
            const KeyCode code = XKeysymToKeycode(display, sym);
            sentAt.push_back(Seconds(start, Clock::now()));
            XTestFakeKeyEvent(display, code, True, 0);
            XTestFakeKeyEvent(display, code, False, 0);
            XSync(display, False);
            typed.push_back(c);
            const Clock::time_point next = start + std::chrono::duration_cast<Clock::duration>(
                                                       std::chrono::duration<double>(
                                                           0.02 * static_cast<double>(typed.size())));
            while (Clock::now() < next && Seconds(start, Clock::now()) < killAt)
                std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        const double killed = Seconds(start, Clock::now());
        ::kill(-pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        outcome.typed = typed.size();

        // When the moment with k letters ended: the (k+1)-th letter was sent.
        auto momentEnd = [&](std::size_t k) { return k < sentAt.size() ? sentAt[k] : 1e9; };
        const std::vector<JournalName> journals = ListJournals(folder);
        if (journals.empty()) {
            outcome.kind = Outcome::Wrong;  // the probe's journal went
        } else if (journals.size() > 1) {
            outcome.kind = Outcome::Wrong;
        } else {
            std::string bytes;
            const JournalDecoded decoded = ReadFileWhole(journals[0].path, bytes)
                                               ? DecodeJournal(bytes)
                                               : JournalDecoded{};
            const std::string& text = decoded.record.text;
            const std::string base = kBase;
            const bool framed = text.size() >= prefix.size() + base.size() &&
                                text.compare(0, prefix.size(), prefix) == 0 &&
                                text.compare(text.size() - base.size(), base.size(), base) == 0;
            const std::size_t k = framed ? text.size() - base.size() - prefix.size() : 0;
            if (decoded.status != JournalStatus::Ok) {
                outcome.kind = Outcome::Torn;
            } else if (!framed || k > typed.size() ||
                       text.compare(prefix.size(), k, typed, 0, k) != 0) {
                outcome.kind = Outcome::Wrong;
                outcome.text = "typed \"" + typed.substr(0, 40) + "\", journal \"" +
                               text.substr(0, 40) + "\"";
            } else {
                outcome.recovered = k;
                outcome.staleness = std::max(0.0, killed - momentEnd(k));
                outcome.kind = momentEnd(k) >= killed - kIntervalSeconds ? Outcome::Fresh
                                                                         : Outcome::Stale;
            }
        }
    } else {
        ::kill(-pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    if (std::getenv("KILL_DRIVER_KEEP"))
        std::printf("kept %s\n", dir.c_str());
    else
        std::system(("rm -rf '" + dir + "'").c_str());
    return outcome;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 200;
    std::string displayName = ":28";
    unsigned seed = std::random_device()();
    char self[4096] = {};
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    std::string program = n > 0 ? std::string(self, static_cast<std::size_t>(n)) : "";
    program = program.substr(0, program.find_last_of('/')) + "/../Ketra2000";
    for (int i = 1; i + 1 < argc; ++i) {
        if (!std::strcmp(argv[i], "--runs")) runs = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--program")) program = argv[++i];
        else if (!std::strcmp(argv[i], "--display")) displayName = argv[++i];
        else if (!std::strcmp(argv[i], "--seed")) seed = static_cast<unsigned>(std::atol(argv[++i]));
    }
    const pid_t server = Spawn({"Xvfb", displayName, "-screen", "0", "1280x1024x24", "-nolisten",
                                "tcp"},
                               {});
    Display* display = nullptr;
    for (int i = 0; i < 100 && !display; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        display = XOpenDisplay(displayName.c_str());
    }
    // Our own server, not one some other program left on that display.
    if (!display || ::waitpid(server, nullptr, WNOHANG) != 0) {
        std::fprintf(stderr, "could not start an X server of its own on %s\n",
                     displayName.c_str());
        ::kill(server, SIGTERM);
        return 1;
    }
    XSetErrorHandler(IgnoreXErrors);
    const pid_t manager = Spawn({"openbox"}, {"DISPLAY=" + displayName});
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    std::printf("program %s, %d runs, seed %u\n", program.c_str(), runs, seed);
    std::mt19937 random(seed);

    int counts[5] = {};
    double worstStaleness = 0;
    std::vector<double> staleness;
    for (int i = 0; i < runs; ++i) {
        const Outcome o = Run(display, program, displayName, random);
        ++counts[o.kind];
        if (o.kind == Outcome::Fresh) {
            worstStaleness = std::max(worstStaleness, o.staleness);
            staleness.push_back(o.staleness);
        }
        static const char* const kNames[] = {"fresh", "TORN", "WRONG TEXT", "STALE",
                                             "NOT READY"};
        std::printf("run %3d: %-14s typed %3zu, recovered %3zu, %.2f s behind the kill %s\n",
                    i + 1, kNames[o.kind], o.typed, o.recovered, o.staleness, o.text.c_str());
        std::fflush(stdout);
    }
    std::sort(staleness.begin(), staleness.end());
    std::printf("\n%d runs: %d recovered a moment within %.0f s of the kill, %d torn, %d wrong "
                "text, %d stale, %d never ready\n",
                runs, counts[Outcome::Fresh], kIntervalSeconds, counts[Outcome::Torn],
                counts[Outcome::Wrong], counts[Outcome::Stale], counts[Outcome::NotReady]);
    if (!staleness.empty())
        std::printf("recovered moment behind the kill: median %.2f s, worst %.2f s\n",
                    staleness[staleness.size() / 2], worstStaleness);
    XCloseDisplay(display);
    ::kill(manager, SIGTERM);
    ::kill(server, SIGTERM);
    ::waitpid(manager, nullptr, 0);
    ::waitpid(server, nullptr, 0);
    const bool ok = counts[Outcome::Torn] + counts[Outcome::Wrong] + counts[Outcome::Stale] +
                        counts[Outcome::NotReady] ==
                    0;
    return ok ? 0 : 1;
}
