#pragma once
// The 679-byte tool record of the tool catalogue ("tools.dat") and of the toolbar files
// ("*.tlb"). Layout, no alignment, little-endian where numbers occur (only inside the BMP):
//
//   offset size  field     content
//        0   41  Command   length byte (0..40) + 40 Windows-1250 bytes
//       41   41  Caption   length byte (0..40) + 40 bytes
//       82   81  Hint      length byte (0..80) + 80 bytes
//      163   81  UserDll   length byte (0..80) + 80 bytes
//      244   41  UserProc  length byte (0..40) + 40 bytes
//      285  394  Bitmap    a whole BMP file: 23 x 23 pixels, 4 bits a pixel, 16-entry palette
//
// The layout is fixed: files written by earlier versions must keep reading, so a change means a
// new file name, never a changed record. A length byte above its field's maximum counts as the
// maximum. The bytes after a text's length are kept as they were, so a record copied from one
// file to another stays byte-identical; setting a text zeroes the rest of its field.

#include <array>
#include <cstddef>
#include <string>

class ToolRecord {
public:
    static constexpr std::size_t kSize = 679;
    static constexpr std::size_t kBitmapOffset = 285;
    static constexpr std::size_t kBitmapSize = 394;

    enum class Field { Command, Caption, Hint, UserDll, UserProc };

    // A zero record: every text empty, no picture.
    ToolRecord() { bytes_.fill(0); }

    std::string Text(Field field) const;
    // Stores the text, cut to the field's maximum.
    void SetText(Field field, const std::string& text);
    static std::size_t MaxLength(Field field);

    std::string Command() const { return Text(Field::Command); }
    std::string Caption() const { return Text(Field::Caption); }
    std::string Hint() const { return Text(Field::Hint); }

    const unsigned char* Bitmap() const { return bytes_.data() + kBitmapOffset; }
    unsigned char* Bitmap() { return bytes_.data() + kBitmapOffset; }

    const unsigned char* Data() const { return bytes_.data(); }
    unsigned char* Data() { return bytes_.data(); }
    void Clear() { bytes_.fill(0); }

    bool operator==(const ToolRecord& other) const { return bytes_ == other.bytes_; }
    bool operator!=(const ToolRecord& other) const { return !(*this == other); }

private:
    std::array<unsigned char, kSize> bytes_;
};
