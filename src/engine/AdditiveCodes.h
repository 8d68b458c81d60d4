#pragma once

// How an additive number (an E-number) is written on a label, read on the words of a text in the engine's
// matching form (lower case) as TextWords splits them. The one place that knows the written forms: the
// reading, the additive tags of an ingredient scan and the word flagging all go through it. Internal to the
// engine.
#include <QString>
#include <QStringView>

#include <array>
#include <optional>
#include <utility>

namespace ostrel::additivecodes {

/// One E-number written in a text: the last word it spans (from the word it starts at), and its number and
/// suffix as written ("472" and "b" of "E 472 b").
struct Written
{
    qsizetype lastWord = 0;
    QStringView number; // three or four digits
    QStringView suffix; // a letter ("e" of "E472e"), a Roman numeral ("ii" of "E440ii"), or empty
};

/// A Roman numeral after the number names a kind of the additive ("E440ii" is amidated pectin, one of E440).
inline bool isRomanNumeral(QStringView suffix)
{
    return suffix == u"i" || suffix == u"ii" || suffix == u"iii" || suffix == u"iv";
}

/// The code as the tables hold it, lower-cased: "e", the number and the suffix ("e472b").
inline QString code(const Written &written)
{
    return u'e' + written.number.toString() + written.suffix.toString();
}

namespace detail {

inline bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

inline bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == QChar(0x00A0) || c == QChar(0x202F);
}

inline bool isHyphen(QChar c)
{
    return c == u'-' || c == QChar(0x2010) || c == QChar(0x2011);
}

// Blanks only, or with hyphens too, and not many of them: a code is written as one.
inline bool joins(QStringView text, qsizetype from, qsizetype to, bool hyphens)
{
    if (to <= from || to - from > 3)
        return false;
    for (qsizetype at = from; at < to; ++at) {
        if (!isBlank(text[at]) && !(hyphens && isHyphen(text[at])))
            return false;
    }
    return true;
}

// Three or four digits, then nothing, one letter or a Roman numeral.
inline bool splitNumber(QStringView word, QStringView &number, QStringView &suffix)
{
    qsizetype digits = 0;
    while (digits < word.size() && isDigit(word[digits]))
        ++digits;
    if (digits < 3 || digits > 4)
        return false;
    number = word.first(digits);
    suffix = word.sliced(digits);
    return suffix.isEmpty() || (suffix.size() == 1 && suffix[0] >= u'a' && suffix[0] <= u'z') || isRomanNumeral(suffix);
}

inline bool isUnit(QStringView word)
{
    static constexpr std::array<const char16_t *, 13> kUnits
        = {u"g", u"mg", u"kg", u"µg", u"μg", u"mcg", u"ml", u"cl", u"dl", u"l", u"kcal", u"kj", u"ppm"};
    for (const char16_t *unit : kUnits) {
        if (word == QStringView(unit))
            return true;
    }
    return false;
}

} // namespace detail

/// The E-number that starts at word `at` of `text`, if one does: "e120" as one word, or "e" and the number as
/// two words joined by blanks or a hyphen ("E 120", "E-120"), with a letter written apart where the list
/// ends after it ("E 472 b,"). `span(i)` gives word i's start and end in `text`; there are `count` words.
/// Conservative where "e" is a word of its own: between two numbers it is "and" ("entre 12 e 18"), a letter
/// followed by more words is the next word ("E 471 e E 472": Italian "and"), and a quantity is no code
/// ("E 1,5 g", "e 120 g", "E 120 %").
template <typename Span>
std::optional<Written> writtenAt(QStringView text, qsizetype count, Span span, qsizetype at)
{
    using namespace detail;
    const auto wordAt = [&](qsizetype i) {
        const auto [start, end] = span(i);
        return text.sliced(start, end - start);
    };
    const QStringView first = wordAt(at);
    if (first.isEmpty() || first[0] != u'e')
        return std::nullopt;
    Written written;
    written.lastWord = at;
    if (first.size() == 1) {
        if (at + 1 >= count || !joins(text, span(at).second, span(at + 1).first, true))
            return std::nullopt;
        if (at > 0) {
            const QStringView before = wordAt(at - 1);
            bool number = true;
            for (const QChar c : before)
                number = number && isDigit(c);
            if (number && joins(text, span(at - 1).second, span(at).first, false))
                return std::nullopt;
        }
        if (!splitNumber(wordAt(at + 1), written.number, written.suffix))
            return std::nullopt;
        written.lastWord = at + 1;
    } else if (!splitNumber(first.sliced(1), written.number, written.suffix)) {
        return std::nullopt;
    }
    const qsizetype next = written.lastWord + 1;
    if (written.suffix.isEmpty() && next < count
        && joins(text, span(written.lastWord).second, span(next).first, false)) {
        const QStringView letter = wordAt(next);
        const bool goesOn = next + 1 < count && joins(text, span(next).second, span(next + 1).first, false);
        if (letter.size() == 1 && letter[0] >= u'a' && letter[0] <= u'f' && !goesOn) {
            written.suffix = letter;
            written.lastWord = next;
        }
    }
    // What follows the code: a unit, a percent sign or a decimal part makes it a quantity.
    const qsizetype end = span(written.lastWord).second;
    qsizetype after = end;
    while (after < text.size() && isBlank(text[after]))
        ++after;
    if (after < text.size() && text[after] == u'%')
        return std::nullopt;
    if (end + 1 < text.size() && (text[end] == u',' || text[end] == u'.') && isDigit(text[end + 1]))
        return std::nullopt;
    if (written.lastWord + 1 < count && joins(text, end, span(written.lastWord + 1).first, false)
        && isUnit(wordAt(written.lastWord + 1)))
        return std::nullopt;
    return written;
}

} // namespace ostrel::additivecodes
