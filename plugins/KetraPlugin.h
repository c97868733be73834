/*
 * Ketra II plug-in protocol.
 *
 * A plug-in is an ELF shared object whose file name ends in ".plg" (in any letter case), placed
 * anywhere below the program folder (the folder of the Ketra2000 program file). Folders whose
 * name starts with "." are not searched, symbolic links to folders are not followed, and only
 * regular files count. At start the program loads every plug-in, asks it where its menu item
 * goes, adds the item and unloads it again; choosing the item loads it, runs it and unloads it.
 *
 * Build one with nothing but this header:
 *
 *     cc -shared -fPIC -fvisibility=hidden -I<folder of this header> -o myplugin.plg myplugin.c
 *
 * and copy myplugin.plg below the program folder. This header is plain C (C89 with <stdint.h>)
 * and usable from C++; it needs no library of the program at build time.
 *
 * ------------------------------------------------------------------------------------------
 * Texts
 * ------------------------------------------------------------------------------------------
 * - Document text, tag texts, command identifiers and captions are Windows-1250: one byte a
 *   character, Polish letters included ("Narzędzia" is "Narz\xEA" "dzia"). A character that
 *   Windows-1250 lacks travels as the HTML reference "&#N;".
 * - File names are bytes of the file system's encoding (UTF-8 on a usual system).
 * - The application's title and help file name in KetraApplication are UTF-8, as the windowing
 *   toolkit shows them.
 * - A caption is a length-prefixed text in a buffer of KETRA_CAPTION_SIZE (256) bytes supplied by
 *   the program: byte 0 holds the length (0 .. 255), bytes 1 .. length the characters; no
 *   terminating zero is needed. The program fills the buffer with zeros before each call and
 *   reads at most 255 characters. An empty menu or item caption leaves the plug-in out.
 *
 * ------------------------------------------------------------------------------------------
 * Exports of a plug-in, found by name (ELF has no ordinals; the names are case-sensitive)
 * ------------------------------------------------------------------------------------------
 * Declare them with KETRA_PLUGIN_EXPORT so they leave the shared object with default visibility
 * and C linkage. All are called on the program's one user-interface thread.
 *
 *   int InstallAsPlugin(void)                      required; nonzero: this file is a plug-in
 *   int ISMenuShortcut(void)                       required; nonzero: it wants a menu item
 *   void InstallInMenu(unsigned char* caption)     required; the top-level menu that receives the
 *                                                  item, compared without regard to letter case
 *                                                  with the menu's caption as stored ("&" counts):
 *                                                  "wstaw" lands in "Wstaw"; a caption no menu has
 *                                                  becomes a new menu in front of "Opcje"
 *   void InstallInSubSubMenu(unsigned char* caption)
 *                                                  optional; a submenu of that menu (found the same
 *                                                  way, appended when missing); empty: none
 *   void InstallInMenuCaption(unsigned char* caption)
 *                                                  required; the caption of the plug-in's own item
 *   int32_t ReturnMode(void)                       required when run; KETRA_RETURN_NOTHING (0):
 *                                                  run without result; KETRA_RETURN_TAGS (1): run
 *                                                  with a KetraTagData result; any other value:
 *                                                  the plug-in is loaded and unloaded, not run
 *   void ExecutePlugin(KetraTagData* result, const KetraApplication* app)
 *                                                  required when run; does the plug-in's work
 *                                                  (normally a modal window) and returns when it
 *                                                  is done. result is NULL in return mode 0; in
 *                                                  mode 1 it starts with two empty texts, and the
 *                                                  program puts a non-empty start text before and
 *                                                  a non-empty end text after the selection of the
 *                                                  current document (a new document when none is
 *                                                  open). Two empty texts insert nothing.
 *   int32_t KetraPluginAbiVersion(void)            optional; KETRA_PLUGIN_ABI_VERSION as the plug-in
 *                                                  was built; missing means 1. KETRA_PLUGIN_DEFINE_
 *                                                  ABI_VERSION() below defines it.
 *
 * A plug-in that lacks a required installation export, answers zero to InstallAsPlugin or
 * ISMenuShortcut, gives an empty caption, or was built for another ABI version is left out at
 * start without a message. A missing ReturnMode or ExecutePlugin at a click is reported with the
 * program's library error message.
 *
 * ------------------------------------------------------------------------------------------
 * Rules for ExecutePlugin
 * ------------------------------------------------------------------------------------------
 * - The program unloads the plug-in as soon as ExecutePlugin returns. Before returning, destroy
 *   everything that could run the plug-in's code later: windows and other toolkit objects
 *   (delete them; do not leave them to a deferred deletion such as Qt's deleteLater), timers,
 *   threads (join them), web views, callbacks registered anywhere in the program or in a shared
 *   library, and handlers of signals or of process exit (atexit).
 *   The program delivers pending deferred deletions before unloading and keeps the code of a
 *   plug-in mapped afterwards, so a plug-in breaking this rule does not crash it; but what it
 *   left behind may still run later, outside any call, and is never released.
 * - Static data may or may not keep its value from one run to the next: do not rely on either.
 *   Keep settings of your own in a file of your own.
 * - Let no C++ exception leave an export. The program catches one, reports it in one message
 *   naming the plug-in and giving the exception's text, and unloads the plug-in; a crash inside a
 *   call, its loading included, is reported in one message too, and the user is asked to save and
 *   restart (after a crash inside a modal loop of the plug-in's own the program offers to save
 *   the documents and ends). A plug-in that crashed the program while it was being loaded is
 *   left out at the next starts until the user lets it be tried again.
 * - Windows of a Qt 6 plug-in are shown modally with app->main_window as their parent; the
 *   plug-in uses the program's Qt libraries (the ones already loaded), so it must be built
 *   against Qt 6. Do not create a QApplication of your own.
 *
 * ------------------------------------------------------------------------------------------
 * Versions
 * ------------------------------------------------------------------------------------------
 * KETRA_PLUGIN_ABI_VERSION changes when a plug-in built with an older header could misbehave with
 * a newer program or the other way round: a changed export signature or meaning, a changed or
 * removed field, a changed calling rule. The program runs only plug-ins of its own ABI version.
 * KETRA_PLUGIN_API_VERSION grows, with the ABI version kept, when something is only added: a new
 * program export, a new field at the end of KetraApplication or KetraTagData (each starts with
 * its size, so a plug-in checks that a field lies inside `size` before reading it), a new
 * optional plug-in export. It starts at 1 again when the ABI version changes. A plug-in that
 * needs an addition checks app->api_version and looks program exports of a newer API version up
 * with dlsym(RTLD_DEFAULT, name) instead of linking to them.
 *
 * ------------------------------------------------------------------------------------------
 * Exports of the program, for plug-ins
 * ------------------------------------------------------------------------------------------
 * The program file exports the functions declared at the end of this header. Call them from the
 * user-interface thread while ExecutePlugin runs; link to them by leaving them undefined in the
 * plug-in (the default for shared objects) or find them with dlsym(RTLD_DEFAULT, name). They act
 * on the current document of the editor; with no document open they do nothing and the readers
 * return empty texts and 0. Positions and lengths are 0-based character counts.
 * A call that breaks these rules does nothing and leaves the document as it was: a text that is
 * NULL with a length above 0, a negative position, count or length.
 * (The program's own libraries also find the editor's functions under the plain names GetText,
 * SetText, InsertHTMLTag ...; those take C++ strings and are not part of this protocol.)
 */
