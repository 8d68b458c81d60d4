#include "engine/TextWords.h"

#include "engine/ByteBlocks.h"

#include <algorithm>
#include <iterator>

namespace ostrel {

namespace {

constexpr char16_t kCapitalSigma = 0x03A3;
constexpr char16_t kSmallSigma = 0x03C3;
constexpr char16_t kFinalSigma = 0x03C2;

struct CodePointRange
{
    char32_t first;
    char32_t last;
};

// Characters that Unicode counts as cased although their category is none of
// Lu, Ll and Lt (Other_Lowercase and Other_Uppercase of Unicode 14, the
// version Qt 6.4 carries): ª º, modifier letters, the iota subscript, roman
// numerals, circled and squared letters. QChar has no query for them.
constexpr CodePointRange kOtherCased[] = {
    {0x00AA, 0x00AA},
    {0x00BA, 0x00BA},
    {0x02B0, 0x02B8},
    {0x02C0, 0x02C1},
    {0x02E0, 0x02E4},
    {0x0345, 0x0345},
    {0x037A, 0x037A},
    {0x1D2C, 0x1D6A},
    {0x1D78, 0x1D78},
    {0x1D9B, 0x1DBF},
    {0x2071, 0x2071},
    {0x207F, 0x207F},
    {0x2090, 0x209C},
    {0x2160, 0x217F},
    {0x24B6, 0x24E9},
    {0x2C7C, 0x2C7D},
    {0xA69C, 0xA69D},
    {0xA770, 0xA770},
    {0xA7F8, 0xA7F9},
    {0xAB5C, 0xAB5F},
    {0x10780, 0x10780},
    {0x10783, 0x10785},
    {0x10787, 0x107B0},
    {0x107B2, 0x107BA},
    {0x1F130, 0x1F149},
    {0x1F150, 0x1F169},
    {0x1F170, 0x1F189},
};

// Punctuation that may stand inside a word (Word_Break MidLetter, MidNumLet
// and Single_Quote) and is therefore case-ignorable: the apostrophes, the
// full stop, the colon and the middle dots.
constexpr char32_t kInWordPunctuation[] = {
    0x0027,
    0x002E,
    0x003A,
    0x00B7,
    0x0387,
    0x055F,
    0x05F4,
    0x2018,
    0x2019,
    0x2024,
    0x2027,
    0xFE13,
    0xFE52,
    0xFE55,
    0xFF07,
    0xFF0E,
    0xFF1A,
};

bool isCased(char32_t codePoint)
{
    switch (QChar::category(codePoint)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
        return true;
    default:
        return std::any_of(std::begin(kOtherCased), std::end(kOtherCased),
            [codePoint](CodePointRange range) { return codePoint >= range.first && codePoint <= range.last; });
    }
}

bool isCaseIgnorable(char32_t codePoint)
{
    switch (QChar::category(codePoint)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_Enclosing:
    case QChar::Other_Format:
    case QChar::Letter_Modifier:
    case QChar::Symbol_Modifier:
        return true;
    default:
        return std::find(std::begin(kInWordPunctuation), std::end(kInWordPunctuation), codePoint)
            != std::end(kInWordPunctuation);
    }
}

// The first code point before `end`, and where it starts.
char32_t codePointBefore(QStringView text, qsizetype &end)
{
    const QChar last = text[--end];
    if (last.isLowSurrogate() && end > 0 && text[end - 1].isHighSurrogate()) {
        --end;
        return QChar::surrogateToUcs4(text[end], last);
    }
    return last.unicode();
}

// The code point at `at`, and where the next one starts.
char32_t codePointAt(QStringView text, qsizetype &at)
{
    const QChar first = text[at++];
    if (first.isHighSurrogate() && at < text.size() && text[at].isLowSurrogate())
        return QChar::surrogateToUcs4(first, text[at++]);
    return first.unicode();
}

// Unicode's Final_Sigma context: the capital sigma at `at` ends a word when a
// cased letter stands before it and none after it, case-ignorable characters
// (accents, apostrophes, ...) skipped on both sides.
bool endsWord(QStringView text, qsizetype at)
{
    bool casedBefore = false;
    for (qsizetype i = at; i > 0 && !casedBefore;) {
        const char32_t codePoint = codePointBefore(text, i);
        casedBefore = isCased(codePoint);
        if (!casedBefore && !isCaseIgnorable(codePoint))
            return false;
    }
    if (!casedBefore)
        return false;
    for (qsizetype i = at + 1; i < text.size();) {
        const char32_t codePoint = codePointAt(text, i);
        if (isCased(codePoint))
            return false;
        if (!isCaseIgnorable(codePoint))
            return true;
    }
    return true;
}

// QString::toLower() maps each character on its own, so a capital sigma always
// becomes σ; Greek words written in capitals need ς at their end, as written
// in lower case (ΚΡΈΑΣ is κρέας). Lower-casing of every other character does
// not depend on its neighbours, so the pieces between sigmas are lower-cased
// on their own.
QString fullLowerCase(const QString &text)
{
    qsizetype sigma = text.indexOf(QChar(kCapitalSigma));
    if (sigma < 0)
        return text.toLower();

    QString result;
    result.reserve(text.size());
    qsizetype from = 0;
    for (; sigma >= 0; sigma = text.indexOf(QChar(kCapitalSigma), from)) {
        result += text.sliced(from, sigma - from).toLower();
        result += QChar(endsWord(text, sigma) ? kFinalSigma : kSmallSigma);
        from = sigma + 1;
    }
    result += text.sliced(from).toLower();
    return result;
}

QString fullMatchingForm(const QString &text)
{
    return fullLowerCase(text).normalized(QString::NormalizationForm_C);
}

constexpr bool isLatin1Upper(char16_t c)
{
    return (char16_t(c - u'A') < 26) | ((char16_t(c - 0xC0) < 0x1F) & (c != 0xD7));
}

constexpr char16_t latin1Lower(char16_t c)
{
    return char16_t(c + (isLatin1Upper(c) ? 0x20 : 0));
}

// Lowers whole blocks of sixteen Latin-1 units from the start of `source` into `target` and returns
// how many units it lowered: up to the block that holds a unit beyond Latin-1, or the last full block;
// `capitals` becomes true when one of them was a capital. Without SSE2 it lowers none.
qsizetype lowerLatin1Blocks(const char16_t *source, char16_t *target, qsizetype size, bool &capitals)
{
    qsizetype i = 0;
#if defined(__SSE2__)
    using byteblocks::inRange;
    __m128i anyCapital = _mm_setzero_si128();
    for (; i + 16 <= size; i += 16) {
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i *>(source + i));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i *>(source + i + 8));
        const __m128i beyond = _mm_and_si128(_mm_or_si128(low, high), _mm_set1_epi16(short(0xFF00)));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(beyond, _mm_setzero_si128())) != 0xFFFF)
            break;
        const __m128i bytes = _mm_packus_epi16(low, high);
        // A to Z, and À to Þ but for ×.
        const __m128i capital = _mm_or_si128(inRange(bytes, 'A', 'Z'),
            _mm_andnot_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(char(0xD7))), inRange(bytes, char(0xC0), char(0xDE))));
        anyCapital = _mm_or_si128(anyCapital, capital);
        const __m128i lowered = _mm_add_epi8(bytes, _mm_and_si128(capital, _mm_set1_epi8(0x20)));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(target + i), _mm_unpacklo_epi8(lowered, _mm_setzero_si128()));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(target + i + 8), _mm_unpackhi_epi8(lowered, _mm_setzero_si128()));
    }
    capitals = _mm_movemask_epi8(anyCapital) != 0;
