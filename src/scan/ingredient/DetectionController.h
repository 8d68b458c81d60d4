#pragma once

#include "engine/AdditiveChecker.h"
#include "scan/text/WordFlagger.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <chrono>

namespace ostrel {

/// The results panel of the ingredient scan (DetectionViewBody): which of its three bodies shows, the flagged
/// words as chips with their colours, the count line, the explanation of a tapped word, and the retry button.
///
/// The panel follows the text the recognition published (the host's TextDetections), given as detectedText:
/// the flagged words joined by spaces, or one of the two texts that say nothing was flagged, or empty. Words
/// are explained by the same rules that flagged them (WordFlagger), over a rule table of the panel's own, so a
/// flagged word is never explained as harmless. Main thread only.
class DetectionController : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    /// What recognition published: flagged words joined by white space, a nothing-flagged text, or empty.
    Q_PROPERTY(QString detectedText READ detectedText WRITE setDetectedText NOTIFY detectedTextChanged)
    /// The published words that named an animal product only inside a cross-contact statement ("may contain
    /// milk"): their chips are explained as a warning about the factory, not as an ingredient.
    Q_PROPERTY(
        QStringList crossContactWords READ crossContactWords WRITE setCrossContactWords NOTIFY crossContactWordsChanged)
    /// The translated "ingredients_found" pattern with its number placeholder; the page passes
    /// qsTrId("ingredients_found") so that a language switch shows at once. Unset: the current translation.
    Q_PROPERTY(QString countPattern READ countPattern WRITE setCountPattern NOTIFY countTextChanged)
    /// Which body shows.
    Q_PROPERTY(Body body READ body NOTIFY detectedTextChanged)
    /// True when detectedText is exactly the translated "ocr_no_flagged_ingredients_found" or
    /// "no_non_vegan_found": recognition read the label and flagged nothing.
    Q_PROPERTY(bool nothingFlagged READ isNothingFlagged NOTIFY detectedTextChanged)
    /// The flagged words in order: detectedText split at white space and line breaks, empty pieces dropped;
    /// none when nothingFlagged.
    Q_PROPERTY(QStringList detectedWords READ detectedWords NOTIFY detectedTextChanged)
    /// The chips, one per detected word in order: each a map { word, color }.
    Q_PROPERTY(QVariantList chips READ chips NOTIFY detectedTextChanged)
    /// The count line: the "ingredients_found" pattern with the number of detected words, written by the
    /// current locale.
    Q_PROPERTY(QString countText READ countText NOTIFY countTextChanged)
    /// Whether the retry symbol has turned: false until the first retry, then true for the panel's life.
    Q_PROPERTY(bool scanAnimationShown READ scanAnimationShown NOTIFY scanAnimationShownChanged)
    /// Whether the explanation sheet of a tapped word is open.
    Q_PROPERTY(bool explanationShown READ explanationShown NOTIFY explanationChanged)
    /// The tapped word, as on its chip.
    Q_PROPERTY(QString explainedWord READ explainedWord NOTIFY explanationChanged)
    /// The explanation of the tapped word, shown verbatim.
    Q_PROPERTY(QString explanationText READ explanationText NOTIFY explanationChanged)
    /// The symbol beside the tapped word: the leaf for a harmless word, the red octagon for a non-vegan one,
    /// the orange triangle for one that may bring an animal product in.
    Q_PROPERTY(QString explanationSymbol READ explanationSymbol NOTIFY explanationChanged)
    /// The colour of that symbol: green, red or orange.
    Q_PROPERTY(QColor explanationColor READ explanationColor NOTIFY explanationChanged)
    /// Counts the taps that opened an explanation: every tap makes a new sheet, even for the same word.
    Q_PROPERTY(int explanationSerial READ explanationSerial NOTIFY explanationChanged)

public:
    enum class Body
    {
        NothingRead, ///< no word to show: the help card
        AllClear, ///< recognition flagged nothing: the all-clear card
        Words, ///< the chips of the flagged words
    };
    Q_ENUM(Body)

