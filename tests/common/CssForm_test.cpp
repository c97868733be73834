// The CSS form of the presentational attributes: what a dialog's HTML 4.01 tag becomes on an
// HTML5 page, that it reads back into the same attributes, and that the checker takes it.

#include "common/CssForm.h"
#include "common/TagAttributes.h"
#include "common/TextUtils.h"
#include "tests/support/NuChecker.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct FormCase {
    const char* html4;  // as a dialog writes it
    const char* html5;
};

const FormCase kCases[] = {
    {"<IMG SRC=\"a.png\" ALT=\"x\" WIDTH=\"20\" HEIGHT=\"10\" VSPACE=\"4\" HSPACE=\"3\" "
     "ALIGN=\"Left\" BORDER=\"0\">",
     "<IMG SRC=\"a.png\" ALT=\"x\" WIDTH=\"20\" HEIGHT=\"10\" style=\"margin-top:4px; "
     "margin-bottom:4px; margin-left:3px; margin-right:3px; float:left; border:0;\">"},
    // The style page's declarations come first and keep a property they set.
    {"<IMG SRC=\"a.png\" ALT=\"\" ALIGN=\"TextTop\" BORDER=\"2\" onclick=\"go()\" "
     "style=\"float:right; color:red;\">",
     "<IMG SRC=\"a.png\" ALT=\"\" onclick=\"go()\" style=\"float:right; color:red; "
     "vertical-align:text-top; border:2px solid;\">"},
    {"<table width=\"50%\" height=\"30\" border=\"1\" bgcolor=\"#FF0000\" align=\"Center\" "
     "cellspacing=\"2\" cellpadding=\"3\">",
     "<table border=\"1\" style=\"width:50%; height:30px; background-color:#FF0000; "
     "margin-left:auto; margin-right:auto; border-spacing:2px;\">"},
    {"<td width=\"40\" background=\"t\u0142o 1.png\" align=\"Right\" valign=\"Top\" nowrap>",
     "<td style=\"width:40px; background-image:url('t\u0142o 1.png'); "
     "text-align:right; vertical-align:top; white-space:nowrap;\">"},
    {"<tr align=\"Center\" bgcolor=\"Lime\">",
     "<tr style=\"text-align:center; background-color:Lime;\">"},
    {"<HR WIDTH=\"50%\" SIZE=\"3\" ALIGN=\"Right\" NOSHADE COLOR=\"#0000FF\">",
     "<HR style=\"width:50%; height:3px; margin-left:auto; margin-right:0; "
     "border-style:solid; color:#0000FF; background-color:#0000FF;\">"},
    {"<font size=\"+1\" face=\"Arial\" color=\"#008000\">x</font>",
     "<span style=\"font-size:larger; font-family:Arial; color:#008000;\">x</span>"},
    {"<basefont size=\"5\">", "<span style=\"font-size:x-large;\">"},
    {"<body background=\"b.png\" bgcolor=\"#FFFFFF\" bgproperties=\"Fixed\" text=\"#000000\" "
     "link=\"#0000FF\">",
     "<body style=\"background-image:url(b.png); background-color:#FFFFFF; "
     "background-attachment:fixed; color:#000000;\">"},
    {"<embed src=\"a.mid\" width=\"20\" border=\"1\" align=\"Middle\" loop=\"True\" "
     "autostart=\"True\">",
     "<embed src=\"a.mid\" width=\"20\" style=\"border:1px solid; vertical-align:middle;\">"},
    // Every start tag of the markup; text and other tags as they were.
    {"<A HREF=\"b.html\"><IMG SRC=\"a.png\" ALT=\"\" BORDER=\"0\"></A> 1 &lt; 2 </p>",
     "<A HREF=\"b.html\"><IMG SRC=\"a.png\" ALT=\"\" style=\"border:0;\"></A> 1 &lt; 2 </p>"},
};

