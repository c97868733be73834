#pragma once
// Unicode code points of the upper halves (bytes 0x80-0xFF) of the single-byte sets the
// character-set conversion knows besides Windows-1250; bytes 0x00-0x7F are ASCII in all of them.
// Index: byte - 0x80.

extern const char16_t kIso8859_2High[128];
extern const char16_t kCp852High[128];
extern const char16_t kCp437High[128];
// Windows-1252, which also stands for ISO 8859-1 as browsers read it; its five unassigned bytes
// map to the C1 control code points of the same value, so every byte survives a round trip.
extern const char16_t kCp1252High[128];
