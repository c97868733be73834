// The base address put into the preview's copy of a document.

#include "common/PreviewBase.h"

#include <gtest/gtest.h>

namespace {

// The closing slash matters because a browser drops everything after the last slash of a base
// address before it joins a relative link. The root folder already ends with one and gets no
// second. Letters stay UTF-8 and are encoded byte by byte, so ż (C5 BC) becomes %C5%BC.
TEST(FolderFileUrl, EncodesWhatAUrlCannotHoldAndEndsWithASlash) {
    EXPECT_EQ(FolderFileUrl("/home/ala/strony"), "file:///home/ala/strony/");
    EXPECT_EQ(FolderFileUrl("/home/ala/moje strony#1"), "file:///home/ala/moje%20strony%231/");
    EXPECT_EQ(FolderFileUrl("/home/ala/\xC5\xBC\xC3\xB3\xC5\x82w"),  // UTF-8 "żółw"
              "file:///home/ala/%C5%BC%C3%B3%C5%82w/");
    EXPECT_EQ(FolderFileUrl("/"), "file:///");
}

struct BaseCase {
    const char* name;
    const char* document;
    const char* expected;
};

class WithBase : public testing::TestWithParam<BaseCase> {};

// The base goes right after the opening head tag; without one, after the html tag, then after the
// doctype, and else at the very front. Tag names match in either case and as whole words, so
// header is not taken for head. A document with its own base comes back unchanged.
TEST_P(WithBase, IsTheFirstElementOfTheHead) {
    EXPECT_EQ(WithBaseHref(GetParam().document, "file:///s/"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Documents, WithBase,
    testing::Values(
        BaseCase{"AfterHead", "<html><head><title>t</title></head></html>",
                 "<html><head><base href=\"file:///s/\"><title>t</title></head></html>"},
        BaseCase{"HeadWithAttributesInUpperCase", "<!DOCTYPE html><HTML lang=pl><HEAD id=h>x",
                 "<!DOCTYPE html><HTML lang=pl><HEAD id=h><base href=\"file:///s/\">x"},
        BaseCase{"HeaderIsNoHead", "<html><body><header>x</header>",
                 "<html><base href=\"file:///s/\"><body><header>x</header>"},
        BaseCase{"OnlyADoctype", "<!doctype html><p>x",
                 "<!doctype html><base href=\"file:///s/\"><p>x"},
        BaseCase{"BareText", "<p>x</p>", "<base href=\"file:///s/\"><p>x</p>"},
        BaseCase{"OwnBaseIsKept", "<head><BASE href=\"http://x/\"></head>",
                 "<head><BASE href=\"http://x/\"></head>"}),
    [](const testing::TestParamInfo<BaseCase>& info) { return std::string(info.param.name); });

}  // namespace
