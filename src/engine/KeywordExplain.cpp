#include "engine/KeywordReading.h"

namespace ostrel {

// Read as read() reads, then told word by word: the occurrences found, and the words a plant phrase, a
// plant compound or a statement's opening set aside.
QList<ReadingDecision> KeywordIndex::explain(QStringView loweredText) const
{
    Matches matches;
    Occurrences occurrences;
    read(loweredText, matches, nullptr, nullptr, false, &occurrences);
    QList<ReadingDecision> decisions;
    decisions.reserve(occurrences.size());
    for (const Occurrence &occurrence : std::as_const(occurrences)) {
        const Entry &entry = m_entries[std::size_t(occurrence.entry)];
        ReadingDecision decision;
        decision.start = occurrence.start;
        decision.end = occurrence.end;
        decision.keyword = entry.keyword;
        decision.group = entry.group;
        decision.language = entry.language;
        decision.statement = occurrence.statement;
        decisions.append(decision);
    }
    // The occurrences come by start from the reading, and the words below come left to right: the two
    // runs are merged, the occurrences first where both start at one place, rather than sorted again.
    const auto byStart = [](const ReadingDecision &a, const ReadingDecision &b) { return a.start < b.start; };
    if (!std::is_sorted(decisions.cbegin(), decisions.cend(), byStart))
        std::stable_sort(decisions.begin(), decisions.end(), byStart);
    const qsizetype found = decisions.size();

    // A word lies in an occurrence when the furthest end of those starting at or before it reaches its end,
    // so one sweep along the occurrences answers every word.
    qsizetype reach = 0;
    qsizetype furthest = -1;
    Scan scan;
    prepare(loweredText, scan, false, true);
    for (const Token &token : std::as_const(scan.tokens)) {
        for (; reach < found && decisions[reach].start <= token.start; ++reach) {
            if (!decisions[reach].keyword.isEmpty())
                furthest = std::max(furthest, decisions[reach].end);
        }
        const bool keywordWord = token.word >= 0 && (token.roles & firstWord);
        const bool plantCompound = token.trapped && token.compound < 0;
        if (token.end <= furthest || !(keywordWord || token.compound >= 0 || plantCompound))
            continue;
        // A keyword word that no keyword counts here: say why.
        ReadingDecision decision;
        decision.start = token.start;
        decision.end = token.end;
        if (token.compound >= 0)
            decision.compoundStem = m_words[std::size_t(token.compound)];
        decision.statement = token.absent ? Statement::absence
            : token.statement             ? Statement::crossContact
                                          : Statement::none;
        if (token.masked && token.maskRule >= 0)
            decision.plantPhrase = m_maskRules[std::size_t(token.maskRule)].phrase;
        decision.plantCompound = plantCompound;
        decision.opening = token.opener;
        decisions.append(decision);
    }
    std::inplace_merge(decisions.begin(), decisions.begin() + found, decisions.end(), byStart);
    return decisions;
}

} // namespace ostrel
