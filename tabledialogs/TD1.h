#pragma once
// "Nowa komórka <TD>" and "Nowa komórka <TH>": one window for the data cell and the header
// cell, told apart by the tag name.

#include "tabledialogs/TableTagWindow.h"

class TTDs : public TableTagWindow {
    Q_OBJECT

public:
    // tagName: "td" or "th".
    TTDs(const std::string& tagName, const std::string& fileName, Browse browse,
         QWidget* parent = nullptr, const AttributePages::Files& files = {});
};