#else
    Q_UNUSED(source);
    Q_UNUSED(target);
    Q_UNUSED(size);
    capitals = false;
#endif
    return i;
}

} // namespace

bool TextWords::isSimpleUnit(char16_t c)
{
    return (c < 0x300 && c != 0x130) || (c >= 0x2010 && c <= 0x2027) || (c >= 0x2030 && c <= 0x205E)
        || (c >= 0x20A0 && c <= 0x20C0) || (c >= 0xFB00 && c <= 0xFB06);
}

QString TextWords::matchingForm(const QString &text)
{
    // Most ingredient texts are Latin-1: there lower-casing is one offset per capital and the text is
    // already composed (combining marks start at U+0300). This runs for every evaluation, so it avoids
    // the general case tables and lowers sixteen units at a time where the processor can.
    const auto *source = reinterpret_cast<const char16_t *>(text.constData());
    const qsizetype size = text.size();
    // A text already in matching form (a keyword, a word lowered before) is returned as it is, without
    // allocating: up to its first capital or unit beyond Latin-1 nothing changes.
    qsizetype unchanged = 0;
    while (unchanged < size && source[unchanged] < 0x100 && !isLatin1Upper(source[unchanged]))
        ++unchanged;
    if (unchanged == size)
        return text;
    QString result(size, Qt::Uninitialized);
    char16_t *target = reinterpret_cast<char16_t *>(result.data());
    std::copy(source, source + unchanged, target);
    bool capitals = false;
    qsizetype i = unchanged + lowerLatin1Blocks(source + unchanged, target + unchanged, size - unchanged, capitals);
    capitals = capitals || source[unchanged] < 0x100;
    for (; i < size && source[i] < 0x100; ++i) {
        capitals = capitals || isLatin1Upper(source[i]);
        target[i] = latin1Lower(source[i]);
    }
    if (i == size)
        return capitals ? result : text;
    // A few texts hold a typographic apostrophe, a bullet, "œ" or a letter of Central Europe: units
    // whose lower case is one unit of the same kind, so the shortcut holds for them too.
    for (; i < size; ++i) {
        const char16_t c = source[i];
        if (c < 0x100)
            target[i] = latin1Lower(c);
        else if (isSimpleUnit(c))
            target[i] = char16_t(QChar::toLower(char32_t(c)));
        else
            return fullMatchingForm(text);
    }
    return result;
}

} // namespace ostrel
