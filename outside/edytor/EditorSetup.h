#pragma once
// The options dialog of the editor: font and size, tab width, tabs or spaces, word wrap, line
// breaks and white space shown, spell checking, the validator. OK stores the options; applying them is UpdateEditorSetings.

#include "EditorOptions.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QSpinBox;

class TEditorSetup : public QDialog {
    Q_OBJECT
public:
    explicit TEditorSetup(QWidget* parent = nullptr);

    void SetOptions(const EditorOptions& options);
    EditorOptions Options() const;

public slots:
    // Stores the options and closes the dialog; a failed write is reported and keeps it open.
    void OKClick();

private:
    QFontComboBox* font_ = nullptr;
    QSpinBox* fontSize_ = nullptr;
    QSpinBox* tabWidth_ = nullptr;
    QCheckBox* useSpaces_ = nullptr;
    QCheckBox* wordWrap_ = nullptr;
    QCheckBox* showLineBreaks_ = nullptr;
    QCheckBox* showWhiteSpace_ = nullptr;
    QCheckBox* completeEndTag_ = nullptr;
    QCheckBox* endTagOnGreater_ = nullptr;
    QCheckBox* expandOnTab_ = nullptr;
    QCheckBox* restoreSession_ = nullptr;
    QCheckBox* spellCheck_ = nullptr;
    QComboBox* validator_ = nullptr;
};
