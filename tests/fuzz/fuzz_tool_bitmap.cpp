// The tool picture decoder on arbitrary bytes of the record's bitmap field: it reads only the
// bytes it is given (an exact copy on the heap, so a read past them is caught) and a picture it
// accepts is at most 64 pixels each way.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "toolbars/ToolBitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::unique_ptr<unsigned char[]> bytes(new unsigned char[size ? size : 1]);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = data[i];
    const QImage image = DecodeToolBitmap(bytes.get(), size);
    if (!image.isNull() && (image.width() > 64 || image.height() > 64)) std::abort();
    return 0;
}
