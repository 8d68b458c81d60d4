#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace ostrel {

/// A stem that stands for a keyword inside a compound word of the languages that glue their nouns
/// (German, Dutch, Swedish, Finnish): "milch" in "Vollmilchpulver" stands for "Milch".
struct CompoundStem
{
    QString stem; // lower case, as it stands inside the compound
    QString keyword; // the one-word keyword it stands for, lower case
};

/// How an ingredient text is read around the keywords, beyond the words themselves: which keyword
/// words are plant words in their phrase ("cocoa butter"), which statements speak of cross-contact
/// rather than the recipe ("may contain"), which compounds hold a keyword, and how the alcohol keywords
/// bear on a verdict. Constant data, built once per process on first use.
///
/// Phrases are written word by word, lower case, with single spaces; the word a phrase clears stands
/// in brackets, "*" stands for any word and "[*]" for any keyword word. A phrase matches where its words
/// follow each other joined only by blanks, hyphens, apostrophes or the markup around allergens ("*",
/// "_"), so "cocoa, butter" (two ingredients) keeps its butter.
class ReadingRules
{
public:
    /// Phrases in which a keyword word names something that is not of animal origin: a plant product
    /// ("cocoa [butter]", "[lait] de coco"), a plant ("[milk] thistle"), a word of another sense
    /// ("poudre à [lever]", "product of [turkey]"), a product declared free of it ("[milk] free")
    /// or a category of plant alternatives ("[milk] substitutes").
    [[nodiscard]] static const QStringList &plantPhrases();

    /// Phrases that open a cross-contact statement ("may contain", "traces", "peut contenir",
    /// "kann Spuren"): what follows up to the end of the sentence, or of the bracket the statement
    /// stands in, describes the factory, not the recipe.
    [[nodiscard]] static const QStringList &crossContactOpenings();

    /// Phrases that say a product does not contain what follows ("sans", "no", "ne contient ni",
    /// "free from", "ohne", "sin"): the word they govern names nothing the product holds. That is the
    /// first word joined to the opening (past articles such as "de", and across a colon), and after it
    /// the next one joined by a conjunction ("no milk or eggs"); nothing else, so "lait sans lactose",
    /// "produit sans lactose séché de lait" and "sans sucre ajouté, lait" keep their milk.
    [[nodiscard]] static const QStringList &absenceOpenings();

    /// Words that close a cross-contact statement named before them, in a language that puts its verb
    /// last: Turkish "Süt ve yumurta içerebilir" (may contain milk and egg). The statement is the list
    /// right before the word, back to the start of its sentence.
    [[nodiscard]] static const QStringList &crossContactClosings();

    /// Words that close a statement of absence the same way: Turkish "Süt ve yumurta içermez" (contains
    /// no milk or egg).
    [[nodiscard]] static const QStringList &absenceClosings();

    /// Words that start a new part of a label ("ingredients", "zutaten") and so end a statement that
    /// has no full stop.
    [[nodiscard]] static const QStringList &sectionWords();

    /// Stems found inside compound words, and the plant compounds in which they must not count
    /// ("kakaobutter", "kokosmilch", "milchsäure", "fruchtfleisch").
    [[nodiscard]] static const QList<CompoundStem> &compoundStems();
    [[nodiscard]] static const QStringList &compoundTraps();
    /// What follows a stem inside a word and says the word names something free of it or standing in for
    /// it ("gelatinefrei", "Käsealternative", "vleesvervanger", "mjölkfri", "lihaton"): such a compound
    /// names no animal product. An ending of six letters or more counts whatever follows it
    /// ("Fleischersatzprodukt"); a shorter one when at most three letters of inflection follow
    /// ("milchfreie", "mjölkfritt"), so "Eierfreilandhaltung" keeps its eggs.
    [[nodiscard]] static const QStringList &compoundPlantEndings();
    /// Words that, glued before a stem, declare the compound plant ("Pflanzenschmalz", "Veganbutter",
    /// "växtmjölk", "kasvismakkara"): every stem preceded by one of them stands in a plant compound.
    [[nodiscard]] static const QStringList &compoundPlantPrefixes();
    /// Common words of German, Dutch, Swedish and Finnish lists ("und", "zucker", "suiker", "socker",
    /// "sokeri"): a text with one of them, a keyword or stem only those languages use, or one of their
    /// letters (ä, ö, ü, ß, å) is read for compounds; other texts' long words are not searched.
    [[nodiscard]] static const QStringList &compoundLanguageWords();

    /// Alcohol keywords that name ethanol itself, which is not of animal origin ("alcohol", "Alkohol").
    [[nodiscard]] static const QStringList &ethanolWords();
    /// Alcohol keywords that are of animal origin by themselves: cream and egg liqueurs, mead, and
    /// drinks declared non-vegan ("Baileys", "advocaat", "hydromel", "non-vegan wine").
    [[nodiscard]] static const QStringList &animalAlcohols();
};

} // namespace ostrel
