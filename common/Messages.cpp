/*
 * Wraps the installed message boxes for yes/no questions and library errors, and reads the file
 * filter for a kind of file from the settings, handing over a built-in list as the default.
 */
#include "common/MessageBoxes.h"
#include "common/SettingsKey.h"
#include "common/SettingsRegistry.h"
#include "common/TextUtils.h"

// Any answer but Yes (6) or No (7), for example Cancel (2), becomes 0, so callers have three
// values to handle.
int AskYesNo(const std::string& question) {
    const int answer = Messages().AskYesNo(question);
    return answer == kAnswerYes || answer == kAnswerNo ? answer : kAnswerNone;
}

std::string LibraryErrorText(const std::string& libraryName) {
    return "Błąd dostępu do biblioteki \"" + libraryName +
           "\"!. Funkcja nie może zostać zrealizowana!";
}

void ShowLibraryError(const std::string& libraryName) {
    Messages().ShowMessage(LibraryErrorText(libraryName), MessageKind::Error);
}

std::string ReadFileFilter(int kind) {
    const char* name = nullptr;
    const char* defaultList = nullptr;
    switch (kind) {
        case 1:
            name = "HTML";
            defaultList = ".html;.htm;.asp;.shtml;.shtm;.txt;*.css;*.js";
            break;
        case 2:
            name = "Graphics";
            defaultList = ".gif;.jpg;.jpeg;.png;*.bmp;";
            break;
        case 4:
            name = "Media";
            defaultList = ".mov;.mpg;.mid;.mpeg;.wav;*.asf;*.mp3";
            break;
        case 8:
            name = "Server Script";
            defaultList = ".pl;.php;.php3;.cgi;";
            break;
        default:
            // The kinds are matched one at a time: a sum such as 3 (1 + 2) ends here with an empty
            // filter, and the settings are not read.
            return std::string();
    }
    return ReadFamilyText(Settings(), setting::kFileFilters, name, defaultList);
}
