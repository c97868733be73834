#include "framedialogs/FrameTags.h"

#include "common/TagBuilder.h"

namespace {
const char* const kCrLf = "\r\n";
}  // namespace

THtmlTagData FramesetTag(const FramesetFields& fields, const std::string& ending) {
    TagBuilder tag("frameset");
    tag.AttributeIfNotEmpty("cols", fields.cols);
    tag.AttributeIfNotEmpty("rows", fields.rows);
    tag.AttributeIfNumber("framespacing", fields.frameSpacing);
    tag.AttributeIfNumber("border", fields.border);
    return {tag.Close(ending) + kCrLf, std::string(kCrLf) + "</frameset>"};
}

THtmlTagData FrameTag(const FrameFields& fields, const std::string& ending) {
    TagBuilder tag("frame");
    tag.Attribute("src", fields.src);
    tag.AttributeIfNotEmpty("name", fields.name);
    tag.AttributeIfNotEmpty("scrolling", fields.scrolling);
    tag.AttributeIfNotEmpty("marginwidth", fields.marginWidth);
    tag.AttributeIfNotEmpty("marginheight", fields.marginHeight);
    tag.AttributeIfNumber("framespacing", fields.frameSpacing);
    tag.FlagIf(fields.noResize, "noresize");
    if (fields.frameBorder) tag.Attribute("frameborder", "Yes");
    return {tag.Close(ending) + kCrLf, ""};
}

THtmlTagData IFrameTag(const IFrameFields& fields, const std::string& ending) {
    TagBuilder tag("iframe");
    tag.Attribute("src", fields.src);
    tag.AttributeIfNotEmpty("name", fields.name);
    tag.AttributeIfNotEmpty("scrolling", fields.scrolling);
    tag.AttributeIfNumber("width", fields.width);
    tag.AttributeIfNumber("height", fields.height);
    tag.AttributeIfNotEmpty("align", fields.align);
    tag.AttributeIfNotEmpty("marginwidth", fields.marginWidth);
    tag.AttributeIfNotEmpty("marginheight", fields.marginHeight);
    if (fields.frameBorder) tag.Attribute("frameborder", "Yes");
    return {tag.Close(ending) + kCrLf, "</iframe>"};
}