    /// The time between a tap on retry and the panel closing, while the symbol turns.
    static constexpr std::chrono::milliseconds retryDelay {300};

    explicit DetectionController(QObject *parent = nullptr);

    [[nodiscard]] QString detectedText() const { return m_detectedText; }
    void setDetectedText(const QString &text);
    [[nodiscard]] QStringList crossContactWords() const { return m_crossContactWords; }
    void setCrossContactWords(const QStringList &words);
    [[nodiscard]] QString countPattern() const { return m_countPattern; }
    void setCountPattern(const QString &pattern);
    [[nodiscard]] Body body() const;
    [[nodiscard]] bool isNothingFlagged() const;
    [[nodiscard]] QStringList detectedWords() const;
    [[nodiscard]] QVariantList chips() const;
    [[nodiscard]] QString countText() const;
    [[nodiscard]] bool scanAnimationShown() const { return m_scanAnimationShown; }
    [[nodiscard]] bool explanationShown() const { return m_explanationShown; }
    [[nodiscard]] QString explainedWord() const { return m_explainedWord; }
    [[nodiscard]] QString explanationText() const { return m_explanationText; }
    [[nodiscard]] QString explanationSymbol() const;
    [[nodiscard]] QColor explanationColor() const;
    [[nodiscard]] int explanationSerial() const { return m_explanationSerial; }

    /// The chip palette, in order: our accent colour, then the platform's blue, indigo, purple, mint, teal,
    /// green and cyan, each deepened as far as white text on it needs (Theme::fillUnderWhiteText); chips draw it
    /// opaque.
    [[nodiscard]] static const QList<QColor> &palette();
    /// Our accent colour, the first of the palette: a warm coral that no other chip colour is near.
    [[nodiscard]] static QColor accentColor();
    /// A stable hash of word (FNV-1a over its UTF-16 code units): the same for a word in every run.
    [[nodiscard]] static quint32 wordHash(const QString &word);

    /// How many chip columns fit into width points: columns at least minimum wide, spacing apart; at least one.
    Q_INVOKABLE static int adaptiveColumns(qreal width, qreal minimum, qreal spacing);
    /// The chip colour of word: the palette entry at its hash modulo the palette's size, whatever its position.
    Q_INVOKABLE static QColor chipColor(const QString &word);
    /// The explanation of word: the rule table's text of the additive code it holds, the translated
    /// "ocr_animal_word_desc" for a dairy, egg, meat or other animal word ("cross_contact_warning" when it was
    /// named only in a cross-contact statement), "alcohol_fining_warning" for wine, beer or a spirit, and the
    /// translated "no_non_vegan_found" only for a word the flagging would not flag. An "en:" prefix is dropped
    /// first.
    Q_INVOKABLE QString explanation(const QString &word) const;
    /// A tap on a chip (after its press): opens the explanation sheet of word, anew even for the same word.
    Q_INVOKABLE void showExplanation(const QString &word);
    /// The explanation sheet closed (its button or the window's gesture).
    Q_INVOKABLE void closeExplanation();
    /// The retry button: turns the symbol at once, and retryDelay later asks the host to close the panel and
    /// then to reset the scan (dismissRequested, then retryRequested). Every tap does so, even a second tap
    /// within the delay.
    Q_INVOKABLE void retry();

signals:
    void detectedTextChanged();
    void crossContactWordsChanged();
    void countTextChanged();
    void scanAnimationShownChanged();
    void explanationChanged();
    /// The host should slide the panel down.
    void dismissRequested();
    /// The host should clear the scan (boxes, text, flag) so that the next result opens the panel anew.
    void retryRequested();

private:
    QString m_detectedText;
    QStringList m_crossContactWords;
    QString m_countPattern;
    bool m_scanAnimationShown = false;
    bool m_explanationShown = false;
    QString m_explainedWord;
    QString m_explanationText;
    WordFlagger::Meaning m_explanationMeaning = WordFlagger::Meaning::harmless;
    int m_explanationSerial = 0;
    AdditiveChecker m_checker;
    WordFlagger m_flagger;
};

} // namespace ostrel
