#include "engine/KeywordReading.h"

#include "engine/ByteBlocks.h"
#include "engine/TextWords.h"

#include <string_view>

namespace ostrel {

using reading::Gap;
using reading::gapOf;
using reading::kGaps;

namespace {

// What a Latin-1 unit is to the reading, as bits: a word character (as TextWords counts it), and one
// of the letters only the languages that glue nouns use among those the tables cover (ä ö ü ß å).
constexpr quint8 kWordUnit = 1;
constexpr quint8 kGlueUnit = 2;
constexpr std::array<quint8, 256> kUnitClasses = [] {
    std::array<quint8, 256> classes {};
    for (std::size_t c = 0; c < classes.size(); ++c)
        classes[c] = TextWords::kLatin1[c] ? kWordUnit : 0;
    for (const char16_t c : {u'ä', u'ö', u'ü', u'ß', u'å'})
        classes[c] |= kGlueUnit;
    return classes;
}();

// The word units among the `count` (at most 64) Latin-1 units from `units`, as bits (bit i for unit
// i; the bits past `count` clear), with the classes of the units met added to `seen`. Sixteen units at
// a time where the processor compares sixteen bytes at once; ranges of bytes stand for most of the
// table, the few word characters between ª and ¾ are left to it.
quint64 wordUnitBits(const char16_t *units, qsizetype count, quint8 &seen)
{
    quint64 bits = 0;
    qsizetype i = 0;
#if OSTREL_BYTE_BLOCKS
    using byteblocks::inRange;
    __m128i glue = _mm_setzero_si128();
    for (; i + 16 <= count; i += 16) {
        const __m128i bytes = _mm_packus_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i *>(units + i)),
            _mm_loadu_si128(reinterpret_cast<const __m128i *>(units + i + 8)));
        if (_mm_movemask_epi8(inRange(bytes, char(0xAA), char(0xBE))) != 0)
            break; // the table reads the rest
        // Capitals fold onto small letters; À to ÿ are letters but for × and ÷, which fold onto ÷.
        const __m128i folded = _mm_or_si128(bytes, _mm_set1_epi8(0x20));
        const __m128i high = _mm_cmpeq_epi8(_mm_and_si128(bytes, _mm_set1_epi8(char(0xC0))), _mm_set1_epi8(char(0xC0)));
        const __m128i word = _mm_or_si128(_mm_or_si128(inRange(folded, 'a', 'z'), inRange(bytes, '0', '9')),
            _mm_andnot_si128(_mm_cmpeq_epi8(folded, _mm_set1_epi8(char(0xF7))), high));
        bits |= quint64(quint16(_mm_movemask_epi8(word))) << i;
        for (const char letter : {char(0xE4), char(0xF6), char(0xFC), char(0xDF), char(0xE5)}) // ä ö ü ß å
            glue = _mm_or_si128(glue, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(letter)));
    }
    if (_mm_movemask_epi8(glue) != 0)
        seen |= kGlueUnit;
#endif
    for (; i < count; ++i) {
        const quint8 unitClass = kUnitClasses[units[i]];
        seen |= unitClass;
        bits |= quint64(unitClass & kWordUnit) << i;
    }
    return bits;
}

} // namespace

bool KeywordIndex::Scan::tight(qsizetype at) const
{
    if (at <= 0)
        return false;
    const char16_t *units = text.utf16();
    for (qsizetype unit = tokens[at - 1].end; unit < tokens[at].start; ++unit) {
        if ((units[unit] < kGaps.size() ? kGaps[units[unit]] : gapOf(units[unit])) != Gap::joins)
            return false;
    }
    return true;
}

