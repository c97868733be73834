#include "commands/CommandTable.h"

#include <iterator>

namespace {

constexpr const char* kTagDialogs = kTagDialogsLibrary;
constexpr const char* kTableDialogs = kTableDialogsLibrary;
constexpr const char* kFrameDialogs = kFrameDialogsLibrary;
constexpr const char* kForms = kFormsLibrary;
constexpr const char* kGraph = kGraphLibrary;

constexpr CommandEntry Pair(const char* id, const char* start, const char* end) {
    return {id, CommandAction::Pair, start, end};
}

constexpr CommandEntry Align(const char* id, const char* value, const char* start,
                             const char* end) {
    return {id, CommandAction::Alignment, start, end, value};
}

constexpr CommandEntry Dialog(const char* id, const char* library, const char* function,
                              DialogForm form, const char* editedTags = "",
                              const char* editFunction = "") {
    return {id, CommandAction::Dialog,     "",         "",
            "", {library, function, form}, editedTags, editFunction};
}

constexpr CommandEntry Action(const char* id, CommandAction action) {
    return {id, action};
}

constexpr CommandEntry kCommands[] = {
    Dialog("command_bodyeditor", kTagDialogs, "ExecuteBodyEditorDialog", DialogForm::BodyEditor,
           "body", "EditBodyDialog"),
    Dialog("command_quickstart", kTagDialogs, "ExecuteMetaEditorDialog", DialogForm::MetaEditor),
    Pair("command_boldfont", "<b>", "</b>"),
    Pair("command_italicfont", "<i>", "</i>"),
    Pair("command_underlinefont", "<u>", "</u>"),
    Pair("command_strikelinefont", "<strike>", "</strike>"),
    Pair("command_paragraph", "<p>", "</p>"),
    Pair("command_nbsp", "&nbsp;", ""),
    Pair("command_br", "<br>", ""),
    Dialog("command_anchor", kTagDialogs, "ExecuteAnchorDialog", DialogForm::ThreeFields, "a",
           "EditAnchorDialog"),
    Dialog("command_img", kTagDialogs, "ExecuteIMGDialog", DialogForm::ThreeFields, "img",
           "EditIMGDialog"),
    Dialog("command_hr", kTagDialogs, "ExecuteHRDialog", DialogForm::Document, "hr",
           "EditHRDialog"),
    Align("command_alignleft", "left", "<p align=left>", "</p>"),
    Align("command_aligncenter", "center", "<center>", "</center>"),
    Align("command_alignright", "right", "<p align=right>", "</p>"),
    Align("command_alignjustify", "justify", "<p align=justify>", "</p>"),
    Dialog("command_basefont", kTagDialogs, "ExecuteBaseFontDialog", DialogForm::Document,
           "basefont", "EditBaseFontDialog"),
    Dialog("command_font", kTagDialogs, "ExecuteFontDialog", DialogForm::Document, "font span",
           "EditFontDialog"),
    Pair("command_small", "<small>", "</small>"),
    Pair("command_big", "<big>", "</big>"),
    Pair("command_pre", "<pre>", "</pre>"),
    Pair("command_sup", "<sup>", "</sup>"),
    Pair("command_sub", "<sub>", "</sub>"),
    Pair("command_boldfonts", "<strong>", "</strong>"),
    Pair("command_italicfontem", "<em>", "</em>"),
    Pair("command_contfont", "<tt>", "</tt>"),
    Pair("command_h1", "<h1>", "</h1>"),
    Pair("command_h2", "<h2>", "</h2>"),
    Pair("command_h3", "<h3>", "</h3>"),
    Pair("command_h4", "<h4>", "</h4>"),
    Pair("command_h5", "<h5>", "</h5>"),
    Pair("command_h6", "<h6>", "</h6>"),
    Action("command_quicktable", CommandAction::Nothing),
    // Its tool button opens the quick table panel itself.
    Action("command_popuptable", CommandAction::Nothing),
    Dialog("command_tableeditor", kTableDialogs, "ExecuteTableDialog", DialogForm::Document,
           "table", "EditTableDialog"),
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
    Action("command_colordialog", CommandAction::ColorDialog),
    Action("command_specialchardialog", CommandAction::SpecialCharDialog),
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
    Pair("command_ul", "<ul>\r\n", "\r\n</ul>"),
    Pair("command_ol", "<ol>\r\n", "\r\n</ol>"),
    Pair("command_li", " <li>", ""),
    Pair("command_dl", "<dl>\r\n <dt>\r\n  <dd>", "\r\n</dl>\r\n"),
    Pair("command_dt", "<dt>", ""),
    Pair("command_dd", "<dd>", ""),
    Pair("command_m", "<menu>\r\n", "\r\n</menu>"),
    // The sections and text marks of HTML5.
    Pair("command_header", "<header>\r\n", "\r\n</header>"),
    Pair("command_nav", "<nav>\r\n", "\r\n</nav>"),
    Pair("command_main", "<main>\r\n", "\r\n</main>"),
    Pair("command_article", "<article>\r\n", "\r\n</article>"),
    Pair("command_section", "<section>\r\n", "\r\n</section>"),
    Pair("command_aside", "<aside>\r\n", "\r\n</aside>"),
    Pair("command_footer", "<footer>\r\n", "\r\n</footer>"),
    Pair("command_figure", "<figure>\r\n", "\r\n<figcaption></figcaption>\r\n</figure>"),
    Pair("command_figcaption", "<figcaption>", "</figcaption>"),
    Pair("command_details", "<details>\r\n<summary></summary>\r\n", "\r\n</details>"),
    Pair("command_summary", "<summary>", "</summary>"),
    Pair("command_mark", "<mark>", "</mark>"),
    Pair("command_time", "<time datetime=\"\">", "</time>"),
    Dialog("command_forminput", kTagDialogs, "ExecuteInputDialog", DialogForm::Document, "input",
           "EditInputDialog"),
    Dialog("command_video", kTagDialogs, "ExecuteVideoDialog", DialogForm::Document, "video",
           "EditVideoDialog"),
    Dialog("command_audio", kTagDialogs, "ExecuteAudioDialog", DialogForm::Document, "audio",
           "EditAudioDialog"),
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
           "EditEmbedDialog"),
    Action("command_external_css", CommandAction::ExternalStyleSheet),
    Dialog("command_pasteimagefromclipboard", kGraph, "ExecuteImgPasteDialog",
           DialogForm::FileName),
    Dialog("command_pastetextfromclipboard", kTagDialogs, "ExecuteTextPasteDialog",
           DialogForm::HostOnly),
    Action("command_edittag", CommandAction::EditTag),
    Action("command_validate", CommandAction::Validate),
    Action("command_cleanup", CommandAction::CleanUp),
};

}  // namespace

const CommandEntry* CommandsBegin() {
    return std::begin(kCommands);
}
const CommandEntry* CommandsEnd() {
    return std::end(kCommands);
}

const CommandEntry* FindCommand(const std::string& lowerCaseId) {
    for (const CommandEntry& entry : kCommands)
        if (lowerCaseId == entry.id) return &entry;
    return nullptr;
}
