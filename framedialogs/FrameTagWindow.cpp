/*
 * Turns the fields and attribute pages into the finished tag and reacts to the document's kind.
 * The flag set from the table's tag name splits both methods: an inline frame is rewritten for the
 * document, the other two only get a notice.
 */
#include "framedialogs/FrameTagWindow.h"

#include "framedialogs/FrameTags.h"

namespace {
const char* const kNoFramesInHtml5 =
    "HTML5 nie zna ramek <FRAMESET> i <FRAME>: przeglądarki je wyświetlają, ale walidator je "
    "odrzuci. Na stronie HTML5 użyj ramki wewnętrznej <IFRAME>.";
}  // namespace

FrameTagWindow::FrameTagWindow(const QString& caption, const TagDescriptor& descriptor,
                               const std::string& fileName, Browse browse, QWidget* parent,
                               const AttributePages::Files& files)
    : DescribedTagWindow(caption, descriptor, fileName, browse, parent, files),
      inHtml5_(std::string(descriptor.tag) == "iframe") {}

THtmlTagData FrameTagWindow::Result() const {
    THtmlTagData tag = FrameDialogTag(descriptor(), Fields(), attributePages().TagEnding());
    if (inHtml5_) tag.StartTag = writtenForDocument(tag.StartTag);
    return tag;
}

void FrameTagWindow::updateForDocument() {
    DescribedTagWindow::updateForDocument();
    // The inline frame leaves here, so its notice is not touched. For the others an empty text
    // replaces the warning when the page is not HTML5.
    if (inHtml5_) return;
    setNotice(documentKind() == DocumentKind::Html5 ? QString::fromUtf8(kNoFramesInHtml5)
                                                    : QString());
}
