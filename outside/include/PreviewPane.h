#pragma once
// The preview of a document's text in a web engine, as the editor engine sees it. The web
// engine (and the graphics stack it starts) lives in System/preview.so, loaded at the first
// preview: the program starts without it.
//
// ABI: the library exports `KetraCreatePreview` (C linkage) of type CreatePreviewProc; the pane
// it returns is a widget owned by `parent` (deleted with it). Only functions may be added at the
// end of PreviewPane; the library is built with the program, never separately. Programs and
// plug-ins reach it through CreatePreviewPane (platform/PreviewLibrary.h).

#include <functional>
#include <string>

class QWidget;

class PreviewPane {
public:
    virtual ~PreviewPane() = default;
    virtual QWidget* Widget() = 0;
    // Shows the text (Windows-1250) with relative addresses resolved in the folder; the scroll
    // position of the page shown before is kept.
    virtual void ShowText(const std::string& text, const std::string& folder) = 0;
    // The same for the text as the editing component holds it (UTF-8).
    virtual void ShowUnicode(const std::string& utf8, const std::string& folder) = 0;
    // Goes to the file (UTF-8 path) as it is on disk, its own charset declaration deciding.
    virtual void ShowFile(const std::string& path) = 0;
    // Called when the web engine's page process ends abnormally; the pane shows nothing after.
    virtual void SetEngineLostHandler(std::function<void()> handler) = 0;
};

extern "C" {
using CreatePreviewProc = PreviewPane* (*)(QWidget* parent);
}
