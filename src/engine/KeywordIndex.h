#pragma once

#include "engine/AdditiveChecker.h"
#include "engine/KeywordTables.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <string_view>
#include <unordered_map>
#include <vector>

namespace ostrel {

/// What the matchers derive from the constant keyword tables: the tables as
/// maps, every keyword split into words and indexed by word, the additive
/// codes by lower-cased code, and the vegan labels trimmed and lower-cased.
///
/// Built once per process on first use (thread-safe) and read-only after, so
/// checkers on any thread share it and no checker or call repeats the work.
class KeywordIndex
{
public:
    [[nodiscard]] static const KeywordIndex &instance();

    [[nodiscard]] const KeywordMap &dairyProductsAndEggs() const { return m_dairy; }
    [[nodiscard]] const KeywordMap &meatRelatedIngredients() const { return m_meat; }
    [[nodiscard]] const KeywordMap &alcoholRelatedIngredients() const { return m_alcohol; }

    /// The dairy, meat and alcohol keywords (in that table order, languages in
    /// table order) every word of which is a word of `loweredText`, which must
    /// already be in `TextWords::matchingForm`.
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
    void addTable(const QList<LanguageKeywords> &table, KeywordMap &map);

    struct Entry
    {
        QString keyword;   // as written in the table
        int firstWord = 0; // range in m_entryWords
        int endWord = 0;
    };

    KeywordMap m_dairy;
    KeywordMap m_meat;
    KeywordMap m_alcohol;

    // Lower-cased keyword words; the map's keys are views into these strings,
    // which are never modified after construction (see m_store).
    std::vector<QString> m_words;
    std::unordered_map<std::u16string_view, int, ViewHash> m_wordIds;
    std::vector<Entry> m_entries;
    std::vector<int> m_entryWords;
    // For each word id, the entries whose first word it is: a keyword can only
    // match when its first word is in the text, so only those are checked.
    std::vector<std::vector<int>> m_entriesByFirstWord;
    // Word id by word, for the per-text lookups: open addressing with a short
    // inline hash, at most a quarter full, so a word of the text that is no
    // keyword word is usually rejected at its first slot without comparing.
    struct Slot
    {
        const QChar *data = nullptr;
        qsizetype size = 0;
        int id = -1;
    };
    static std::size_t wordHash(QStringView word)
    {
        std::size_t hash = 14695981039346656037ULL; // FNV-1a
        for (const QChar c : word)
            hash = (hash ^ c.unicode()) * 1099511628211ULL;
        return hash;
    }
    [[nodiscard]] int wordId(QStringView word) const;
    std::vector<Slot> m_slots;
    std::size_t m_slotMask = 0;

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
