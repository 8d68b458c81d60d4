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

    std::size_t slotCount = 16;
    while (slotCount < 4 * m_words.size())
        slotCount *= 2;
    m_slots.resize(slotCount);
    m_slotMask = slotCount - 1;
    for (int id = 0; id < int(m_words.size()); ++id) {
        const QString &word = m_words[std::size_t(id)];
        std::size_t at = wordHash(word) & m_slotMask;
        while (m_slots[at].id >= 0)
            at = (at + 1) & m_slotMask;
        m_slots[at] = {word.constData(), word.size(), id};
    }

    m_entriesByFirstWord.resize(m_words.size());
    for (int e = 0; e < int(m_entries.size()); ++e) {
        const Entry &entry = m_entries[std::size_t(e)];
        // A keyword without words cannot be found by a word index; the tables
        // hold none (a test finds every keyword in its own text).
        if (entry.firstWord < entry.endWord)
            m_entriesByFirstWord[std::size_t(m_entryWords[std::size_t(entry.firstWord)])].push_back(e);
    }

    const auto addCodes = [this](const QStringList &codes, ViewMap &map) {
        for (const QString &code : codes) {
            // Lowered as AdditiveChecker lowers the tags it looks up.
            m_store.push_back(TextWords::matchingForm(code));
            map.emplace(key(m_store.back()), code);
        }
    };
    m_store.reserve(std::size_t(KeywordTables::nonVeganAdditiveCodes().size()
                                + KeywordTables::sourceUncertainAdditiveCodes().size()
                                + KeywordTables::veganLabels().size()));
    addCodes(KeywordTables::nonVeganAdditiveCodes(), m_nonVeganCodes);
    addCodes(KeywordTables::sourceUncertainAdditiveCodes(), m_sourceUncertainCodes);

    // Distinct first characters of the rennet cheese names; the table is far
    // below the 64 names one bit mask can mark.
    Q_ASSERT(KeywordTables::animalRennetCheeses().size() <= 64);
    for (const QString &cheese : KeywordTables::animalRennetCheeses()) {
        if (!cheese.isEmpty() && !m_cheeseFirstUnits.contains(cheese.front()))
            m_cheeseFirstUnits.append(cheese.front());
    }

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
        const int id = wordId(word);
        if (id < 0)
            return;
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

int KeywordIndex::wordId(QStringView word) const
{
    for (std::size_t at = wordHash(word) & m_slotMask;; at = (at + 1) & m_slotMask) {
        const Slot &slot = m_slots[at];
        if (slot.id < 0)
            return -1;
        if (slot.size == word.size() && std::equal(word.begin(), word.end(), slot.data))
            return slot.id;
    }
}

QStringList KeywordIndex::rennetCheesesIn(QStringView loweredText) const
{
    // Try a name only where its first character stands: one vectorised scan
    // per distinct first character instead of one full search per name.
    const QStringList &cheeses = KeywordTables::animalRennetCheeses();
    quint64 found = 0; // bit k: cheeses[k] occurs
    for (const QChar first : m_cheeseFirstUnits) {
        for (qsizetype at = loweredText.indexOf(first); at >= 0; at = loweredText.indexOf(first, at + 1)) {
            const QStringView rest = loweredText.mid(at);
            for (qsizetype k = 0; k < cheeses.size() && k < 64; ++k) {
                const QString &cheese = cheeses[k];
                // The second character rules out most places before a compare.
                if (cheese.front() == first && rest.size() >= cheese.size()
                    && (cheese.size() < 2 || rest[1] == cheese[1]) && rest.startsWith(cheese))
                    found |= quint64(1) << k;
            }
        }
    }
    if (found == 0)
        return {};

    QStringList result;
    for (qsizetype k = 0; k < cheeses.size() && k < 64; ++k) {
        if (!(found & (quint64(1) << k)))
            continue;
        bool insideLonger = false;
        for (qsizetype other = 0; other < cheeses.size() && !insideLonger; ++other) {
            insideLonger =
                (found & (quint64(1) << other)) && cheeses[other] != cheeses[k] && cheeses[other].contains(cheeses[k]);
        }
        if (!insideLonger)
            result.append(cheeses[k]);
    }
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
