#pragma once

#include "engine/AdditiveChecker.h"
#include "engine/IngredientFinding.h"
#include "engine/KeywordTables.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <bitset>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ostrel {

/// What the matchers derive from the constant keyword tables and reading rules: the tables as maps,
/// every keyword split into words and indexed by word, the plant phrases, cross-contact openings and
/// compound stems, the additive codes by lower-cased code, and the vegan labels trimmed and
/// lower-cased.
///
/// Built once per process on first use (thread-safe) and read-only after, so checkers on any thread
/// share it and no checker or call repeats the work.
///
/// Reading a text: its words are looked up once each; a word that no table knows is searched for
/// compound stems; words inside plant phrases are set aside; cross-contact statements are marked from
/// their opening to the end of their sentence (or of the bracket they stand in), and statements that
/// declare something absent ("sans lait") over the words their opening governs; then every keyword
/// whose words stand in the text one after the other, joined only by blanks, hyphens, apostrophes or
/// allergen markup, is found, once per table entry, and every additive code of the tables in any form a
/// label writes it ("E120", "E 120", "E-120"; AdditiveCodes.h), as an entry of its own.
///
/// The reading's concerns stand in files of their own: the word table (KeywordWordTable.cpp), the text
/// scan that splits a text into words and looks each up (KeywordTextScan.cpp), statement marking
/// (KeywordStatements.cpp), plant masking (KeywordPlants.cpp), compound finding (KeywordCompounds.cpp)
/// and additive codes (KeywordCodes.cpp); what they share of one text's reading is in KeywordReading.h.
class KeywordIndex
{
public:
    [[nodiscard]] static const KeywordIndex &instance();
    /// The same reading over the palm-oil, genetic-modification and alcohol keywords, for the personal
    /// avoidances; "non-GMO" and "not genetically modified" count as absence statements there.
    [[nodiscard]] static const KeywordIndex &avoidances();

    [[nodiscard]] const KeywordMap &dairyProductsAndEggs() const { return m_dairy; }
    [[nodiscard]] const KeywordMap &meatRelatedIngredients() const { return m_meat; }
    [[nodiscard]] const KeywordMap &alcoholRelatedIngredients() const { return m_alcohol; }
    [[nodiscard]] const KeywordMap &otherAnimalIngredients() const { return m_other; }

    /// One table entry found in a text.
    struct Match
    {
        int entry = 0;
        bool inRecipe = false;
        bool inStatement = false;
    };
    /// One word of a text that is a one-word keyword (or holds one as a compound).
    struct WordMatch
    {
        qsizetype start = 0;
        qsizetype end = 0;
        int entry = 0;
        bool inStatement = false;
    };
    using Matches = QVarLengthArray<Match, 16>;
    using WordMatches = QVarLengthArray<WordMatch, 16>;
    using Statement = KeywordOccurrence::Statement;
    /// One place of a text where an entry was found: its span in the text read, and the statement it
    /// stands in. Only the longest entry found on the same words is reported.
    struct Occurrence
    {
        qsizetype start = 0;
        qsizetype end = 0;
        int entry = 0;
        Statement statement = Statement::none;
    };
    using Occurrences = QVarLengthArray<Occurrence, 16>;

    /// The entries found in `loweredText` (in TextWords::matchingForm), in table order (dairy, meat,
    /// other animal products, the additive codes of animal ingredients, alcohol; languages and lists in
    /// table order), each once; a code whose source the text cannot settle (IngredientFinding::Kind::additive)
    /// is no match. When `words` is given, the words that are one-word keywords and the words of every code
    /// are added to it; when `masked` is given, it becomes
    /// the text with every word that stands in a plant phrase or a plant compound blanked out. Compounds
    /// are read in texts of the languages that glue nouns, or everywhere with `everyCompound`.
    /// When `occurrences` is given, every place an entry was found is added to it, in the order of the
    /// text, those an absence governs ("sans lait") included.
    void read(QStringView loweredText, Matches &matches, WordMatches *words = nullptr, QString *masked = nullptr,
        bool everyCompound = false, Occurrences *occurrences = nullptr) const;

    /// For each word of `loweredText` that a keyword, a stem or a plant phrase concerns, what the
    /// reading decided, in the order of the text. For explaining, not for speed.
    [[nodiscard]] QList<ReadingDecision> explain(QStringView loweredText) const;

    /// The keyword of an entry as written in its table, its matching form, and how it bears on a verdict.
    [[nodiscard]] const QString &keyword(int entry) const { return m_entries[std::size_t(entry)].keyword; }
    [[nodiscard]] const QString &loweredKeyword(int entry) const { return m_entries[std::size_t(entry)].lowered; }
    [[nodiscard]] IngredientFinding::Kind kind(int entry) const { return m_entries[std::size_t(entry)].kind; }
    /// The additive table of an entry that is an additive code; none for a keyword.
    [[nodiscard]] AdditiveTable additive(int entry) const { return m_entries[std::size_t(entry)].additive; }

