#include "common/DocumentHead.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct HeadCase {
    const char* text;
    const char* head;  // the part the head's readers get
};

const HeadCase kCases[] = {
    {"<html><head><title>A</title></head><body bgcolor=\"red\"><p>x</p></body></html>",
     "<html><head><title>A</title></head><body bgcolor=\"red\">"},
    // Any case; a ">" in a quoted value does not end the tag.
    {"<HEAD></HEAD><BODY onload=\"if (a > b) go()\">rest",
     "<HEAD></HEAD><BODY onload=\"if (a > b) go()\">"},
    // The first "<body" counts even in a comment (the body tag's readers take it), but the part
    // goes on to the body tag that is markup, so nothing of the head is cut off.
    {"<!-- put text in <body> --><head><meta name=a content=b></head><body>x",
     "<!-- put text in <body> --><head><meta name=a content=b></head><body>"},
    {"<head><script>document.write('<body>')</script><title>T</title></head><body>x",
     "<head><script>document.write('<body>')</script><title>T</title></head><body>"},
    {"<head><style>p{}</style></head><body class=x>y",
     "<head><style>p{}</style></head><body class=x>"},
    // A longer name is no body tag, but the body tag's readers take it as the first "<body".
    {"<bodyguard><body>z", "<bodyguard><body>"},
    // No body, a body tag never closed, a comment never closed: all of it.
    {"<html><head><title>T</title></head>", "<html><head><title>T</title></head>"},
    {"<head></head><body bgcolor=red", "<head></head><body bgcolor=red"},
    {"<!-- <body> open to the end", "<!-- <body> open to the end"},
    {"", ""},
};

TEST(DocumentHeadTest, EndsAfterTheBodyTag) {
    for (const HeadCase& c : kCases) {
        const std::string text = c.text;
        EXPECT_EQ(text.substr(0, DocumentHeadLength(text)), c.head) << c.text;
    }
}

}  // namespace
