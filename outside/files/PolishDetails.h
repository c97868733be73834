#pragma once
// The file dialog's detail columns in the program's forms: sizes as everywhere in the program
// ("1,1 KB"), dates in Polish. Qt's own model takes the desktop's language for them.

#include <QIdentityProxyModel>

class PolishDetails : public QIdentityProxyModel {
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override;
};
