// The toolbar and catalogue file readers on arbitrary bytes: a walk over the records ends after
// one read per record begun in the file and one more, every text stays within its field, the list stops at the first empty
// command, and a record copied through a file stays byte-identical.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

#include "toolbars/ToolBarsIO.h"
#include "toolbars/ToolRecord.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

// A plain buffer: the clean-up at exit runs after static strings are gone.
char path[] = "/tmp/fuzz-tool-record-XXXXXX";

void RemoveFile() {
    ::unlink(path);
}

const std::string& FilePath() {
    static const std::string made = [] {
        const int fd = ::mkstemp(path);
        if (fd < 0) std::abort();
        ::close(fd);
        std::atexit(RemoveFile);
        return std::string(path);
    }();
    return made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& file = FilePath();
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    const ToolRecord::Field fields[] = {ToolRecord::Field::Command, ToolRecord::Field::Caption,
                                        ToolRecord::Field::Hint, ToolRecord::Field::UserDll,
                                        ToolRecord::Field::UserProc};
    const std::size_t begun = (size + ToolRecord::kSize - 1) / ToolRecord::kSize;
    ToolRecord record;
    std::size_t reads = 0;
    for (int index = 0;; ++index) {
        Require(++reads <= begun + 1);
        const RecordRead read = ReadToolRecord(file, index, record);
        if (read == RecordRead::None) break;
        for (ToolRecord::Field field : fields)
            Require(record.Text(field).size() <= ToolRecord::MaxLength(field));
    }
    const std::vector<ToolRecord> list = ReadToolList(file);
    Require(list.size() <= begun);
    for (const ToolRecord& tool : list) Require(!tool.Command().empty());

    if (!list.empty()) {
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(list[0].Data()), ToolRecord::kSize);
        ToolRecord back;
        Require(ReadToolRecord(file, 0, back) == RecordRead::Whole && back == list[0]);
    }
    return 0;
}
