/*
 * Makes link text from a picked picture, trying the plain link first and calling the corrector
 * only if that link leaves the document's folder and a corrector is set.
 */
#include "tabledialogs/BackgroundBrowse.h"

#include "common/LinkText.h"

std::string BrowseBackground(const std::string& documentFile, const BackgroundServices& services) {
    const std::string chosen = services.choosePicture ? services.choosePicture() : std::string();
    if (chosen.empty()) return std::string();
    const std::string link = DocumentLink(chosen, documentFile);
    if (!services.correct || !IsOutsideDocumentFolder(link)) return link;
    return DocumentLink(services.correct(documentFile, chosen), documentFile);
}
