/*
 * Builds tool records in memory, writes them out as raw toolbar files and reads the commands back
 * through the program's own reader, so tests can compare a file by its command names.
 */
#include "ToolFiles.h"

#include "common/TextUtils.h"
#include "toolbars/ToolBarsIO.h"
#include "toolbars/ToolBitmap.h"

#include <cstring>
#include <fstream>

ToolRecord MakeTool(const std::string& command, const std::string& caption, int colour) {
    ToolRecord record;
    record.SetText(ToolRecord::Field::Command, command);
    record.SetText(ToolRecord::Field::Caption, Win1250FromUtf8(caption));
    record.SetText(ToolRecord::Field::Hint, Win1250FromUtf8(caption));
    std::vector<std::uint8_t> pixels(kToolBitmapSide * kToolBitmapSide, kToolTransparentIndex);
    // Colours a square of 15 by 15 pixels, 4 to 18 both ways, inside a transparent border.
    for (int y = 4; y < 19; ++y)
        for (int x = 4; x < 19; ++x)
            pixels[y * kToolBitmapSide + x] = static_cast<std::uint8_t>(colour);
    const std::string bitmap = EncodeToolBitmap(pixels);
    std::memcpy(record.Bitmap(), bitmap.data(), ToolRecord::kBitmapSize);
    return record;
}

void WriteToolFile(const std::string& path, const std::vector<ToolRecord>& records) {
    // Any old file is emptied first, so an empty list leaves zero bytes, a toolbar without tools.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const ToolRecord& record : records)
        out.write(reinterpret_cast<const char*>(record.Data()), ToolRecord::kSize);
}

std::vector<std::string> ToolCommands(const std::string& path) {
    std::vector<std::string> commands;
    for (const ToolRecord& record : ReadToolList(path)) commands.push_back(record.Command());
    return commands;
}
