#include "framedialogs/IFRAME1.h"

#include "framedialogs/FrameTags.h"

TIFRAMEs::TIFRAMEs(const std::string& fileName, Browse browse, QWidget* parent,
                   const AttributePages::Files& files)
    // Its script page lists the inline frame's own events.
    : FrameTagWindow(QStringLiteral("Edytor <IFRAME>"), IFrameDescriptor(), fileName,
                     std::move(browse), parent, files) {
    setObjectName(QStringLiteral("TIFRAMEs"));
}