#ifndef KETRA_PLUGIN_H
#define KETRA_PLUGIN_H

#include <stddef.h>
#include <stdint.h>

#define KETRA_PLUGIN_ABI_VERSION 1
#define KETRA_PLUGIN_API_VERSION 1

#define KETRA_CAPTION_SIZE 256
#define KETRA_CAPTION_MAX 255

#define KETRA_RETURN_NOTHING 0
#define KETRA_RETURN_TAGS 1

#ifdef __cplusplus
#define KETRA_PLUGIN_EXTERN_C extern "C"
#else
#define KETRA_PLUGIN_EXTERN_C
#endif
#define KETRA_PLUGIN_EXPORT KETRA_PLUGIN_EXTERN_C __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

/*
 * The program's application object, valid for the length of one ExecutePlugin call. Layout of
 * ABI 1 (x86-64 and other LP64 targets): size 4 bytes, abi_version 4, api_version 4, 4 bytes of
 * padding, then four pointers of 8 bytes; fields of later API versions follow `host`.
 */
typedef struct KetraApplication {
    uint32_t size;        /* sizeof(KetraApplication) as the program was built */
    uint32_t abi_version; /* KETRA_PLUGIN_ABI_VERSION of the program */
    uint32_t api_version; /* KETRA_PLUGIN_API_VERSION of the program */
    void* main_window;    /* the program's main window (a QWidget*), parent of the plug-in's
                             modal windows; may be NULL */
    const char* title;     /* UTF-8 application title, the caption of message boxes */
    const char* help_file; /* UTF-8 path of the program's help file */
    void* host;            /* the program's own; for the libraries of the program only */
} KetraApplication;

