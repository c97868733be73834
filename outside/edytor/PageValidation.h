#pragma once
// "Sprawdź poprawność" for the editor window: the current document's text is checked off the
// window's thread (typing goes on), its problems fill the problem list under the text, and the
// list takes the focus with its first problem selected. A problem chosen in the list puts the
// caret at its line and column in the document it came from, and the focus back in the text.

#include <QObject>
#include <QPointer>

class TEditDocument;
class TEditorWindow;
class TProblemList;
struct ValidationResult;

class TPageValidation : public QObject {
    Q_OBJECT
public:
    // The list docks in the window; the window's current document is checked.
    explicit TPageValidation(TEditorWindow* window);

    // Checks the current document; nothing without one. A check still running is forgotten.
    void Run();
    bool Running() const { return running_; }
    TProblemList* List();
    // Puts the caret at the 1-based line and column of the checked document (line 0: its start).
    void GoTo(int line, int column);

signals:
    // The list shows the result of a run.
    void finished();

private:
    void Finish(unsigned generation, const ValidationResult& result, const QString& validator);

    TEditorWindow* window_;
    TProblemList* list_ = nullptr;
    QPointer<TEditDocument> checked_;
    unsigned generation_ = 0;
    bool running_ = false;
};
