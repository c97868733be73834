/*
 * Loads one shared set of dictionaries on a pool thread, hands it over to the service's own thread
 * and then emits ready. Until then languages_ is null and words can be neither ignored nor added.
 * Later changes to the word lists are announced with wordsChanged.
 */
#include "SpellService.h"

#include "common/UserData.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThreadPool>

SpellService& SpellService::Instance() {
    static SpellService* service = new SpellService();  // lives to the end of the process
    return *service;
}

std::string SpellService::UserWordsFile() {
    return ConfigFolder() + "/slownik.txt";
}

void SpellService::Prepare() {
    if (languages_ || loading_) return;
    loading_ = true;
    const std::string file = UserWordsFile();
    QThreadPool::globalInstance()->start([this, file] {
        auto languages = std::make_shared<SpellLanguages>(SystemDictionaryFolders(), file);
        // The two a Polish author's pages use, so no page waits for them later.
        languages->Has("pl");
        languages->Has("en");
        // The worker itself leaves languages_ and loading_ alone; the queued call sets them on the
        // service's thread, before ready, so its slots find Ready() true.
        QMetaObject::invokeMethod(
            this,
            [this, languages] {
                languages_ = std::make_unique<SpellLanguages>(std::move(*languages));
                loading_ = false;
                emit ready();
            },
            Qt::QueuedConnection);
    });
}

void SpellService::WaitUntilReady() {
    Prepare();
    if (Ready()) return;
    // This loop delivers the queued call from Prepare, so it has to run on the service's thread.
    QEventLoop loop;
    connect(this, &SpellService::ready, &loop, &QEventLoop::quit);
    loop.exec();
}

int SpellService::LanguageId(const std::string& language) {
    for (std::size_t i = 0; i < languageIds_.size(); ++i)
        if (languageIds_[i] == language) return static_cast<int>(i) + 1;
    // Entries are not removed, so numbers in marks already drawn keep their meaning.
    languageIds_.push_back(language);
    return static_cast<int>(languageIds_.size());
}

std::string SpellService::LanguageOf(int id) const {
    return id >= 1 && id <= static_cast<int>(languageIds_.size()) ? languageIds_[id - 1]
                                                                   : std::string();
}

void SpellService::Ignore(const std::string& word) {
    if (!languages_) return;
    languages_->Ignore(word);
    emit wordsChanged();
}

bool SpellService::AddUserWord(const std::string& word) {
    if (!languages_) return false;
    const bool stored = languages_->AddUserWord(word);
    emit wordsChanged();
    return stored;
}
