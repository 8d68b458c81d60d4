#include "engine/KeywordIndex.h"

#include "engine/ByteBlocks.h"
#include "engine/KeywordTables.h"
#include "engine/ReadingRules.h"
#include "engine/TextWords.h"

#include <QSet>

#include <algorithm>
#include <cstring>

namespace ostrel {

// One word of a text being read.
// Small, since a text has many: offsets fit 32 bits (an ingredient text is far shorter), and the flags
// share bytes. What stands between two words is read only where a phrase or a statement asks.
struct KeywordIndex::Token
{
    qint32 start = 0;
    qint32 end = 0;
    qint32 word = -1;       // id in m_words; -1 when no table or rule has the word
    qint32 compound = -1;   // the keyword word a compound holds
    quint16 roles = 0;      // the word's roles; 0 when no table or rule has the word
    bool masked = false;    // stands in a plant phrase
    bool trapped = false;   // holds a stem inside a plant compound ("kakaobutter")
    bool statement = false; // inside a cross-contact statement
    bool absent = false;    // governed by an opening that declares it absent ("sans", "no")
};

// A text's words and what one walk over them tells.
struct KeywordIndex::Scan
{
    QStringView text;
    Tokens tokens;
    QVarLengthArray<qsizetype, 32> candidates; // words a keyword starts with or a plant phrase clears
    qsizetype firstOpening = -1;               // the first word that may end an opening of a statement
    bool glued = false;                        // a word of a language that glues nouns was met

    /// True when word `at` is joined to the word before by blanks, hyphens, apostrophes or markup only.
    [[nodiscard]] bool tight(qsizetype at) const;
};

namespace {

// What a Latin-1 unit is to the reading, as bits: a word character (as TextWords counts it), and one
// of the letters only the languages that glue nouns use among those the tables cover (ä ö ü ß å).
constexpr quint8 kWordUnit = 1;
constexpr quint8 kGlueUnit = 2;
constexpr std::array<quint8, 256> kUnitClasses = [] {
    std::array<quint8, 256> classes{};
    for (std::size_t c = 0; c < classes.size(); ++c)
        classes[c] = TextWords::kLatin1[c] ? kWordUnit : 0;
    for (const char16_t c : {u'ä', u'ö', u'ü', u'ß', u'å'})
        classes[c] |= kGlueUnit;
    return classes;
}();

// The word units among the `count` (at most 64) Latin-1 units from `units`, as bits (bit i for unit
// i; the bits past `count` clear), with the classes of the units met added to `seen`. Sixteen units at
// a time where the processor compares sixteen bytes at once; ranges of bytes stand for most of the
// table, the few word characters between ª and ¾ are left to it.
quint64 wordUnitBits(const char16_t *units, qsizetype count, quint8 &seen)
{
    quint64 bits = 0;
    qsizetype i = 0;
#if defined(__SSE2__)
    using byteblocks::inRange;
    __m128i glue = _mm_setzero_si128();
    for (; i + 16 <= count; i += 16) {
        const __m128i bytes = _mm_packus_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i *>(units + i)),
                                               _mm_loadu_si128(reinterpret_cast<const __m128i *>(units + i + 8)));
        if (_mm_movemask_epi8(inRange(bytes, char(0xAA), char(0xBE))) != 0)
            break; // the table reads the rest
        // Capitals fold onto small letters; À to ÿ are letters but for × and ÷, which fold onto ÷.
        const __m128i folded = _mm_or_si128(bytes, _mm_set1_epi8(0x20));
        const __m128i high = _mm_cmpeq_epi8(_mm_and_si128(bytes, _mm_set1_epi8(char(0xC0))), _mm_set1_epi8(char(0xC0)));
        const __m128i word = _mm_or_si128(
            _mm_or_si128(inRange(folded, 'a', 'z'), inRange(bytes, '0', '9')),
            _mm_andnot_si128(_mm_cmpeq_epi8(folded, _mm_set1_epi8(char(0xF7))), high));
        bits |= quint64(quint16(_mm_movemask_epi8(word))) << i;
        for (const char letter : {char(0xE4), char(0xF6), char(0xFC), char(0xDF), char(0xE5)}) // ä ö ü ß å
            glue = _mm_or_si128(glue, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(letter)));
    }
    if (_mm_movemask_epi8(glue) != 0)
        seen |= kGlueUnit;
#endif
    for (; i < count; ++i) {
        const quint8 unitClass = kUnitClasses[units[i]];
        seen |= unitClass;
        bits |= quint64(unitClass & kWordUnit) << i;
    }
    return bits;
}

// What a unit between two words does to them: joins them into one phrase (blanks, hyphens,
// apostrophes, the markup around allergens), parts them, opens or closes a bracket, or ends a
// sentence (a dot unless it is a decimal point; "!", "?", ";").
enum class Gap : quint8
{
    joins,
    parts,
    opens,
    closes,
    dot,
    stops,
};

constexpr Gap gapOf(char16_t unit)
{
    switch (unit) {
    case u' ':
    case u'\t':
    case 0x00A0: // no-break space
    case 0x202F: // narrow no-break space
    case u'-':
    case 0x2010: // hyphen
    case 0x2011: // non-breaking hyphen
    case u'\'':
    case 0x2018:
    case 0x2019:
    case u'*':
    case u'_':
        return Gap::joins;
    case u'(':
    case u'[':
    case u'{':
        return Gap::opens;
    case u')':
    case u']':
    case u'}':
        return Gap::closes;
    case u'.':
        return Gap::dot;
    case u'!':
    case u'?':
    case u';':
        return Gap::stops;
    default:
        return Gap::parts;
    }
}

