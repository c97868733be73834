/*
 * Builds the shared host object at the first call only.
 */
#include "shell/ProgramHost.h"

#include "platform/HostApplication.h"

HostApplication& ProgramHost() {
    static HostApplication host;
    return host;
}
