#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <unordered_map>
#include <vector>

namespace ostrel {

/// Answers "does any of these needles occur in this text" without trying
/// every needle at every position: needles are grouped by their first two
/// UTF-16 units, so at each position of the text only the few needles that
/// start there are compared. Needles and texts are compared as given (callers
/// lower-case both); empty needles never match. Read-only after construction.
class SubstringIndex
{
public:
    explicit SubstringIndex(const QStringList &needles);

    [[nodiscard]] bool containsAny(QStringView text) const;

private:
    static quint32 pairKey(QChar first, QChar second) { return (quint32(first.unicode()) << 16) | second.unicode(); }

    std::unordered_map<quint32, std::vector<QString>> m_byFirstPair;
    // A bit per pair (its units folded into 16 bits) that some needle starts with: most places of a text
    // start no needle and are passed over with one look at this 8 KiB set, not a search of the map.
    static std::size_t pairBit(QChar first, QChar second)
    {
        return (first.unicode() * 31u + second.unicode()) & 0xFFFFu;
    }
    std::array<quint64, 1024> m_pairFilter {};
    // Needles of a single unit cannot be keyed by a pair.
    std::vector<QString> m_short;
};

} // namespace ostrel
