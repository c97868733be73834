#pragma once
// The program's one application object: handed to every library call, to the dispatcher and to
// the commands that plug-ins run through the exports.

struct HostApplication;

HostApplication& ProgramHost();
