/*
 * Sets up the cell window for td or th: the tag name picks the descriptor and, in capitals,
 * completes the caption, so "th" shows as TH.
 */
#include "tabledialogs/TD1.h"

#include "common/TextUtils.h"
#include "tabledialogs/TableTags.h"

TTDs::TTDs(const std::string& tagName, const std::string& fileName, Browse browse, QWidget* parent,
           const AttributePages::Files& files)
    : TableTagWindow(QStringLiteral("Nowa komórka <") +
                         QString::fromLatin1(UpperCase(tagName).c_str()) + QLatin1Char('>'),
                     CellDescriptor(tagName), fileName, std::move(browse), parent, files) {
    setObjectName(QStringLiteral("TTDs"));
}
