#pragma once
// The VIDEO and AUDIO elements of HTML5 as the "Wideo" and "Dźwięk" dialogs write and read them:
// one table of the start tag's attributes (common/TagFields.h) from which the writer, the reader
// and the dialog's fields are all made, and the SOURCE and TRACK elements inside.
// Plain text, Windows-1250.

#include "common/TagFields.h"
#include "tagdialogs/TagDialogRecords.h"

#include <map>
#include <string>
#include <vector>

enum class MediaKind { Video, Audio };

// The start tag's table of the kind: "video" or "audio" and its attributes in the order they
// are written.
[[nodiscard]] TagDescriptor MediaDescriptor(MediaKind kind);

struct MediaFields {
    TagFieldValues attributes;         // the start tag's, by attribute
    std::vector<std::string> sources;  // files, each a SOURCE element
    std::string track;                 // the subtitles file (WebVTT), "" none
    std::string trackLanguage = "pl";
    std::string trackLabel = "Polski";
};

// The MIME type of a media file by its extension ("film.webm" -> "video/webm"); "" unknown.
[[nodiscard]] std::string MediaTypeOf(const std::string& file, MediaKind kind);

// "<video ...>" with its SOURCE and TRACK lines, and "</video>". ending: the attribute pages'
// ending of the start tag (AttributePages::TagEnding).
[[nodiscard]] THtmlTagData MediaTag(const MediaFields& fields, MediaKind kind,
                                    const std::string& ending);

// The start tag's attributes of an existing VIDEO or AUDIO tag; its SOURCE and TRACK elements
// are tags of their own, not read here.
[[nodiscard]] MediaFields ReadMediaFields(const std::string& tag, MediaKind kind);
