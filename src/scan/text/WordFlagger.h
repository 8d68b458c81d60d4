#pragma once

#include "engine/AdditiveChecker.h"
#include "scan/text/RecognisedWord.h"

#include <QList>
#include <QRectF>
#include <QSet>
#include <QString>
#include <QStringList>

namespace ostrel {

/// What the flagging found in one frame: what the ingredient-scan screen publishes.
struct FlaggedWords
{
    /// The flagged words as cleaned, each once, in the order they were first met.
    QStringList words;
    /// The box of each flagged occurrence that has one (normalised frame coordinates), in the order met; a word
    /// found twice has two boxes.
    QList<QRectF> boxes;
    /// How many words the frame held at all. A frame that held none says nothing about the product, so only a
    /// frame with words may publish that nothing was flagged.
    int recognisedWordCount = 0;
    /// The flagged words, among `words`, that named an animal product only inside a cross-contact statement
    /// ("may contain milk"): they speak of the factory, not the recipe, and are explained as such.
    QStringList crossContactWords;

    friend bool operator==(const FlaggedWords &, const FlaggedWords &) = default;
};

/// Marks the words read from an ingredient list that name a non-vegan or uncertain additive, or a dairy, egg,
/// meat, other animal or alcohol ingredient, and explains a marked word.
///
/// Built over the rule tables of an AdditiveChecker: the additive codes and the keywords are both read by the
/// engine's one reading of ingredient texts, so a code is flagged in every form a label writes it ("E120",
/// "E-120", "E 120" across two words) and a word is flagged where the verdict would count it: a keyword as a whole word or inside a compound ("Vollmilchpulver"), not where a plant
/// phrase of the frame holds it ("cocoa butter", "lait de coco"), and not ethanol itself ("alcohol"), which
/// is not of animal origin. The flagger copies what it needs and never changes afterwards, so one flagger
/// may be read from any thread, the recognition worker's included, without a lock.
class WordFlagger
{
public:
    explicit WordFlagger(const AdditiveChecker &checker);

    /// The word a piece of recognised text stands for: lower-cased; the characters ( ) , . - * / and the double
    /// quote trimmed from both ends, then spaces and tabs; and every additive number written with a
    /// parenthesised name shortened to the number ("e322(soy)/e471" becomes "e322/e471"). May be empty.
    [[nodiscard]] static QString cleanWord(const QString &piece);

    /// True when the word, lower-cased and with punctuation trimmed from both ends, holds an additive code
    /// of either table as the reading finds codes ("e322/e471", "e-120"; not "e1200", which is another
    /// additive) or is, as a whole, a keyword or a compound holding one ("[milk]" is "milk",
    /// "vollmilchpulver" holds "Milch"). Keywords with a space never match a single word.
    [[nodiscard]] bool isFlagged(const QString &word) const;

    /// What a word shown on a chip stands for, as its explanation tells it.
    enum class Meaning
    {
        /// Nothing flagged: the word is harmless.
        harmless,
        /// An additive the tables call non-vegan, or an ingredient of animal origin in the recipe.
        nonVegan,
        /// An additive of uncertain source, wine, beer or a spirit, or an animal product named only in a
        /// cross-contact statement: it may, not must, bring an animal product in.
        uncertain,
    };
    /// The meaning of a word on a chip, by the rules of explanation().
    [[nodiscard]] Meaning meaning(const QString &word, bool inCrossContact = false) const;

    /// The explanation of a word shown on a chip: the checker's text of the first additive code the word
    /// holds (the non-vegan table before the uncertain one), else the localised "ocr_animal_word_desc" for
    /// an animal keyword, or "alcohol_fining_warning" for wine, beer or a spirit, else the localised
    /// "no_non_vegan_found". Normalised and tested exactly as isFlagged() does (after dropping an "en:"
    /// prefix), so a flagged word is never explained as harmless. An animal keyword that the frame named only
    /// in a cross-contact statement (`inCrossContact`, from FlaggedWords::crossContactWords) gets the localised
    /// "cross_contact_warning" instead, as the verdict writes it.
    [[nodiscard]] QString explanation(const QString &word, bool inCrossContact = false) const;

    /// Cleans and tests every word of a frame, in order, the keywords read in the frame's context: the words
    /// of the frame stand together as one text, so "butter" after "cocoa" is not flagged, and a code the
    /// recogniser split ("E", "120") is one flagged word, its code as the tables write it ("e120").
    [[nodiscard]] FlaggedWords flag(const RecognisedWords &frameWords) const;

private:
    /// What a flagged word was flagged for.
    enum class Reason
    {
        None,
        NonVeganAdditive,
        UncertainAdditive,
        Keyword,
        Alcohol,
    };
    struct Finding
    {
        Reason reason = Reason::None;
        QString additiveText; // the checker's explanation of the additive code found
    };
    [[nodiscard]] Finding find(const QString &word) const;

    /// Finding words sorted by where they start, so that each word of a frame looks up only its own.
    using FindingWords = QList<FindingWord>;
    /// The additive reason of the first code the reading found starting in [`from`, `to`) of its text (the
    /// non-vegan table's before the uncertain one's), with the checker's text of the code; `code`, when
    /// given, gets that code's finding.
    [[nodiscard]] Finding additiveReason(
        const FindingWords &words, qsizetype from, qsizetype to, const FindingWord **code = nullptr) const;
    [[nodiscard]] static FindingWords byStart(QList<FindingWord> words);
    /// The keyword reason of the finding words that cover `word` exactly, or None; `inCrossContact`, when
    /// given, tells whether an animal keyword stood there inside a cross-contact statement.
    static Reason keywordReason(
        const FindingWords &words, qsizetype start, qsizetype length, bool *inCrossContact = nullptr);
    /// keywordReason() of `word`, standing at `start` of the text the finding words were read from; a word
    /// that begins with an elided article ("d'oeufs") is also read without it, as the verdict reads it.
    static Reason wordReason(
        const FindingWords &words, qsizetype start, QStringView word, bool *inCrossContact = nullptr);

    // The keyword tables are the engine's, shared by every checker; the copy only carries them.
    AdditiveChecker m_checker;
};

} // namespace ostrel
