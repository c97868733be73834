// The wizard's plug-in exports. Built against the public plug-in header only: the program's own
// libraries are not linked, and the core this library carries stays inside it.

#include "KetraPlugin.h"

#include "KreatorTabel1.h"
#include "TableReader.h"
#include "common/CssForm.h"
#include "common/DocumentKind.h"
#include "common/MessageBoxes.h"
#include "common/Win1250.h"
#include "platform/Platform.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <string>

namespace {

// Windows-1250 caption from UTF-8 into the length-prefixed buffer.
void WriteCaption(unsigned char* caption, const char* utf8) {
    if (!caption) return;
    std::string text;
    const std::string source(utf8);
    for (std::size_t pos = 0; pos < source.size();) {
        char32_t code = 0;
        std::size_t length = 1;
        if (!DecodeUtf8(source, pos, code, length)) code = U'?';
        const int byte = UnicodeToWin1250(code);
        text += static_cast<char>(byte < 0 ? '?' : byte);
        pos += length;
    }
    const std::size_t length = text.size() < KETRA_CAPTION_MAX ? text.size() : KETRA_CAPTION_MAX;
    caption[0] = static_cast<unsigned char>(length);
    std::memcpy(caption + 1, text.data(), length);
}

// The program's text exports, looked up at the call: the plug-in links none of the program.
struct HostText {
    decltype(&KetraGetText) getText = nullptr;
    decltype(&KetraFreeText) freeText = nullptr;
    decltype(&KetraGetSelStart) selStart = nullptr;
    decltype(&KetraReplaceTextArea) replace = nullptr;
    decltype(&KetraSetSelStart) setSelStart = nullptr;

    HostText() {
        getText = reinterpret_cast<decltype(getText)>(dlsym(RTLD_DEFAULT, "KetraGetText"));
        freeText = reinterpret_cast<decltype(freeText)>(dlsym(RTLD_DEFAULT, "KetraFreeText"));
        selStart = reinterpret_cast<decltype(selStart)>(dlsym(RTLD_DEFAULT, "KetraGetSelStart"));
        replace = reinterpret_cast<decltype(replace)>(dlsym(RTLD_DEFAULT, "KetraReplaceTextArea"));
        setSelStart = reinterpret_cast<decltype(setSelStart)>(dlsym(RTLD_DEFAULT, "KetraSetSelStart"));
    }
    bool Usable() const { return getText && freeText && selStart && replace; }

    std::string Document() const {
        std::size_t length = 0;
        char* text = getText(&length);
        if (!text) return {};
        std::string copy(text, length);
        freeText(text);
        return copy;
    }
};

// The table of the document the caret stands in, when it stands in one.
struct DocumentTable {
    bool found = false;
    std::size_t start = 0;
    std::size_t end = 0;
    std::size_t caret = 0;
    std::string document;
};

DocumentTable TableAtCaret(const HostText& host) {
    DocumentTable table;
    if (!host.Usable()) return table;
    const std::int32_t caret = host.selStart();
    if (caret < 0) return table;
    table.caret = static_cast<std::size_t>(caret);
    table.document = host.Document();
    table.found = FindTableAt(table.document, static_cast<std::size_t>(caret), table.start,
                              table.end);
    return table;
}

}  // namespace

KETRA_PLUGIN_DEFINE_ABI_VERSION()

KETRA_PLUGIN_EXPORT int InstallAsPlugin(void) {
    return 1;
}

KETRA_PLUGIN_EXPORT int ISMenuShortcut(void) {
    return 1;
}

KETRA_PLUGIN_EXPORT void InstallInMenu(unsigned char* caption) {
    WriteCaption(caption, "Narzędzia");
}

KETRA_PLUGIN_EXPORT void InstallInSubSubMenu(unsigned char* caption) {
    WriteCaption(caption, "Kreatory");
}

KETRA_PLUGIN_EXPORT void InstallInMenuCaption(unsigned char* caption) {
    WriteCaption(caption, "Wizualny Kreator Tabel");
}

KETRA_PLUGIN_EXPORT int32_t ReturnMode(void) {
    return KETRA_RETURN_TAGS;
}

// Shows the wizard modally over the program's window and hands back the table when the user
// chose to export it. With the caret inside a table the wizard opens that table, and the export
// replaces it in the document (one step to undo) instead of inserting a new one; a table the
// wizard cannot hold is refused with the reason, and nothing changes. Every window of the wizard is a child of its main window and is deleted
// with it here, before the call returns, since the program unloads the library right after.
KETRA_PLUGIN_EXPORT void ExecutePlugin(KetraTagData* result, const KetraApplication* app) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    std::string text;
    bool newTable = true;
    const HostText host;
    DocumentTable opened;
    try {
        const PlatformScope platform;
        QWidget* parent = nullptr;
        if (app && app->size >= offsetof(KetraApplication, main_window) + sizeof(void*))
            parent = static_cast<QWidget*>(app->main_window);
        opened = TableAtCaret(host);
        TableReading reading;
        if (opened.found) {
            reading = ReadTable(opened.document, opened.start, opened.end);
            if (!reading.ok) {
                Messages().ShowMessage("Kreator nie otworzy tej tabeli: " + reading.error,
                                       MessageKind::Warning);
                return;
            }
        }
        {
            TMainPlug window(parent);
            if (opened.found) window.EditTable(std::move(reading));
            window.exec();
            if (window.Exported()) {
                text = window.ResultText();
                newTable = window.ExportsNewTable();
            }
        }
        // Deferred deletions of Qt's own that name the wizard's objects run now, not after the
        // library is gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } catch (const std::exception&) {
        text.clear();
    }
    // A new table on an HTML5 page takes the page's form: its sizes, colours and alignment as
    // CSS (common/CssForm.h). An edited table is written back as the wizard read it.
    if (!text.empty() && newTable && host.Usable()) {
        const std::string document = opened.document.empty() ? host.Document() : opened.document;
        if (DocumentKindOf(document) == DocumentKind::Html5) text = Html5Markup(text);
    }
    if (opened.found) {
        // The editor changes only what differs, so the rest of the table stays as written.
        if (!text.empty())
            host.replace(static_cast<std::int32_t>(opened.start),
                         static_cast<std::int32_t>(opened.end - opened.start), text.data(),
                         text.size());
        // The caret stays where it was in the table, not after it.
        if (!text.empty())
            host.setSelStart(static_cast<std::int32_t>(
                std::min(opened.caret, opened.start + text.size())));
        return;
    }
    if (result && result->set_start_tag && !text.empty()) {
        result->set_start_tag(result, text.data(), text.size());
        if (result->set_end_tag) result->set_end_tag(result, nullptr, 0);
    }
}
