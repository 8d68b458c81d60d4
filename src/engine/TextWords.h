#pragma once

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>

namespace ostrel {

/// Splitting texts into words the way every matcher of the engine does: a
/// word is a run of letters, combining marks and digits (Unicode categories
/// L, M and N); every other character separates words. Texts are walked by
/// code point, so letters outside the Basic Multilingual Plane count as
/// letters and a lone surrogate counts as a separator.
class TextWords
{
public:
    /// True when the code point is a letter, a combining mark or a digit.
    [[nodiscard]] static bool isWordCharacter(char32_t codePoint)
    {
        // Ingredient texts are mostly Latin-1; a table answers those without
        // the general property lookup.
        if (codePoint < kLatin1.size())
            return kLatin1[codePoint];
        return isWordCategory(QChar::category(codePoint));
    }

    /// True for the letter, mark and number categories.
    [[nodiscard]] static constexpr bool isWordCategory(QChar::Category category)
    {
        switch (category) {
        case QChar::Mark_NonSpacing:
        case QChar::Mark_SpacingCombining:
        case QChar::Mark_Enclosing:
        case QChar::Number_DecimalDigit:
        case QChar::Number_Letter:
        case QChar::Number_Other:
        case QChar::Letter_Uppercase:
        case QChar::Letter_Lowercase:
        case QChar::Letter_Titlecase:
        case QChar::Letter_Modifier:
        case QChar::Letter_Other:
            return true;
        default:
            return false;
        }
    }

    /// Calls `visit(QStringView word)` for every non-empty word of `text`, in
    /// order. The views point into `text`.
    template <typename Visitor>
    static void forEachWord(QStringView text, Visitor &&visit)
    {
        forEachRun(
            text, [](char32_t codePoint) { return isWordCharacter(codePoint); }, visit);
    }

    /// Calls `visit(QStringView run)` for every non-empty run of code points
    /// for which `isPart(char32_t)` holds, in order; every other code point
    /// separates runs. A lone surrogate is passed to `isPart` as its own
    /// value, which no character category counts as a letter or digit.
    template <typename Predicate, typename Visitor>
    static void forEachRun(QStringView text, Predicate &&isPart, Visitor &&visit)
    {
        const qsizetype size = text.size();
        const QChar *data = text.data();
        qsizetype start = -1;
        qsizetype i = 0;
        while (i < size) {
            char32_t codePoint = data[i].unicode();
            qsizetype width = 1;
            if (QChar::isHighSurrogate(codePoint) && i + 1 < size && data[i + 1].isLowSurrogate()) {
                codePoint = QChar::surrogateToUcs4(data[i], data[i + 1]);
                width = 2;
            }
            if (isPart(codePoint)) {
                if (start < 0)
                    start = i;
            } else if (start >= 0) {
                visit(text.mid(start, i - start));
                start = -1;
            }
            i += width;
        }
        if (start >= 0)
            visit(text.mid(start));
    }

    /// The letters, marks and digits of Latin-1: ASCII letters and digits,
    /// ª ² ³ µ ¹ º ¼ ½ ¾, and À to ÿ except × and ÷.
    static constexpr std::array<bool, 256> kLatin1 = [] {
        std::array<bool, 256> table {};
        for (char32_t c = 0; c < 256; ++c) {
            table[c] = (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') || c == 0xAA
                || c == 0xB2 || c == 0xB3 || c == 0xB5 || c == 0xB9 || c == 0xBA || (c >= 0xBC && c <= 0xBE)
                || (c >= 0xC0 && c != 0xD7 && c != 0xF7);
        }
        return table;
    }();

    /// The form in which the engine compares texts: Unicode lower-casing, one
    /// character for one, with a capital sigma that ends a word becoming ς
    /// ("ΚΡΈΑΣ" gives "κρέας", as the keywords are written) and the Turkish
    /// dotted and dotless i's all becoming "i" ("PEYNİR" and "BALIK" give
    /// "peynir" and "balik", as "balık" does), then canonical composition (NFC),
    /// so that an accent typed as a separate combining mark ("e" + U+0300)
    /// equals the precomposed letter ("è"). Every lower-casing of the engine
    /// goes through here, so texts and keywords always meet in one form.
    /// Built in one pass in time proportional to the text's length, whatever the text holds (a text of a
    /// public database or of a camera may be hostile).
    [[nodiscard]] static QString matchingForm(const QString &text);

    /// The same, and where each unit of the matching form came from: `origins` gets, for each unit of the
    /// result, the offset in `text` of the character it was lowered or composed from, and one more entry,
    /// the text's size; it stays empty when every unit stayed where it was (all Latin-1 texts). "e" with a
    /// combining acute composes to one unit, so offsets into the matching form are never offsets into the
    /// text unless mapped.
    [[nodiscard]] static QString matchingForm(const QString &text, QList<qsizetype> *origins);

    /// The matching form of `parts` joined by blanks, equal to matchingForm() of the joined text, made of
    /// each part's own form: a product's ingredients, categories and labels are read apart and searched
    /// together, and each part's form is kept for the thread as any text's is, so no part is formed twice.
    [[nodiscard]] static QString joinedMatchingForm(const QStringList &parts);

    /// The offset in the text of offset `at` of its matching form, given the origins matchingForm() gave.
    [[nodiscard]] static qsizetype originOf(const QList<qsizetype> &origins, qsizetype at);

    /// True for the UTF-16 units that matchingForm() lower-cases one by one without the general
    /// tables: units whose full lower case is a single unit, and which, like that lower case, neither
    /// combine with a neighbour nor change under composition (Latin-1 and the Latin extensions below
    /// the combining marks, most general punctuation, the currency signs and the Latin
    /// ligatures "ﬁ", "ﬂ").
    [[nodiscard]] static bool isSimpleUnit(char16_t unit);

    /// How many units of `word` are an elided article written onto the noun ("d'", "l’", "qu'", "dell'"):
    /// one to four letters and an apostrophe, with something after them; 0 when there is none. French and
    /// Italian lists print "jaune d'oeuf" and "l'œuf", and the noun is what names the ingredient.
    [[nodiscard]] static qsizetype elidedArticleLength(QStringView word)
    {
        qsizetype apostrophe = 0;
        while (apostrophe < word.size() && apostrophe <= 4 && word.at(apostrophe).isLetter())
            ++apostrophe;
        if (apostrophe == 0 || apostrophe > 4 || apostrophe + 1 >= word.size()
            || (word.at(apostrophe) != u'\'' && word.at(apostrophe) != u'\u2019'))
            return 0;
        return apostrophe + 1;
    }

    /// The non-empty words of `text`, in order, as written.
    [[nodiscard]] static QStringList words(QStringView text)
    {
        QStringList result;
        forEachWord(text, [&result](QStringView word) { result.append(word.toString()); });
        return result;
    }
};

} // namespace ostrel
