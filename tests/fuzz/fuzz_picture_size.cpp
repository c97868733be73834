// The picture size reader on arbitrary bytes: it ends, reads only inside the data and gives a
// size no side of which is negative.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "GraphDimensions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const GraphSize found =
        GraphDimensionsOfBytes(std::string(reinterpret_cast<const char*>(data), size));
    if (found.width < 0 || found.height < 0) std::abort();
    return 0;
}
