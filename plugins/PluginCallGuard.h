#pragma once
// One call into a plug-in, so that neither an exception nor a crash of the plug-in's code ends
// the program without a word. A C++ exception is caught; a fault signal (SIGSEGV, SIGBUS, SIGILL,
// SIGFPE, SIGABRT) raised on this thread while the call runs returns here through siglongjmp, on
// a stack of its own so that an overflowing plug-in can be caught too. The plug-in's frames are
// abandoned then, not unwound: the caller tells the user to save and restart.
//
// Signals raised by other threads, or outside a guarded call, keep their usual effect.

#include <functional>
#include <string>

enum class PluginCallOutcome { Returned, Threw, Crashed };

struct PluginCallResult {
    PluginCallOutcome outcome = PluginCallOutcome::Returned;
    std::string detail;  // the exception's text, or the signal's name
    bool Returned() const { return outcome == PluginCallOutcome::Returned; }
};

[[nodiscard]] PluginCallResult GuardedPluginCall(const std::function<void()>& call);
