#pragma once
// "Nowa tabela <TABLE>": the table's size, border, background, placement and cell spacing.

#include "tabledialogs/TableTagWindow.h"

class TTABLEs : public TableTagWindow {
    Q_OBJECT

public:
    TTABLEs(const std::string& fileName, Browse browse, QWidget* parent = nullptr,
            const AttributePages::Files& files = {});
};
