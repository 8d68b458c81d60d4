/*
 * Finds needles in a text by scanning left to right and reporting the longest needle that starts
 * at each position as a (start, length) pair. Construction puts single-unit needles in a short
 * list. Longer needles are grouped by their first two UTF-16 units, with a bit set for each such
 * pair in a 65536-bit filter. Duplicates and empty needles are dropped.
 */
#include "engine/SubstringIndex.h"

#include <algorithm>

namespace ostrel {

SubstringIndex::SubstringIndex(const QStringList &needles)
{
    for (const QString &needle : needles) {
        if (needle.isEmpty())
            continue;
        if (needle.size() == 1) {
            if (std::find(m_short.cbegin(), m_short.cend(), needle) == m_short.cend())
                m_short.push_back(needle);
            continue;
        }
        const std::size_t bit = pairBit(needle[0], needle[1]);
        // bit / 64 picks the word and bit % 64 the bit within it; for example, bit 130 sets bit 2
        // of word 2.
        m_pairFilter[bit / 64] |= quint64(1) << (bit % 64);
        auto &group = m_byFirstPair[pairKey(needle[0], needle[1])];
        if (std::find(group.cbegin(), group.cend(), needle) == group.cend())
            group.push_back(needle);
    }
}

QList<std::pair<qsizetype, qsizetype>> SubstringIndex::occurrences(QStringView text) const
{
    QList<std::pair<qsizetype, qsizetype>> found;
    for (qsizetype i = 0; i < text.size();) {
        qsizetype longest = 0;
        for (const QString &needle : m_short) {
            if (text[i] == needle[0])
                longest = 1;
        }
        if (i + 1 < text.size()) {
            const std::size_t bit = pairBit(text[i], text[i + 1]);
            // Different pairs can fold to the same bit, so a set bit only allows the map lookup
            // that confirms the pair.
            if ((m_pairFilter[bit / 64] >> (bit % 64)) & 1U) {
                const auto group = m_byFirstPair.find(pairKey(text[i], text[i + 1]));
                if (group != m_byFirstPair.end()) {
                    const QStringView rest = text.mid(i);
                    for (const QString &needle : group->second) {
                        if (needle.size() > longest && rest.startsWith(needle))
                            longest = needle.size();
                    }
                }
            }
        }
        if (longest > 0) {
            found.append({i, longest});
            // The scan resumes after the match, so reported matches never overlap. With needles
            // "ab" and "abc", the text "abcd" gives (0,3) and the scan continues at 3.
            i += longest;
        } else {
            ++i;
        }
    }
    return found;
}

} // namespace ostrel
