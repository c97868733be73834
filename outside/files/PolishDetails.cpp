/*
 * Stands between a file system model and its view and replaces the displayed text of the size and
 * date columns; other roles, columns and source models pass through unchanged.
 */
#include "PolishDetails.h"

#include "platform/SizeText.h"

#include <QFileSystemModel>
#include <QLocale>

namespace {
// The order must match QFileSystemModel's own columns, since index.column() is compared with these
// values.
enum Column { NameColumn, SizeColumn, TypeColumn, DateColumn };
}  // namespace

QVariant PolishDetails::data(const QModelIndex& index, int role) const {
    auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || !files || !index.isValid())
        return QIdentityProxyModel::data(index, role);
    const QModelIndex source = mapToSource(index);
    if (index.column() == SizeColumn && !files->isDir(source))
        return FileSizeText(files->size(source));
    if (index.column() == DateColumn)
        return QLocale(QLocale::Polish, QLocale::Poland)
            .toString(files->lastModified(source), QStringLiteral("dd.MM.yyyy HH:mm"));
    return QIdentityProxyModel::data(index, role);
}
