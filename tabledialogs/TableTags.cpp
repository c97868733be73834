/*
 * Describes the fields of the table, row and cell tags as data and turns field values into a start
 * and end tag. Small helpers build the fields the tags share, and three accessors return
 * descriptors that live as long as the program. The windows read their fields from a descriptor,
 * and TableDialogTag later writes the tag from the same one, so a change to a field here affects
 * both.
 */
#include "tabledialogs/TableTags.h"

namespace {

const char* const kPlace = "Położenie";
const char* const kPicture = "Wskaż rysunek";

TagField Background() {
    return TagField{"background", TagFieldKind::File, "&Tło"}.Browse("BrowseBackground", kPicture);
}

// Its sample's hint: how a double click resets it.
TagField BackgroundColour(const char* label, const char* sampleHint) {
    // The field is named BackgroundColor although the attribute it writes is bgcolor.
    return TagField{"bgcolor", TagFieldKind::Colour, label}
        .Named("BackgroundColor")
        .Hinted(sampleHint);
}

TagField Size(const char* attribute, const char* label) {
    return TagField{attribute, TagFieldKind::Number, label}.Percent().WhenNumber();
}

TagField Place(const char* attribute, const char* label, const char* choices) {
    return TagField{attribute, TagFieldKind::Choice, label, choices}.InGroup(kPlace);
}

// The lists start with a bar, so their first entry is empty text and stands for no placement.
const char* const kAligns = "|Left|Center|Right";
// The HTML values: "Center" is none of valign's.
const char* const kVerticalAligns = "|Top|Middle|Bottom";

// Returned by value because the td and th descriptors each keep their own list.
std::vector<TagField> CellFields() {
    return {
        Size("width", "S&zerokość"),
        Size("height", "&Wysokość"),
        TagField{"rowspan", TagFieldKind::Number, "Obejmij wie&rszy"}.WhenNumber(),
        TagField{"colspan", TagFieldKind::Number, "Obejmij &kolumn"}.WhenNumber(),
        Background(),
        BackgroundColour("K&olor tła", "Kliknij tu, aby zresetować ustawienia koloru")
            .Unless("background"),
        Place("align", "W &poziomie", kAligns),
        Place("valign", "W p&ionie", kVerticalAligns),
        {"nowrap", TagFieldKind::Flag, "Nie załamuj tekst&u"},
    };
}

// Names seven of the nine cell attributes; align and valign are not in it. The table and row
// descriptors pass an empty text in this place.
const char* const kCellForm = "height width rowspan colspan background bgcolor nowrap";

}  // namespace

const TagDescriptor& TableDescriptor() {
    // Built on the first call and kept, so the returned reference stays valid for the windows that
    // hold it.
    static const TagDescriptor kTable{
        "table",
        {
            Size("width", "Sze&rokość tabeli").Named("Width"),
            Size("height", "&Wysokość tabeli"),
            {"border", TagFieldKind::Number, "&Grubość ramki"},
            Background(),
            BackgroundColour("&Kolor tła",
                             "Kliknij tu dwukrotnie, aby zresetować ustawienia dotyczące koloru")
                .Unless("background"),
            // A table has no vertical placement of its own (that is its cells'), so only ALIGN.
            Place("align", "W p&oziomie", "|Left|Right|Center"),
            {"cellspacing", TagFieldKind::Number, "Odległość międz&y komórkami"},
            TagField{"cellpadding", TagFieldKind::Number, "&Margines wewnątrz komórek"}.Html5Hint(
                "W HTML5 margines wewnątrz komórek ustala arkusz stylów (td, th { padding: ... })"),
        },
        "",
        true,
    };
    return kTable;
}

const TagDescriptor& RowDescriptor() {
    static const TagDescriptor kRow{
        "tr",
        {
            Place("align", "W &poziomie", kAligns).Named("Align"),
            Place("valign", "W p&ionie", kVerticalAligns).Named("Valign"),
            BackgroundColour("&Kolor tła",
                             "Kliknij tu dwukrotnie, aby zresetować ustawienia koloru."),
        },
        "",
        true,
    };
    return kRow;
}

const TagDescriptor& CellDescriptor(const std::string& tagName) {
    static const TagDescriptor kData{"td", CellFields(), kCellForm, true};
    static const TagDescriptor kHeader{"th", CellFields(), kCellForm, true};
    // The comparison is exact: "th" gives the header table and any other text, "TH" included,
    // gives the td one.
    return tagName == "th" ? kHeader : kData;
}

THtmlTagData TableDialogTag(const TagDescriptor& descriptor, const TagFieldValues& values,
                            const std::string& ending) {
    // The ending closes the start tag, so it has to contain the ">". For the row descriptor the
    // end tag is "</tr>".
    return {WrittenStartTag(descriptor, values, ending), "</" + std::string(descriptor.tag) + ">"};
}
