#include "engine/KeywordReading.h"

namespace ostrel {

using reading::Gap;
using reading::gapOf;
using reading::kGaps;

namespace {

// Blanks and one comma (the Arabic one as well), nothing else, between two places of a text: the next
// item of a list.
bool onlyOneComma(const QChar *data, qsizetype from, qsizetype to)
{
    int commas = 0;
    for (qsizetype at = from; at < to; ++at) {
        const char16_t c = data[at].unicode();
        if (c == u',' || c == u'\u060C')
            ++commas;
        else if (c != u' ' && c != u'\t' && c != 0x00A0)
            return false;
    }
    return commas == 1;
}

} // namespace

int KeywordIndex::phraseEndsAt(const std::vector<std::vector<int>> &phrases, const Scan &scan, qsizetype index)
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
            return int(length);
    }
    return 0;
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
    // Blanks and one comma, nothing else: the next item of a list.
    const auto onlyComma = [data](qsizetype from, qsizetype to) { return onlyOneComma(data, from, to); };
    // A line break between two places: a label's parts (the ingredient list) start on lines of their own.
    const auto lineBreak = [data](qsizetype from, qsizetype to) {
        for (qsizetype at = from; at < to; ++at) {
            if (data[at] == u'\n' || data[at] == u'\r')
                return true;
        }
        return false;
    };
    // An absence covers the list it opens when the list is closed by a conjunction before its last item
    // and ends there ("free from gluten, milk and egg.", "no eggs, milk or nuts"): from the governed word at
    // `index`, items of at most three words parted by commas, up to a conjunction and one more item that
    // nothing but the end of a sentence, a bracket or the text follows. "sans lactose, lait, sucre" is no
    // such list, so its milk stays.
    const auto closedListFrom = [&](qsizetype index) {
        int items = 1;
        int words = 1;
        bool closing = false;
        for (qsizetype k = index + 1; k < tokens.size() && k < index + 24; ++k) {
            const bool tight = scan.tight(k);
            if (tight && (tokens[k].roles & conjunction) && !closing) {
                closing = true;
                words = 0;
                continue;
            }
            // Arabic writes the closing "and" onto the last item ("الحليب، البيض والعسل").
            if (tight && !closing && (tokens[k].roles & firstWord) && data[tokens[k].start] == u'\u0648') {
                closing = true;
                words = 1;
                continue;
            }
            if (tight) {
                if (++words > 3)
                    return false;
                continue;
            }
            if (!onlyComma(tokens[k - 1].end, tokens[k].start))
                return closing && words > 0;
            if (closing || ++items > 8)
                return false;
            words = 1;
        }
        return closing && words > 0 && tokens.size() - index < 24;
    };
    bool inside = false; // in a cross-contact statement
    bool justOpened = false; // the word before ended a statement's opening
    qint16 openedAt = 0; // brackets open where the statement opened
    bool absent = false; // an absence waits for the word it governs
    bool absenceJustOpened = false; // the word before ended its opening
    bool governed = false; // the word before was governed by an absence
    qint16 absenceDepth = 0; // brackets open where it opened
    bool inList = false; // the absence covers the list it governs, up to the list's end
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
        // "may contain a small amount of milk" is still the statement.
        if (justOpened) {
            justOpened = false;
            const bool quantity = index + 1 < tokens.size() && (tokens[index + 1].roles & quantityWord);
            if ((roles & variant) && !quantity)
                inside = false;
        }
        // A word that starts a part of the label ("ingredients") ends a statement, unless the statement
        // names its list with it ("traces of the following ingredients: milk", "Spuren folgender Zutaten",
        // "processes ingredients containing milk"); a line break before it always ends it.
        const auto sectionEnds = [&] {
            if (!(roles & section))
                return false;
            if (lineBreak(previousEnd, token.start))
                return true;
            const bool listBefore = index > 0 && (tokens[index - 1].roles & (listWord | opening));
            const bool listAfter = index + 1 < tokens.size() && (tokens[index + 1].roles & listWord);
            return !listBefore && !listAfter;
        };
        const bool commaBefore = index > 0 && onlyComma(previousEnd, token.start);
        const bool tightBefore = scan.tight(index);
        if (inside && (tokenDepth < openedAt || sectionEnds() || sentenceEnds()))
            inside = false;
        if (inList && !tightBefore && !commaBefore)
            inList = false;
        previousEnd = token.end;
        if (!inside && (roles & opening)) {
            if (const int length = phraseEndsAt(m_openings[std::size_t(token.word)], scan, index)) {
                inside = true;
                justOpened = true;
                openedAt = tokenDepth;
                // The statement's own words are never findings ("voi" of "voi sisältää" is no butter).
                for (qsizetype k = index - length + 1; k <= index; ++k)
                    tokens[k].opener = true;
            }
        }
        token.statement = inside;

        // "sans lait", "ne contient ni de lait ni de soja", "free from: milk": an absence governs the first
        // word joined to it past articles (across a colon too, "free from: milk"), and goes on after a
        // conjunction ("no milk or eggs"). Nothing else: "sans lactose séché de lait" (a lactose-free milk
        // product) and "sans sucre ajouté, lait" keep their milk.
        // A list the absence covers ("free from: milk, egg, gluten", "Frei von Milch, Ei und Gluten") goes
        // on past commas and conjunctions up to its end.
        const bool wasGoverned = governed;
        governed = false;
        bool colonAfterOpening = false;
        if ((wasGoverned || inList) && (roles & conjunction) && tightBefore) {
            absent = true;
            absenceJustOpened = false;
        } else if (inList && commaBefore && !absent) {
            absent = true;
            absenceJustOpened = false;
        }
        // Arabic writes "and" onto the next noun ("خالي من الحليب والبيض"): a keyword joined to a governed
        // word and starting with it goes on the absence as "and milk" would.
        if (!absent && wasGoverned && tightBefore && (roles & firstWord) && data[token.start] == u'\u0648') {
            token.absent = true;
            governed = true;
        }
        if (absent && !(roles & conjunction && tightBefore && (wasGoverned || inList))) {
            const bool first = absenceJustOpened;
            absenceJustOpened = false;
            colonAfterOpening = first && tokenDepth == absenceDepth && onlyColon(tokens[index - 1].end, token.start);
            const bool joined = tightBefore || colonAfterOpening || (inList && commaBefore);
            if (!joined) {
                absent = false;
                inList = false;
            } else if (!(roles & absenceFiller)) {
                token.absent = true;
                absent = false;
                // A compound is a keyword too ("Ei sisällä maitoa eikä kananmunaa").
                const bool keyword = (roles & firstWord) != 0 || token.compound >= 0;
                governed = keyword || inList;
                if (!inList && (colonAfterOpening || ((keyword || (roles & allergenWord)) && closedListFrom(index))))
                    inList = true;
            }
        }
        if (roles & absence) {
            if (const int length = phraseEndsAt(m_absenceOpenings[std::size_t(token.word)], scan, index)) {
                absent = true;
                absenceJustOpened = true;
                absenceDepth = tokenDepth;
                inList = false;
                for (qsizetype k = index - length + 1; k <= index; ++k)
                    tokens[k].opener = true;
            }
        }
    }
}