    /// The entry of the additive code that a lower-cased code names ("e472e"; "e440ii" names "E440", a
    /// Roman numeral naming a kind of the additive), or -1. The one lookup of codes, for the additive tags
    /// and for the codes a text prints alike.
    [[nodiscard]] int codeEntry(QStringView loweredCode) const;
    /// The code as the tables write it ("E472e") of a lower-cased code ("e472e") in the
    /// non-vegan or the source-uncertain table; null when it is not there.
    [[nodiscard]] QString nonVeganCode(QStringView loweredCode) const
    {
        return codeIn(AdditiveTable::nonVegan, loweredCode);
    }
    [[nodiscard]] QString sourceUncertainCode(QStringView loweredCode) const
    {
        return codeIn(AdditiveTable::sourceUncertain, loweredCode);
    }

    /// True when the trimmed, lower-cased label is a vegan label.
    [[nodiscard]] bool isVeganLabel(QStringView normalizedLabel) const;

    /// The rennet cheese names contained in `loweredText` (in matching form),
    /// without the names contained in another, different found name
    /// ("pecorino" inside "pecorino romano"), in table order.
    [[nodiscard]] QStringList rennetCheesesIn(QStringView loweredText) const;

private:
    enum class Tables
    {
        animal,
        avoidances,
    };
    explicit KeywordIndex(Tables tables);

    // Qt's string hash is vectorised; the standard one hashes byte by byte.
    struct ViewHash
    {
        std::size_t operator()(std::u16string_view view) const noexcept
        {
            return qHash(QStringView(view.data(), qsizetype(view.size())), 0);
        }
    };

    static std::u16string_view key(QStringView view) { return {view.utf16(), std::size_t(view.size())}; }
    [[nodiscard]] QString codeIn(AdditiveTable table, QStringView loweredCode) const;
    void addCodes();
    void addTable(const QList<LanguageKeywords> &table, KeywordMap &map, bool alcohol, const QString &group);
    void markGlueWords();
    void buildCompoundStems();
    int addWord(QStringView word);
    std::vector<int> phraseWords(const QString &phrase, int *target);
    void addMaskRule(const QString &phrase);

    // What a word of the tables and rules is to a reading, as bits.
    enum Role : quint16
    {
        keywordWord = 1, // a word of some keyword
        firstWord = 2, // the first word of some keyword
        maskTarget = 4, // cleared by some plant phrase
        opening = 8, // the last word of a cross-contact opening
        section = 16, // starts a new part of a label
        negation = 32, // "non", "nicht": "non-vegan wine" is no vegan wine
        variant = 64, // "one", "any": "may contain one of the following" speaks of the recipe
        before = 128, // stands right before "[*]" in a plant phrase ("vegan [*]")
        after = 256, // stands right after "[*]" in a plant phrase ("[*] free")
        glue = 512, // a word of the languages that glue nouns: their compounds are worth reading
        absence = 1024, // the last word of an opening that declares something absent ("sans", "free from")
        absenceFiller = 2048, // an article between an absence and its word ("ne contient pas de lait")
        conjunction = 4096, // "and", "ni": an absence goes on to the next word
        quantityWord = 8192, // "small", "geringe": "may contain a small amount" is still the statement
        listWord = 16384, // "following", "folgender": a statement names its list with "ingredients"
        allergenWord = 32768, // "gluten", "lactose": a list of what a product is free from starts with them
    };

    struct Entry
    {
        QString keyword; // as written in the table
        QString lowered; // its matching form (as written; the entry's words may be another spelling of it)
        int firstWord = 0; // range in m_entryWords
        int endWord = 0;
        IngredientFinding::Kind kind = IngredientFinding::Kind::animal;
        AdditiveTable additive = AdditiveTable::none;
        QString language;
        QString group;
    };

    // A plant phrase: word ids, or anyWord / anyKeyword; `target` is the index of the word it clears.
    static constexpr int anyWord = -2;
    static constexpr int anyKeyword = -3;
    struct MaskRule
    {
        QString phrase; // as written in the rules
        std::vector<int> elements;
        int target = 0;
    };