constexpr std::array<Gap, 256> kGaps = [] {
    std::array<Gap, 256> gaps{};
    for (std::size_t c = 0; c < gaps.size(); ++c)
        gaps[c] = gapOf(char16_t(c));
    return gaps;
}();

} // namespace

bool KeywordIndex::Scan::tight(qsizetype at) const
{
    if (at <= 0)
        return false;
    const char16_t *units = text.utf16();
    for (qsizetype unit = tokens[at - 1].end; unit < tokens[at].start; ++unit) {
        if ((units[unit] < kGaps.size() ? kGaps[units[unit]] : gapOf(units[unit])) != Gap::joins)
            return false;
    }
    return true;
}

namespace {

// Negations before "vegan": "non-vegan wine" names a non-vegan wine.
const char16_t *const kNegations[] = {u"non", u"nicht", u"niet", u"nie", u"ei", u"μη", u"not", u"no"};

// Words an absence reaches across to the word it governs: "ne contient pas de graisses animales", "no added
// milk", "sans aucun lait".
const char16_t *const kAbsenceFillers[] = {u"de",  u"d",     u"du",     u"des",    u"la",      u"le",      u"les",
                                           u"l",   u"of",    u"the",    u"any",    u"added",   u"ajouté",  u"ajoutés",
                                           u"ajoutée", u"ajoutées", u"aucun", u"aucune", u"von", u"van", u"di",
                                           u"del", u"della", u"dei",    u"delle",  u"el",      u"los",     u"las",
                                           u"zugesetzte", u"zugesetztem", u"zugesetzten", u"zugesetzter"};

// Words by which an absence goes on to the next word: "no milk or eggs", "sans lait ni œufs".
const char16_t *const kAbsenceConjunctions[] = {u"and", u"or", u"nor", u"et", u"ou", u"ni", u"und", u"oder", u"noch",
                                                u"y",   u"o",  u"e",   u"en", u"of", u"och", u"eller", u"i", u"lub"};

// Words after "may contain" that make it a statement about the recipe, which varies between batches
// ("may contain one or more of the following oils"), not about cross-contact.
const char16_t *const kVariants[] = {u"one", u"any", u"either", u"following", u"un", u"une", u"uno", u"una", u"ein", u"eine"};


} // namespace

const KeywordIndex &KeywordIndex::instance()
{
    static const KeywordIndex index;
    return index;
}

KeywordIndex::KeywordIndex()
{
    addTable(KeywordTables::dairyProductsAndEggs(), m_dairy, false);
    addTable(KeywordTables::meatRelatedIngredients(), m_meat, false);
    addTable(KeywordTables::otherAnimalIngredients(), m_other, false);
    addTable(KeywordTables::alcoholRelatedIngredients(), m_alcohol, true);
    markGlueWords();

    for (const QString &phrase : ReadingRules::plantPhrases())
        addMaskRule(phrase);
    for (const QString &phrase : ReadingRules::crossContactOpenings()) {
        std::vector<int> words = phraseWords(phrase, nullptr);
        m_roles[std::size_t(words.back())] |= opening;
        byWord(m_openings, words.back()).push_back(std::move(words));
    }
    for (const QString &phrase : ReadingRules::absenceOpenings()) {
        std::vector<int> words = phraseWords(phrase, nullptr);
        m_roles[std::size_t(words.back())] |= absence;
        byWord(m_absenceOpenings, words.back()).push_back(std::move(words));
    }
    for (const QString &word : ReadingRules::sectionWords())
        m_roles[std::size_t(addWord(TextWords::matchingForm(word)))] |= section;
    for (const char16_t *word : kNegations)
        m_roles[std::size_t(addWord(QStringView(word)))] |= negation;
    for (const char16_t *word : kVariants)
        m_roles[std::size_t(addWord(QStringView(word)))] |= variant;
    for (const char16_t *word : kAbsenceFillers)
        m_roles[std::size_t(addWord(QStringView(word)))] |= absenceFiller;
    for (const char16_t *word : kAbsenceConjunctions)
        m_roles[std::size_t(addWord(QStringView(word)))] |= conjunction;

    m_stemBucketByPair.assign(32 * 32, 0);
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
        CompoundStemEntry entry{lowered, word->second, {}};
        for (const QString &trap : ReadingRules::compoundTraps()) {
            const QString loweredTrap = TextWords::matchingForm(trap);
            for (qsizetype at = loweredTrap.indexOf(lowered); at >= 0; at = loweredTrap.indexOf(lowered, at + 1))
                entry.traps.emplace_back(loweredTrap, at);
        }
        quint8 &bucket = m_stemBucketByPair[std::size_t(letterCode(lowered[0].unicode()) * 32
                                                        + letterCode(lowered[1].unicode()))];
        if (bucket == 0) {
            Q_ASSERT(m_stemBuckets.size() < 256);
            bucket = quint8(m_stemBuckets.size());
            m_stemBuckets.emplace_back();
        }
        m_stemBuckets[bucket].push_back(int(m_stems.size()));
        m_stems.push_back(std::move(entry));
    }

    buildWordTable();

    // Entries by their first word, one run per word in one array, so the entries a word starts are
    // read one after the other without touching the entries themselves.
    std::vector<std::vector<EntryStart>> byFirstWord(m_words.size());
    for (int e = 0; e < int(m_entries.size()); ++e) {
        const Entry &entry = m_entries[std::size_t(e)];
        // A keyword without words cannot be found by a word index; the tables
        // hold none (a test finds every keyword in its own text).
        if (entry.firstWord < entry.endWord)
            byFirstWord[std::size_t(m_entryWords[std::size_t(entry.firstWord)])].push_back(
                {e, entry.firstWord, entry.endWord - entry.firstWord});
    }
    m_entryStartRuns.reserve(m_words.size() + 1);
    for (const std::vector<EntryStart> &starts : byFirstWord) {
        m_entryStartRuns.push_back(m_entryStarts.size());
        m_entryStarts.insert(m_entryStarts.end(), starts.cbegin(), starts.cend());
    }
    m_entryStartRuns.push_back(m_entryStarts.size());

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
        // Every name is longer than the prefix compared first (a test finds each in its own text).
        Q_ASSERT(cheese.size() >= kCheesePrefix);
        if (!cheese.isEmpty() && !m_cheeseFirstUnits.contains(cheese.front()))
            m_cheeseFirstUnits.append(cheese.front());
        quint64 prefix = 0;
        if (cheese.size() >= kCheesePrefix)
            std::memcpy(&prefix, cheese.constData(), sizeof prefix);
        m_cheesePrefixes.push_back(prefix);
        if (std::find(m_cheeseBeginnings.cbegin(), m_cheeseBeginnings.cend(), prefix) == m_cheeseBeginnings.cend())
            m_cheeseBeginnings.push_back(prefix);
        // Names of Latin-1 letters (all of them) are looked for by their first two at once.
        const std::pair<char16_t, char16_t> pair{cheese.size() >= 2 ? cheese[0].unicode() : 0xFFFF,
                                                 cheese.size() >= 2 ? cheese[1].unicode() : 0xFFFF};
        if (pair.first < 0xFF && pair.second < 0xFF) {
            if (std::find(m_cheesePairs.cbegin(), m_cheesePairs.cend(), pair) == m_cheesePairs.cend())
                m_cheesePairs.push_back(pair);
        } else {
            m_cheesesByPairs = false;
        }
    }

    for (const QString &label : KeywordTables::veganLabels()) {
        m_store.push_back(TextWords::matchingForm(label.trimmed()));
        m_veganLabels.emplace(key(m_store.back()), 0);
    }
}

