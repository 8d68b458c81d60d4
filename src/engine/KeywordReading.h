#pragma once

// The parts of KeywordIndex that read one text, shared by the files the reading is split into (the word
// table, the text scan, statement marking, plant masking and compound finding). Internal to the engine.
#include "engine/KeywordIndex.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cstring>

namespace ostrel {

// Small, since a text has many: offsets fit 32 bits (an ingredient text is far shorter), and the flags
// share bytes. What stands between two words is read only where a phrase or a statement asks.
struct KeywordIndex::Token
{
    qint32 start = 0;
    qint32 end = 0;
    qint32 word = -1; // id in m_words; -1 when no table or rule has the word
    qint32 compound = -1; // the keyword word a compound holds
    quint16 roles = 0; // the word's roles; 0 when no table or rule has the word
    bool masked = false; // stands in a plant phrase
    bool trapped = false; // holds a stem inside a plant compound ("kakaobutter")
    bool statement = false; // inside a cross-contact statement
    bool absent = false; // governed by an opening that declares it absent ("sans", "no")
    bool opener = false; // a word of a statement's own opening ("voi" of "voi sisältää"), never a finding
    bool code = false; // an additive code of the tables may start here ("E120", "E 120")
    qint16 maskRule = -1; // the plant phrase that masks it
};

// A text's words and what one walk over them tells.
struct KeywordIndex::Scan
{
    QStringView text;
    Tokens tokens;
    QVarLengthArray<qsizetype, 32> candidates; // words a keyword starts with or a plant phrase clears
    qsizetype firstOpening = -1; // the first word that may end an opening of a statement
    bool glued = false; // a word of a language that glues nouns was met

    /// True when word `at` is joined to the word before by blanks, hyphens, apostrophes or markup only.
    [[nodiscard]] bool tight(qsizetype at) const;
};

namespace reading {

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

inline constexpr std::array<Gap, 256> kGaps = [] {
    std::array<Gap, 256> gaps {};
    for (std::size_t c = 0; c < gaps.size(); ++c)
        gaps[c] = gapOf(char16_t(c));
    return gaps;
}();

} // namespace reading

// Inlined into the walk over a text's words: it runs once per word.
Q_ALWAYS_INLINE KeywordIndex::Word KeywordIndex::lookUp(
    const char16_t *units, qsizetype start, qsizetype end, qsizetype size) const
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

} // namespace ostrel
