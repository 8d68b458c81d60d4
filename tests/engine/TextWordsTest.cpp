#include "IngredientCorpus.h"

#include "engine/TextWords.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

// What Qt's lower-casing and composition of the whole text give, but for the Turkish i's, which the
// matching form folds into one on purpose (TurkishCapitalsMeetTheirSmallLetters), and the optional Arabic
// marks, which it drops (OptionalArabicMarksAreDropped).
QString referenceForm(QString text)
{
    text.replace(QChar(0x0130), u'i').replace(QChar(0x0131), u'i');
    text.removeIf(
        [](QChar c) { return (c >= QChar(0x064B) && c <= QChar(0x0652)) || c == QChar(0x0670) || c == QChar(0x0640); });
    return text.toLower().normalized(QString::NormalizationForm_C);
}

TEST(TextWords, LatinShortcutAgreesWithUnicodeCategories)
{
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (TextWords::isWordCharacter(c) != TextWords::isWordCategory(QChar::category(c))) {
            ADD_FAILURE() << "code point " << std::hex << unsigned(c);
            break;
        }
    }
}

TEST(TextWords, SplitsByCodePointAtEveryNonWordCharacter)
{
    QString loneSurrogate = QStringLiteral("ab");
    loneSurrogate.insert(1, QChar(0xDC00));
    const std::pair<QString, QStringList> cases[] = {
        {QStringLiteral("Zucker, Milch (3,5 %)"), {"Zucker", "Milch", "3", "5"}},
        {QStringLiteral("d'œuf-de_poule"), {"d", "œuf", "de", "poule"}},
        {QStringLiteral("e\u0301te\u0301 ½ x²"), {"e\u0301te\u0301", "½", "x²"}},
        {QStringLiteral("𝐀𝐁 c"), {"𝐀𝐁", "c"}},
        {loneSurrogate, {"a", "b"}},
        {QStringLiteral(" ,; "), {}},
        {QString(), {}},
    };
    for (const auto &[text, words] : cases)
        EXPECT_EQ(TextWords::words(text), words) << text.toStdString();
}

// The Latin-1 shortcut must give what full lower-casing and composition give.
// No text here has a capital sigma, the one letter QString::toLower() gets
// wrong; those are the next test's.
TEST(TextWords, MatchingFormIsLowerCaseComposedText)
{
    QStringList texts = {QStringLiteral("ÀÉÎÕÜ ÆØÞ ß ÿ µ × ÷ ABC xyz"), QStringLiteral("İSTANBUL ΓΆΛΑ"),
        QStringLiteral("Cre\u0300me FRAI\u0302CHE"), QString()};
    for (const ProductFacts &product : test::readIngredientCorpus(25)) {
        if (!product.ingredients->contains(QChar(0x03A3)))
            texts.append(*product.ingredients);
    }
    for (const QString &text : texts)
        EXPECT_EQ(TextWords::matchingForm(text), referenceForm(text)) << text.toStdString();
}

// Latin-1 texts are lowered many units at a time: every Latin-1 unit, at the edges of those blocks and in
// the rest after the last one, in a text of Latin-1 only and in one whose later block holds "œ".
TEST(TextWords, LowersEveryLatin1UnitWhereverItStands)
{
    for (const QString &tail : {QString(), QStringLiteral("Œufs entiers")}) {
        for (const qsizetype at : {0, 15, 16, 31, 32, 39}) {
            for (char16_t unit = 0; unit < 256; ++unit) {
                QString text = QStringLiteral("Milk, SUGAR, Wheat Flour, COCOA Butter!!") + tail;
                text[at] = QChar(unit);
                ASSERT_EQ(TextWords::matchingForm(text), text.toLower().normalized(QString::NormalizationForm_C))
                    << "unit " << unsigned(unit) << " at " << at;
            }
        }
    }
}

