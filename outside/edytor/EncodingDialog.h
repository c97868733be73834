#pragma once
// The list of encodings a document can be read or saved in, to choose one from (keyboard:
// arrows and letters in the list, Enter, Escape).

#include <QString>

#include <string>

class QWidget;

struct EncodingChoice {
    std::string encoding;  // kept name (EncodingNames)
    bool bom = false;      // with a byte order mark (UTF-8; UTF-16 always has one)
};

// Shows the dialog with `choice` selected; true and the choice on OK. offerBom: the byte order
// mark can be chosen (for a save; reading finds it in the file).
bool ChooseEncoding(QWidget* parent, const QString& title, EncodingChoice& choice, bool offerBom);
