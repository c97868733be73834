#pragma once
// One QApplication for a GoogleTest program of window tests (offscreen unless told otherwise):
// register it with testing::AddGlobalTestEnvironment(new QtApplicationEnvironment).
// Header only; the test program links Qt Widgets itself.

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

class QtApplicationEnvironment : public testing::Environment {
public:
    void SetUp() override {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "ketra_test";
        static char* argv[] = {name, nullptr};
        app_ = new QApplication(argc, argv);
    }
    void TearDown() override { delete app_; }

private:
    QApplication* app_ = nullptr;
};