TEST(CssFormTest, WritesTheObsoleteAttributesAsCss) {
    for (const FormCase& c : kCases) EXPECT_EQ(Html5Markup(c.html4), c.html5) << c.html4;
    EXPECT_EQ(Html5Markup("a < b <FONT"), "a < b <FONT");
}

// Reading the HTML5 form gives the attributes back (those HTML5 keeps no form of excepted),
// whatever else the style attribute holds.
TEST(CssFormTest, ReadsTheCssBackIntoTheAttributes) {
    const FormCase back[] = {
        {"<IMG SRC=\"a.png\" style=\"color:red; margin-left:3px; margin-right:3px; float:left; "
         "border:2px solid;\">",
         "<IMG SRC=\"a.png\" align=\"Left\" border=\"2\" hspace=\"3\" style=\"color:red;\">"},
        {"<td style=\"background-image:url('t\u0142o 1.png'); white-space:nowrap;\">",
         "<td background=\"t\u0142o 1.png\" nowrap>"},
        {"<span style=\"font-size:larger; font-family:Arial; color:#008000;\">",
         "<font size=\"+1\" face=\"Arial\" color=\"#008000\">"},
        // Only one of the two margins: not the hspace form, it stays a declaration.
        {"<IMG SRC=\"a.png\" style=\"margin-left:3px;\">",
         "<IMG SRC=\"a.png\" style=\"margin-left:3px;\">"},
        {"<HR style=\"margin-left:auto; margin-right:auto; height:3px;\">",
         "<HR size=\"3\" align=\"Center\">"},
    };
    for (const FormCase& c : back) EXPECT_EQ(AttributeForm(c.html4), c.html5) << c.html4;
    // Each dialog tag of the table without a style of its own: every attribute with an HTML5
    // form reads back as written.
    for (const FormCase& c : kCases) {
        const std::string tag = c.html4;
        if (HasTagAttribute(tag, "style")) continue;
        const std::string name = TagNameOf(tag);
        const std::string read = AttributeForm(Html5Markup(tag.substr(0, tag.find('>') + 1)));
        for (const TagAttributeSpan& attribute : ReadTagAttributes(tag)) {
            if (!HasHtml5Form(name, attribute.name) || SameText(attribute.name, "style")) continue;
            EXPECT_TRUE(HasTagAttribute(read, attribute.name)) << tag << " " << attribute.name;
            EXPECT_EQ(AttributeValueOf(read, attribute.name), attribute.value) << tag;
        }
    }
}

TEST(CssFormTest, AttributesWithoutAnHtml5FormAreKnown) {
    EXPECT_FALSE(HasHtml5Form("table", "cellpadding"));
    EXPECT_FALSE(HasHtml5Form("BODY", "VLINK"));
    EXPECT_TRUE(HasHtml5Form("table", "cellspacing"));
    EXPECT_TRUE(HasHtml5Form("img", "src"));
}

TEST(CssFormTest, TheCheckerTakesTheHtml5Form) {
    std::vector<NuPage> pages;
    for (const FormCase& c : kCases) {
        std::string markup = Html5Markup(c.html4);
        const std::string name = TagNameOf(markup);
        if (name == "td")
            markup = "<table><tr>" + markup + "x</td></tr></table>";
        else if (name == "tr")
            markup = "<table>" + markup + "<td>x</td></tr></table>";
        else if (name == "table")
            markup += "<tr><td>x</td></tr></table>";
        else if (name == "span" && markup.find("</span>") == std::string::npos)
            markup += "x</span>";
        else if (name == "a")
            markup = "<p>" + markup;
        const std::string page = name == "body" ? "<!DOCTYPE html>\n<html lang=\"pl\"><head><meta "
                                                  "charset=\"utf-8\"><title>t</title>"
                                                  "</head>" +
                                                      markup + "</body></html>"
                                                : Html5Page(markup);
        pages.push_back({c.html4, page});
    }
    EXPECT_EQ(NuCheckerErrors(pages), "");
}

}  // namespace