// The words that tell a text of a language that glues nouns: the keywords and compound stems of German,
// Dutch, Swedish and Finnish that no other language's table shares, and common words of their lists.
void KeywordIndex::markGlueWords()
{
    QSet<QString> elsewhere;
    QSet<QString> glued;
    for (const QList<LanguageKeywords> *table :
         {&KeywordTables::dairyProductsAndEggs(), &KeywordTables::meatRelatedIngredients(),
          &KeywordTables::otherAnimalIngredients(), &KeywordTables::alcoholRelatedIngredients()}) {
        for (const LanguageKeywords &language : *table) {
            const bool glues = language.language == u"de" || language.language == u"nl"
                               || language.language == u"sv" || language.language == u"fi";
            for (const QString &keyword : language.keywords)
                TextWords::forEachWord(TextWords::matchingForm(keyword), [&](QStringView word) {
                    (glues ? glued : elsewhere).insert(word.toString());
                });
        }
    }
    for (const CompoundStem &stem : ReadingRules::compoundStems())
        glued.insert(TextWords::matchingForm(stem.stem));
    for (const QString &word : std::as_const(glued)) {
        if (!elsewhere.contains(word))
            m_roles[std::size_t(addWord(word))] |= glue;
    }
    for (const QString &word : ReadingRules::compoundLanguageWords())
        m_roles[std::size_t(addWord(TextWords::matchingForm(word)))] |= glue;
}

int KeywordIndex::addWord(QStringView word)
{
    const auto found = m_wordIds.find(key(word));
    if (found != m_wordIds.end())
        return found->second;
    const int id = int(m_words.size());
    m_words.push_back(word.toString());
    m_roles.push_back(0);
    m_wordIds.emplace(key(m_words.back()), id);
    return id;
}

void KeywordIndex::addTable(const QList<LanguageKeywords> &table, KeywordMap &map, bool alcohol)
{
    QSet<QString> ethanol;
    QSet<QString> animalAlcohol;
    if (alcohol) {
        for (const QString &word : ReadingRules::ethanolWords())
            ethanol.insert(TextWords::matchingForm(word));
        for (const QString &word : ReadingRules::animalAlcohols())
            animalAlcohol.insert(TextWords::matchingForm(word));
    }
    for (const LanguageKeywords &language : table) {
        map.insert(language.language, language.keywords);
        for (const QString &keyword : language.keywords) {
            Entry entry;
            entry.keyword = keyword;
            entry.lowered = TextWords::matchingForm(keyword);
            if (alcohol) {
                entry.kind = ethanol.contains(entry.lowered)         ? IngredientFinding::Kind::ethanol
                             : animalAlcohol.contains(entry.lowered) ? IngredientFinding::Kind::animal
                                                                     : IngredientFinding::Kind::alcohol;
            }
            entry.firstWord = int(m_entryWords.size());
            TextWords::forEachWord(entry.lowered, [this](QStringView word) {
                const int id = addWord(word);
                m_roles[std::size_t(id)] |= keywordWord;
                m_entryWords.push_back(id);
            });
            entry.endWord = int(m_entryWords.size());
            if (entry.firstWord < entry.endWord)
                m_roles[std::size_t(m_entryWords[std::size_t(entry.firstWord)])] |= firstWord;
            m_entries.push_back(std::move(entry));
        }
    }
}

// The words of a rule's phrase; "[word]" marks the target (its index goes to *target), "*" any word
// and "[*]" any keyword word.
std::vector<int> KeywordIndex::phraseWords(const QString &phrase, int *target)
{
    std::vector<int> words;
    for (const QString &element : phrase.split(u' ', Qt::SkipEmptyParts)) {
        const bool isTarget = element.startsWith(u'[') && element.endsWith(u']');
        const QString inner = isTarget ? element.mid(1, element.size() - 2) : element;
        if (isTarget && target)
            *target = int(words.size());
        if (inner == u"*") {
            words.push_back(isTarget ? anyKeyword : anyWord);
            continue;
        }
        TextWords::forEachWord(TextWords::matchingForm(inner), [&](QStringView word) { words.push_back(addWord(word)); });
    }
    return words;
}

