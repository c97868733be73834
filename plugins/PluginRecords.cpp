/*
 * Builds the two C records passed to ExecutePlugin and collects the tags it sets. The setters are
 * static, as plain C function pointers require, and find their object through host_data. Both
 * records hold addresses inside their owners, so the owners must outlive the call and cannot be
 * copied.
 */
#include "plugins/PluginRecords.h"

#include "platform/HostApplication.h"

#include <QString>

// The layouts the header states for ABI 1.
static_assert(sizeof(void*) != 8 || sizeof(KetraApplication) == 48, "ABI 1 layout");
// 4 + 4 of padding + 3 pointers of 8 = 32.
static_assert(sizeof(void*) != 8 || sizeof(KetraTagData) == 32, "ABI 1 layout");

namespace {

PluginTagData* Owner(KetraTagData* self) {
    return self ? static_cast<PluginTagData*>(self->host_data) : nullptr;
}

std::string Bytes(const char* text, size_t length) {
    return text && length ? std::string(text, length) : std::string();
}

}  // namespace

PluginTagData::PluginTagData() {
    record_.size = sizeof(KetraTagData);
    record_.host_data = this;
    record_.set_start_tag = &PluginTagData::SetStart;
    record_.set_end_tag = &PluginTagData::SetEnd;
}

// NULL with a length breaks the header's rule: the earlier value stays.
void PluginTagData::SetStart(KetraTagData* self, const char* text, size_t length) {
    PluginTagData* owner = Owner(self);
    // Length 0 clears the earlier value, even with NULL text.
    if (owner && (text || length == 0)) owner->start_ = Bytes(text, length);
}

void PluginTagData::SetEnd(KetraTagData* self, const char* text, size_t length) {
    PluginTagData* owner = Owner(self);
    if (owner && (text || length == 0)) owner->end_ = Bytes(text, length);
}

PluginApplication::PluginApplication(HostApplication* host) {
    if (host) {
        title_ = host->title.toStdString();
        helpFile_ = host->helpFile.toStdString();
    }
    record_.size = sizeof(KetraApplication);
    record_.abi_version = KETRA_PLUGIN_ABI_VERSION;
    record_.api_version = KETRA_PLUGIN_API_VERSION;
    record_.main_window = host ? static_cast<void*>(host->mainWindow) : nullptr;
    // Taken only once the strings are final, since a later assignment could leave them dangling;
    // without a host they point at empty texts, not NULL.
    record_.title = title_.c_str();
    record_.help_file = helpFile_.c_str();
    record_.host = host;
}
