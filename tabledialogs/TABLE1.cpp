/*
 * Sets up the new-table window by passing its caption, the table descriptor and the picture browse
 * to TableTagWindow.
 */
#include "tabledialogs/TABLE1.h"

#include "tabledialogs/TableTags.h"

TTABLEs::TTABLEs(const std::string& fileName, Browse browse, QWidget* parent,
                 const AttributePages::Files& files)
    : TableTagWindow(QStringLiteral("Nowa tabela <TABLE>"), TableDescriptor(), fileName,
                     std::move(browse), parent, files) {
    setObjectName(QStringLiteral("TTABLEs"));
}
