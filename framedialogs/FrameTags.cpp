#include "framedialogs/FrameTags.h"

namespace {
const char* const kCrLf = "\r\n";
}  // namespace

THtmlTagData FramesetTag(const FramesetFields& fields, const PanelTexts& panels) {
    TagBuilder tag("frameset");
    tag.AttributeIfNotEmpty("cols", fields.cols);
    tag.AttributeIfNotEmpty("rows", fields.rows);
    tag.AttributeIfNumber("framespacing", fields.frameSpacing);
    tag.AttributeIfNumber("border", fields.border);
    return {tag.Close(panels) + kCrLf, std::string(kCrLf) + "</frameset>"};
}

THtmlTagData FrameTag(const FrameFields& fields, const PanelTexts& panels) {
    TagBuilder tag("frame");
    tag.Attribute("src", fields.src);
    tag.AttributeIfNotEmpty("name", fields.name);
    tag.AttributeIfNotEmpty("scrolling", fields.scrolling);
    tag.AttributeIfNotEmpty("marginwidth", fields.marginWidth);
    tag.AttributeIfNotEmpty("marginheight", fields.marginHeight);
    tag.AttributeIfNumber("framespacing", fields.frameSpacing);
    tag.FlagIf(fields.noResize, "noresize");
    if (fields.frameBorder) tag.Attribute("frameborder", "Yes");
    return {tag.Close(panels) + kCrLf, ""};
}

THtmlTagData IFrameTag(const IFrameFields& fields, const PanelTexts& panels) {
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
    return {tag.Close(panels) + kCrLf, "</iframe>"};
}