void KeywordIndex::tokenize(QStringView text, Scan &scan) const
{
    scan.text = text;
    Tokens &tokens = scan.tokens;
    const qsizetype size = text.size();
    const char16_t *units = text.utf16();
    // Per word only its id and roles, without a branch on them: most words are no word of the tables
    // and the rest come at random, so such a branch would be mispredicted often, each time after the
    // whole lookup. The few words the later steps start from are picked out afterwards.
    const auto onWord = [&](qsizetype start, qsizetype end) {
        const auto [id, roles] = lookUp(units, start, end, size);
        Token token;
        token.start = qint32(start);
        token.end = qint32(end);
        token.word = id;
        token.roles = roles;
        tokens.append(token);
    };

    // The words as TextWords splits them: letters, marks and digits, walked by code point.
    quint8 seen = 0;
    char16_t allUnits = 0;
    for (qsizetype at = 0; at < size; ++at)
        allUnits |= units[at];
    if (allUnits < kUnitClasses.size()) {
        // A Latin-1 text, nearly every one: a table tells each unit's class, and the words' bounds are
        // read from a bit per unit, 64 units at a time, rather than by a branch per unit that the
        // processor would mispredict at every bound.
        bool inWord = false;
        qsizetype start = 0;
        quint64 carry = 0; // the block before ended inside a word
        for (qsizetype base = 0; base < size; base += 64) {
            const quint64 wordUnits = wordUnitBits(units + base, std::min<qsizetype>(64, size - base), seen);
            // A bit where a word starts or ends: the units on either side differ. Past a short last
            // block the bits are clear, so a word that reaches the text's end ends there.
            for (quint64 bounds = wordUnits ^ ((wordUnits << 1) | carry); bounds != 0; bounds &= bounds - 1) {
                const qsizetype at = base + qCountTrailingZeroBits(bounds);
                if (inWord)
                    onWord(start, at);
                else
                    start = at;
                inWord = !inWord;
            }
            carry = wordUnits >> 63;
        }
        if (inWord)
            onWord(start, size);
    } else {
        // A unit outside Latin-1 (or a surrogate pair) is a word character by its category.
        const auto wordCharacterAt = [&](qsizetype at, qsizetype &width) {
            char32_t codePoint = units[at];
            width = 1;
            if (QChar::isHighSurrogate(codePoint) && at + 1 < size && QChar::isLowSurrogate(units[at + 1])) {
                codePoint = QChar::surrogateToUcs4(units[at], units[at + 1]);
                width = 2;
            }
            return TextWords::isWordCharacter(codePoint);
        };
        qsizetype at = 0;
        for (;;) {
            qsizetype width = 1;
            while (at < size) {
                const char16_t unit = units[at];
                if (unit < kUnitClasses.size() ? kUnitClasses[unit] != 0 : wordCharacterAt(at, width))
                    break;
                at += unit < kUnitClasses.size() ? 1 : width;
            }
            if (at >= size)
                break;
            const qsizetype start = at;
            while (at < size) {
                const char16_t unit = units[at];
                if (unit < kUnitClasses.size()) {
                    const quint8 unitClass = kUnitClasses[unit];
                    if (unitClass == 0)
                        break;
                    seen |= unitClass;
                    ++at;
                } else if (wordCharacterAt(at, width)) {
                    at += width;
                } else {
                    break;
                }
            }
            onWord(start, at);
            // Arabic writes the conjunction, the article and "with" onto the noun ("والبيض" and the eggs,
            // "بالحليب" with milk): a word the tables do not know is looked up again without them. A word
            // they know only as the later word of a keyword ("الحليب" of "قشرة الحليب") keeps that and also
            // stands for the keyword without them, as a compound does.
            Token &token = tokens.back();
            if (!(token.roles & ~keywordWord) && at - start > 3 && units[start] >= 0x0621 && units[start] <= 0x064A) {
                for (const std::u16string_view prefix : {u"وال", u"بال", u"ال", u"و", u"ب"}) {
                    const auto length = qsizetype(prefix.size());
                    if (at - start - length < 2 || std::u16string_view(units + start, std::size_t(length)) != prefix)
                        continue;
                    const auto [id, roles] = lookUp(units, start + length, at, size);
                    if (id < 0)
                        continue;
                    if (token.word < 0) {
                        token.word = id;
                        token.roles = roles;
                    } else if (roles & firstWord) {
                        token.compound = id;
                        token.roles |= firstWord;
                    }
                    break;
                }
            }
        }
    }
    // The words a keyword or an additive code starts with or a plant phrase clears, the first that may end an opening of a
    // statement (of cross-contact or of absence), and whether a word of a language that glues nouns stands here; again without a branch
    // on each word's roles.
    quint16 allRoles = 0;
    qsizetype candidateCount = 0;
    qsizetype firstOpening = -1;
    scan.candidates.resize(tokens.size());
    qsizetype *candidates = scan.candidates.data();
    for (qsizetype index = 0; index < tokens.size(); ++index) {
        const quint16 roles = tokens[index].roles;
        allRoles |= roles;
        // Few words start with "e"; of those, only one that writes a number of the tables can start a code.
        tokens[index].code = units[tokens[index].start] == u'e' && mayStartCode(scan, index);
        candidates[candidateCount] = index;
        candidateCount += ((roles & (firstWord | maskTarget)) != 0) | tokens[index].code;
        firstOpening = firstOpening < 0 && (roles & (opening | absence)) ? index : firstOpening;
    }
    scan.candidates.resize(candidateCount);
    scan.firstOpening = firstOpening;
    scan.glued = (allRoles & glue) || (seen & kGlueUnit);
}

} // namespace ostrel
