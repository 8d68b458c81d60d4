#include "engine/TextWords.h"

#include "engine/ByteBlocks.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <memory>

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

// Where canonical composition may start afresh: before a code point that never combines with what stands
// before it. Every unit below the combining marks is one (no composition takes one as its second part), and
// so is any other starter outside the blocks whose vowel signs and jamo compose with the letter before them
// (Indic scripts, Myanmar, Hangul, Balinese, the kana voicing marks and the Brahmic scripts of plane 1),
// and the Tibetan vowel signs whose decomposition starts with a mark that moves before earlier marks.
bool startsSegment(char32_t codePoint)
{
    if (codePoint < 0x300)
        return true;
    if ((codePoint >= 0x300 && codePoint < 0x370) || (codePoint >= 0x900 && codePoint < 0xE00)
        || (codePoint >= 0xF00 && codePoint < 0x1200) || (codePoint >= 0x1B00 && codePoint < 0x1B80)
        || codePoint == 0x3099 || codePoint == 0x309A || (codePoint >= 0x11000 && codePoint < 0x12000))
        return false;
    return QChar::combiningClass(codePoint) == 0;
}

constexpr bool isLatin1Upper(char16_t c)
{
    return (char16_t(c - u'A') < 26) | ((char16_t(c - 0xC0) < 0x1F) & (c != 0xD7));
}

constexpr char16_t latin1Lower(char16_t c)
{
    return char16_t(c + (isLatin1Upper(c) ? 0x20 : 0));
}

// Turkish writes two i's: "İ"/"i" with a dot and "I"/"ı" without. Lower-casing outside a Turkish locale
// turns the capitals of a Turkish label into other letters than its small ones ("PEYNİR" would become
// "peyni" + a combining dot + "r", "BALIK" "balik" where the word is "balık"), and labels print either;
// so the four meet in one plain "i", in the texts and in the keywords alike.
constexpr char16_t kCapitalDottedI = 0x0130;
constexpr char16_t kSmallDotlessI = 0x0131;

char16_t lowerSimpleUnit(char16_t c)
{
    return (c == kCapitalDottedI || c == kSmallDotlessI) ? u'i' : char16_t(QChar::toLower(char32_t(c)));
}

// Texts without a starter for this long are no ingredient list; cutting them keeps composition linear
// (Unicode's stream-safe form allows at most 30 marks in a row).
constexpr qsizetype kLongestSegment = 256;

// Arabic writes its short vowels, nunation, shadda, sukun and the dagger alef only where a reader might
// stumble, and stretches a word with the tatweel for looks: "خالٍ" and "خال" are one word, "حلـيب" is
// "حليب". None of them composes with a letter (the hamza and madda marks that do are kept).
constexpr bool isOptionalArabicMark(char32_t codePoint)
{
    return (codePoint >= 0x064B && codePoint <= 0x0652) || codePoint == 0x0670 || codePoint == 0x0640;
}

// What canonical composition makes of a short segment. Hostile and ordinary texts alike repeat a few
// segments (a letter and an accent typed apart, "i" and the dot of a lowered "İ", a Hangul syllable), and
// Qt's normalisation of a short string costs a copy and a walk through its tables each time: each thread
// keeps the latest compositions, one per slot of a table indexed by the segment's units.
class SegmentCompositions
{
public:
    // Segments of up to this many units are kept; their compositions up to twice as long.
    static constexpr qsizetype kLongestKept = 4;

    /// Writes the composition of `segment` to `target` (room for 2 * kLongestKept units) and returns
    /// its length; -1 when the segment is too long to keep or composes to more than fits.
    qsizetype compose(QStringView segment, char16_t *target)
    {
        const qsizetype size = segment.size();
        if (size > kLongestKept)
            return -1;
        quint64 key = 0;
        for (qsizetype k = 0; k < size; ++k)
            key |= quint64(segment[k].unicode()) << (16 * k);
        Slot &slot = m_slots[std::size_t((key * 0x9E3779B97F4A7C15ULL + quint64(size)) >> (64 - kSlotBits))];
        if (slot.size != size || slot.key != key) {
            const QString composed = segment.toString().normalized(QString::NormalizationForm_C);
            if (composed.size() > qsizetype(slot.composed.size()))
                return -1;
            slot.key = key;
            slot.size = quint8(size);
            slot.composedSize = quint8(composed.size());
            std::copy_n(
                reinterpret_cast<const char16_t *>(composed.constData()), composed.size(), slot.composed.data());
        }
        std::copy_n(slot.composed.data(), slot.composedSize, target);
        return slot.composedSize;
    }

    [[nodiscard]] static SegmentCompositions &forThisThread()
    {
        // Made on first use: 48 KB would otherwise sit in the static storage of every thread.
        thread_local const std::unique_ptr<SegmentCompositions> compositions = std::make_unique<SegmentCompositions>();
        return *compositions;
    }

private:
    static constexpr int kSlotBits = 11;
    struct Slot
    {
        quint64 key = 0;
        quint8 size = 0; // 0: empty
        quint8 composedSize = 0;
        std::array<char16_t, 2 * kLongestKept> composed {};
    };
    std::array<Slot, std::size_t(1) << kSlotBits> m_slots {};
};

