#include "engine/KeywordIndex.h"

#include "engine/KeywordTables.h"
#include "engine/TextWords.h"

#include <QVarLengthArray>

#include <algorithm>

namespace ostrel {

const KeywordIndex &KeywordIndex::instance()
{
    static const KeywordIndex index;
    return index;
}

KeywordIndex::KeywordIndex()
{
    addTable(KeywordTables::dairyProductsAndEggs(), m_dairy);
    addTable(KeywordTables::meatRelatedIngredients(), m_meat);
    addTable(KeywordTables::alcoholRelatedIngredients(), m_alcohol);

    m_entriesByFirstWord.resize(m_words.size());
    for (int e = 0; e < int(m_entries.size()); ++e) {
        const Entry &entry = m_entries[std::size_t(e)];
        // A keyword without words cannot be found by a word index; the tables
        // hold none (the table check script would show one).
        if (entry.firstWord < entry.endWord)
            m_entriesByFirstWord[std::size_t(m_entryWords[std::size_t(entry.firstWord)])].push_back(e);
    }

    const auto addCodes = [this](const QStringList &codes, ViewMap &map) {
        for (const QString &code : codes) {
            m_store.push_back(code.toLower());
            map.emplace(key(m_store.back()), code);
        }
    };
    m_store.reserve(std::size_t(KeywordTables::nonVeganAdditiveCodes().size()
                                + KeywordTables::sourceUncertainAdditiveCodes().size()
                                + KeywordTables::veganLabels().size()));
    addCodes(KeywordTables::nonVeganAdditiveCodes(), m_nonVeganCodes);
    addCodes(KeywordTables::sourceUncertainAdditiveCodes(), m_sourceUncertainCodes);

    for (const QString &label : KeywordTables::veganLabels()) {
        m_store.push_back(TextWords::matchingForm(label.trimmed()));
        m_veganLabels.emplace(key(m_store.back()), 0);
    }
}

void KeywordIndex::addTable(const QList<LanguageKeywords> &table, KeywordMap &map)
{
    for (const LanguageKeywords &language : table) {
        map.insert(language.language, language.keywords);
        for (const QString &keyword : language.keywords) {
            Entry entry;
            entry.keyword = keyword;
            entry.firstWord = int(m_entryWords.size());
            const QString lowered = TextWords::matchingForm(keyword);
            TextWords::forEachWord(lowered, [this](QStringView word) {
                auto found = m_wordIds.find(key(word));
                int id = 0;
                if (found == m_wordIds.end()) {
                    id = int(m_words.size());
                    m_words.push_back(word.toString());
                    m_wordIds.emplace(key(m_words.back()), id);
                } else {
                    id = found->second;
                }
                m_entryWords.push_back(id);
            });
            entry.endWord = int(m_entryWords.size());
            m_entries.push_back(std::move(entry));
        }
    }
}

QStringList KeywordIndex::keywordsIn(QStringView loweredText) const
{
    // Which keyword words occur in the text: a bit per word id, and the list
    // of ids seen so the candidate keywords can be visited directly.
    const std::size_t wordCount = m_words.size();
    QVarLengthArray<quint64, 64> present((qsizetype(wordCount) + 63) / 64);
    std::fill(present.begin(), present.end(), 0);
    QVarLengthArray<int, 128> seen;
    const auto isPresent = [&present](int id) { return (present[id / 64] >> (id % 64)) & 1U; };

    TextWords::forEachWord(loweredText, [&](QStringView word) {
        const auto found = m_wordIds.find(key(word));
        if (found == m_wordIds.end())
            return;
        const int id = found->second;
        if (!isPresent(id)) {
            present[id / 64] |= quint64(1) << (id % 64);
            seen.append(id);
        }
    });

    QVarLengthArray<int, 32> matched;
    for (const int id : seen) {
        for (const int e : m_entriesByFirstWord[std::size_t(id)]) {
            const Entry &entry = m_entries[std::size_t(e)];
            bool all = true;
            for (int w = entry.firstWord + 1; w < entry.endWord && all; ++w)
                all = isPresent(m_entryWords[std::size_t(w)]);
            if (all)
                matched.append(e);
        }
    }
    std::sort(matched.begin(), matched.end());

    QStringList result;
    result.reserve(matched.size());
    for (const int e : matched)
        result.append(m_entries[std::size_t(e)].keyword);
    return result;
}

QString KeywordIndex::lookup(const ViewMap &map, QStringView loweredCode)
{
    const auto found = map.find(key(loweredCode));
    return found == map.end() ? QString() : found->second;
}

bool KeywordIndex::isVeganLabel(QStringView normalizedLabel) const
{
    return m_veganLabels.find(key(normalizedLabel)) != m_veganLabels.end();
}

} // namespace ostrel