// The unit-by-unit shortcut must agree with full lower-casing and composition for every unit it
// takes, alone and next to every other such unit: composition joins pairs, so pairs show any unit
// that would combine with its neighbour or change when composed.
TEST(TextWords, SimpleUnitsLowerCaseAsTheGeneralTablesDo)
{
    QList<char16_t> simple;
    for (char32_t c = 0; c < 0x10000; ++c) {
        const auto unit = char16_t(c);
        const bool surrogate = QChar::isSurrogate(c);
        if (surrogate || !TextWords::isSimpleUnit(unit))
            continue;
        simple.append(unit);
        const QString alone(QChar {unit});
        if (TextWords::matchingForm(alone) != referenceForm(alone)) {
            ADD_FAILURE() << "unit " << std::hex << unsigned(c);
            return;
        }
    }
    // Each unit beyond Latin-1 takes the shortcut only beside another: pair every unit with each.
    for (const char16_t first : std::as_const(simple)) {
        QString pair(2, QChar {first});
        const QString firstLower = TextWords::matchingForm(QString(QChar {first}));
        for (const char16_t second : std::as_const(simple)) {
            if (first < 0x100 && second < 0x100)
                continue;
            pair[1] = QChar {second};
            const QString expected = firstLower + TextWords::matchingForm(QString(QChar {second}));
            if (referenceForm(pair) != expected || TextWords::matchingForm(pair) != expected) {
                ADD_FAILURE() << "units " << std::hex << unsigned(first) << ' ' << unsigned(second);
                return;
            }
        }
    }
}

// Greek writes σ as ς at the end of a word, and the keywords are written so
// ("κρέας"): a capital sigma becomes ς when a cased letter stands before it
// and none after it, case-ignorable characters (accents, apostrophes, full
// stops) skipped on both sides.
TEST(TextWords, CapitalSigmaEndingAWordBecomesFinalSigma)
{
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("ΚΡΈΑΣ"), QStringLiteral("κρέας")},
        {QStringLiteral("ΖΩΜΌΣ ΚΡΈΑΤΟΣ"), QStringLiteral("ζωμός κρέατος")},
        {QStringLiteral("ΛΊΠΟΣ, ΓΆΛΑ"), QStringLiteral("λίπος, γάλα")},
        {QStringLiteral("ΑΣ-ΒΑ"), QStringLiteral("ας-βα")},
        {QStringLiteral("ΟΔΥΣΣΕΥΣ"), QStringLiteral("οδυσσευς")},
        {QStringLiteral("ΑΣΣ"), QStringLiteral("ασς")},
        {QStringLiteral("ABCΣ"), QStringLiteral("abcς")},
        // Not after a cased letter: a word of its own or a word's start.
        {QStringLiteral("ΣΟΦΙΑ"), QStringLiteral("σοφια")},
        {QStringLiteral("Σ"), QStringLiteral("σ")},
        {QStringLiteral("Α Σ"), QStringLiteral("α σ")},
        {QStringLiteral("1Σ"), QStringLiteral("1σ")},
        // Case-ignorable characters are looked through on both sides.
        {QStringLiteral("ΚΡΕΑ\u0301Σ"), QStringLiteral("κρεάς")},
        {QStringLiteral("ΚΡΕΑΣ\u0301"), QStringLiteral("κρεας\u0301")},
        {QStringLiteral("ΚΡΕΑΣ."), QStringLiteral("κρεας.")},
        {QStringLiteral("ΚΡΕΑΣ'Α"), QStringLiteral("κρεασ'α")},
        {QStringLiteral("Α.Σ"), QStringLiteral("α.ς")},
        // Cased letters beyond the Basic Multilingual Plane, and cased
        // characters that are not Lu, Ll or Lt letters (ª).
        {QStringLiteral("𐐀Σ"), QStringLiteral("𐐨ς")},
        {QStringLiteral("ΑΣ𐐀"), QStringLiteral("ασ𐐨")},
        {QStringLiteral("ªΣ"), QStringLiteral("ªς")},
        {QStringLiteral("ΑΣª"), QStringLiteral("ασª")},
        // A letter that is no Greek one before the sigma.
        {QStringLiteral("İΣ ΣΑ"), QStringLiteral("iς σα")},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(TextWords::matchingForm(text), expected) << text.toStdString();
}

