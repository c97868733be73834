/*
 * Builds the text of a VIDEO or AUDIO element and reads the attributes of an existing start tag.
 * One attribute table feeds MediaDescriptor, and both MediaTag and ReadMediaFields go through that
 * descriptor, so a row added to the table is written and read alike. MediaTag puts SOURCE and
 * TRACK lines after the start tag, asking MediaTypeOf for each source's type. No state is kept
 * between calls.
 */
#include "tagdialogs/MediaTagText.h"

#include "common/AttributeText.h"
#include "common/TextUtils.h"

namespace {

struct MediaAttribute {
    TagField field;
    bool videoOnly = false;
};

// Row order is the order of the fields in the descriptor. Rows without a second value leave
// videoOnly false and so serve both kinds.
const MediaAttribute kAttributes[] = {
    {{"controls", TagFieldKind::Flag, "&Przyciski odtwarzacza"}},
    {{"autoplay", TagFieldKind::Flag, "Odtwarzaj od &razu"}},
    {{"muted", TagFieldKind::Flag, "Wy&ciszony"}},
    {{"loop", TagFieldKind::Flag, "Powtarzaj &bez końca"}},
    {{"preload", TagFieldKind::Choice, "&Wczytywanie z góry", "|none|metadata|auto"}},
    {{"poster", TagFieldKind::File, "Obraz przed odtworz&eniem"}, true},
    {{"width", TagFieldKind::Number, "S&zerokość"}, true},
    {{"height", TagFieldKind::Number, "W&ysokość"}, true},
};

const char* const kCrLf = "\r\n";

}  // namespace

TagDescriptor MediaDescriptor(MediaKind kind) {
    TagDescriptor descriptor{kind == MediaKind::Video ? "video" : "audio", {}};
    for (const MediaAttribute& attribute : kAttributes)
        if (kind == MediaKind::Video || !attribute.videoOnly)
            descriptor.fields.push_back(attribute.field);
    return descriptor;
}

std::string MediaTypeOf(const std::string& file, MediaKind kind) {
    const std::size_t dot = file.rfind('.');
    // A slash after the last dot means the dot belongs to a folder: "clips.old/film" has no
    // extension and gets no type.
    if (dot == std::string::npos || file.find('/', dot) != std::string::npos) return {};
    const std::string ext = LowerCase(file.substr(dot + 1));
    const bool video = kind == MediaKind::Video;
    static const struct {
        const char* ext;
        const char* video;
        const char* audio;
    } kTypes[] = {
        {"mp4", "video/mp4", "audio/mp4"},    {"m4v", "video/mp4", "video/mp4"},
        {"webm", "video/webm", "audio/webm"}, {"ogv", "video/ogg", "video/ogg"},
        {"ogg", "video/ogg", "audio/ogg"},    {"oga", "audio/ogg", "audio/ogg"},
        {"opus", "audio/ogg", "audio/ogg"},   {"mov", "video/quicktime", "video/quicktime"},
        {"mp3", "audio/mpeg", "audio/mpeg"},  {"m4a", "audio/mp4", "audio/mp4"},
        {"aac", "audio/aac", "audio/aac"},    {"wav", "audio/wav", "audio/wav"},
        {"flac", "audio/flac", "audio/flac"},
    };
    // The kind decides for containers that hold either: "ogg" gives video/ogg for Video and
    // audio/ogg for Audio, while "mp3" is audio/mpeg for both.
    for (const auto& type : kTypes)
        if (ext == type.ext) return video ? type.video : type.audio;
    return {};
}

THtmlTagData MediaTag(const MediaFields& fields, MediaKind kind, const std::string& ending) {
    const TagDescriptor descriptor = MediaDescriptor(kind);
    std::string tag = WrittenStartTag(descriptor, fields.attributes, ending);
    for (const std::string& source : fields.sources) {
        if (source.empty()) continue;
        tag += kCrLf;
        tag += "<source" + WrittenAttribute("src", source);
        const std::string type = MediaTypeOf(source, kind);
        // With an unknown extension the type attribute is left out and the SOURCE element still
        // names its file.
        if (!type.empty()) tag += WrittenAttribute("type", type);
        tag += ">";
    }
    if (!fields.track.empty()) {
        tag += kCrLf;
        tag += "<track kind=\"subtitles\"" + WrittenAttribute("src", fields.track);
        if (!fields.trackLanguage.empty()) tag += WrittenAttribute("srclang", fields.trackLanguage);
        if (!fields.trackLabel.empty()) tag += WrittenAttribute("label", fields.trackLabel);
        tag += ">";
    }
    if (!fields.sources.empty() || !fields.track.empty()) tag += kCrLf;
    return {tag, "</" + std::string(descriptor.tag) + ">"};
}

MediaFields ReadMediaFields(const std::string& tag, MediaKind kind) {
    MediaFields fields;
    // A new MediaFields starts with "pl" and "Polski"; they are cleared because nothing read here
    // comes from a TRACK element.
    fields.trackLanguage.clear();
    fields.trackLabel.clear();
    fields.attributes = ReadTagFields(tag, MediaDescriptor(kind));
    return fields;
}