// Turkish puts the verb last: "Eser miktarda süt ve yumurta içerebilir." (may contain milk and egg), "Süt
// ve yumurta içermez." (contains no milk or egg). Such a statement is the list right before its closing
// word: at most nine items of at most three words, parted by commas or a conjunction. It covers the list
// back to the start of its sentence (a full stop, a colon, a bracket, a line break or a section word) when
// that list is short or closed by a conjunction ("süt, yumurta ve fındık"); otherwise, as in an ingredient
// list run on into the statement without a full stop, only the item right before the closing word.
void KeywordIndex::markClosedStatements(Scan &scan) const
{
    Tokens &tokens = scan.tokens;
    const QChar *data = scan.text.data();
    const auto onlyComma = [data](qsizetype from, qsizetype to) { return onlyOneComma(data, from, to); };
    // Between two words, what starts a sentence or a part of the label.
    const auto startsStretch = [data](qsizetype from, qsizetype to) {
        for (qsizetype at = from; at < to; ++at) {
            const char16_t c = data[at].unicode();
            if (c == u'.' || c == u'!' || c == u'?' || c == u';' || c == u':' || c == u'(' || c == u')' || c == u'['
                || c == u']' || c == u'\n' || c == u'\r')
                return true;
        }
        return false;
    };
    for (qsizetype closer = std::max<qsizetype>(scan.firstOpening, 1); closer < tokens.size(); ++closer) {
        const int word = tokens[closer].word;
        if (word < 0 || std::size_t(word) >= m_closings.size() || m_closings[std::size_t(word)] == Closing::none)
            continue;
        const bool absentKind = m_closings[std::size_t(word)] == Closing::absence;
        tokens[closer].opener = true;
        qsizetype lastItemStart = closer; // the item right before the closing word
        qsizetype start = closer; // the earliest word of the list
        int items = 0;
        int words = 0;
        bool closed = false; // a conjunction parts two items
        bool reachesStart = false;
        for (qsizetype k = closer - 1; k >= 0; --k) {
            const Token &token = tokens[k];
            if (token.roles & section) {
                reachesStart = true;
                break;
            }
            const qsizetype gapFrom = token.end;
            const qsizetype gapTo = tokens[k + 1].start;
            if (!scan.tight(k + 1)) {
                if (startsStretch(gapFrom, gapTo)) {
                    reachesStart = true;
                    break;
                }
                if (!onlyComma(gapFrom, gapTo) || words == 0 || ++items > 8)
                    break;
                words = 0;
            }
            // An item counts against the list's length whatever parts it from the next: a list chained by
            // conjunctions ("süt ve içerebilir ve süt ve ...") would otherwise send every closing word's walk
            // back to the start of the text.
            if ((token.roles & conjunction) && words > 0) {
                if (++items > 8)
                    break;
                closed = true;
                words = 0;
                continue;
            }
            if (++words > 3)
                break;
            if (items == 0)
                lastItemStart = k;
            start = k;
            if (k == 0)
                reachesStart = true;
        }
        if (lastItemStart == closer)
            continue;
        const qsizetype from = reachesStart && (items <= 1 || closed) ? start : lastItemStart;
        for (qsizetype k = from; k < closer; ++k) {
            if (absentKind)
                tokens[k].absent = true;
            else
                tokens[k].statement = true;
        }
    }
}

} // namespace ostrel
