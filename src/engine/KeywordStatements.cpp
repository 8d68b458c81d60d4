#include "engine/KeywordReading.h"

namespace ostrel {

using reading::Gap;
using reading::gapOf;
using reading::kGaps;

bool KeywordIndex::phraseEndsAt(const std::vector<std::vector<int>> &phrases, const Scan &scan, qsizetype index)
{
    for (const std::vector<int> &phrase : phrases) {
        const qsizetype length = qsizetype(phrase.size());
        bool holds = index + 1 >= length;
        for (qsizetype k = 0; k + 1 < length && holds; ++k) {
            // The phrase's words before this one, each joined to the next.
            const Token &earlier = scan.tokens[index - length + 1 + k];
            holds = scan.tight(index - length + 2 + k) && earlier.word == phrase[std::size_t(k)];
        }
        if (holds)
            return true;
    }
    return false;
}

void KeywordIndex::markStatements(Scan &scan) const
{
    Tokens &tokens = scan.tokens;
    const QChar *data = scan.text.data();
    const qsizetype size = scan.text.size();
    // Blanks and a colon, nothing else, between two places of the text.
    const auto onlyColon = [data](qsizetype from, qsizetype to) {
        bool colon = false;
        for (qsizetype at = from; at < to; ++at) {
            const char16_t c = data[at].unicode();
            if (c == u':' && !colon)
                colon = true;
            else if (c != u' ' && c != u'\t' && c != 0x00A0)
                return false;
        }
        return colon;
    };
    bool inside = false; // in a cross-contact statement
    bool justOpened = false; // the word before ended a statement's opening
    qint16 openedAt = 0; // brackets open where the statement opened
    bool absent = false; // an absence waits for the word it governs
    bool absenceJustOpened = false; // the word before ended its opening
    bool governed = false; // the word before was governed by an absence
    qint16 absenceDepth = 0; // brackets open where it opened
    // Nothing is marked before the first opening of either kind that holds ("de" may end "libre de" but
    // mostly does not), so the walk starts there; before it only the brackets count, and no word holds
    // one.
    const auto opens = [&](qsizetype index) {
        const Token &token = tokens[index];
        return ((token.roles & opening) && phraseEndsAt(m_openings[std::size_t(token.word)], scan, index))
            || ((token.roles & absence) && phraseEndsAt(m_absenceOpenings[std::size_t(token.word)], scan, index));
    };
    qsizetype from = scan.firstOpening;
    while (from < tokens.size() && !opens(from))
        ++from;
    if (from >= tokens.size())
        return;
    qsizetype previousEnd = from > 0 ? tokens[from - 1].end : 0;
    int depth = 0;
    const auto countBrackets = [&](qsizetype from, qsizetype to) {
        for (qsizetype at = from; at < to; ++at) {
            const char16_t unit = data[at].unicode();
            depth += int(unit == u'(' || unit == u'[' || unit == u'{')
                - int(unit == u')' || unit == u']' || unit == u'}');
        }
    };
    countBrackets(0, previousEnd);
    for (qsizetype index = from; index < tokens.size(); ++index) {
        Token &token = tokens[index];
        countBrackets(previousEnd, token.start);
        // A full stop (not a decimal point, "2.5 %", nor the dot of an abbreviation glued to a word),
        // "!", "?" or ";" ends a sentence; asked only inside a statement.
        const auto sentenceEnds = [&] {
            for (qsizetype at = previousEnd; at < token.start; ++at) {
                const char16_t unit = data[at].unicode();
                const Gap gap = unit < kGaps.size() ? kGaps[unit] : gapOf(unit);
                if (gap == Gap::stops
                    || (gap == Gap::dot
                        && !(at > 0 && data[at - 1].isDigit() && at + 1 < size && data[at + 1].isDigit())))
                    return true;
            }
            return false;
        };
        const qint16 tokenDepth = qint16(std::clamp(depth, -32768, 32767));
        const quint16 roles = token.roles;

        // A cross-contact statement runs from its opening to the end of its sentence, of the bracket it
        // stands in, or of its part of the label. "May contain one of the following" speaks of the
        // recipe instead.
        if (justOpened) {
            justOpened = false;
            if (roles & variant)
                inside = false;
        }
        if (inside && (tokenDepth < openedAt || (roles & section) || sentenceEnds()))
            inside = false;
        previousEnd = token.end;
        if (!inside && (roles & opening) && phraseEndsAt(m_openings[std::size_t(token.word)], scan, index)) {
            inside = true;
            justOpened = true;
            openedAt = tokenDepth;
        }
        token.statement = inside;

        // "sans lait", "ne contient ni de lait ni de soja", "free from: milk": an absence governs the first
        // word joined to it past articles (across a colon too, "free from: milk"), and goes on after a
        // conjunction ("no milk or eggs"). Nothing else: "sans lactose séché de lait" (a lactose-free milk
        // product) and "sans sucre ajouté, lait" keep their milk.
        const bool wasGoverned = governed;
        governed = false;
        if (wasGoverned && (roles & conjunction) && scan.tight(index)) {
            absent = true;
            absenceJustOpened = false;
        } else if (absent) {
            const bool first = absenceJustOpened;
            absenceJustOpened = false;
            const bool joined = scan.tight(index)
                || (first && tokenDepth == absenceDepth && onlyColon(tokens[index - 1].end, token.start));
            if (!joined) {
                absent = false;
            } else if (!(roles & absenceFiller)) {
                token.absent = true;
                absent = false;
                governed = (roles & firstWord) != 0;
            }
        }
        if ((roles & absence) && phraseEndsAt(m_absenceOpenings[std::size_t(token.word)], scan, index)) {
            absent = true;
            absenceJustOpened = true;
            absenceDepth = tokenDepth;
        }
    }
}

} // namespace ostrel
