#include "engine/AdditiveCodes.h"
#include "engine/KeywordReading.h"

namespace ostrel {

std::optional<std::pair<int, qsizetype>> KeywordIndex::codeAt(const Scan &scan, qsizetype at) const
{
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
