/*
 * Ties the shared frame window to the FRAMESET table, with no browse callback because that table
 * has no file field.
 */
#include "framedialogs/FRAMESET1.h"

#include "framedialogs/FrameTags.h"

TFRAMESETs::TFRAMESETs(const std::string& fileName, QWidget* parent,
                       const AttributePages::Files& files)
    : FrameTagWindow(QStringLiteral("Edytor <FRAMESET>"), FramesetDescriptor(), fileName, nullptr,
                     parent, files) {
    setObjectName(QStringLiteral("TFRAMESETs"));
    Fill({{"rows", "*"}, {"cols", "*"}});
}
