#include "plugins/PluginCallGuard.h"

#include <csetjmp>
#include <csignal>
#include <cstring>
#include <exception>
#include <pthread.h>
#include <sys/mman.h>

namespace {

constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr size_t kFaultSignalCount = sizeof(kFaultSignals) / sizeof(kFaultSignals[0]);

// The innermost guarded call and its thread; touched by the handler only on that thread.
sigjmp_buf* g_jump = nullptr;
pthread_t g_thread;
volatile sig_atomic_t g_signal = 0;

void OnFault(int signal, siginfo_t*, void*) {
    if (g_jump && pthread_equal(pthread_self(), g_thread)) {
        g_signal = signal;
        siglongjmp(*g_jump, 1);
    }
    // Not a guarded call's: the usual end.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// A stack for the handler, so a plug-in that overflowed its own can still be left.
void EnsureSignalStack() {
    stack_t current{};
    if (sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE)) return;
    // Mapped, not filled: its pages are memory of the process only once a fault runs on them.
    constexpr std::size_t kSize = 256 * 1024;
    static void* const stack = ::mmap(nullptr, kSize, PROT_READ | PROT_WRITE,
                                      MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (stack == MAP_FAILED) return;
    stack_t own{};
    own.ss_sp = stack;
    own.ss_size = kSize;
    (void)sigaltstack(&own, nullptr);
}

}  // namespace

PluginCallResult GuardedPluginCall(const std::function<void()>& call) {
    EnsureSignalStack();
    struct sigaction handler {};
    handler.sa_sigaction = OnFault;
    handler.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&handler.sa_mask);
    struct sigaction previous[kFaultSignalCount];
    for (size_t i = 0; i < kFaultSignalCount; ++i)
        sigaction(kFaultSignals[i], &handler, &previous[i]);

    sigjmp_buf jump;
    sigjmp_buf* const outerJump = g_jump;
    const pthread_t outerThread = g_thread;
    // Lives outside the frames a fault abandons; written only before the jump can happen.
    static thread_local PluginCallResult result;
    if (sigsetjmp(jump, 1) == 0) {
        g_jump = &jump;
        g_thread = pthread_self();
        try {
            call();
            // Set after the call: a guarded call nested inside it shares the record.
            result = PluginCallResult();
        } catch (const std::exception& error) {
            result = {PluginCallOutcome::Threw, error.what()};
        } catch (...) {
            result = {PluginCallOutcome::Threw, std::string()};
        }
    } else {
        const char* name = sigabbrev_np(g_signal);
        result = {PluginCallOutcome::Crashed, std::string("SIG") + (name ? name : "?")};
    }
    g_jump = outerJump;
    g_thread = outerThread;
    for (size_t i = 0; i < kFaultSignalCount; ++i)
        sigaction(kFaultSignals[i], &previous[i], nullptr);
    return result;
}
