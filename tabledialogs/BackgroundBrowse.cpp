#include "tabledialogs/BackgroundBrowse.h"

#include "common/HTMLEdit.h"
#include "common/LinkText.h"
#include "common/TextUtils.h"

namespace {

// A link that climbs out of the document's folder or names a whole path will not survive
// publishing the folder.
bool OutsideDocumentFolder(const std::string& link) {
    return link.empty() || link[0] == '/' || LeftPart(link, 3) == "../";
}

}  // namespace

std::string BrowseBackground(const std::string& documentFile, const BackgroundServices& services) {
    const std::string chosen = services.choosePicture ? services.choosePicture() : std::string();
    if (chosen.empty()) return std::string();
    const std::string base = FolderOfFile(documentFile);
    std::string path = chosen;
    if (services.correct && OutsideDocumentFolder(RelativeLink(chosen, base)))
        path = services.correct(documentFile, chosen);
    return DocumentLink(path, documentFile);
}
