/*
 * Settles, before a save, which encoding the current document goes out in, asking the user where
 * the choice matters. It first works out the encoding from the state and the text, then may offer
 * to declare it in the page, and last looks for characters it lacks. The answers are written to
 * the editor's text and to the caller's state, so the caller has to make the bytes from both only
 * after this returns with proceed set.
 */
#include "shell/EncodingOnSave.h"

#include "common/DocumentEncoding.h"
#include "common/EncodingDeclaration.h"
#include "common/EncodingNames.h"
#include "common/MessageBoxes.h"
#include "common/ReferenceContext.h"
#include "common/TextCodec.h"
#include "common/Win1250.h"

#include <cstddef>

namespace {

// The cast matters where char is signed: byte 0xC4 would be negative and never reach 0x80.
bool HasByteBeyondAscii(const std::string& text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    return false;
}

std::string CharacterAt(const std::string& text, std::size_t at) {
    char32_t cp = 0;
    std::size_t length = 0;
    // Gives the whole UTF-8 sequence starting at the offset, or an empty string when it cannot be
    // decoded.
    return DecodeUtf8(text, at, cp, length) ? text.substr(at, length) : std::string();
}

// The text declares the encoding now; the state follows.
void Declare(EditFileState& state, const std::string& text, FileKind kind,
             const std::string& encoding) {
    const std::string declared = WithEncodingDeclaration(text, kind, encoding);
    // An unchanged text is not put back, so it costs no undo step.
    if (declared != text) ReplaceEditedUnicode(declared);
    // Read back from the text rather than copied from the argument, so the state holds the label
    // as DeclaredLabel reports it.
    state.declared = DeclaredLabel(declared, kind);
}

}  // namespace

EncodingSettlement SettleEncodingBeforeSave(const std::string& fileName, EditFileState& state) {
    EncodingSettlement result;
    const FileKind kind = FileKindOf(fileName);
    std::string text = GetEditedUnicode();
    const FileEncoding decided = state.charset.empty()
                                     ? NewDocumentEncoding(text, fileName)
                                     : FileEncoding{state.charset, state.bom, state.kept};
    FileEncoding encoding = SaveEncoding(decided, state.declared, DeclaredLabel(text, kind));

    // A page without a declaration is read by a browser in whatever it guesses.
    const bool declares = kind == FileKind::Html || kind == FileKind::Xml;
    // Offered when such letters go into a page that had none, not for one a browser has read
    // so all along.
    if (declares && !state.declarationDeclined && !state.beyondAscii && !encoding.bom &&
        DeclaredLabel(text, kind).empty() &&
        !(kind == FileKind::Xml && encoding.charset == "utf-8") && HasByteBeyondAscii(text)) {
        const std::string name = DeclarationName(encoding.charset);
        if (Messages().AskYesNo("Dokument nie deklaruje swojego kodowania, a zawiera znaki spoza "
                                "ASCII. Dodać do niego deklarację kodowania " +
                                name + ", aby przeglądarka odczytała go tak samo?") ==
            kAnswerYes) {
            Declare(state, text, kind, encoding.charset);
            // A new document gets its charset fixed here, to match the declaration just added; one
            // that already has a charset keeps it.
            if (state.charset.empty()) {
                state.charset = encoding.charset;
                state.bom = encoding.bom;
            }
            // Declaring may have shifted the text, and the offsets found below must fit what the
            // editor holds now.
            text = GetEditedUnicode();
        } else {
            // Kept in the state, so later saves with it do not ask again.
            state.declarationDeclined = true;
        }
    }

    const std::vector<std::size_t> unmappable = UnmappableCharacters(text, encoding.charset);
    if (unmappable.empty()) return result;
    const std::string name = DisplayNameOf(encoding.charset);
    // Looks only at the characters the encoding lacks; npos means that references can stand for
    // all of them without a question.
    const std::size_t at = FirstReferenceChangingMeaning(text, unmappable, kind);
    if (at != std::string::npos) {
        const std::string where =
            kind == FileKind::StyleSheet ? "w arkuszu stylów"
            : kind == FileKind::Script   ? "w skrypcie"
                                         : "w skrypcie, stylu albo adresie";
        switch (Messages().AskYesNoCancel(
            "Kodowanie " + name + " nie ma znaku \"" + CharacterAt(text, at) +
            "\" (i być może innych), który stoi " + where +
            ". Zapisany jako odwołanie &#N; zmieniłby znaczenie.\n\nZapisać dokument w UTF-8 "
            "(deklaracja kodowania zostanie zaktualizowana)?\n\nTak: zapisz w UTF-8.\nNie: "
            "zachowaj kodowanie " +
            name + " i zapisz odwołania &#N;.")) {
            case kAnswerYes:
                Declare(state, text, kind, "utf-8");
                // Charset, mark and kept together make up the FileEncoding rebuilt at the next
                // save, so all three change at once.
                state.charset = "utf-8";
                state.bom = false;
                state.kept = nullptr;
                // No notice, since no references are written.
                return result;
            case kAnswerNo:
                break;
            // Cancel, or any answer other than yes and no, stops the save.
            default:
                result.proceed = false;
                return result;
        }
    }
    // Reached when references do no harm or the user accepted them; the notice counts them all,
    // not just the one asked about.
    const std::size_t n = unmappable.size();
    if (n == 1) {
        result.notice = "Zapisano 1 znak jako odwołanie &#N;: kodowanie " + name + " go nie ma.";
    } else {
        // 2-4 znaki, 5-21 znaków, 22-24 znaki ...
        const bool few = n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 12 || n % 100 > 14);
        // For example, 22 ends in 2 and lies outside 12-14, so it takes "znaki"; 12 and 112 take
        // "znaków".
        result.notice = "Zapisano " + std::to_string(n) + (few ? " znaki" : " znaków") +
                        " jako odwołania &#N;: kodowanie " + name + " ich nie ma.";
    }
    return result;
}