void KeywordIndex::addMaskRule(const QString &phrase)
{
    MaskRule rule;
    rule.target = -1;
    rule.elements = phraseWords(phrase, &rule.target);
    Q_ASSERT(rule.target >= 0);
    const int target = rule.elements[std::size_t(rule.target)];
    const int index = int(m_maskRules.size());
    m_maskRules.push_back(std::move(rule));
    if (target == anyKeyword) {
        const MaskRule &added = m_maskRules.back();
        const std::size_t at = std::size_t(added.target);
        // Every such phrase has a word next to "[*]" ("vegan [*]", "[*] free").
        Q_ASSERT((at > 0 && added.elements[at - 1] >= 0)
                 || (at + 1 < added.elements.size() && added.elements[at + 1] >= 0));
        if (at > 0 && added.elements[at - 1] >= 0) {
            m_roles[std::size_t(added.elements[at - 1])] |= before;
            byWord(m_wildcardRulesByBefore, added.elements[at - 1]).push_back(index);
        } else if (at + 1 < added.elements.size() && added.elements[at + 1] >= 0) {
            m_roles[std::size_t(added.elements[at + 1])] |= after;
            byWord(m_wildcardRulesByAfter, added.elements[at + 1]).push_back(index);
        }
    } else {
        m_roles[std::size_t(target)] |= maskTarget;
        // Most phrases name the word right before or right after the one they clear ("cocoa
        // [butter]", "[milk] thistle"): those are kept by that pair of words, so a word is tested only
        // against the phrases its neighbours belong to.
        const MaskRule &added = m_maskRules.back();
        const std::size_t at = std::size_t(added.target);
        if (at > 0 && added.elements[at - 1] >= 0)
            m_rulesByNeighbour[neighbourKey(target, added.elements[at - 1], true)].push_back(index);
        else if (at + 1 < added.elements.size() && added.elements[at + 1] >= 0)
            m_rulesByNeighbour[neighbourKey(target, added.elements[at + 1], false)].push_back(index);
        else
            byWord(m_rulesByTarget, target).push_back(index);
    }
}

void KeywordIndex::buildWordTable()
{
    Q_ASSERT(m_words.size() < 32767);
    m_wordStarts.reserve(m_words.size() + 1);
    m_keys.reserve(m_words.size() + 1);
    for (std::size_t id = 0; id < m_words.size(); ++id) {
        const QStringView word = m_words[id];
        m_wordStarts.push_back(m_wordUnits.size());
        m_wordUnits.insert(m_wordUnits.end(), word.utf16(), word.utf16() + word.size());
        Key key;
        for (qsizetype c = 0; c < 3; ++c)
            key.chunks[std::size_t(c)] = c * 4 < word.size() ? chunkAt(word.utf16() + c * 4, word.size() - c * 4) : 0;
        key.length = qint32(word.size());
        key.roles = m_roles[id];
        m_keys.push_back(key);
    }
    m_wordStarts.push_back(m_wordUnits.size());
    m_keys.emplace_back(); // the empty place
    const auto empty = qint16(m_words.size());

    // Eight buckets a word: a seed that leaves no bucket with three words is found within a few tries.
    std::size_t bucketCount = 16;
    while (bucketCount < 8 * m_words.size())
        bucketCount *= 2;
    for (;; bucketCount *= 2) {
        m_bucketMask = bucketCount - 1;
        for (m_hashSeed = 0; m_hashSeed < 256; ++m_hashSeed) {
            m_buckets.assign(bucketCount, {empty, empty});
            bool fits = true;
            for (std::size_t id = 0; id < m_words.size() && fits; ++id) {
                auto &bucket = m_buckets[wordHash(m_words[id]) & m_bucketMask];
                const std::size_t place = bucket[0] == empty ? 0 : 1;
                fits = bucket[place] == empty;
                bucket[place] = qint16(id);
            }
            if (!fits)
                continue;
            m_filter.fill(0);
            for (const QString &word : m_words) {
                const std::size_t bit = (wordHash(word) >> 40) & (kFilterBits - 1);
                m_filter[bit / 64] |= quint64(1) << (bit % 64);
            }
            return;
        }
    }
}

std::size_t KeywordIndex::wordHash(QStringView word) const
{
    const char16_t *units = word.utf16();
    const qsizetype size = word.size();
    Chunks chunks{};
    for (qsizetype c = 0; c < qsizetype(chunks.size()) && c * 4 < size; ++c)
        chunks[std::size_t(c)] = chunkAt(units + c * 4, size - c * 4);
    quint64 hash = shortHash(size, chunks);
    for (qsizetype at = kShortWord; at < size; at += 4)
        hash = mixChunks(hash, chunkAt(units + at, size - at));
    return finishHash(hash);
}

