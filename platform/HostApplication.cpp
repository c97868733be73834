/*
 * Keeps the adopted host in one global pointer; nested adoptions must end in reverse order.
 */
#include "platform/HostApplication.h"

namespace {
HostApplication* g_current = nullptr;
}

HostApplication* CurrentHost() {
    return g_current;
}

AdoptedHost::AdoptedHost(HostApplication* host) : previous_(g_current) {
    g_current = host;
}

AdoptedHost::~AdoptedHost() {
    g_current = previous_;
}