    struct Token;
    using Tokens = QVarLengthArray<Token, 128>;
    struct Scan;
    void tokenize(QStringView text, Scan &scan) const;
    bool prepare(QStringView loweredText, Scan &scan, bool everyCompound, bool always) const;
    void findCompound(QStringView text, Token &token) const;
    [[nodiscard]] bool isKeywordish(const Token &token) const;
    [[nodiscard]] static int phraseEndsAt(
        const std::vector<std::vector<int>> &phrases, const Scan &scan, qsizetype index);
    void markStatements(Scan &scan) const;
    void markClosedStatements(Scan &scan) const;
    /// True when plant phrase `rule` stands in the scan with its cleared word at `at`; `keywordEndsAt`
    /// tells that a keyword of several words ends there, which "[*]" takes as its keyword.
    [[nodiscard]] bool ruleHolds(
        const MaskRule &rule, const Scan &scan, qsizetype at, bool keywordEndsAt = false) const;
    /// The words of a keyword of several words that starts at `at` and that a phrase of the form "[*] free"
    /// qualifies whole, as the number of words; 0 where there is none.
    [[nodiscard]] int qualifiedKeywordLength(const Scan &scan, qsizetype at, qint16 *rule) const;
    void maskPlantWords(Scan &scan) const;
    /// True when word `index` of the scan (which starts with "e") is followed, in it or as the next word, by
    /// three or four digits that are the number of a code of the tables: only there can a code start.
    [[nodiscard]] bool mayStartCode(const Scan &scan, qsizetype index) const;
    /// The entry of the additive code written from word `at` of the scan, and the last word it spans.
    [[nodiscard]] std::optional<std::pair<int, qsizetype>> codeAt(const Scan &scan, qsizetype at) const;

    KeywordMap m_dairy;
    KeywordMap m_meat;
    KeywordMap m_alcohol;
    KeywordMap m_other;

    // Lower-cased words of the keywords and rules; the map's keys are views into these strings,
    // which are never modified after construction.
    std::vector<QString> m_words;
    std::vector<quint16> m_roles;
    std::unordered_map<std::u16string_view, int, ViewHash> m_wordIds;
    std::vector<Entry> m_entries;
    std::vector<int> m_entryWords;
    // For each word id, the entries whose first word it is: a keyword can only
    // match where its first word stands, so only those are checked.
    struct EntryStart
    {
        int entry = 0;
        int firstWord = 0; // in m_entryWords
        int length = 0; // words
    };
    std::vector<EntryStart> m_entryStarts;
    std::vector<std::size_t> m_entryStartRuns; // word id's run from [id] to [id + 1]
    // Plant phrases by the word they clear, and those that clear any keyword word.
    std::vector<MaskRule> m_maskRules;
    std::vector<std::vector<int>> m_rulesByTarget; // those without a named neighbour
    static quint64 neighbourKey(int target, int neighbour, bool isBefore)
    {
        return (quint64(quint32(target)) << 33) | (quint64(quint32(neighbour)) << 1) | quint64(isBefore);
    }
    std::unordered_map<quint64, std::vector<int>> m_rulesByNeighbour;
    // Plant phrases that clear any keyword word, by the word right before or right after it: a keyword
    // word is only tested against the phrases its neighbours can belong to.
    std::vector<std::vector<int>> m_wildcardRulesByBefore;
    std::vector<std::vector<int>> m_wildcardRulesByAfter;
    // Cross-contact openings by their last word: a statement opens once its opening has been read.
    std::vector<std::vector<std::vector<int>>> m_openings;
    // The same for the openings of statements that declare something absent.
    std::vector<std::vector<std::vector<int>>> m_absenceOpenings;
    // Words that close a statement named before them (Turkish "içerebilir", "içermez"), by word id.
    enum class Closing : quint8
    {
        none,
        crossContact,
        absence,
    };
    std::vector<Closing> m_closings;
    // Lists by word id grow with the words while the tables and rules are read.
    template <typename T>
    static T &byWord(std::vector<T> &lists, int word)
    {
        if (lists.size() <= std::size_t(word))
            lists.resize(std::size_t(word) + 1);
        return lists[std::size_t(word)];
    }
    // Compound stems by their first two letters, one byte per pair of letters naming its bucket (the
    // letters of the stems, a to z and ä ö ü å, fit 32 codes, so the table is 1 KiB and stays in the
    // nearest cache), so most places of a word are ruled out by two loads; and for each stem the plant
    // compounds that hold it, with where it stands in them.
    static constexpr std::array<quint8, 256> kLetterCodes = [] {
        std::array<quint8, 256> codes {};
        for (char16_t c = u'a'; c <= u'z'; ++c)
            codes[c] = quint8(c - u'a' + 1);
        codes[u'ä'] = 27;
        codes[u'ö'] = 28;
        codes[u'ü'] = 29;
        codes[u'å'] = 30;
        return codes;
    }();
    static int letterCode(char16_t c) { return c < 256 ? kLetterCodes[c] : 0; }
    struct CompoundStemEntry
    {
        QString stem;
        int word = -1; // the keyword word it stands for
        std::vector<std::pair<QString, qsizetype>> traps;
    };
    std::vector<CompoundStemEntry> m_stems;
    std::vector<QString> m_plantEndings; // in matching form
    std::vector<quint8> m_stemBucketByPair;
    std::vector<std::vector<int>> m_stemBuckets;

