/*
 * Builds the small definitions file the tag dialog tests share, creating it first and then adding
 * each tag before its parameters.
 */
#include "TagDialogTesting.h"

#include "common/VadeVeVaruz.h"

// The folder member is declared before file_, so it exists when the path is made.
TestDefinitions::TestDefinitions() : file_(dir_.File("VadeVeVaruz.dat")) {
    EXPECT_TRUE(CreateDefinitionsFile(file_));
    EXPECT_TRUE(AddTag(file_, "@styles", "Style"));
    EXPECT_TRUE(StoreParameter(file_, "@styles", "color", kParameterKindColour, "Kolor"));
    EXPECT_TRUE(StoreParameter(file_, "@styles", "width", kParameterKindOther, "Szerokosc"));
    for (const char* tag : {"a", "img", "hr", "embed"}) {
        EXPECT_TRUE(AddTag(file_, tag, tag));
        EXPECT_TRUE(StoreParameter(file_, tag, "onclick=\"\"", kParameterKindScript, "Klik"));
        EXPECT_TRUE(StoreParameter(file_, tag, "onmouseover=\"\"", kParameterKindScript, "Nad"));
    }
}
