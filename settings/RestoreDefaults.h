#pragma once
// "Przywróć domyślne" of a settings page over shipped data (tool pages, key bindings, tag
// definitions): the user's own changes of that data are removed (UserData), so the installed
// data counts again; what the user made himself (a page of his own) stays.

#include <QString>

#include <functional>
#include <string>

class QPushButton;
class QWidget;

// The button; a press asks first ("Przywrócić …? Twoje zmiany zostaną usunięte."), then
// restores the data at `path` and calls `reload`. `what` names the data in the question
// ("domyślne paski narzędziowe").
QPushButton* NewRestoreDefaultsButton(const std::string& path, const QString& what,
                                      std::function<void()> reload, QWidget* parent);
