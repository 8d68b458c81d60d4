/*
 * Answers whether a scanned word can begin an additive code and which code entry it names:
 * mayStartCode is a quick digit and bitset test, and codeAt reads the code as written and returns
 * its entry with the index of its last word.
 */
#include "engine/AdditiveCodes.h"
#include "engine/KeywordReading.h"

namespace ostrel {

bool KeywordIndex::mayStartCode(const Scan &scan, qsizetype index) const
{
    const Tokens &tokens = scan.tokens;
    const char16_t *units = scan.text.utf16();
    qsizetype from = tokens[index].start + 1;
    qsizetype end = tokens[index].end;
    if (from == end) { // "e" apart: the number is the next word
        if (index + 1 >= tokens.size())
            return false;
        from = tokens[index + 1].start;
        end = tokens[index + 1].end;
    }
    std::size_t number = 0;
    qsizetype digits = 0;
    // Subtracting '0' from a non-digit wraps the unsigned unit past 9, ending the run. A fifth
    // digit is read so that "e12000" fails the four-digit limit instead of passing as 1200.
    for (; digits < 5 && from + digits < end && char16_t(units[from + digits] - u'0') < 10; ++digits)
        number = number * 10 + std::size_t(units[from + digits] - u'0');
    return digits >= 3 && digits <= 4 && m_codeNumbers.test(number);
}

std::optional<std::pair<int, qsizetype>> KeywordIndex::codeAt(const Scan &scan, qsizetype at) const
{
    // Without code entries, no written code can resolve.
    if (m_codeEntries.empty())
        return std::nullopt;
    const Tokens &tokens = scan.tokens;
    const auto written = additivecodes::writtenAt(
        scan.text, tokens.size(),
        [&tokens](qsizetype i) { return std::pair<qsizetype, qsizetype>(tokens[i].start, tokens[i].end); }, at);
    if (!written)
        return std::nullopt;
    const int entry = codeEntry(additivecodes::code(*written));
    if (entry < 0)
        return std::nullopt;
    return std::pair<int, qsizetype>(entry, written->lastWord);
}

} // namespace ostrel
