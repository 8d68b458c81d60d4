#pragma once

#include "engine/AdditiveChecker.h"
#include "engine/IngredientFinding.h"
#include "engine/KeywordTables.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVarLengthArray>

#include <array>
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
/// allergen markup, is found, once per table entry.
class KeywordIndex
{
public:
    [[nodiscard]] static const KeywordIndex &instance();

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

    /// The entries found in `loweredText` (in TextWords::matchingForm), in table order (dairy, meat,
    /// other animal products, alcohol; languages and lists in table order), each once. When `words` is
    /// given, the words that are one-word keywords are added to it; when `masked` is given, it becomes
    /// the text with every word that stands in a plant phrase or a plant compound blanked out. Compounds
    /// are read in texts of the languages that glue nouns, or everywhere with `everyCompound`.
    void read(QStringView loweredText, Matches &matches, WordMatches *words = nullptr, QString *masked = nullptr,
              bool everyCompound = false) const;

    /// The keyword of an entry as written in its table, its matching form, and how it bears on a verdict.
    [[nodiscard]] const QString &keyword(int entry) const { return m_entries[std::size_t(entry)].keyword; }
    [[nodiscard]] const QString &loweredKeyword(int entry) const { return m_entries[std::size_t(entry)].lowered; }
    [[nodiscard]] IngredientFinding::Kind kind(int entry) const { return m_entries[std::size_t(entry)].kind; }

    /// The keywords of the entries found in `loweredText`, in table order, once per entry.
    [[nodiscard]] QStringList keywordsIn(QStringView loweredText) const;

    /// The canonical code ("E472e") of a lower-cased code ("e472e") in the
    /// non-vegan or the source-uncertain table; null when it is not there.
    [[nodiscard]] QString nonVeganCode(QStringView loweredCode) const { return lookup(m_nonVeganCodes, loweredCode); }
    [[nodiscard]] QString sourceUncertainCode(QStringView loweredCode) const
    {
        return lookup(m_sourceUncertainCodes, loweredCode);
    }

    /// True when the trimmed, lower-cased label is a vegan label.
    [[nodiscard]] bool isVeganLabel(QStringView normalizedLabel) const;

    /// The rennet cheese names contained in `loweredText` (in matching form),
    /// without the names contained in another, different found name
    /// ("pecorino" inside "pecorino romano"), in table order.
    [[nodiscard]] QStringList rennetCheesesIn(QStringView loweredText) const;

private:
    KeywordIndex();

    // Qt's string hash is vectorised; the standard one hashes byte by byte.
    struct ViewHash
    {
        std::size_t operator()(std::u16string_view view) const noexcept
        {
            return qHash(QStringView(view.data(), qsizetype(view.size())), 0);
        }
    };
    using ViewMap = std::unordered_map<std::u16string_view, QString, ViewHash>;

    static std::u16string_view key(QStringView view) { return {view.utf16(), std::size_t(view.size())}; }
    static QString lookup(const ViewMap &map, QStringView loweredCode);
    void addTable(const QList<LanguageKeywords> &table, KeywordMap &map, bool alcohol);
    void markGlueWords();
    int addWord(QStringView word);
    std::vector<int> phraseWords(const QString &phrase, int *target);
    void addMaskRule(const QString &phrase);

    // What a word of the tables and rules is to a reading, as bits.
    enum Role : quint16
    {
        keywordWord = 1,  // a word of some keyword
        firstWord = 2,    // the first word of some keyword
        maskTarget = 4,   // cleared by some plant phrase
        opening = 8,      // the last word of a cross-contact opening
        section = 16,     // starts a new part of a label
        negation = 32,    // "non", "nicht": "non-vegan wine" is no vegan wine
        variant = 64,     // "one", "any": "may contain one of the following" speaks of the recipe
        before = 128,     // stands right before "[*]" in a plant phrase ("vegan [*]")
        after = 256,      // stands right after "[*]" in a plant phrase ("[*] free")
        glue = 512,       // a word of the languages that glue nouns: their compounds are worth reading
        absence = 1024,   // the last word of an opening that declares something absent ("sans", "free from")
        absenceFiller = 2048, // an article between an absence and its word ("ne contient pas de lait")
        conjunction = 4096,   // "and", "ni": an absence goes on to the next word
    };

