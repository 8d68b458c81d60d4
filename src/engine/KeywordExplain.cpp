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

    // Where the occurrences reach, by start: a word lies in one when the furthest end of those starting at
    // or before it reaches its end. The words come left to right, so one sweep answers them all.
    std::vector<std::pair<qsizetype, qsizetype>> reaches;
    reaches.reserve(std::size_t(decisions.size()));
    for (const ReadingDecision &decision : std::as_const(decisions)) {
        if (!decision.keyword.isEmpty())
            reaches.emplace_back(decision.start, decision.end);
    }
    std::sort(reaches.begin(), reaches.end());
    std::size_t reach = 0;
    qsizetype furthest = -1;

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
        for (; reach < reaches.size() && reaches[reach].first <= token.start; ++reach)
            furthest = std::max(furthest, reaches[reach].second);
        const bool found = token.end <= furthest;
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
