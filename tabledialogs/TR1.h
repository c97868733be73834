#pragma once
// "Nowy wiersz <TR>": the row's placement and background colour.

#include "tabledialogs/TableTagWindow.h"

class TTRs : public TableTagWindow {
    Q_OBJECT

public:
    explicit TTRs(const std::string& fileName, QWidget* parent = nullptr,
                  const AttributePages::Files& files = {});
};