/*
 * The result of a plug-in of return mode 1: a start text and an end text, both empty at first.
 * The plug-in sets them through the two functions in the record, which copy `length` bytes of
 * Windows-1250 text (a zero byte is no terminator; text may be NULL when length is 0, NULL with
 * a length above 0 keeps the earlier value) and replace any earlier value; the plug-in keeps its own memory. The record is valid only while
 * ExecutePlugin runs; do not keep its address. Layout of ABI 1 (LP64): size 4 bytes,
 * 4 bytes of padding, then three pointers of 8 bytes.
 */
typedef struct KetraTagData {
    uint32_t size;   /* sizeof(KetraTagData) as the program was built */
    void* host_data; /* the program's; do not touch */
    void (*set_start_tag)(struct KetraTagData* self, const char* text, size_t length);
    void (*set_end_tag)(struct KetraTagData* self, const char* text, size_t length);
} KetraTagData;

/* The plug-in's exports as the program calls them. */
typedef int (*KetraInstallAsPluginProc)(void);
typedef int (*KetraISMenuShortcutProc)(void);
typedef void (*KetraCaptionProc)(unsigned char* caption);
typedef int32_t (*KetraReturnModeProc)(void);
typedef void (*KetraExecutePluginProc)(KetraTagData* result, const KetraApplication* app);
typedef int32_t (*KetraPluginAbiVersionProc)(void);

/* Defines the optional KetraPluginAbiVersion export with this header's ABI version. */
#define KETRA_PLUGIN_DEFINE_ABI_VERSION()                               \
    KETRA_PLUGIN_EXPORT int32_t KetraPluginAbiVersion(void) {           \
        return KETRA_PLUGIN_ABI_VERSION;                                \
    }

/* --- Exports of the program (API version 1) ------------------------------------------------- */

/* Runs a command of the program by its identifier ("command_boldfont"; letter case does not
   matter); unknown identifiers do nothing. */
void ExecuteKetraCommand(const char* command_id);
/* Opens a file in a new edit window. name: a length-prefixed file name (byte 0 the length, at
   most 255 bytes follow); the name is copied. */
void OpenEditFileA(const unsigned char* name);

/* The texts below are copies made for the caller, each ending with a zero byte after `*length`
   bytes (length may be NULL); release them with KetraFreeText. NULL only when memory ran out. */
char* KetraGetText(size_t* length);        /* whole text of the current document */
char* KetraGetEditedBuffor(size_t* length); /* the same, as the dialogs of the program read it */
char* KetraGetSelText(size_t* length);     /* selected text */
void KetraFreeText(char* text);

/* Texts given to the program are `length` bytes, copied at once. */
void KetraSetText(const char* text, size_t length);    /* replaces the whole text */
void KetraSetSelText(const char* text, size_t length); /* replaces the selection */
void KetraReplaceTextArea(int32_t position, int32_t count, const char* text, size_t length);
/* Puts start before and end after the selection, as one step to undo. */
void KetraInsertHTMLTag(const char* start, size_t start_length, const char* end,
                        size_t end_length);

int32_t KetraGetSelStart(void);
int32_t KetraGetSelLength(void);
void KetraSetSelStart(int32_t position); /* caret at the position, nothing selected */
void KetraSetSelLength(int32_t length);  /* selects from the selection start */

#ifdef __cplusplus
}
#endif

#endif /* KETRA_PLUGIN_H */
