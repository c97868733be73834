/*
 * Describes the INPUT element in one table and uses it to build the dialog's form, to write the
 * tag and to read an existing one. The two exported functions are the ways in: inside
 * RunDialogFrame each creates a TINPUT, hands it the document, fills it and lets it run. Inserting
 * starts from a preset type and stores the result on OK, while editing starts from the given tag
 * and leaves the rest to RunTagEdit.
 */
#include "tagdialogs/TINPUT.h"

#include "common/LinkText.h"
#include "files.h"
#include "platform/HostApplication.h"
#include "tagdialogs/CorectLocation1.h"
#include "tagdialogs/DescribedFields.h"
#include "tagdialogs/DialogFrame.h"
#include "tagdialogs/DialogHost.h"
#include "tagdialogs/TagDialogs.h"
#include "tagdialogs/TagEditing.h"

#include <QApplication>
#include <QFormLayout>

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. The form, InputTag and the reading in EditInputDialog all take it from here, so an
// attribute added as a row reaches all three.
const TagDescriptor& InputDescriptor() {
    static const TagDescriptor kInput = {"input", {
        {"type", TagFieldKind::Choice, "&Rodzaj pola",
         "|text|search|email|url|tel|password|number|range|date|month|week|time|datetime-local|"
         "color|checkbox|radio|file|hidden|submit|reset|button|image"},
        {"name", TagFieldKind::Text, "&Nazwa"},
        {"value", TagFieldKind::Text, "&Wartość"},
        {"placeholder", TagFieldKind::Text, "&Podpowiedź w pustym polu"},
        {"required", TagFieldKind::Flag, "Pole wymagan&e"},
        {"pattern", TagFieldKind::Text, "Wzór (wyrażenie re&gularne)"},
        {"min", TagFieldKind::Text, "Naj&mniejsza wartość"},
        {"max", TagFieldKind::Text, "Najw&iększa wartość"},
        {"step", TagFieldKind::Text, "&Krok"},
        {"maxlength", TagFieldKind::Number, "Najwięcej &znaków"},
        {"autocomplete", TagFieldKind::Choice, "&Uzupełnianie przez przeglądarkę",
         "|on|off|name|email|username|new-password|current-password|tel|street-address|"
         "postal-code|country"},
        {"src", TagFieldKind::File, "R&ysunek przycisku (image)"},
        {"alt", TagFieldKind::Text, "&Tekst zastępczy rysunku"},
        {"disabled", TagFieldKind::Flag, "Pole wyłą&czone"},
        {"readonly", TagFieldKind::Flag, "Tylko do &odczytu"},
        {"autofocus", TagFieldKind::Flag, "&Fokus po wczytaniu strony"},
    }};
    return kInput;
}

std::string InputTag(const TagFieldValues& values, const std::string& ending) {
    return WrittenStartTag(InputDescriptor(), values, ending);
}

TINPUT::TINPUT(const std::string& fileName, QWidget* parent, const AttributePages::Files& files)
    : TagDialogWindow(QStringLiteral("Pole formularza <INPUT>"), "input", fileName, parent, files) {
    setObjectName(QStringLiteral("TINPUT"));
    auto* form = new QFormLayout(definitionPage());
    // The picture chooser serves fields of kind File, which in this table is src alone, so it
    // ignores its argument. It holds fileName by value because it runs after the constructor's
    // reference parameter may be gone.
    fields_ = std::make_unique<DescribedFields>(
        definitionPage(), form, InputDescriptor(), [fileName](const TagField&) {
            // Cancelling gives an empty string. Otherwise the file is placed first and the link is
            // made from the placed path.
            std::string chosen;
            OpenGraphicsDialog(&chosen, CurrentHost());
            if (chosen.empty()) return std::string();
            return DocumentLink(PlaceChosenFile(chosen, fileName), fileName);
        });
    finishLayout();
    // Found by attribute name, so the table must keep a row called "type".
    fields_->Field("type")->setFocus();
}

// Defined here because the header only declares DescribedFields, and unique_ptr needs the complete
// type to delete it.
TINPUT::~TINPUT() = default;

void TINPUT::Fill(const TagFieldValues& values) {
    fields_->Fill(values);
}

TagFieldValues TINPUT::Fields() const {
    return fields_->Values();
}

// The tag joins the table's values with the ending from the attribute pages. The second part stays
// empty, as INPUT has no end tag in HTML.
THtmlTagData TINPUT::Result() const {
    return {InputTag(Fields(), attributePages().TagEnding()), std::string()};
}

extern "C" void ExecuteInputDialog(THtmlTagData* result, HostApplication* app,
                                   const std::string& fileName, const DialogDocument& document) {
    RunDialogFrame("tagdialogs.so", result, app, [&](THtmlTagData& out) {
        // Without windows the function leaves the record as RunDialogFrame passed it in;
        // cancelling the dialog below does the same.
        if (!HasWindows()) return;
        TINPUT dialog(fileName, ParentOf(app));
        dialog.setDocument(document);
        dialog.Fill({{"type", "text"}});
        if (dialog.exec() == QDialog::Accepted) out = dialog.Result();
    });
}

extern "C" void EditInputDialog(THtmlTagData* result, HostApplication* app,
                                const std::string& fileName, const std::string& tag,
                                const DialogDocument& document) {
    RunDialogFrame("tagdialogs.so", result, app, [&](THtmlTagData& out) {
        if (!HasWindows()) return;
        TINPUT dialog(fileName, ParentOf(app));
        dialog.setDocument(document);
        // The fields start from the attributes in the tag, without the preset type used when
        // inserting. RunTagEdit also gets the old tag itself.
        dialog.Fill(ReadTagFields(tag, InputDescriptor()));
        RunTagEdit(dialog, tag, out);
    });
}
