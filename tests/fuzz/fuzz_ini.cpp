// The profile file reader on arbitrary bytes: every read ends, nothing reads out of bounds, the
// text written back reads the same, and a value written reads back as written.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/IniFile.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    IniFile ini(bytes);
    Require(ini.Text() == bytes);  // an unchanged file is written back byte for byte
    for (const std::string& section : ini.SectionNames()) {
        Require(ini.SectionExists(section));
        for (const std::string& key : ini.KeyNames(section)) {
            (void)ini.ReadString(section, key, "");
            (void)ini.ReadInteger(section, key, 0);
            (void)ini.ReadBool(section, key, false);
        }
    }
    const IniFile again(ini.Text());
    Require(again.SectionNames() == ini.SectionNames());

    // A plain name and value written into whatever is there read back as written.
    if (ini.WriteString("Fuzz Section", "Key", "value 1")) {
        const IniFile written(ini.Text());
        Require(written.ReadString("Fuzz Section", "Key", "") == "value 1");
    }
    return 0;
}
