/*
 * Reads and writes the length-prefixed texts inside a record's bytes; Text, SetText and MaxLength
 * share PlaceOf, so they agree on where a field lies.
 */
#include "toolbars/ToolRecord.h"

#include <algorithm>
#include <cstring>

namespace {

// The offset is that of the length byte, which max leaves out: Hint at 82 with max 80 has its
// characters in 83 to 162.
struct Place {
    std::size_t offset;
    std::size_t max;
};

Place PlaceOf(ToolRecord::Field field) {
    switch (field) {
        case ToolRecord::Field::Command:
            return {0, 40};
        case ToolRecord::Field::Caption:
            return {41, 40};
        case ToolRecord::Field::Hint:
            return {82, 80};
        case ToolRecord::Field::UserDll:
            return {163, 80};
        case ToolRecord::Field::UserProc:
            return {244, 40};
    }
    return {0, 40};
}

}  // namespace

std::size_t ToolRecord::MaxLength(Field field) {
    return PlaceOf(field).max;
}

std::string ToolRecord::Text(Field field) const {
    const Place place = PlaceOf(field);
    const std::size_t length = std::min<std::size_t>(bytes_[place.offset], place.max);
    return std::string(reinterpret_cast<const char*>(bytes_.data() + place.offset + 1), length);
}

void ToolRecord::SetText(Field field, const std::string& text) {
    const Place place = PlaceOf(field);
    const std::size_t length = std::min(text.size(), place.max);
    // Clearing max + 1 bytes covers the length byte too, so it must come before the two writes
    // below.
    std::memset(bytes_.data() + place.offset, 0, place.max + 1);
    bytes_[place.offset] = static_cast<unsigned char>(length);
    std::memcpy(bytes_.data() + place.offset + 1, text.data(), length);
}
