#pragma once
// The "Wskaż rysunek" button of the table and cell dialogs: the chosen picture becomes the
// BACKGROUND link, relative to the document's folder; a picture outside that folder is first
// offered to the file location corrector, whose result is linked instead.

#include <functional>
#include <string>

struct BackgroundServices {
    // The picture the user chose (UTF-8 path), "" when cancelled or when the file dialogs could
    // not be called (they report that themselves).
    std::function<std::string()> choosePicture;
    // The corrector: the path to link after it ran, the source path when nothing was moved.
    std::function<std::string(const std::string& documentFile, const std::string& source)> correct;
};

// The new BACKGROUND text (Windows-1250 link text); "" when no picture was chosen.
[[nodiscard]] std::string BrowseBackground(const std::string& documentFile,
                                           const BackgroundServices& services);
