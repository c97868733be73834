#include "tabledialogs/TableTags.h"

#include "common/TagBuilder.h"
#include "common/TagAttributes.h"

namespace {

// The background image, or else the colour when one was chosen.
void AddBackground(TagBuilder& tag, const std::string& background, int color) {
    if (!background.empty())
        tag.Attribute("background", background);
    else if (color != kNoColor)
        tag.Attribute("bgcolor", ColorToHTML(color));
}

}  // namespace

THtmlTagData TableTag(const TableFields& fields, const std::string& ending) {
    TagBuilder tag("table");
    tag.AttributeIfNumber("width", fields.width);
    tag.AttributeIfNumber("height", fields.height);
    tag.AttributeIfNotEmpty("border", fields.border);
    AddBackground(tag, fields.background, fields.color);
    tag.AttributeIfNotEmpty("align", fields.align);
    tag.AttributeIfNotEmpty("cellspacing", fields.cellSpacing);
    tag.AttributeIfNotEmpty("cellpadding", fields.cellPadding);
    return {tag.Close(ending), "</table>"};
}

THtmlTagData RowTag(const RowFields& fields, const std::string& ending) {
    TagBuilder tag("tr");
    tag.AttributeIfNotEmpty("align", fields.align);
    tag.AttributeIfNotEmpty("valign", fields.valign);
    if (fields.color != kNoColor) tag.Attribute("bgcolor", ColorToHTML(fields.color));
    return {tag.Close(ending), "</tr>"};
}

THtmlTagData CellTag(const std::string& tagName, const CellFields& fields,
                     const std::string& ending) {
    TagBuilder tag(tagName);
    tag.AttributeIfNumber("width", fields.width);
    tag.AttributeIfNumber("height", fields.height);
    tag.AttributeIfNumber("rowspan", fields.rowSpan);
    tag.AttributeIfNumber("colspan", fields.colSpan);
    AddBackground(tag, fields.background, fields.color);
    tag.AttributeIfNotEmpty("align", fields.align);
    tag.AttributeIfNotEmpty("valign", fields.valign);
    tag.FlagIf(fields.noWrap, "nowrap");
    return {tag.Close(ending), "</" + tagName + ">"};
}

TableFields ReadTableFields(const std::string& tag) {
    TableFields fields;
    fields.width = AttributeValueOf(tag, "width");
    fields.height = AttributeValueOf(tag, "height");
    fields.border = AttributeValueOf(tag, "border");
    fields.background = AttributeValueOf(tag, "background");
    fields.color = ColorFromHTML(AttributeValueOf(tag, "bgcolor"));
    fields.align = AttributeValueOf(tag, "align");
    fields.cellSpacing = AttributeValueOf(tag, "cellspacing");
    fields.cellPadding = AttributeValueOf(tag, "cellpadding");
    return fields;
}

RowFields ReadRowFields(const std::string& tag) {
    RowFields fields;
    fields.align = AttributeValueOf(tag, "align");
    fields.valign = AttributeValueOf(tag, "valign");
    fields.color = ColorFromHTML(AttributeValueOf(tag, "bgcolor"));
    return fields;
}

CellFields ReadCellFields(const std::string& tag) {
    CellFields fields;
    fields.width = AttributeValueOf(tag, "width");
    fields.height = AttributeValueOf(tag, "height");
    fields.rowSpan = AttributeValueOf(tag, "rowspan");
    fields.colSpan = AttributeValueOf(tag, "colspan");
    fields.background = AttributeValueOf(tag, "background");
    fields.color = ColorFromHTML(AttributeValueOf(tag, "bgcolor"));
    fields.align = AttributeValueOf(tag, "align");
    fields.valign = AttributeValueOf(tag, "valign");
    fields.noWrap = HasTagAttribute(tag, "nowrap");
    return fields;
}
