/*
 * Decides which words of a scanned text stand in a plant phrase and are to be blanked out, so
 * "milk" in "milk thistle" or "cheese" in "vegan cheese" counts as no animal ingredient. While the
 * index is built, addMaskRule files each phrase: one that clears a named word under that word and
 * the neighbour it names, one that clears any keyword ("[*]") under the word beside the wildcard,
 * whose role bit tells a reading to look. maskPlantWords walks the scan's candidate words and
 * tests, through ruleHolds, only the phrases those lookups return. It sets each token's masked
 * flag and the phrase that cleared it; qualifiedKeywordLength covers a keyword of several words
 * that a trailing phrase qualifies whole.
 */
#include "engine/KeywordReading.h"

namespace ostrel {

void KeywordIndex::addMaskRule(const QString &phrase)
{
    MaskRule rule;
    rule.phrase = phrase;
    // Starts at -1 so that the assert catches a phrase in which phraseWords found no cleared word.
    rule.target = -1;
    rule.elements = phraseWords(phrase, &rule.target);
    Q_ASSERT(rule.target >= 0);
    // A word id for a named cleared word, or anyKeyword when the phrase clears "[*]".
    const int target = rule.elements[std::size_t(rule.target)];
    const int index = int(m_maskRules.size());
    m_maskRules.push_back(std::move(rule));
    if (target == anyKeyword) {
        const MaskRule &added = m_maskRules.back();
        const std::size_t at = std::size_t(added.target);
        // Every such phrase has a word next to "[*]" ("vegan [*]", "[*] free").
        Q_ASSERT(
            (at > 0 && added.elements[at - 1] >= 0) || (at + 1 < added.elements.size() && added.elements[at + 1] >= 0));
        // The word before "[*]" wins, so "vegan [*]" is filed under "vegan". The role bit is set
        // only here, after byWord has grown the list to that word, so readers that test the bit
        // may index the list without a size check.
        if (at > 0 && added.elements[at - 1] >= 0) {
            m_roles[std::size_t(added.elements[at - 1])] |= before;
            byWord(m_wildcardRulesByBefore, added.elements[at - 1]).push_back(index);
        } else if (at + 1 < added.elements.size() && added.elements[at + 1] >= 0) {
            m_roles[std::size_t(added.elements[at + 1])] |= after;
            byWord(m_wildcardRulesByAfter, added.elements[at + 1]).push_back(index);
        }
    } else {
        m_roles[std::size_t(target)] |= maskTarget;
        // Most phrases name the word right before or right after the one they clear ("cocoa
        // [butter]", "[milk] thistle"): those are kept by that pair of words, so a word is tested only
        // against the phrases its neighbours belong to.
        const MaskRule &added = m_maskRules.back();
        const std::size_t at = std::size_t(added.target);
        // "cocoa [butter]" is filed under neighbourKey(butter, cocoa, true); maskPlantWords builds
        // the same key from the token before the word.
        if (at > 0 && added.elements[at - 1] >= 0)
            m_rulesByNeighbour[neighbourKey(target, added.elements[at - 1], true)].push_back(index);
        else if (at + 1 < added.elements.size() && added.elements[at + 1] >= 0)
            m_rulesByNeighbour[neighbourKey(target, added.elements[at + 1], false)].push_back(index);
        else
            byWord(m_rulesByTarget, target).push_back(index);
    }
}

bool KeywordIndex::isKeywordish(const Token &token) const
{
    return token.compound >= 0 || (token.roles & firstWord);
}

bool KeywordIndex::ruleHolds(const MaskRule &rule, const Scan &scan, qsizetype at, bool keywordEndsAt) const
{
    const Tokens &tokens = scan.tokens;
    // The phrase is aligned so that its cleared element falls on token `at`: for "vegan [*]"
    // (target 1) at a token at index 5, tokens 4 and 5 are compared, and a phrase running past
    // either end of the text fails.
    const qsizetype first = at - rule.target;
    const qsizetype count = qsizetype(rule.elements.size());
    if (first < 0 || first + count > tokens.size())
        return false;
    for (qsizetype k = 0; k < count; ++k) {
        const Token &token = tokens[first + k];
        // Each word after the first must be tight with the one before it, so the phrase's words
        // stand together.
        if (k > 0 && !scan.tight(first + k))
            return false;
        const int element = rule.elements[std::size_t(k)];
        if (element == anyWord)
            continue;
        if (element == anyKeyword) {
            // With keywordEndsAt, the wildcard may stand on the last word of a longer keyword,
            // which is no first word itself.
            if (!(keywordEndsAt && first + k == at) && !isKeywordish(token))
                return false;
            continue;
        }
        if (token.word != element)
            return false;
    }
    // "vegan [*]" reads a vegan cheese, not the non-vegan wine of "non-vegan wine".
    if (rule.elements.back() == anyKeyword && first > 0 && scan.tight(first)) {
        const int before = tokens[first - 1].word;
        if (before >= 0 && (m_roles[std::size_t(before)] & negation))
            return false;
    }
    return true;
}

// "fish sauce free", "egg yolk free": a phrase that qualifies the keyword before it ("[*] free", "[*] style")
// qualifies a keyword of several words whole, and only that keyword ("gluten free, milk" keeps its milk, and
// "milk powder lactose free" its milk powder).
int KeywordIndex::qualifiedKeywordLength(const Scan &scan, qsizetype at, qint16 *rule) const
{
    const Tokens &tokens = scan.tokens;
    const int word = tokens[at].word;
    // Needs a first word of a keyword, a tight next word and room for a qualifying word at least
    // two places on.
    if (word < 0 || !(m_roles[std::size_t(word)] & firstWord) || at + 2 >= tokens.size() || !scan.tight(at + 1))
        return 0;
    // The longest keyword has few words; the qualifying word stands right after the last.
    constexpr int kLongest = 6;
    for (qsizetype next = at + 2; next < tokens.size() && next <= at + kLongest && scan.tight(next); ++next) {
        const int after = tokens[next].word;
        if (after < 0 || !(m_roles[std::size_t(after)] & KeywordIndex::after))
            continue;
        const int length = int(next - at);
        bool keyword = false;
        // Checks only the entries that start with this word and have exactly `length` words,
        // comparing word by word with the text.
        for (std::size_t s = m_entryStartRuns[std::size_t(word)];
             s < m_entryStartRuns[std::size_t(word) + 1] && !keyword; ++s) {
            const EntryStart &start = m_entryStarts[s];
            if (start.length != length)
                continue;
            keyword = true;
            for (int k = 1; k < length && keyword; ++k)
                keyword = tokens[at + k].word == m_entryWords[std::size_t(start.firstWord + k)];
        }
        if (!keyword)
            continue;
        for (const int r : m_wildcardRulesByAfter[std::size_t(after)]) {
            const MaskRule &candidate = m_maskRules[std::size_t(r)];
            // Target 0 is a phrase that starts with "[*]" ("[*] free"). For "egg yolk free" (at on
            // "egg", next on "free", length 2), the wildcard is tested on "yolk" with
            // keywordEndsAt, and the whole "egg yolk" is cleared.
            if (candidate.target == 0 && ruleHolds(candidate, scan, next - 1, true)) {
                *rule = qint16(r);
                return length;
            }
        }
    }
    return 0;
}

void KeywordIndex::maskPlantWords(Scan &scan) const
{
    Tokens &tokens = scan.tokens;
    // A token already masked, by its own phrase or as part of a keyword cleared before it, is not
    // tested again.
    for (const qsizetype at : scan.candidates) {
        Token &token = tokens[at];
        if (token.masked)
            continue;
        const bool target = token.roles & maskTarget;
        if (!target && !isKeywordish(token))
            continue;
        bool masked = false;
        if (target) {
            // A word that phrases clear is tested against three lists: the phrases filed under the
            // word alone, and those filed under it with the word before or after it in the text.
            // The first phrase that holds wins.
            const std::vector<int> *rules[3] = {
                std::size_t(token.word) < m_rulesByTarget.size() ? &m_rulesByTarget[std::size_t(token.word)] : nullptr,
                nullptr, nullptr};
            const auto byNeighbour = [&](qsizetype neighbour, bool isBefore) -> const std::vector<int> * {
                if (neighbour < 0 || neighbour >= tokens.size() || tokens[neighbour].word < 0)
                    return nullptr;
                const auto found = m_rulesByNeighbour.find(neighbourKey(token.word, tokens[neighbour].word, isBefore));
                return found == m_rulesByNeighbour.end() ? nullptr : &found->second;
            };
            rules[1] = byNeighbour(at - 1, true);
            rules[2] = byNeighbour(at + 1, false);
            for (const std::vector<int> *list : rules) {
                for (qsizetype r = 0; list && !masked && r < qsizetype(list->size()); ++r) {
                    masked = ruleHolds(m_maskRules[std::size_t((*list)[std::size_t(r)])], scan, at);
                    if (masked)
                        token.maskRule = qint16((*list)[std::size_t(r)]);
                }
            }
        }
        // A keyword word that no named phrase cleared is tried against "[*]" phrases, but only
        // when a tight neighbour carries the before or after role.
        if (!masked && isKeywordish(token)) {
            const std::vector<int> *candidates[2] = {nullptr, nullptr};
            if (at > 0 && scan.tight(at)) {
                const int word = tokens[at - 1].word;
                if (word >= 0 && (m_roles[std::size_t(word)] & before))
                    candidates[0] = &m_wildcardRulesByBefore[std::size_t(word)];
            }
            if (at + 1 < tokens.size() && scan.tight(at + 1)) {
                const int word = tokens[at + 1].word;
                if (word >= 0 && (m_roles[std::size_t(word)] & after))
                    candidates[1] = &m_wildcardRulesByAfter[std::size_t(word)];
            }
            for (const std::vector<int> *rules : candidates) {
                if (!rules || masked)
                    continue;
                for (const int r : *rules) {
                    const MaskRule &rule = m_maskRules[std::size_t(r)];
                    if (!ruleHolds(rule, scan, at))
                        continue;
                    masked = true;
                    token.maskRule = qint16(r);
                    // "vegan cream cheese", "sans lait écrémé": the keyword words right after it go too.
                    if (rule.target + 1 == int(rule.elements.size())) {
                        for (qsizetype next = at + 1;
                             next < tokens.size() && scan.tight(next) && isKeywordish(tokens[next]); ++next) {
                            tokens[next].masked = true;
                            tokens[next].maskRule = qint16(r);
                        }
                    }
                    break;
                }
            }
        }
        // Last, a "[*] free" phrase may qualify a keyword of several words that starts here; all
        // of its words are masked.
        if (!masked) {
            qint16 rule = -1;
            if (const int length = qualifiedKeywordLength(scan, at, &rule)) {
                masked = true;
                for (qsizetype k = at; k < at + length; ++k) {
                    tokens[k].masked = true;
                    tokens[k].maskRule = rule;
                }
            }
        }
        // Writes the outcome for this token even when no phrase held, recording false.
        token.masked = masked;
    }
}

} // namespace ostrel
