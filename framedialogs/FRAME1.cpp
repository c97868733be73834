/*
 * Ties the shared frame window to the FRAME table and hands the browse callback on; FrameTagWindow
 * builds the tag.
 */
#include "framedialogs/FRAME1.h"

#include "framedialogs/FrameTags.h"

TFRAMEs::TFRAMEs(const std::string& fileName, Browse browse, QWidget* parent,
                 const AttributePages::Files& files)
    : FrameTagWindow(QStringLiteral("Nowa ramka <FRAME>"), FrameDescriptor(), fileName,
                     std::move(browse), parent, files) {
    setObjectName(QStringLiteral("TFRAMEs"));
}