// The matching form of a text that is not all simple units, with where each unit came from, built in one
// pass. QString::toLower() and normalized() of Qt 6.4 shift the rest of the string for every character
// that changes length, which costs the square of the length of a hostile text; and they map each
// character on its own, so a capital sigma would always become σ where Greek words written in capitals
// need ς at their end (ΚΡΈΑΣ is κρέας). Here each character lowers to one (its simple lower case: "İ" gives
// "i", not "i" and a combining dot), so only composition changes a text's length.
//
// Each code point is lowered onto the end of the form, and each segment (a code point that starts one and
// the code points that may combine with it) is composed in place once its end is known: composition never
// reaches across the start of a segment, so the form is the same as composing the whole lowered text. A
// composed unit comes from where the unit at its place in the segment came from, or the segment's last.
class FormBuilder
{
public:
    explicit FormBuilder(const QString &text)
        : m_text(text)
        // Lowering gives one unit for one; the rare composition that lengthens a segment grows the form.
        // Sized so, a form costs no more memory to build than it holds.
        , m_capacity(text.size() + 16)
        , m_form(m_capacity, Qt::Uninitialized)
        , m_origins(m_capacity)
        , m_units(reinterpret_cast<char16_t *>(m_form.data()))
        , m_from(m_origins.data())
    { }

    void build(QString &form, QList<qsizetype> &origins)
    {
        const auto *source = reinterpret_cast<const char16_t *>(m_text.constData());
        const qsizetype size = m_text.size();
        for (qsizetype i = 0; i < size;) {
            const char16_t unit = source[i];
            // Most units of most texts: a unit whose lower case is one unit that composition leaves alone
            // and that combines with nothing before it.
            if (unit < 0x100) {
                appendSimple(latin1Lower(unit), i++);
                continue;
            }
            if (TextWords::isSimpleUnit(unit)) {
                appendSimple(lowerSimpleUnit(unit), i++);
                continue;
            }
            const qsizetype at = i;
            const char32_t codePoint = codePointAt(m_text, i);
            if (isOptionalArabicMark(codePoint)) {
                // No unit of the form comes from it: the units after it keep their own origins.
                continue;
            }
            if (codePoint == kCapitalSigma) {
                append(endsWord(m_text, at) ? kFinalSigma : kSmallSigma, at);
            } else {
                append(QChar::toLower(codePoint), at);
            }
        }
        endSegment();
        m_form.resize(m_size);
        m_origins.resize(m_size + 1);
        // The end of the text stands after the last unit of the text, whatever that lowered to.
        m_origins[m_size] = size;
        form = std::move(m_form);
        origins = std::move(m_origins);
    }

private:
    // A lowered unit that starts a segment of its own and that composition leaves as it is.
    void appendSimple(char16_t unit, qsizetype origin)
    {
        if (!m_settled)
            endSegment();
        m_segmentStart = m_size;
        m_settled = true;
        reserve(1);
        m_units[m_size] = unit;
        m_from[m_size++] = origin;
    }

    void append(char32_t codePoint, qsizetype origin)
    {
        if (m_size > m_segmentStart && (startsSegment(codePoint) || m_size - m_segmentStart >= kLongestSegment)) {
            endSegment();
            m_segmentStart = m_size;
            m_settled = codePoint < 0x300;
        } else {
            m_settled = m_size == m_segmentStart && codePoint < 0x300;
        }
        reserve(2);
        if (QChar::requiresSurrogates(codePoint)) {
            m_settled = false;
            m_units[m_size] = QChar::highSurrogate(codePoint);
            m_from[m_size++] = origin;
            m_units[m_size] = QChar::lowSurrogate(codePoint);
        } else {
            m_units[m_size] = char16_t(codePoint);
        }
        m_from[m_size++] = origin;
    }

    // Composes the segment from m_segmentStart to the end of the form, unless it is one unit that
    // composition leaves as it is.
    void endSegment()
    {
        const qsizetype length = m_size - m_segmentStart;
        if (m_settled || length == 0)
            return;
        m_settled = true;
        const QStringView segment(m_units + m_segmentStart, length);
        std::array<char16_t, 2 * SegmentCompositions::kLongestKept> shortComposed;
        QString longComposed;
        const char16_t *composed = shortComposed.data();
        qsizetype composedLength = SegmentCompositions::forThisThread().compose(segment, shortComposed.data());
        if (composedLength < 0) {
            longComposed = segment.toString().normalized(QString::NormalizationForm_C);
            composed = reinterpret_cast<const char16_t *>(longComposed.constData());
            composedLength = longComposed.size();
        }
        if (composedLength > length) {
            reserve(composedLength - length);
            // Units beyond the segment's length come from where its last unit came from.
            for (qsizetype k = length; k < composedLength; ++k)
                m_from[m_segmentStart + k] = m_from[m_segmentStart + length - 1];
        }
        std::copy_n(composed, composedLength, m_units + m_segmentStart);
        m_size = m_segmentStart + composedLength;
    }

