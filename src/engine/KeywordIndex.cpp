#include "engine/KeywordIndex.h"

#include "engine/KeywordTables.h"
#include "engine/ReadingRules.h"
#include "engine/TextWords.h"

#include <QSet>

#include <algorithm>

namespace ostrel {

// One word of a text being read.
// Small, since a text has many: offsets fit 32 bits (an ingredient text is far shorter), and the flags
// share bytes.
struct KeywordIndex::Token
{
    qint32 start = 0;
    qint32 end = 0;
    qint32 word = -1;           // id in m_words; -1 when no table or rule has the word
    qint32 compound = -1;       // the keyword word a compound holds
    qint16 depth = 0;           // brackets open before the word
    bool tight = false;         // joined to the word before by blanks, hyphens, apostrophes or markup only
    bool sentenceBreak = false; // a full stop (not a decimal point), "!", "?" or ";" stands before the word
    bool masked = false;        // stands in a plant phrase
    bool trapped = false;       // holds a stem inside a plant compound ("kakaobutter")
    bool statement = false;     // inside a cross-contact statement
    bool absent = false;        // governed by an opening that declares it absent ("sans", "no")
};

// A text's words and what one walk over them tells.
struct KeywordIndex::Scan
{
    Tokens tokens;
    QVarLengthArray<qsizetype, 32> candidates; // words a keyword starts with or a plant phrase clears
    QVarLengthArray<qsizetype, 32> longWords;  // words no table knows that may be compounds
    bool glued = false;                        // a word of a language that glues nouns was met
    bool inside = false;                       // in a cross-contact statement
    bool justOpened = false;                   // the word before ended a statement's opening
    int depth = 0;                             // brackets open where the statement opened
    bool absent = false;                       // an absence waits for the word it governs
    bool absenceJustOpened = false;            // the word before ended its opening
    bool governed = false;                     // the word before was governed by an absence
    int absenceDepth = 0;                      // brackets open where it opened
};

namespace {

// The letters only the languages that glue nouns use among those the tables cover: ä ö ü ß å.
constexpr std::array<bool, 256> kGlueLetters = [] {
    std::array<bool, 256> letters{};
    for (const char16_t c : {u'ä', u'ö', u'ü', u'ß', u'å'})
        letters[c] = true;
    return letters;
}();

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
        m_slots[at] = {quint32(wordHash(word) >> 32), id};
        const std::size_t bit = (wordHash(word) >> 20) & (kFilterBits - 1);
        m_filter[bit / 64] |= quint64(1) << (bit % 64);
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
        byWord(m_rulesByTarget, target).push_back(index);
    }
}

int KeywordIndex::wordId(QStringView word) const
{
    return wordId(word, wordHash(word));
}

int KeywordIndex::wordId(QStringView word, std::size_t hash) const
{
    // Most words of a text are no word of the tables: a bit of a small filter that stays in the nearest
    // cache turns most of them away before the table is touched.
    const std::size_t bit = (hash >> 20) & (kFilterBits - 1);
    if (!((m_filter[bit / 64] >> (bit % 64)) & 1U))
        return -1;
    const quint32 tag = quint32(hash >> 32);
    for (std::size_t at = hash & m_slotMask;; at = (at + 1) & m_slotMask) {
        const Slot &slot = m_slots[at];
        if (slot.id < 0)
            return -1;
        if (slot.tag == tag && m_words[std::size_t(slot.id)] == word)
            return slot.id;
    }
}