    struct Entry
    {
        QString keyword;   // as written in the table
        QString lowered;   // its matching form
        int firstWord = 0; // range in m_entryWords
        int endWord = 0;
        IngredientFinding::Kind kind = IngredientFinding::Kind::animal;
    };

    // A plant phrase: word ids, or anyWord / anyKeyword; `target` is the index of the word it clears.
    static constexpr int anyWord = -2;
    static constexpr int anyKeyword = -3;
    struct MaskRule
    {
        std::vector<int> elements;
        int target = 0;
    };

    struct Token;
    using Tokens = QVarLengthArray<Token, 128>;
    struct Scan;
    void tokenize(QStringView text, Scan &scan) const;
    void findCompound(QStringView text, Token &token) const;
    [[nodiscard]] bool isKeywordish(const Token &token) const;
    [[nodiscard]] static bool openingHolds(const std::vector<std::vector<int>> &phrases, const Tokens &tokens,
                                           const Token &token);
    [[nodiscard]] bool ruleHolds(const MaskRule &rule, const Tokens &tokens, qsizetype at) const;
    void maskPlantWords(Tokens &tokens, const QVarLengthArray<qsizetype, 32> &candidates) const;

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
    std::vector<std::vector<int>> m_entriesByFirstWord;
    // Plant phrases by the word they clear, and those that clear any keyword word.
    std::vector<MaskRule> m_maskRules;
    std::vector<std::vector<int>> m_rulesByTarget;
    // Plant phrases that clear any keyword word, by the word right before or right after it: a keyword
    // word is only tested against the phrases its neighbours can belong to.
    std::vector<std::vector<int>> m_wildcardRulesByBefore;
    std::vector<std::vector<int>> m_wildcardRulesByAfter;
    // Cross-contact openings by their last word: a statement opens once its opening has been read.
    std::vector<std::vector<std::vector<int>>> m_openings;
    // The same for the openings of statements that declare something absent.
    std::vector<std::vector<std::vector<int>>> m_absenceOpenings;
    // Lists by word id grow with the words while the tables and rules are read.
    template <typename T> static T &byWord(std::vector<T> &lists, int word)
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
        std::array<quint8, 256> codes{};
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
    std::vector<quint8> m_stemBucketByPair;
    std::vector<std::vector<int>> m_stemBuckets;

    // Word id by word, for the per-text lookups: open addressing with a short
    // inline hash, at most a quarter full, so a word of the text that is no
    // keyword word is usually rejected at its first slot without comparing.
    // Eight bytes a slot, so the table stays in a near cache: the upper half of the word's hash, and its
    // id; the characters are compared only when the halves agree.
    struct Slot
    {
        quint32 tag = 0;
        int id = -1;
    };
    static constexpr std::size_t kHashSeed = 14695981039346656037ULL; // FNV-1a
    static constexpr std::size_t kHashPrime = 1099511628211ULL;
    static std::size_t wordHash(QStringView word)
    {
        std::size_t hash = kHashSeed;
        for (const QChar c : word)
            hash = (hash ^ c.unicode()) * kHashPrime;
        return hash;
    }
    [[nodiscard]] int wordId(QStringView word) const;
    [[nodiscard]] int wordId(QStringView word, std::size_t hash) const;
    std::vector<Slot> m_slots;
    std::size_t m_slotMask = 0;
    static constexpr std::size_t kFilterBits = 65536; // 8 KiB, about one word in eight passes
    std::array<quint64, kFilterBits / 64> m_filter{};

    // Keys are views into the lower-cased codes and labels kept in m_store.
    // Qt strings have no inline buffer, so the views stay valid when the
    // vector moves its strings.
    std::vector<QString> m_store;
    ViewMap m_nonVeganCodes;
    ViewMap m_sourceUncertainCodes;
    std::unordered_map<std::u16string_view, int, ViewHash> m_veganLabels;
    // First UTF-16 unit of each rennet cheese name, in table order.
    QString m_cheeseFirstUnits;
};

} // namespace ostrel
