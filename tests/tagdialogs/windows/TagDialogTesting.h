#pragma once
// What the tag dialog window tests share: a definitions file with the script parameters of the
// dialogs' tags and a few style properties, and finding a window's named children.

#include "platform/AttributePages.h"
#include "tests/support/TempDir.h"

#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

// A definitions file in a temporary folder: "@styles" with color (colour) and width (other);
// the tags a, img, hr and embed each with onclick and onmouseover (scripts).
class TestDefinitions {
public:
    TestDefinitions();
    const std::string& File() const { return file_; }
    // The files the dialogs' attribute pages read; no System/files.so below the folder.
    AttributePages::Files Files() const { return {file_, dir_.Path()}; }
    const TempDir& Dir() const { return dir_; }

private:
    TempDir dir_;
    std::string file_;
};

template <typename Widget>
Widget* Child(const QWidget& window, const char* name) {
    auto* widget = window.findChild<Widget*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}
