#pragma once
// The tag definitions file: the known tags, their parameters (attributes) with a kind and a
// description, and proposed values for each parameter. The pseudo-tag "@styles" holds the style
// sheet properties in the same form.
//
// Layout. Fixed-size records joined into singly linked chains by absolute byte positions. All
// integers are 32-bit little-endian signed; -1 means "none". Strings are a length byte followed
// by the characters (Windows-1250), the rest of the field zero.
//
//   header, 88 bytes at 0:   0  54  magic: length-prefixed "Ketra tag definitions 1", zeros
//                           54  30  zero
//                           84   4  position of the first tag record
//   tag, 312 bytes:          0  41  name (length 0..40)
//                           41 256  description (length 0..255)
//                          297   3  zero
//                          300   4  next tag
//                          304   4  first parameter
//                          308   1  deleted flag (0 live, 1 deleted)
//                          309   3  zero
//   parameter, 312 bytes:    0  41  name (length 0..40)
//                           41   1  kind (kParameterKind...)
//                           42 256  description (length 0..255)
//                          298   2  zero
//                          300   4  first value      <- note: opposite order to the tag record
//                          304   4  next parameter
//                          308   1  deleted flag
//                          309   3  zero
//   value, 52 bytes:         0  41  value text (length 0..40)
//                           41   3  zero
//                           44   4  next value
//                           48   1  deleted flag
//                           49   3  zero
//
// Records are only appended or rewritten in place; deleting sets the flag, the file only grows.
// New records go to the end of the file and are linked at the end of their chain, so every link
// (header's first tag, next, first child) points forward, past the record that holds it.
//
// Versioning. Readers ignore the magic; any future writer must keep this layout and the forward
// links. A link that is not -1 and does not point forward, a record that does not fit inside the
// file, or a header shorter than 88 bytes is damage: the readers report it as a read error
// instead of following it, so no walk can loop or leave the file, and writers refuse to write
// through it. Because links only point forward, a caller's First/Next walk ends as well.
//
// Names, parameter names and values are compared without regard to case (Windows-1250 rules);
// a name is cut to 40 characters (a description to 255) both when stored and when looked up.
// Empty names and values are refused by the writers: an empty name ends the callers' walks.
//
// Every operation opens the file, works with absolute seeks and closes it; nothing is cached.
// A missing file reads as one without tags. Paths may use "\" or "/" as separators.

#include <string>

// Parameter kinds, in the order of the kind list of the definitions editor.
constexpr int kParameterKindLink = 0;    // "Odnośnik"
constexpr int kParameterKindImage = 1;   // "Rysunek"
constexpr int kParameterKindMedia = 2;   // "Multimedia"
constexpr int kParameterKindScript = 3;  // "JavaScript"
constexpr int kParameterKindStyle = 4;   // "Styl"
constexpr int kParameterKindColour = 5;  // "Kolor"
constexpr int kParameterKindSwitch = 6;  // "Przełącznik"
constexpr int kParameterKindOther = 7;   // "Inny"
constexpr int kParameterKindFont = 8;    // "Czcionka"

constexpr int kDefinitionsHeaderSize = 88;
constexpr int kTagRecordSize = 312;
constexpr int kParameterRecordSize = 312;
constexpr int kValueRecordSize = 52;

// Special positions in results.
constexpr int kNoPosition = -1;  // end of chain, none
constexpr int kReadError = -2;   // FindTag, FirstTag, NextTag: file cannot be read
constexpr int kNoLiveTag = -3;   // FirstTag, NextTag: no live tag at or after

struct TagRecord {
    std::string name;
    std::string description;
    int next = 0;
    int firstParameter = 0;
    bool deleted = false;
};

struct ParameterRecord {
    std::string name;
    int kind = 0;
    std::string description;
    int firstValue = 0;
    int next = 0;
    bool deleted = false;
};

struct ValueRecord {
    std::string value;
    int next = 0;
    bool deleted = false;
};

// --- Tags ---------------------------------------------------------------------------------------

// A new file holding only the header; false on any error.
[[nodiscard]] bool CreateDefinitionsFile(const std::string& path);
// Position (>= 0) of the first record with the name, deleted or not; -1 none; -2 read error.
[[nodiscard]] int FindTag(const std::string& path, const std::string& name);
// First record with the name, deleted or not; zeros when none or on error (next -1 when the
// chain is empty).
[[nodiscard]] TagRecord ReadTag(const std::string& path, const std::string& name);
// Position of that record; -1 when none or on error.
[[nodiscard]] int FindTagPosition(const std::string& path, const std::string& name);
// Creates the file when missing; appends the tag unless the name exists. A deleted tag of that
// name is revived with the new description, keeping its parameters. On a file that cannot be
// created, read or written shows "Brak dostępu do pliku !!! Modyfikacja nie jest możliwa" and
// returns false.
[[nodiscard]] bool AddTag(const std::string& path, const std::string& name,
                          const std::string& description);
// Sets the deleted flag; false when there is no such tag or on error.
[[nodiscard]] bool DeleteTag(const std::string& path, const std::string& name);
// First live tag; next -3 when there is none, -2 on error.
[[nodiscard]] TagRecord FirstTag(const std::string& path);
// First live tag at or after position along the chain; next -3 when none, -2 on error.
[[nodiscard]] TagRecord NextTag(const std::string& path, int position);

// --- Parameters (the tag is found by name, deleted or not) --------------------------------------

// First parameter with the name, deleted or not; empty name when none or on error.
[[nodiscard]] ParameterRecord ReadParameter(const std::string& path, const std::string& tag,
                                            const std::string& parameter);
// -1 when none or on error.
[[nodiscard]] int FindParameterPosition(const std::string& path, const std::string& tag,
                                        const std::string& parameter);
// Rewrites the parameter of that name in place (name as now given, kind, description, live),
// or appends it at the end of the tag's chain. The kind is stored as one byte. False when the
// tag does not exist or on error.
[[nodiscard]] bool StoreParameter(const std::string& path, const std::string& tag,
                                  const std::string& parameter, int kind,
                                  const std::string& description);
// Sets the deleted flag of the named parameter; true whenever the tag has a parameter record,
// found or not; false when it has none or on error.
[[nodiscard]] bool DeleteParameter(const std::string& path, const std::string& tag,
                                   const std::string& parameter);
// First live parameter; zeros when the tag does not exist or has none.
[[nodiscard]] ParameterRecord FirstParameter(const std::string& path, const std::string& tag);
// First live parameter at or after position; zeros with next -1 when none, when position is
// -1, or on error.
[[nodiscard]] ParameterRecord NextParameter(const std::string& path, const std::string& tag,
                                            int position);

// --- Values -------------------------------------------------------------------------------------

// Rewrites the value of the same text (text as now given, live) or appends it at the end of the
// parameter's chain; false when the parameter does not exist or on error.
[[nodiscard]] bool StoreValue(const std::string& path, const std::string& tag,
                              const std::string& parameter, const std::string& value);
// Sets the deleted flag of the value; true whenever the parameter has a value record; false
// when the tag or parameter is missing, the parameter has no values, or on error.
[[nodiscard]] bool DeleteValue(const std::string& path, const std::string& tag,
                               const std::string& parameter, const std::string& value);
// First live value; zeros when there is none.
[[nodiscard]] ValueRecord FirstValue(const std::string& path, const std::string& tag,
                                     const std::string& parameter);
// First live value at or after position; zeros with next -1 when none, when position is -1, or
// on error.
[[nodiscard]] ValueRecord NextValue(const std::string& path, const std::string& tag,
                                    const std::string& parameter, int position);
