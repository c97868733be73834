#pragma once
// The program's side of the records that cross the plug-in protocol: a result record whose
// texts land in std::string, and the application object made from the program's host.

#include "plugins/KetraPlugin.h"

#include <string>

struct HostApplication;

class PluginTagData {
public:
    PluginTagData();
    PluginTagData(const PluginTagData&) = delete;
    PluginTagData& operator=(const PluginTagData&) = delete;

    KetraTagData* Record() { return &record_; }
    const std::string& StartTag() const { return start_; }
    const std::string& EndTag() const { return end_; }

private:
    static void SetStart(KetraTagData* self, const char* text, size_t length);
    static void SetEnd(KetraTagData* self, const char* text, size_t length);

    KetraTagData record_{};
    std::string start_;
    std::string end_;
};

// The application object for one call; the texts it points at live in it.
class PluginApplication {
public:
    explicit PluginApplication(HostApplication* host);
    PluginApplication(const PluginApplication&) = delete;
    PluginApplication& operator=(const PluginApplication&) = delete;

    const KetraApplication* Record() const { return &record_; }

private:
    std::string title_;
    std::string helpFile_;
    KetraApplication record_{};
};