void KeywordIndex::tokenize(QStringView text, Scan &scan) const
{
    Tokens &tokens = scan.tokens;
    const QChar *data = text.data();
    qsizetype previousEnd = 0;
    int depth = 0;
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
    const auto onWord = [&](QStringView word, std::size_t hash) {
        Token token;
        token.start = qint32(word.data() - data);
        token.end = qint32(token.start + word.size());
        // What stands between this word and the one before: a blank, hyphen or apostrophe keeps a
        // phrase together, anything else parts it; full stops end sentences and brackets nest.
        bool tight = !tokens.isEmpty();
        bool fullStop = false;
        // Most gaps are one blank: nothing to look at.
        const bool oneBlank = token.start - previousEnd == 1 && data[previousEnd] == u' ';
        for (qsizetype at = oneBlank ? token.start : previousEnd; at < token.start; ++at) {
            switch (data[at].unicode()) {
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
                break;
            case u'(':
            case u'[':
            case u'{':
                ++depth;
                tight = false;
                break;
            case u')':
            case u']':
            case u'}':
                --depth;
                tight = false;
                break;
            case u'.':
                // Not a decimal point ("2.5 %"), nor the dot of an abbreviation glued to a word.
                if (!(at > 0 && data[at - 1].isDigit() && at + 1 < text.size() && data[at + 1].isDigit()))
                    fullStop = true;
                tight = false;
                break;
            case u'!':
            case u'?':
            case u';':
                fullStop = true;
                tight = false;
                break;
            default:
                tight = false;
                break;
            }
        }
        token.tight = tight;
        token.sentenceBreak = fullStop;
        token.depth = qint16(std::clamp(depth, -32768, 32767));
        token.word = wordId(word, hash);
        previousEnd = token.end;

        // What the later steps need, noted on the way so the words are walked once.
        const qsizetype index = tokens.size();
        const quint16 roles = token.word >= 0 ? m_roles[std::size_t(token.word)] : 0;
        // A stem and at least two more letters: shorter words are no compounds worth reading.
        if (!(roles & keywordWord) && word.size() >= 6)
            scan.longWords.append(index);
        scan.glued = scan.glued || (roles & glue);
        if (roles & (firstWord | maskTarget))
            scan.candidates.append(index);

        // A statement runs from its opening to the end of its sentence, of the bracket it stands in, or
        // of its part of the label. "May contain one of the following" speaks of the recipe instead.
        if (scan.justOpened) {
            scan.justOpened = false;
            if (roles & variant)
                scan.inside = false;
        }
        if (scan.inside && (token.sentenceBreak || token.depth < scan.depth || (roles & section)))
            scan.inside = false;
        if (!scan.inside && (roles & opening) && openingHolds(m_openings[std::size_t(token.word)], tokens, token)) {
            scan.inside = true;
            scan.justOpened = true;
            scan.depth = token.depth;
        }
        token.statement = scan.inside;

        // "sans lait", "ne contient ni de lait ni de soja", "free from: milk": an absence governs the first
        // word joined to it past articles (across a colon too, "free from: milk"), and goes on after a
        // conjunction ("no milk or eggs"). Nothing else: "sans lactose séché de lait" (a lactose-free milk
        // product) and "sans sucre ajouté, lait" keep their milk.
        const bool wasGoverned = scan.governed;
        scan.governed = false;
        if (wasGoverned && token.tight && (roles & conjunction)) {
            scan.absent = true;
            scan.absenceJustOpened = false;
        } else if (scan.absent) {
            const bool first = scan.absenceJustOpened;
            scan.absenceJustOpened = false;
            const bool joined = token.tight
                                || (first && token.depth == scan.absenceDepth
                                    && onlyColon(tokens.back().end, token.start));
            if (!joined) {
                scan.absent = false;
            } else if (!(roles & absenceFiller)) {
                token.absent = true;
                scan.absent = false;
                scan.governed = (roles & firstWord) != 0;
            }
        }
        if ((roles & absence) && openingHolds(m_absenceOpenings[std::size_t(token.word)], tokens, token)) {
            scan.absent = true;
            scan.absenceJustOpened = true;
            scan.absenceDepth = token.depth;
        }
        tokens.append(token);
    };

    // The words as TextWords splits them (letters, marks and digits, walked by code point), each hashed
    // on the way as wordId() hashes it, so a word's characters are read once.
    const qsizetype size = text.size();
    bool glueLetter = false;
    qsizetype at = 0;
    while (at < size) {
        qsizetype start = -1;
        std::size_t hash = kHashSeed;
        while (at < size) {
            // Latin-1 first: one table look-up decides, no surrogate to decode.
            const char16_t unit = data[at].unicode();
            if (unit < TextWords::kLatin1.size()) {
                if (TextWords::kLatin1[unit]) {
                    if (start < 0)
                        start = at;
                    hash = (hash ^ unit) * kHashPrime;
                    glueLetter |= kGlueLetters[unit];
                } else if (start >= 0) {
                    break;
                }
                ++at;
                continue;
            }
            char32_t codePoint = unit;
            qsizetype width = 1;
            if (QChar::isHighSurrogate(codePoint) && at + 1 < size && data[at + 1].isLowSurrogate()) {
                codePoint = QChar::surrogateToUcs4(data[at], data[at + 1]);
                width = 2;
            }
            if (!TextWords::isWordCharacter(codePoint)) {
                if (start >= 0)
                    break;
            } else {
                if (start < 0)
                    start = at;
                for (qsizetype unit = at; unit < at + width; ++unit)
                    hash = (hash ^ data[unit].unicode()) * kHashPrime;
            }
            at += width;
        }
        if (start >= 0)
            onWord(text.sliced(start, at - start), hash);
    }
    scan.glued = scan.glued || glueLetter;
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

// True when one of the phrases, each ending in the word of `token` (not yet among `tokens`), stands
// right before it, each word joined to the next.
bool KeywordIndex::openingHolds(const std::vector<std::vector<int>> &phrases, const Tokens &tokens, const Token &token)
{
    const qsizetype index = tokens.size();
    for (const std::vector<int> &phrase : phrases) {
        const qsizetype length = qsizetype(phrase.size());
        bool holds = index + 1 >= length;
        for (qsizetype k = 0; k + 1 < length && holds; ++k) {
            const Token &earlier = tokens[index - length + 1 + k];
            const bool joined = k + 1 + 1 < length ? tokens[index - length + 2 + k].tight : token.tight;
            holds = joined && earlier.word == phrase[std::size_t(k)];
        }
        if (holds)
            return true;
    }
    return false;
}

// A word a keyword can start with ("[*]" of a plant phrase): "no" of "vino no vegano" is not one, so
// "[*] vegano" leaves that keyword whole.
bool KeywordIndex::isKeywordish(const Token &token) const
{
    return token.compound >= 0 || (token.word >= 0 && (m_roles[std::size_t(token.word)] & firstWord));
}

bool KeywordIndex::ruleHolds(const MaskRule &rule, const Tokens &tokens, qsizetype at) const
{
    const qsizetype first = at - rule.target;
    const qsizetype count = qsizetype(rule.elements.size());
    if (first < 0 || first + count > tokens.size())
        return false;
    for (qsizetype k = 0; k < count; ++k) {
        const Token &token = tokens[first + k];
        if (k > 0 && !token.tight)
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
    if (rule.elements.back() == anyKeyword && first > 0 && tokens[first].tight) {
        const int before = tokens[first - 1].word;
        if (before >= 0 && (m_roles[std::size_t(before)] & negation))
            return false;
    }
    return true;
}

void KeywordIndex::maskPlantWords(Tokens &tokens, const QVarLengthArray<qsizetype, 32> &candidates) const
{
    for (const qsizetype at : candidates) {
        Token &token = tokens[at];
        if (token.masked)
            continue;
        const bool target = token.word >= 0 && (m_roles[std::size_t(token.word)] & maskTarget);
        if (!target && !isKeywordish(token))
            continue;
        bool masked = false;
        if (target) {
            for (const int r : m_rulesByTarget[std::size_t(token.word)]) {
                if ((masked = ruleHolds(m_maskRules[std::size_t(r)], tokens, at)))
                    break;
            }
        }
        if (!masked && isKeywordish(token)) {
            const std::vector<int> *candidates[2] = {nullptr, nullptr};
            if (token.tight && at > 0) {
                const int word = tokens[at - 1].word;
                if (word >= 0 && (m_roles[std::size_t(word)] & before))
                    candidates[0] = &m_wildcardRulesByBefore[std::size_t(word)];
            }
            if (at + 1 < tokens.size() && tokens[at + 1].tight) {
                const int word = tokens[at + 1].word;
                if (word >= 0 && (m_roles[std::size_t(word)] & after))
                    candidates[1] = &m_wildcardRulesByAfter[std::size_t(word)];
            }
            for (const std::vector<int> *rules : candidates) {
                if (!rules || masked)
                    continue;
                for (const int r : *rules) {
                    const MaskRule &rule = m_maskRules[std::size_t(r)];
                    if (!ruleHolds(rule, tokens, at))
                        continue;
                    masked = true;
                    // "vegan cream cheese", "sans lait écrémé": the keyword words right after it go too.
                    if (rule.target + 1 == int(rule.elements.size())) {
                        for (qsizetype next = at + 1;
                             next < tokens.size() && tokens[next].tight && isKeywordish(tokens[next]); ++next)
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
    const QVarLengthArray<qsizetype, 32> &longWords = scan.longWords;
    // The plant words blanked for dairy searches include plant compounds in any text, and a word read
    // on its own (a word the camera read, a piece of a list) tells no language, so it is read too.
    bool glued = scan.glued || masked || everyCompound || tokens.size() == 1;
    const qsizetype count = tokens.size();

    // Compounds, in a text of a language that glues nouns (one of its words or letters stands in it).
    if (glued) {
        for (const qsizetype at : longWords) {
            findCompound(loweredText, tokens[at]);
            if (tokens[at].compound >= 0 || tokens[at].trapped)
                candidates.append(at);
        }
    }
    if (candidates.isEmpty() && !masked)
        return;
    maskPlantWords(tokens, candidates);

    // Which entries were found in the recipe and in statements: a bit per entry, so that the same entry
    // met twice costs nothing and the result comes out in table order.
    const qsizetype blocks = qsizetype(m_entries.size() + 63) / 64;
    QVarLengthArray<quint64, 64> inRecipe(blocks, 0);
    QVarLengthArray<quint64, 64> inStatement(blocks, 0);
    bool any = false;
    const auto note = [&](int entry, bool statement) {
        (statement ? inStatement : inRecipe)[entry / 64] |= quint64(1) << (entry % 64);
        any = true;
    };
    for (const qsizetype at : candidates) {
        const Token &token = tokens[at];
        if (token.masked || token.absent)
            continue;
        const auto tryFirstWord = [&](int id, bool inCompound) {
            if (!(m_roles[std::size_t(id)] & firstWord))
                return;
            for (const int e : m_entriesByFirstWord[std::size_t(id)]) {
                const Entry &entry = m_entries[std::size_t(e)];
                const int length = entry.endWord - entry.firstWord;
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
                    holds = next.tight && !next.masked && next.word == m_entryWords[std::size_t(entry.firstWord + k)];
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
    if (any) {
        for (qsizetype block = 0; block < blocks; ++block) {
            for (quint64 bits = inRecipe[block] | inStatement[block]; bits != 0; bits &= bits - 1) {
                const int bit = qCountTrailingZeroBits(bits);
                const quint64 mask = quint64(1) << bit;
                matches.append({int(block * 64 + bit), (inRecipe[block] & mask) != 0, (inStatement[block] & mask) != 0});
            }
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
