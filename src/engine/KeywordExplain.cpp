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

    Scan scan;
    prepare(loweredText, scan, false, true);
    for (const Token &token : std::as_const(scan.tokens)) {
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
        decision.plantCompound = token.trapped && token.compound < 0;
        decision.opening = token.opener;
        const bool found = std::any_of(decisions.cbegin(), decisions.cend(), [&token](const ReadingDecision &d) {
            return d.start <= token.start && token.end <= d.end && !d.keyword.isEmpty();
        });
        const bool keywordWord = token.word >= 0 && (token.roles & firstWord);
        if (found || !(keywordWord || token.compound >= 0 || decision.plantCompound))
            continue;
        // A keyword word that no keyword counts here: say why.
        decisions.append(decision);
    }
    std::stable_sort(decisions.begin(), decisions.end(),
        [](const ReadingDecision &a, const ReadingDecision &b) { return a.start < b.start; });
    return decisions;
}

} // namespace ostrel