// Turkish labels print in capitals as often as not, and Turkish pairs "İ" with "i" and "I" with "ı": a
// capital word and its small one must meet in one form, whichever i's they hold.
TEST(TextWords, TurkishCapitalsMeetTheirSmallLetters)
{
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("PEYNİR"), QStringLiteral("peynir")},
        {QStringLiteral("BALIK"), QStringLiteral("balık")},
        {QStringLiteral("TEREYAĞI"), QStringLiteral("tereyağı")},
        {QStringLiteral("JELATİN İÇERİR"), QStringLiteral("jelatin içerir")},
    };
    for (const auto &[capitals, small] : cases) {
        EXPECT_EQ(TextWords::matchingForm(capitals), TextWords::matchingForm(small)) << capitals.toStdString();
    }
}

// Arabic prints its short vowels, nunation, shadda and sukun, the dagger alef and the stretching tatweel
// where it likes: "خالٍ من الحليب" is "خال من الحليب" to a reader. The hamza and madda marks that compose
// with the alef are letters' parts and stay, whatever vowel stands between.
TEST(TextWords, OptionalArabicMarksAreDropped)
{
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("خالٍ من الحليب"), QStringLiteral("خال من الحليب")},
        {QStringLiteral("خَالٍ مِنَ الْحَلِيبِ"), QStringLiteral("خال من الحليب")},
        {QStringLiteral("حلـيب، لـحم"), QStringLiteral("حليب، لحم")},
        {QStringLiteral("هٰذا سُكَّر"), QStringLiteral("هذا سكر")},
        {QStringLiteral("أَ آً"), QStringLiteral("أ آ")},
        {QStringLiteral("ًّ ـ"), QStringLiteral(" ")},
    };
    for (const auto &[marked, plain] : cases)
        EXPECT_EQ(TextWords::matchingForm(marked), plain) << marked.toStdString();
}

// The one-pass matching form must give what Qt's lower-casing and composition of the whole text give, for
// every code point: alone, composed onto a letter before it, and with a combining mark after it. (Qt's
// own functions are the reference here only: they cost the square of a hostile text's length.)
TEST(TextWords, OnePassFormAgreesWithWholeTextLowerCasingAndComposition)
{
    for (char32_t c = 0; c <= 0x10FFFF; c += c < 0x20000 ? 1 : 0x101) {
        if (QChar::isSurrogate(c) || c == 0x03A3) // the capital sigma has its own rules, tested below
            continue;
        const QString alone = QString::fromUcs4(&c, 1);
        for (const QString &text : {alone, QStringLiteral("A") + alone + QStringLiteral("\u0301"),
                 QStringLiteral("e\u0308") + alone + QStringLiteral("\u0327x")}) {
            if (TextWords::matchingForm(text) != referenceForm(text)) {
                ADD_FAILURE() << "code point " << std::hex << unsigned(c);
                return;
            }
        }
    }
    // Short segments are composed once per thread and kept in a table of limited size: every Latin letter
    // with every combining mark outnumbers its slots.
    QString everyPair;
    for (char16_t mark = 0x0300; mark < 0x0370; ++mark) {
        for (char16_t letter = u'A'; letter <= u'Z'; ++letter)
            everyPair += QChar(letter) + QString(QChar(mark));
    }
    // Hangul syllables compose from jamo across the segments the form is built in; marks out of order.
    const QString texts[] = {
        QStringLiteral("\u1100\u1161\u11A8 \uAC00\u11A8 İİİ e\u0316\u0301\u0301"),
        QStringLiteral("\u0915\u093C \u0B47\u0B3E \u09C7\u09BE"),
        QString(300, QChar(0x0301)) + QStringLiteral("E\u0301") + QString(5, QChar(0x0130)),
        everyPair,
    };
    for (const QString &text : texts)
        EXPECT_EQ(TextWords::matchingForm(text), referenceForm(text)) << text.toStdString();
}