// Inlined into the walk over a text's words: it runs once per word.
Q_ALWAYS_INLINE KeywordIndex::Word KeywordIndex::lookUp(const char16_t *units, qsizetype start, qsizetype end,
                                                        qsizetype size) const
{
    const qsizetype length = end - start;
    if (length > kShortWord) [[unlikely]]
        return lookUpLong(QStringView(units + start, length));
    // The three numbers are read whole: twelve units from the word's start, copied near the text's end.
    char16_t padded[kShortWord];
    const char16_t *word = units + start;
    if (size - start < kShortWord) {
        std::fill(std::begin(padded), std::end(padded), u'\0');
        word = static_cast<const char16_t *>(std::memcpy(padded, word, std::size_t(length) * sizeof(char16_t)));
    }
    Chunks chunks;
    std::memcpy(chunks.data(), word, sizeof chunks);
    const Chunks &inWord = kChunkMasks[std::size_t(length)];
    for (std::size_t c = 0; c < chunks.size(); ++c)
        chunks[c] &= inWord[c];
    // Most words are in no bucket; a small filter that stays in the nearest cache sends those to the
    // first bucket, which every lookup keeps near, instead of to a random place of the whole table.
    // Its words, if any, differ from them as any others do.
    const std::size_t hash = finishHash(shortHash(length, chunks));
    const std::size_t bit = (hash >> 40) & (kFilterBits - 1);
    const bool maybe = (m_filter[bit / 64] >> (bit % 64)) & 1U;
    const auto &bucket = m_buckets[maybe ? hash & m_bucketMask : 0];
    const auto equals = [&](const Key &key) {
        return (key.length == length) & (key.chunks[0] == chunks[0]) & (key.chunks[1] == chunks[1])
               & (key.chunks[2] == chunks[2]);
    };
    const Key &first = m_keys[std::size_t(bucket[0])];
    const Key &second = m_keys[std::size_t(bucket[1])];
    const bool isFirst = equals(first);
    const bool isSecond = equals(second);
    const int id = isFirst ? bucket[0] : isSecond ? bucket[1] : -1;
    const quint16 roles = isFirst ? first.roles : isSecond ? second.roles : 0;
    return {id, roles};
}

KeywordIndex::Word KeywordIndex::lookUpLong(QStringView word) const
{
    const auto &bucket = m_buckets[wordHash(word) & m_bucketMask];
    for (const qint16 id : bucket) {
        if (std::size_t(id) >= m_words.size())
            continue;
        const std::size_t from = m_wordStarts[std::size_t(id)];
        const std::size_t length = m_wordStarts[std::size_t(id) + 1] - from;
        if (length == std::size_t(word.size())
            && std::equal(word.utf16(), word.utf16() + length, m_wordUnits.data() + from))
            return {id, m_roles[std::size_t(id)]};
    }
    return {};
}

void KeywordIndex::tokenize(QStringView text, Scan &scan) const
{
    scan.text = text;
    Tokens &tokens = scan.tokens;
    const qsizetype size = text.size();
    const char16_t *units = text.utf16();
    // Per word only its id and roles, without a branch on them: most words are no word of the tables
    // and the rest come at random, so such a branch would be mispredicted often, each time after the
    // whole lookup. The few words the later steps start from are picked out afterwards.
    const auto onWord = [&](qsizetype start, qsizetype end) {
        const auto [id, roles] = lookUp(units, start, end, size);
        Token token;
        token.start = qint32(start);
        token.end = qint32(end);
        token.word = id;
        token.roles = roles;
        tokens.append(token);
    };

    // The words as TextWords splits them: letters, marks and digits, walked by code point.
    quint8 seen = 0;
    char16_t allUnits = 0;
    for (qsizetype at = 0; at < size; ++at)
        allUnits |= units[at];
    if (allUnits < kUnitClasses.size()) {
        // A Latin-1 text, nearly every one: a table tells each unit's class, and the words' bounds are
        // read from a bit per unit, 64 units at a time, rather than by a branch per unit that the
        // processor would mispredict at every bound.
        bool inWord = false;
        qsizetype start = 0;
        quint64 carry = 0; // the block before ended inside a word
        for (qsizetype base = 0; base < size; base += 64) {
            const quint64 wordUnits = wordUnitBits(units + base, std::min<qsizetype>(64, size - base), seen);
            // A bit where a word starts or ends: the units on either side differ. Past a short last
            // block the bits are clear, so a word that reaches the text's end ends there.
            for (quint64 bounds = wordUnits ^ ((wordUnits << 1) | carry); bounds != 0; bounds &= bounds - 1) {
                const qsizetype at = base + qCountTrailingZeroBits(bounds);
                if (inWord)
                    onWord(start, at);
                else
                    start = at;
                inWord = !inWord;
            }
            carry = wordUnits >> 63;
        }
        if (inWord)
            onWord(start, size);
    } else {
        // A unit outside Latin-1 (or a surrogate pair) is a word character by its category.
        const auto wordCharacterAt = [&](qsizetype at, qsizetype &width) {
            char32_t codePoint = units[at];
            width = 1;
            if (QChar::isHighSurrogate(codePoint) && at + 1 < size && QChar::isLowSurrogate(units[at + 1])) {
                codePoint = QChar::surrogateToUcs4(units[at], units[at + 1]);
                width = 2;
            }
            return TextWords::isWordCharacter(codePoint);
        };
        qsizetype at = 0;
        for (;;) {
            qsizetype width = 1;
            while (at < size) {
                const char16_t unit = units[at];
                if (unit < kUnitClasses.size() ? kUnitClasses[unit] != 0 : wordCharacterAt(at, width))
                    break;
                at += unit < kUnitClasses.size() ? 1 : width;
            }
            if (at >= size)
                break;
            const qsizetype start = at;
            while (at < size) {
                const char16_t unit = units[at];
                if (unit < kUnitClasses.size()) {
                    const quint8 unitClass = kUnitClasses[unit];
                    if (unitClass == 0)
                        break;
                    seen |= unitClass;
                    ++at;
                } else if (wordCharacterAt(at, width)) {
                    at += width;
                } else {
                    break;
                }
            }
            onWord(start, at);
        }
    }
    // The words a keyword starts with or a plant phrase clears, the first that may end an opening of a
    // statement (of cross-contact or of absence), and whether a word of a language that glues nouns stands here; again without a branch
    // on each word's roles.
    quint16 allRoles = 0;
    qsizetype candidateCount = 0;
    qsizetype firstOpening = -1;
    scan.candidates.resize(tokens.size());
    qsizetype *candidates = scan.candidates.data();
    for (qsizetype index = 0; index < tokens.size(); ++index) {
        const quint16 roles = tokens[index].roles;
        allRoles |= roles;
        candidates[candidateCount] = index;
        candidateCount += (roles & (firstWord | maskTarget)) != 0;
        firstOpening = firstOpening < 0 && (roles & (opening | absence)) ? index : firstOpening;
    }
    scan.candidates.resize(candidateCount);
    scan.firstOpening = firstOpening;
    scan.glued = (allRoles & glue) || (seen & kGlueUnit);
}

