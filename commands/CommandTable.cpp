/*
 * Holds the table that maps command identifiers to what they do, as constant data built at compile
 * time. Small builder functions turn each row's few arguments into a full CommandEntry, and InMenu
 * and Bound are chained on them to add a menu place or a key. Other code reaches the table through
 * a begin and end pointer for walking it, or through a search by lower-case identifier. Since the
 * rows are constant and live as long as the program, the pointers handed out never need freeing
 * and can be kept.
 */
#include "commands/CommandTable.h"

#include <iterator>

namespace {

// These have to stay constant expressions, because kCommands is constexpr and its dialog rows
// store the pointers. A name computed at run time would stop the table from compiling.
constexpr const char* kTagDialogs = kTagDialogsLibrary;
constexpr const char* kTableDialogs = kTableDialogsLibrary;
constexpr const char* kFrameDialogs = kFrameDialogsLibrary;
constexpr const char* kForms = kFormsLibrary;
constexpr const char* kGraph = kGraphLibrary;

// Builds a row whose two strings RunCommand hands to InsertHTMLTag unchanged, so line breaks and
// spaces have to be written into them, as in "<ul>\r\n". An empty end suits a tag or text that
// closes nothing: command_br carries "<br>" and "", command_nbsp "&nbsp;" and "".
constexpr CommandEntry Pair(const char* id, const char* start, const char* end) {
    return {id, CommandAction::Pair, start, end};
}

// Builds a row for AlignTagAtCaret, which uses the value when the tag at the caret lists align and
// the pair otherwise. With command_alignright a listed tag gets align set to "right", while
// elsewhere "<p align=right>" and "</p>" are inserted.
constexpr CommandEntry Align(const char* id, const char* value, const char* start,
                             const char* end) {
    // The value is the second argument but comes last in the initializer, after the pair. All
    // three are plain strings, so a swap would compile and put a tag into the align attribute.
    return {id, CommandAction::Alignment, start, end, value};
}

// Builds a row that runs a function of a dialog library. The form says which kind of argument list
// the function takes, so it has to match the function's real signature; the compiler cannot check
// this, as the function is given only by name. The last two arguments name the tags the dialog can
// edit and the function for editing them. They go together: each row below gives both or neither.
// Several tags are separated by a space, as in "font span" for EditFontDialog.
constexpr CommandEntry Dialog(const char* id, const char* library, const char* function,
                              DialogForm form, const char* editedTags = "",
                              const char* editFunction = "") {
    // The three empty strings fill the places of start, end and value, which a dialog does not
    // use, so that the library, function and form land in the dialog member that RunCommand passes
    // on.
    return {id, CommandAction::Dialog,     "",         "",
            "", {library, function, form}, editedTags, editFunction};
}

// Builds a row for an action that needs nothing but its kind: the matching branches of RunCommand
// read no other field of the entry. A row with CommandAction::Nothing is still found by
// FindCommand, but running it has no effect.
constexpr CommandEntry Action(const char* id, CommandAction action) {
    return {id, action};
}

// Identifiers must be written in lower case, because the search compares them exactly with an
// already lower-cased one. They must also differ, since a second row with the same identifier
// would never be found. The key combinations given to Bound are all different and should stay so:
// the letter I, for example, is used with Ctrl, with Ctrl+Shift and with Shift+Alt, for three
// commands. The rows do not follow the menu numbers: the BODY editor with 120 stands before the
// META editor with 110. InMenu and Bound must be constexpr too, or the table would not compile.
constexpr CommandEntry kCommands[] = {
    Dialog("command_bodyeditor", kTagDialogs, "ExecuteBodyEditorDialog", DialogForm::BodyEditor,
           "body", "EditBodyDialog")
        .InMenu({MenuName::Dokument, 120, "Edytor BODY...", "DocumentBody"}),
    Dialog("command_quickstart", kTagDialogs, "ExecuteMetaEditorDialog", DialogForm::MetaEditor)
        .InMenu({MenuName::Dokument, 110, "Edytor META...", "DocumentMeta"}),
    Pair("command_boldfont", "<b>", "</b>").Bound(kKeyCtrl, 'B'),
    Pair("command_italicfont", "<i>", "</i>").Bound(kKeyCtrl, 'I'),
    Pair("command_underlinefont", "<u>", "</u>").Bound(kKeyCtrl, 'U'),
    Pair("command_strikelinefont", "<strike>", "</strike>"),
    Pair("command_paragraph", "<p>", "</p>").Bound(kKeyCtrl | kKeyShift, 'P'),
    Pair("command_nbsp", "&nbsp;", "").Bound(kKeyCtrl | kKeyShift, 'N'),
    Pair("command_br", "<br>", "").Bound(kKeyCtrl | kKeyShift, 'B'),
    Dialog("command_anchor", kTagDialogs, "ExecuteAnchorDialog", DialogForm::ThreeFields, "a",
           "EditAnchorDialog")
        .InMenu({MenuName::Wstaw, 210, "Odnośnik...", "InsertAnchor"})
        .Bound(kKeyCtrl, 'L'),
    Dialog("command_img", kTagDialogs, "ExecuteIMGDialog", DialogForm::ThreeFields, "img",
           "EditIMGDialog")
        .InMenu({MenuName::Wstaw, 220, "Rysunek...", "InsertImage"})
        .Bound(kKeyCtrl | kKeyShift, 'G'),
    Dialog("command_hr", kTagDialogs, "ExecuteHRDialog", DialogForm::Document, "hr", "EditHRDialog")
        .InMenu({MenuName::Wstaw, 260, "Linię...", "InsertLine"})
        .Bound(kKeyCtrl | kKeyShift, 'H'),
    Align("command_alignleft", "left", "<p align=left>", "</p>").Bound(kKeyCtrl | kKeyShift, 'L'),
    Align("command_aligncenter", "center", "<center>", "</center>")
        .Bound(kKeyCtrl | kKeyShift, 'E'),
    Align("command_alignright", "right", "<p align=right>", "</p>")
        .Bound(kKeyCtrl | kKeyShift, 'R'),
    Align("command_alignjustify", "justify", "<p align=justify>", "</p>")
        .Bound(kKeyCtrl | kKeyShift, 'J'),
    Dialog("command_basefont", kTagDialogs, "ExecuteBaseFontDialog", DialogForm::Document,
           "basefont", "EditBaseFontDialog"),
    Dialog("command_font", kTagDialogs, "ExecuteFontDialog", DialogForm::Document, "font span",
           "EditFontDialog")
        .InMenu({MenuName::Wstaw, 270, "Czcionkę...", "InsertFont"})
        .Bound(kKeyCtrl, 'D'),
    Pair("command_small", "<small>", "</small>"),
    Pair("command_big", "<big>", "</big>"),
    Pair("command_pre", "<pre>", "</pre>"),
    Pair("command_sup", "<sup>", "</sup>"),
    Pair("command_sub", "<sub>", "</sub>"),
    Pair("command_boldfonts", "<strong>", "</strong>"),
    Pair("command_italicfontem", "<em>", "</em>"),
    Pair("command_contfont", "<tt>", "</tt>"),
    Pair("command_h1", "<h1>", "</h1>").Bound(kKeyCtrl, '1'),
    Pair("command_h2", "<h2>", "</h2>").Bound(kKeyCtrl, '2'),
    Pair("command_h3", "<h3>", "</h3>").Bound(kKeyCtrl, '3'),
    Pair("command_h4", "<h4>", "</h4>").Bound(kKeyCtrl, '4'),
    Pair("command_h5", "<h5>", "</h5>").Bound(kKeyCtrl, '5'),
    Pair("command_h6", "<h6>", "</h6>").Bound(kKeyCtrl, '6'),
    Action("command_quicktable", CommandAction::Nothing),
    // Its tool button opens the quick table panel itself.
    Action("command_popuptable", CommandAction::Nothing),
    Dialog("command_tableeditor", kTableDialogs, "ExecuteTableDialog", DialogForm::Document,
           "table", "EditTableDialog")
        .Bound(kKeyCtrl, 'T'),
    Dialog("command_theditor", kTableDialogs, "ExecuteTHDialog", DialogForm::Document, "th",
           "EditTHDialog"),
    Dialog("command_treditor", kTableDialogs, "ExecuteTRDialog", DialogForm::Document, "tr",
           "EditTRDialog"),
    Dialog("command_tdeditor", kTableDialogs, "ExecuteTDDialog", DialogForm::Document, "td",
           "EditTDDialog"),
    Pair("command_table", "<table>", "</table>"),
    Pair("command_th", "<th>", "</th>"),
    Pair("command_tr", "<tr>", "</tr>"),
    Pair("command_td", "<td>", "</td>"),
    Pair("command_caption", "<caption>", "</caption>"),
    Action("command_colordialog", CommandAction::ColorDialog)
        .InMenu({MenuName::Wstaw, 410, "Kolor...", "InsertColor"}),
    Action("command_specialchardialog", CommandAction::SpecialCharDialog)
        .InMenu({MenuName::Wstaw, 420, "Znak specjalny...", "InsertSpecialChar"})
        .Bound(kKeyCtrl, 'K'),
    // The selection becomes the target name.
    Pair("command_frametarget", "<base target=\"", "\">"),
    Pair("command_noframe", "<noframes>", "</noframes>"),
    Pair("command_iframe", "<iframe>", "</iframe>"),
    Pair("command_frame", "<frame>", ""),
    Pair("command_frameset", "<frameset>", "</frameset>"),
    Dialog("command_frameseteditor", kFrameDialogs, "ExecuteFramesetDialog", DialogForm::Document,
           "frameset", "EditFramesetDialog"),
    Dialog("command_frameeditor", kFrameDialogs, "ExecuteFrameDialog", DialogForm::Document,
           "frame", "EditFrameDialog"),
    Dialog("command_iframeeditor", kFrameDialogs, "ExecuteIFrameDialog", DialogForm::Document,
           "iframe", "EditIFrameDialog"),
    Pair("command_ul", "<ul>\r\n", "\r\n</ul>").Bound(kKeyCtrl | kKeyShift, 'U'),
    Pair("command_ol", "<ol>\r\n", "\r\n</ol>").Bound(kKeyCtrl | kKeyShift, 'O'),
    Pair("command_li", " <li>", "").Bound(kKeyCtrl | kKeyShift, 'I'),
    Pair("command_dl", "<dl>\r\n <dt>\r\n  <dd>", "\r\n</dl>\r\n"),
    Pair("command_dt", "<dt>", ""),
    Pair("command_dd", "<dd>", ""),
    Pair("command_m", "<menu>\r\n", "\r\n</menu>"),
    // The sections and text marks of HTML5.
    Pair("command_header", "<header>\r\n", "\r\n</header>").Bound(kKeyShift | kKeyAlt, 'H'),
    Pair("command_nav", "<nav>\r\n", "\r\n</nav>").Bound(kKeyShift | kKeyAlt, 'N'),
    Pair("command_main", "<main>\r\n", "\r\n</main>").Bound(kKeyShift | kKeyAlt, 'M'),
    Pair("command_article", "<article>\r\n", "\r\n</article>").Bound(kKeyShift | kKeyAlt, 'A'),
    Pair("command_section", "<section>\r\n", "\r\n</section>").Bound(kKeyShift | kKeyAlt, 'S'),
    Pair("command_aside", "<aside>\r\n", "\r\n</aside>").Bound(kKeyShift | kKeyAlt, 'D'),
    Pair("command_footer", "<footer>\r\n", "\r\n</footer>").Bound(kKeyShift | kKeyAlt, 'F'),
    Pair("command_figure", "<figure>\r\n", "\r\n<figcaption></figcaption>\r\n</figure>")
        .Bound(kKeyShift | kKeyAlt, 'G'),
    Pair("command_figcaption", "<figcaption>", "</figcaption>").Bound(kKeyShift | kKeyAlt, 'C'),
    Pair("command_details", "<details>\r\n<summary></summary>\r\n", "\r\n</details>")
        .Bound(kKeyShift | kKeyAlt, 'T'),
    Pair("command_summary", "<summary>", "</summary>").Bound(kKeyShift | kKeyAlt, 'Y'),
    Pair("command_mark", "<mark>", "</mark>").Bound(kKeyShift | kKeyAlt, 'K'),
    Pair("command_time", "<time datetime=\"\">", "</time>").Bound(kKeyShift | kKeyAlt, 'I'),
    Dialog("command_forminput", kTagDialogs, "ExecuteInputDialog", DialogForm::Document, "input",
           "EditInputDialog"),
    Dialog("command_video", kTagDialogs, "ExecuteVideoDialog", DialogForm::Document, "video",
           "EditVideoDialog")
        .InMenu({MenuName::Wstaw, 240, "Wideo...", "InsertVideo"}),
    Dialog("command_audio", kTagDialogs, "ExecuteAudioDialog", DialogForm::Document, "audio",
           "EditAudioDialog")
        .InMenu({MenuName::Wstaw, 250, "Dźwięk...", "InsertAudio"}),
    Dialog("command_formeditor", kForms, "ExecuteFormDialog", DialogForm::Document, "form",
           "EditFormDialog"),
    Pair("command_formsubmit", "<input type=\"submit\" name=\"\" value=\"\">", ""),
    Pair("command_formsubmitimage", "<input type=\"image\" src=\"\" align=\"\">", ""),
    Pair("command_formreset", "<input type=\"reset\" name=\"\" value=\"\">", ""),
    Pair("command_formbutton", "<input type=\"button\" name=\"\" value=\"\">", ""),
    Pair("command_formtext", "<input type=\"text\" name=\"\" value=\"\" size=\"\">", ""),
    Pair("command_formpass", "<input type=\"password\" name=\"\" value=\"\" size=\"\">", ""),
    Pair("command_formhidden", "<input type=\"hidden\" name=\"\" value=\"\" size=\"\">", ""),
    Pair("command_formtextarea", "<textarea>\r\n", "\r\n</textarea>"),
    Pair("command_formradiobutton", "<input type=\"radio\" name=\"\" value=\"\">", ""),
    Pair("command_formcheckbox", "<input type=\"checkbox\" name=\"\" value=\"\">", ""),
    Pair("command_formlist", "<select>\r\n <option>", "\r\n</select>"),
    Dialog("command_embededitor", kTagDialogs, "ExecuteEmbedDialog", DialogForm::OneField, "embed",
           "EditEmbedDialog")
        .InMenu({MenuName::Wstaw, 230, "Multimedia...", "InsertMultimedia"}),
    Action("command_external_css", CommandAction::ExternalStyleSheet)
        .InMenu({MenuName::Wstaw, 280, "Zewnętrzny arkusz stylów...", "InsertStyleSheet"}),
    Dialog("command_pasteimagefromclipboard", kGraph, "ExecuteImgPasteDialog",
           DialogForm::FileName),
    Dialog("command_pastetextfromclipboard", kTagDialogs, "ExecuteTextPasteDialog",
           DialogForm::HostOnly),
    Action("command_edittag", CommandAction::EditTag)
        .InMenu({MenuName::Wstaw, 310, "Edytuj znacznik...", "InsertEditTag", "F2"}),
    Action("command_validate", CommandAction::Validate)
        .InMenu({MenuName::Dokument, 210, "Sprawdź poprawność", "DocumentValidate", "Shift+F7"}),
    Action("command_cleanup", CommandAction::CleanUp)
        .InMenu({MenuName::Dokument, 220, "Uporządkuj kod...", "DocumentCleanUp"}),
};

}  // namespace

// Start of the table for code that walks every row, in the order written above.
const CommandEntry* CommandsBegin() {
    return std::begin(kCommands);
}
// Points one past the last row, so it ends a loop but must not be dereferenced. The length follows
// from the array itself, and a new row needs no count to be updated.
const CommandEntry* CommandsEnd() {
    return std::end(kCommands);
}

// Expects an identifier that is already in lower case: "command_hr" is found, "Command_HR" is not.
// RunCommand and CommandOpensToolWindow therefore call LowerCase first. The result points into the
// table, not to a copy.
const CommandEntry* FindCommand(const std::string& lowerCaseId) {
    // Goes through the rows from the top and compares the characters, not the pointers. Each row
    // needs a non-null identifier, as comparing a std::string with a null pointer is undefined.
    for (const CommandEntry& entry : kCommands)
        if (lowerCaseId == entry.id) return &entry;
    // An unknown or empty identifier ends here, so callers have to test the result before using
    // it.
    return nullptr;
}