// Offsets of the matching form are mapped back to the text: every word of the form comes from a stretch
// of the text whose own form is that word, and the end maps to the text's end. "e" with a combining acute
// composes to one unit and Arabic vowel marks are dropped, so positions shift.
TEST(TextWords, OriginsMapFormOffsetsBackToTheText)
{
    const QString texts[] = {
        QString(17, QChar(0x0130)) + QStringLiteral(", Vollmilchpulver, Zuckerrohrsirup, Zucker, ")
            + QStringLiteral("e\u0301").repeated(17),
        QStringLiteral("CRE\u0300ME İNEK SÜTÜ ΚΡΈΑΣ 𐐀Σ e\u0301\u0301x"),
        QStringLiteral("خَالٍ مِنَ الْحَلِيبِ، سُكَّر، لـحم e\u0301\u064Bx"),
        QStringLiteral("plain latin, no map"),
    };
    for (const QString &text : texts) {
        QList<qsizetype> origins;
        const QString form = TextWords::matchingForm(text, &origins);
        EXPECT_EQ(form, TextWords::matchingForm(text));
        EXPECT_EQ(TextWords::originOf(origins, form.size()), text.size()) << text.toStdString();
        if (!origins.isEmpty()) {
            EXPECT_EQ(origins.size(), form.size() + 1);
        }
        TextWords::forEachWord(form, [&](QStringView word) {
            const qsizetype start = word.data() - form.data();
            const qsizetype from = TextWords::originOf(origins, start);
            const qsizetype to = TextWords::originOf(origins, start + word.size());
            EXPECT_EQ(TextWords::matchingForm(text.sliced(from, to - from)), word.toString())
                << text.toStdString() << " at " << start;
        });
    }
}

// A product's texts are searched together in one form made of each text's own: it must be the form of the
// joined text wherever a text's end or start reads differently alone (a final sigma, marks that join what
// stands before them).
TEST(TextWords, JoinedFormIsTheFormOfTheJoinedText)
{
    const QStringList cases[] = {
        {QStringLiteral("ΚΡΈΑΣ"), QStringLiteral("ΣΑ İ"), QStringLiteral("Lait")},
        {QStringLiteral("e"), QStringLiteral("\u0301ΑΣ"), QStringLiteral("İ")},
        {QStringLiteral("x"), QStringLiteral("\u0301\u0316").repeated(150) + QStringLiteral("a")},
        {QStringLiteral("\u1100"), QStringLiteral("\u1161\u11A8"), QString()},
        {QString(), QStringLiteral("CRE\u0300ME"), QString()},
        {QStringLiteral("İNEK SÜTÜ")},
        {},
    };
    for (const QStringList &parts : cases)
        EXPECT_EQ(TextWords::joinedMatchingForm(parts), TextWords::matchingForm(parts.join(u' ')))
            << parts.join(u'|').toStdString();
}

// A text formed before is not formed again, and a text changed since, in place or in a buffer used again,
// gets its own form: the kept form is never another text's.
TEST(TextWords, AKeptFormIsOnlyEverTheSameTextsForm)
{
    QString text = QStringLiteral("İNEK SÜTÜ ") + QStringLiteral("e\u0301");
    const QString first = TextWords::matchingForm(text);
    EXPECT_EQ(TextWords::matchingForm(text), first);
    text[0] = u'A'; // writes to the caller's copy, still the only owner's
    EXPECT_EQ(TextWords::matchingForm(text), text.toLower().normalized(QString::NormalizationForm_C));
    for (int round = 0; round < 4; ++round) {
        QString other(QStringLiteral("ΚΡΈΑΣ %1 İ").arg(round));
        EXPECT_EQ(TextWords::matchingForm(other), QStringLiteral("κρέας %1 i").arg(round));
    }
    // A product's texts are read in turn by every analysis: each keeps its form while the others are read.
    const QStringList product
        = QStringLiteral("İNEK SÜTÜ (ΓΆΛΑ)|Süt ürünleri, Peyni\u0307r|ΧΩΡΊΣ ΓΛΟΥΤΈΝΗ|Helal e\u0301").split(u'|');
    QStringList forms;
    for (const QString &productText : product)
        forms.append(TextWords::matchingForm(productText));
    for (qsizetype k = 0; k < product.size(); ++k)
        EXPECT_EQ(TextWords::matchingForm(product[k]).constData(), forms[k].constData()) << k;
    // Over raw data the buffer is the caller's to change: never kept.
    QChar raw[] = {QChar(0x0130), QChar(u'x')};
    const QString view = QString::fromRawData(raw, 2);
    EXPECT_EQ(TextWords::matchingForm(view), QStringLiteral("ix"));
    raw[1] = QChar(u'Y');
    EXPECT_EQ(TextWords::matchingForm(view), QStringLiteral("iy"));
}

} // namespace
} // namespace ostrel
