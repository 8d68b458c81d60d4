#include "engine/KeywordReading.h"

#include "engine/ReadingRules.h"
#include "engine/TextWords.h"

namespace ostrel {

// Stems by their first two letters, with the plant compounds each stands in.
void KeywordIndex::buildCompoundStems()
{
    m_stemBucketByPair.assign(32 * 32, 0);
    for (const QString &ending : ReadingRules::compoundPlantEndings())
        m_plantEndings.push_back(TextWords::matchingForm(ending));
    m_stemBuckets.emplace_back(); // bucket 0: no stem starts with the pair
    for (const CompoundStem &stem : ReadingRules::compoundStems()) {
        // A stem stands for a one-word keyword; a test reads every stem in a compound.
        const auto word = m_wordIds.find(key(stem.keyword));
        Q_ASSERT(word != m_wordIds.end() && (m_roles[std::size_t(word->second)] & firstWord));
        const QString lowered = TextWords::matchingForm(stem.stem);
        const bool coded = lowered.size() >= 2 && letterCode(lowered[0].unicode()) && letterCode(lowered[1].unicode());
        Q_ASSERT(coded);
        if (word == m_wordIds.end() || !coded)
            continue;
        CompoundStemEntry entry {lowered, word->second, {}};
        for (const QString &trap : ReadingRules::compoundTraps()) {
            const QString loweredTrap = TextWords::matchingForm(trap);
            for (qsizetype at = loweredTrap.indexOf(lowered); at >= 0; at = loweredTrap.indexOf(lowered, at + 1))
                entry.traps.emplace_back(loweredTrap, at);
        }
        // "Pflanzenschmalz", "växtmjölk": a plant word glued before the stem.
        for (const QString &prefix : ReadingRules::compoundPlantPrefixes()) {
            const QString loweredPrefix = TextWords::matchingForm(prefix);
            entry.traps.emplace_back(loweredPrefix + lowered, loweredPrefix.size());
        }
        quint8 &bucket
            = m_stemBucketByPair[std::size_t(letterCode(lowered[0].unicode()) * 32 + letterCode(lowered[1].unicode()))];
        if (bucket == 0) {
            Q_ASSERT(m_stemBuckets.size() < 256);
            bucket = quint8(m_stemBuckets.size());
            m_stemBuckets.emplace_back();
        }
        m_stemBuckets[bucket].push_back(int(m_stems.size()));
        m_stems.push_back(std::move(entry));
    }
    // The longest stem at a place wins: "kabeljauw" before "kabeljau", "makrilli" before "makrill".
    for (std::vector<int> &bucket : m_stemBuckets) {
        std::stable_sort(bucket.begin(), bucket.end(),
            [this](int a, int b) { return m_stems[std::size_t(a)].stem.size() > m_stems[std::size_t(b)].stem.size(); });
    }
}

void KeywordIndex::findCompound(QStringView text, Token &token) const
{
    const QStringView word = text.sliced(token.start, token.end - token.start);
    int second = letterCode(word[0].unicode());
    for (qsizetype at = 0; at + 1 < word.size(); ++at) {
        const int first = second;
        second = letterCode(word[at + 1].unicode());
        if (first == 0 || second == 0)
            continue;
        const quint8 bucket = m_stemBucketByPair[std::size_t(first * 32 + second)];
        if (bucket == 0)
            continue;
        for (const int s : m_stemBuckets[bucket]) {
            const CompoundStemEntry &stem = m_stems[std::size_t(s)];
            // Every stem is longer than its pair: the third letter rules out most places inline.
            if (word.size() - at < stem.stem.size() || word[at + 2] != stem.stem[2]
                || !word.sliced(at).startsWith(stem.stem))
                continue;
            const bool inTrap = std::any_of(stem.traps.cbegin(), stem.traps.cend(), [&](const auto &trap) {
                const qsizetype start = at - trap.second;
                return start >= 0 && word.sliced(start).startsWith(trap.first);
            });
            // What follows the stem may say the word names something free of it or standing in for it
            // ("gelatinefrei", "Käsealternativen", "Fleischersatzprodukt"). A short ending may be followed
            // by its inflection only (up to three letters), so "Freiland" or "tonic" after a stem is no
            // absence.
            const QStringView rest = word.sliced(at + stem.stem.size());
            const bool plantEnding
                = std::any_of(m_plantEndings.cbegin(), m_plantEndings.cend(), [&](const QString &ending) {
                      return (ending.size() >= 6 || rest.size() <= ending.size() + 3) && rest.startsWith(ending);
                  });
            if (plantEnding) {
                // The rest of the word is the ending, whatever stem it holds ("makkarakorvike", where "korv" is Swedish sausage).
                token.trapped = true;
                return;
            }
            if (inTrap) {
                token.trapped = true;
                continue;
            }
            token.compound = stem.word;
            return;
        }
    }
}

// A word a keyword can start with ("[*]" of a plant phrase): "no" of "vino no vegano" is not one, so
// "[*] vegano" leaves that keyword whole.

} // namespace ostrel
