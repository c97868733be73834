/*
 * Sets up the row window; its browse is null because the row descriptor has no picture field.
 */
#include "tabledialogs/TR1.h"

#include "tabledialogs/TableTags.h"

TTRs::TTRs(const std::string& fileName, QWidget* parent, const AttributePages::Files& files)
    : TableTagWindow(QStringLiteral("Nowy wiersz <TR>"), RowDescriptor(), fileName, nullptr, parent,
                     files) {
    setObjectName(QStringLiteral("TTRs"));
}
