/*
 * Builds the keyword table of KeywordIndex. Each word's UTF-16 units are packed into one array
 * with start offsets, and each word gets a key holding its first three four-unit chunks, its
 * length and its roles. Each word is placed in a two-slot hash bucket, and a bit filter is filled
 * from the hashes. lookUpLong reads these tables, so buildWordTable must run first.
 */
#include "engine/KeywordReading.h"

namespace ostrel {

void KeywordIndex::buildWordTable()
{
    // Ids are stored as qint16, and the id m_words.size() marks an empty slot, so the word count
    // must stay within that range.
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
    // For example, 5 words need 40 buckets, so the count doubles from 16 to 64.
    while (bucketCount < 8 * m_words.size())
        bucketCount *= 2;
    // When none of the 256 seeds fits, the bucket count doubles and every seed is tried again.
    for (;; bucketCount *= 2) {
        m_bucketMask = bucketCount - 1;
        for (m_hashSeed = 0; m_hashSeed < 256; ++m_hashSeed) {
            m_buckets.assign(bucketCount, {empty, empty});
            bool fits = true;
            for (std::size_t id = 0; id < m_words.size() && fits; ++id) {
                auto &bucket = m_buckets[wordHash(m_words[id]) & m_bucketMask];
                // A second word in a bucket takes slot 1, and a third finds slot 1 taken, which
                // rejects the seed.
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
    Chunks chunks {};
    for (qsizetype c = 0; c < qsizetype(chunks.size()) && c * 4 < size; ++c)
        chunks[std::size_t(c)] = chunkAt(units + c * 4, size - c * 4);
    quint64 hash = shortHash(size, chunks);
    for (qsizetype at = kShortWord; at < size; at += 4)
        hash = mixChunks(hash, chunkAt(units + at, size - at));
    return finishHash(hash);
}

KeywordIndex::Word KeywordIndex::lookUpLong(QStringView word) const
{
    const auto &bucket = m_buckets[wordHash(word) & m_bucketMask];
    for (const qint16 id : bucket) {
        if (std::size_t(id) >= m_words.size())
            continue;
        const std::size_t from = m_wordStarts[std::size_t(id)];
        // The start after the word, present even for the last word, gives its length.
        const std::size_t length = m_wordStarts[std::size_t(id) + 1] - from;
        if (length == std::size_t(word.size())
            && std::equal(word.utf16(), word.utf16() + length, m_wordUnits.data() + from))
            return {id, m_roles[std::size_t(id)]};
    }
    return {};
}

} // namespace ostrel