    void reserve(qsizetype more)
    {
        if (m_size + more <= m_capacity)
            return;
        m_capacity = 2 * m_capacity + more;
        m_form.resize(m_capacity);
        m_origins.resize(m_capacity);
        m_units = reinterpret_cast<char16_t *>(m_form.data());
        m_from = m_origins.data();
    }

    const QString &m_text;
    qsizetype m_capacity;
    QString m_form;
    QList<qsizetype> m_origins;
    char16_t *m_units;
    qsizetype *m_from;
    qsizetype m_size = 0;
    qsizetype m_segmentStart = 0;
    // The segment being built is one unit that composition leaves as it is (or there is none yet).
    bool m_settled = true;
};

void fullMatchingForm(const QString &text, QString &result, QList<qsizetype> *origins)
{
    QList<qsizetype> formOrigins;
    FormBuilder(text).build(result, formOrigins);
    if (origins)
        *origins = std::move(formOrigins);
}

// Lowers whole blocks of sixteen Latin-1 units from the start of `source` into `target` and returns
// how many units it lowered: up to the block that holds a unit beyond Latin-1, or the last full block;
// `capitals` becomes true when one of them was a capital. Without SSE2 it lowers none.
qsizetype lowerLatin1Blocks(const char16_t *source, char16_t *target, qsizetype size, bool &capitals)
{
    qsizetype i = 0;
#if OSTREL_BYTE_BLOCKS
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
    return c < 0x300 || (c >= 0x2010 && c <= 0x2027) || (c >= 0x2030 && c <= 0x205E) || (c >= 0x20A0 && c <= 0x20C0)
        || (c >= 0xFB00 && c <= 0xFB06);
}

QString TextWords::matchingForm(const QString &text)
{
    return matchingForm(text, nullptr);
}

QString TextWords::joinedMatchingForm(const QStringList &parts)
{
    // Lower-casing looks at neighbours only for a capital sigma, and a blank ends that look as the ends of
    // a text do; composition starts afresh at the blank and at a part whose first code point starts a
    // segment. A part that starts with a code point that may join what stands before it (a combining mark,
    // a vowel sign, a jamo) would be composed otherwise, if only where a long run of marks is cut: such a
    // text is formed whole.
    QStringList forms;
    forms.reserve(parts.size());
    qsizetype size = parts.isEmpty() ? 0 : parts.size() - 1;
    for (const QString &part : parts) {
        qsizetype next = 0;
        if (!forms.isEmpty() && !part.isEmpty() && !startsSegment(codePointAt(part, next)))
            return matchingForm(parts.join(u' '));
        forms.append(matchingForm(part));
        size += forms.constLast().size();
    }
    if (forms.size() == 1)
        return forms.constFirst();
    QString joined;
    joined.reserve(size);
    for (const QString &form : std::as_const(forms)) {
        if (&form != &forms.constFirst())
            joined += u' ';
        joined += form;
    }
    return joined;
}

QString TextWords::matchingForm(const QString &text, QList<qsizetype> *origins)
{
    if (origins)
        origins->clear();
    // Most ingredient texts are Latin-1: there lower-casing is one offset per capital and the text is
    // already composed (combining marks start at U+0300). This runs for every evaluation, so it avoids
    // the general case tables and lowers sixteen units at a time where the processor can. Every unit of
    // those paths stays where it was: no origins are needed.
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
            target[i] = lowerSimpleUnit(c);
        else
            break;
    }
    if (i == size)
        return result;
    // The general path costs more per unit than the Latin-1 ones, and one product's texts are read in turn
    // by the verdict, the avoidances, the insights and the highlighting: each thread keeps its last four
    // such texts with their forms (ingredients, categories and a label or two), so a text read again (the
    // same shared string) is formed once. Holding the text keeps its buffer alive and shared, so no other
    // text can take its address, and writing to the caller's copy detaches it; a string over raw data is
    // never kept.
    struct Formed
    {
        QString text;
        QString form;
        QList<qsizetype> origins;
    };
    thread_local std::array<Formed, 4> formed;
    thread_local std::size_t nextSlot = 0;
    const bool keep = text.data_ptr().isMutable();
    if (keep) {
        for (const Formed &entry : formed) {
            if (!entry.text.isNull() && entry.text.constData() == text.constData() && entry.text.size() == size) {
                if (origins)
                    *origins = entry.origins;
                return entry.form;
            }
        }
    }
    QString full;
    QList<qsizetype> fullOrigins;
    fullMatchingForm(text, full, &fullOrigins);
    if (keep) {
        formed[nextSlot] = {text, full, fullOrigins};
        nextSlot = (nextSlot + 1) % formed.size();
    }
    if (origins)
        *origins = std::move(fullOrigins);
    return full;
}

qsizetype TextWords::originOf(const QList<qsizetype> &origins, qsizetype at)
{
    if (origins.isEmpty())
        return at;
    return origins[std::clamp<qsizetype>(at, 0, origins.size() - 1)];
}

} // namespace ostrel