bool KeywordIndex::phraseEndsAt(const std::vector<std::vector<int>> &phrases, const Scan &scan, qsizetype index)
{
    for (const std::vector<int> &phrase : phrases) {
        const qsizetype length = qsizetype(phrase.size());
        bool holds = index + 1 >= length;
        for (qsizetype k = 0; k + 1 < length && holds; ++k) {
            // The phrase's words before this one, each joined to the next.
            const Token &earlier = scan.tokens[index - length + 1 + k];
            holds = scan.tight(index - length + 2 + k) && earlier.word == phrase[std::size_t(k)];
        }
        if (holds)
            return true;
    }
    return false;
}

void KeywordIndex::markStatements(Scan &scan) const
{
    Tokens &tokens = scan.tokens;
    const QChar *data = scan.text.data();
    const qsizetype size = scan.text.size();
    // Blanks and a colon, nothing else, between two places of the text.
    const auto onlyColon = [data](qsizetype from, qsizetype to) {
        bool colon = false;
        for (qsizetype at = from; at < to; ++at) {
            const char16_t c = data[at].unicode();
            if (c == u':' && !colon)
                colon = true;
            else if (c != u' ' && c != u'\t' && c != 0x00A0)
                return false;
        }
        return colon;
    };
    bool inside = false;            // in a cross-contact statement
    bool justOpened = false;        // the word before ended a statement's opening
    qint16 openedAt = 0;            // brackets open where the statement opened
    bool absent = false;            // an absence waits for the word it governs
    bool absenceJustOpened = false; // the word before ended its opening
    bool governed = false;          // the word before was governed by an absence
    qint16 absenceDepth = 0;        // brackets open where it opened
    // Nothing is marked before the first opening of either kind that holds ("de" may end "libre de" but
    // mostly does not), so the walk starts there; before it only the brackets count, and no word holds
    // one.
    const auto opens = [&](qsizetype index) {
        const Token &token = tokens[index];
        return ((token.roles & opening) && phraseEndsAt(m_openings[std::size_t(token.word)], scan, index))
               || ((token.roles & absence) && phraseEndsAt(m_absenceOpenings[std::size_t(token.word)], scan, index));
    };
    qsizetype from = scan.firstOpening;
    while (from < tokens.size() && !opens(from))
        ++from;
    if (from >= tokens.size())
        return;
    qsizetype previousEnd = from > 0 ? tokens[from - 1].end : 0;
    int depth = 0;
    const auto countBrackets = [&](qsizetype from, qsizetype to) {
        for (qsizetype at = from; at < to; ++at) {
            const char16_t unit = data[at].unicode();
            depth += int(unit == u'(' || unit == u'[' || unit == u'{') - int(unit == u')' || unit == u']' || unit == u'}');
        }
    };
    countBrackets(0, previousEnd);
    for (qsizetype index = from; index < tokens.size(); ++index) {
        Token &token = tokens[index];
        countBrackets(previousEnd, token.start);
        // A full stop (not a decimal point, "2.5 %", nor the dot of an abbreviation glued to a word),
        // "!", "?" or ";" ends a sentence; asked only inside a statement.
        const auto sentenceEnds = [&] {
            for (qsizetype at = previousEnd; at < token.start; ++at) {
                const char16_t unit = data[at].unicode();
                const Gap gap = unit < kGaps.size() ? kGaps[unit] : gapOf(unit);
                if (gap == Gap::stops
                    || (gap == Gap::dot && !(at > 0 && data[at - 1].isDigit() && at + 1 < size && data[at + 1].isDigit())))
                    return true;
            }
            return false;
        };
        const qint16 tokenDepth = qint16(std::clamp(depth, -32768, 32767));
        const quint16 roles = token.roles;

        // A cross-contact statement runs from its opening to the end of its sentence, of the bracket it
        // stands in, or of its part of the label. "May contain one of the following" speaks of the
        // recipe instead.
        if (justOpened) {
            justOpened = false;
            if (roles & variant)
                inside = false;
        }
        if (inside && (tokenDepth < openedAt || (roles & section) || sentenceEnds()))
            inside = false;
        previousEnd = token.end;
        if (!inside && (roles & opening) && phraseEndsAt(m_openings[std::size_t(token.word)], scan, index)) {
            inside = true;
            justOpened = true;
            openedAt = tokenDepth;
        }
        token.statement = inside;

        // "sans lait", "ne contient ni de lait ni de soja", "free from: milk": an absence governs the first
        // word joined to it past articles (across a colon too, "free from: milk"), and goes on after a
        // conjunction ("no milk or eggs"). Nothing else: "sans lactose séché de lait" (a lactose-free milk
        // product) and "sans sucre ajouté, lait" keep their milk.
        const bool wasGoverned = governed;
        governed = false;
        if (wasGoverned && (roles & conjunction) && scan.tight(index)) {
            absent = true;
            absenceJustOpened = false;
        } else if (absent) {
            const bool first = absenceJustOpened;
            absenceJustOpened = false;
            const bool joined = scan.tight(index)
                                || (first && tokenDepth == absenceDepth && onlyColon(tokens[index - 1].end, token.start));
            if (!joined) {
                absent = false;
            } else if (!(roles & absenceFiller)) {
                token.absent = true;
                absent = false;
                governed = (roles & firstWord) != 0;
            }
        }
        if ((roles & absence) && phraseEndsAt(m_absenceOpenings[std::size_t(token.word)], scan, index)) {
            absent = true;
            absenceJustOpened = true;
            absenceDepth = tokenDepth;
        }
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
bool KeywordIndex::isKeywordish(const Token &token) const
{
    return token.compound >= 0 || (token.roles & firstWord);
}

bool KeywordIndex::ruleHolds(const MaskRule &rule, const Scan &scan, qsizetype at) const
{
    const Tokens &tokens = scan.tokens;
    const qsizetype first = at - rule.target;
    const qsizetype count = qsizetype(rule.elements.size());
    if (first < 0 || first + count > tokens.size())
        return false;
    for (qsizetype k = 0; k < count; ++k) {
        const Token &token = tokens[first + k];
        if (k > 0 && !scan.tight(first + k))
            return false;
        const int element = rule.elements[std::size_t(k)];
        if (element == anyWord)
            continue;
        if (element == anyKeyword) {
            if (!isKeywordish(token))
                return false;
            continue;
        }
        if (token.word != element)
            return false;
    }
    // "vegan [*]" reads a vegan cheese, not the non-vegan wine of "non-vegan wine".
    if (rule.elements.back() == anyKeyword && first > 0 && scan.tight(first)) {
        const int before = tokens[first - 1].word;
        if (before >= 0 && (m_roles[std::size_t(before)] & negation))
            return false;
    }
    return true;
}

void KeywordIndex::maskPlantWords(Scan &scan) const
{
    Tokens &tokens = scan.tokens;
    for (const qsizetype at : scan.candidates) {
        Token &token = tokens[at];
        if (token.masked)
            continue;
        const bool target = token.roles & maskTarget;
        if (!target && !isKeywordish(token))
            continue;
        bool masked = false;
        if (target) {
            const std::vector<int> *rules[3] = {std::size_t(token.word) < m_rulesByTarget.size()
                                                    ? &m_rulesByTarget[std::size_t(token.word)]
                                                    : nullptr,
                                                nullptr, nullptr};
            const auto byNeighbour = [&](qsizetype neighbour, bool isBefore) -> const std::vector<int> * {
                if (neighbour < 0 || neighbour >= tokens.size() || tokens[neighbour].word < 0)
                    return nullptr;
                const auto found = m_rulesByNeighbour.find(neighbourKey(token.word, tokens[neighbour].word, isBefore));
                return found == m_rulesByNeighbour.end() ? nullptr : &found->second;
            };
            rules[1] = byNeighbour(at - 1, true);
            rules[2] = byNeighbour(at + 1, false);
            for (const std::vector<int> *list : rules) {
                for (qsizetype r = 0; list && !masked && r < qsizetype(list->size()); ++r)
                    masked = ruleHolds(m_maskRules[std::size_t((*list)[std::size_t(r)])], scan, at);
            }
        }
        if (!masked && isKeywordish(token)) {
            const std::vector<int> *candidates[2] = {nullptr, nullptr};
            if (at > 0 && scan.tight(at)) {
                const int word = tokens[at - 1].word;
                if (word >= 0 && (m_roles[std::size_t(word)] & before))
                    candidates[0] = &m_wildcardRulesByBefore[std::size_t(word)];
            }
            if (at + 1 < tokens.size() && scan.tight(at + 1)) {
                const int word = tokens[at + 1].word;
                if (word >= 0 && (m_roles[std::size_t(word)] & after))
                    candidates[1] = &m_wildcardRulesByAfter[std::size_t(word)];
            }
            for (const std::vector<int> *rules : candidates) {
                if (!rules || masked)
                    continue;
                for (const int r : *rules) {
                    const MaskRule &rule = m_maskRules[std::size_t(r)];
                    if (!ruleHolds(rule, scan, at))
                        continue;
                    masked = true;
                    // "vegan cream cheese", "sans lait écrémé": the keyword words right after it go too.
                    if (rule.target + 1 == int(rule.elements.size())) {
                        for (qsizetype next = at + 1;
                             next < tokens.size() && scan.tight(next) && isKeywordish(tokens[next]); ++next)
                            tokens[next].masked = true;
                    }
                    break;
                }
            }
        }
        token.masked = masked;
    }
}

void KeywordIndex::read(QStringView loweredText, Matches &matches, WordMatches *words, QString *masked,
                        bool everyCompound) const
{
    Scan scan;
    tokenize(loweredText, scan);
    Tokens &tokens = scan.tokens;
    QVarLengthArray<qsizetype, 32> &candidates = scan.candidates;
    // The plant words blanked for dairy searches include plant compounds in any text, and a word read
    // on its own (a word the camera read, a piece of a list) tells no language, so it is read too.
    bool glued = scan.glued || masked || everyCompound || tokens.size() == 1;
    const qsizetype count = tokens.size();

    // Compounds, in a text of a language that glues nouns (one of its words or letters stands in it):
    // words no keyword has, a stem and at least two more letters long.
    if (glued) {
        for (qsizetype at = 0; at < count; ++at) {
            Token &token = tokens[at];
            if (token.end - token.start < 6 || (token.roles & keywordWord))
                continue;
            findCompound(loweredText, token);
            if (token.compound >= 0 || token.trapped)
                candidates.append(at);
        }
    }
    if (candidates.isEmpty() && !masked)
        return;
    if (scan.firstOpening >= 0)
        markStatements(scan);
    maskPlantWords(scan);

    // Which entries were found, and where: few per text, so they are noted as met and put in table
    // order (each entry once, in the recipe, in a statement or both) at the end.
    QVarLengthArray<Match, 32> found;
    const auto note = [&found](int entry, bool statement) { found.append({entry, !statement, statement}); };
    for (const qsizetype at : candidates) {
        const Token &token = tokens[at];
        if (token.masked || token.absent)
            continue;
        const auto tryFirstWord = [&](int id, bool inCompound) {
            if (!(m_roles[std::size_t(id)] & firstWord))
                return;
            for (std::size_t s = m_entryStartRuns[std::size_t(id)]; s < m_entryStartRuns[std::size_t(id) + 1]; ++s) {
                const auto [e, firstEntryWord, length] = m_entryStarts[s];
                if (length == 1) {
                    note(e, token.statement);
                    if (words)
                        words->append({token.start, token.end, e, token.statement});
                    continue;
                }
                if (inCompound || at + length > count)
                    continue;
                bool holds = true;
                for (int k = 1; k < length && holds; ++k) {
                    const Token &next = tokens[at + k];
                    holds = scan.tight(at + k) && !next.masked && next.word == m_entryWords[std::size_t(firstEntryWord + k)];
                }
                if (holds)
                    note(e, token.statement);
            }
        };
        if (token.word >= 0)
            tryFirstWord(token.word, false);
        if (token.compound >= 0)
            tryFirstWord(token.compound, true);
    }
    std::sort(found.begin(), found.end(), [](const Match &a, const Match &b) { return a.entry < b.entry; });
    const qsizetype before = matches.size();
    for (const Match &match : std::as_const(found)) {
        if (matches.size() > before && matches.back().entry == match.entry) {
            matches.back().inRecipe = matches.back().inRecipe || match.inRecipe;
            matches.back().inStatement = matches.back().inStatement || match.inStatement;
        } else {
            matches.append(match);
        }
    }

    if (masked) {
        *masked = loweredText.toString();
        for (const Token &token : tokens) {
            if (token.masked || token.absent || (token.trapped && token.compound < 0))
                std::fill(masked->begin() + token.start, masked->begin() + token.end, QChar(u' '));
        }
    }
}

QStringList KeywordIndex::keywordsIn(QStringView loweredText) const
{
    Matches matches;
    read(loweredText, matches);
    QStringList result;
    result.reserve(matches.size());
    for (const Match &match : std::as_const(matches))
        result.append(keyword(match.entry));
    return result;
}

QStringList KeywordIndex::rennetCheesesIn(QStringView loweredText) const
{
    // Try a name only where its first character stands, and there compare the first four characters
    // with each name's at once before the whole name. "p" and "g" stand often, so the places are found
    // sixteen units at a time where the processor compares that many at once, else by one vectorised
    // search per distinct first character.
    const QStringList &cheeses = KeywordTables::animalRennetCheeses();
    const char16_t *units = loweredText.utf16();
    const qsizetype size = loweredText.size();
    quint64 found = 0; // bit k: cheeses[k] occurs
    const auto tryAt = [&](qsizetype at) {
        if (size - at < kCheesePrefix)
            return;
        quint64 prefix = 0;
        std::memcpy(&prefix, units + at, sizeof prefix);
        // Most places start no name: the few distinct beginnings rule them out together.
        bool begins = false;
        for (const quint64 beginning : m_cheeseBeginnings)
            begins |= beginning == prefix;
        if (!begins)
            return;
        for (std::size_t k = 0; k < m_cheesePrefixes.size(); ++k) {
            if (m_cheesePrefixes[k] == prefix && loweredText.sliced(at).startsWith(cheeses[qsizetype(k)]))
                found |= quint64(1) << k;
        }
    };
#if defined(__SSE2__)
    if (m_cheesesByPairs && !m_cheesePairs.empty() && m_cheesePairs.size() <= 4) {
        // Sixteen units as bytes (a unit beyond Latin-1 becomes 0xFF, which no name holds) and the sixteen
        // after each, against the first two characters of the names: "p" and "g" stand often, "pa",
        // "pe", "gr" and "go" far less. The last units are copied before zeros, which no name holds.
        __m128i firsts[4];
        __m128i seconds[4];
        for (std::size_t k = 0; k < 4; ++k) { // the last pair repeated where there are fewer
            const auto &[first, second] = m_cheesePairs[std::min(k, m_cheesePairs.size() - 1)];
            firsts[k] = _mm_set1_epi8(char(first));
            seconds[k] = _mm_set1_epi8(char(second));
        }
        const auto bytesAt = [](const char16_t *from) {
            return _mm_packus_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i *>(from)),
                                    _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + 8)));
        };
        for (qsizetype at = 0; at < size; at += 16) {
            char16_t rest[17] = {};
            const char16_t *block = units + at;
            if (size - at < 17)
                block = static_cast<const char16_t *>(std::memcpy(rest, block, std::size_t(size - at) * sizeof(char16_t)));
            const __m128i bytes = bytesAt(block);
            const __m128i next = bytesAt(block + 1);
            __m128i starts = _mm_setzero_si128();
            for (std::size_t k = 0; k < 4; ++k)
                starts = _mm_or_si128(starts, _mm_and_si128(_mm_cmpeq_epi8(bytes, firsts[k]), _mm_cmpeq_epi8(next, seconds[k])));
            for (unsigned bits = unsigned(_mm_movemask_epi8(starts)); bits != 0; bits &= bits - 1)
                tryAt(at + qCountTrailingZeroBits(bits));
        }
    } else
#endif
    {
        for (const QChar first : m_cheeseFirstUnits) {
            for (qsizetype at = loweredText.indexOf(first); at >= 0; at = loweredText.indexOf(first, at + 1))
                tryAt(at);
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