    // Word id by word, for the per-text lookups. Most words of a text are no word of the tables and the
    // rest are met at random, so a branch on "is it one?" would be mispredicted at every third word or
    // so: a word of up to twelve units is looked up without a branch on its letters. Its units are read
    // as three numbers of four units (zero past its end); the hash of those picks a bucket of two ids,
    // and both words are compared with the word, number by number, the answer chosen without a jump.
    // The hash's seed is chosen when the index is built so that no bucket needs a third place.
    static constexpr qsizetype kShortWord = 12;
    using Chunks = std::array<quint64, 3>;
    struct Key
    {
        Chunks chunks {};
        qint32 length = -1; // -1: the key of an empty place, which no word equals
        quint16 roles = 0;
    };
    struct Word
    {
        int id = -1;
        quint16 roles = 0;
    };
    static quint64 chunkAt(const char16_t *units, qsizetype count)
    {
        quint64 chunk = 0;
        for (qsizetype i = 0; i < count && i < 4; ++i)
            chunk |= quint64(units[i]) << (16 * i);
        return chunk;
    }
    // Which bits of the three numbers belong to a word of each length up to twelve units.
    static constexpr std::array<Chunks, kShortWord + 1> kChunkMasks = [] {
        std::array<Chunks, kShortWord + 1> masks {};
        for (std::size_t length = 0; length < masks.size(); ++length) {
            for (std::size_t c = 0; c < 3; ++c) {
                const std::size_t units = std::min<std::size_t>(4, length > 4 * c ? length - 4 * c : 0);
                masks[length][c] = units == 0 ? 0 : ~quint64(0) >> (64 - 16 * units);
            }
        }
        return masks;
    }();
    // The three numbers multiplied apart, so the processor works on them side by side.
    quint64 shortHash(qsizetype length, const Chunks &chunks) const
    {
        return (quint64(length) + m_hashSeed) * 0x9E3779B97F4A7C15ULL + chunks[0] * 0xC2B2AE3D27D4EB4FULL
            + chunks[1] * 0x165667B19E3779F9ULL + chunks[2] * 0xD6E8FEB86659FD93ULL;
    }
    static std::size_t mixChunks(quint64 hash, quint64 chunk)
    {
        hash = (hash ^ chunk) * 0x9E3779B97F4A7C15ULL;
        return hash ^ (hash >> 29);
    }
    static std::size_t finishHash(quint64 hash)
    {
        hash ^= hash >> 32;
        hash *= 0xD6E8FEB86659FD93ULL;
        return std::size_t(hash ^ (hash >> 32));
    }
    // The same for a word of any length: a short word hashes as the lookup without a branch hashes it.
    [[nodiscard]] std::size_t wordHash(QStringView word) const;
    [[nodiscard]] Word lookUp(const char16_t *units, qsizetype start, qsizetype end, qsizetype size) const;
    [[nodiscard]] Word lookUpLong(QStringView word) const;
    void buildWordTable();
    std::vector<Key> m_keys; // by word id; the last one is the empty place's
    std::vector<std::array<qint16, 2>> m_buckets;
    std::size_t m_bucketMask = 0;
    static constexpr std::size_t kFilterBits = 65536; // 8 KiB, in which about one bit in twenty is set
    std::array<quint64, kFilterBits / 64> m_filter {};
    quint64 m_hashSeed = 0;
    // The words' units one after the other, word `id` from m_wordStarts[id] to m_wordStarts[id + 1], for
    // the words longer than the numbers hold.
    std::vector<char16_t> m_wordUnits;
    std::vector<std::size_t> m_wordStarts;

    // Keys are views into the lower-cased codes and labels kept in m_store.
    // Qt strings have no inline buffer, so the views stay valid when the
    // vector moves its strings.
    std::vector<QString> m_store;
    // The entry of each additive code of both tables, by its lower-cased code (views into m_codes); empty in
    // the avoidances' index.
    std::vector<QString> m_codes;
    std::unordered_map<std::u16string_view, int, ViewHash> m_codeEntries;
    std::bitset<10000> m_codeNumbers; // the numbers of the codes, without their letters
    std::unordered_map<std::u16string_view, int, ViewHash> m_veganLabels;
    // First UTF-16 unit of each rennet cheese name, in table order; and the first four units of each
    // name as one number, in table order (a name shorter than that gets 0, which no text holds).
    QString m_cheeseFirstUnits;
    static constexpr qsizetype kCheesePrefix = 4;
    std::vector<quint64> m_cheesePrefixes;
    std::vector<quint64> m_cheeseBeginnings; // the distinct ones
    std::vector<std::pair<char16_t, char16_t>> m_cheesePairs; // the distinct first two units
    bool m_cheesesByPairs = true; // every name starts with two Latin-1 units (below ÿ)
};

} // namespace ostrel
