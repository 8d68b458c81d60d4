/*
 * Backs the ingredient scan's results panel, with detectedText as the input nearly every property
 * derives from. isNothingFlagged compares it with two translated texts and detectedWords splits it
 * at white space. body, chips and countText are computed from these on each read, not cached. Chip
 * colours come from a fixed palette indexed by a run-stable hash of the word. A tap stores the
 * word, its explanation and its meaning from the WordFlagger and bumps a serial; retry shows the
 * turning symbol and, after retryDelay on the main queue, asks the host to dismiss the panel and
 * reset the scan.
 */
#include "scan/ingredient/DetectionController.h"

#include "platform/Localisation.h"
#include "platform/MainQueue.h"
#include "platform/Theme.h"

#include <QCoreApplication>
#include <QLocale>
#include <QVariantMap>

#include <algorithm>
#include <cmath>

namespace ostrel {

DetectionController::DetectionController(QObject *parent)
    : QObject(parent)
    , m_flagger(m_checker)
{ }

void DetectionController::setDetectedText(const QString &text)
{
    if (m_detectedText == text)
        return;
    m_detectedText = text;
    emit detectedTextChanged();
    // The count line derives from the detected words, so it changes with the text.
    emit countTextChanged();
}

void DetectionController::setCrossContactWords(const QStringList &words)
{
    if (m_crossContactWords == words)
        return;
    m_crossContactWords = words;
    emit crossContactWordsChanged();
}

void DetectionController::setCountPattern(const QString &pattern)
{
    if (m_countPattern == pattern)
        return;
    m_countPattern = pattern;
    // Only the count line depends on the pattern, and the property notifies through
    // countTextChanged.
    emit countTextChanged();
}

bool DetectionController::isNothingFlagged() const
{
    // Compared in the current language, as the recognition writes them.
    return m_detectedText == qtTrId("ocr_no_flagged_ingredients_found")
        || m_detectedText == qtTrId("no_non_vegan_found");
}

DetectionController::Body DetectionController::body() const
{
    // Checked first, so a nothing-flagged text is never split into words.
    if (isNothingFlagged())
        return Body::AllClear;
    // Empty or all-white-space text gives NothingRead.
    return detectedWords().isEmpty() ? Body::NothingRead : Body::Words;
}

QStringList DetectionController::detectedWords() const
{
    if (isNothingFlagged())
        return {};
    // QChar::isSpace covers spaces, tabs, line and paragraph separators and every line break.
    QStringList words;
    qsizetype start = -1;
    // Runs one index past the end so the last word is closed there; "milk  egg" gives "milk" and
    // "egg", and the run of spaces adds no empty piece because start stays -1.
    for (qsizetype i = 0; i <= m_detectedText.size(); ++i) {
        const bool separator = i == m_detectedText.size() || m_detectedText.at(i).isSpace();
        if (!separator && start < 0)
            start = i;
        if (separator && start >= 0) {
            words.append(m_detectedText.mid(start, i - start));
            start = -1;
        }
    }
    return words;
}

QVariantList DetectionController::chips() const
{
    QVariantList chips;
    for (const QString &word : detectedWords())
        chips.append(QVariantMap {{QStringLiteral("word"), word}, {QStringLiteral("color"), chipColor(word)}});
    return chips;
}

QString DetectionController::countText() const
{
    // An empty pattern falls back to the current translation at each read.
    const QString pattern = m_countPattern.isEmpty() ? qtTrId("ingredients_found") : m_countPattern;
    // Written in the default locale's digits; three words fill the placeholder with "3".
    return Localisation::fill(pattern, {QLocale().toString(detectedWords().size())});
}

const QList<QColor> &DetectionController::palette()
{
    // A chip's word is white on its colour: the platform's light blue, mint or the coral give it 2.2 to 3.3:1,
    // so each colour is deepened to the least shade that reads at 4.5:1.
    static const QList<QColor> colors = [] {
        QList<QColor> deepened;
        for (const QColor &colour : {accentColor(), Theme::blue(), Theme::indigo(), Theme::purple(), Theme::mint(),
                 Theme::teal(), Theme::green(), Theme::cyan()})
            deepened.append(Theme::fillUnderWhiteText(colour));
        return deepened;
    }();
    return colors;
}

QColor DetectionController::accentColor()
{
    return QColor(0xE8, 0x6A, 0x4F);
}

quint32 DetectionController::wordHash(const QString &word)
{
    // Not qHash: its seed changes from run to run, and a chip should keep its colour in screenshots too.
    quint32 hash = 2166136261u;
    for (const QChar c : word) {
        hash ^= c.unicode();
        hash *= 16777619u;
    }
    return hash;
}

int DetectionController::adaptiveColumns(qreal width, qreal minimum, qreal spacing)
{
    // Zero, negative or NaN minimums give 1; otherwise, with width 100, minimum 30 and spacing 5,
    // floor(105 / 35) = 3, and 3·30 + 2·5 = 100 fits exactly.
    if (!(minimum > 0))
        return 1;
    // n columns need n * minimum + (n - 1) * spacing.
    return std::max(1, int(std::floor((width + spacing) / (minimum + spacing))));
}

QColor DetectionController::chipColor(const QString &word)
{
    const QList<QColor> &colors = palette();
    // The palette has eight entries, so the hash modulo 8 picks the colour, the same for a word
    // wherever it stands.
    return colors.at(int(wordHash(word) % quint32(colors.size())));
}

QString DetectionController::explanation(const QString &word) const
{
    // Cross-contact membership is an exact, case-sensitive match of the word.
    return m_flagger.explanation(word, m_crossContactWords.contains(word));
}

void DetectionController::showExplanation(const QString &word)
{
    m_explainedWord = word;
    m_explanationText = explanation(word);
    // The meaning uses the same cross-contact flag as the text, so symbol and colour agree with
    // the explanation.
    m_explanationMeaning = m_flagger.meaning(word, m_crossContactWords.contains(word));
    m_explanationShown = true;
    // Incremented on every tap, so a second tap on the same word still shows a new serial.
    ++m_explanationSerial;
    emit explanationChanged();
}

QString DetectionController::explanationSymbol() const
{
    switch (m_explanationMeaning) {
    case WordFlagger::Meaning::nonVegan:
        return QStringLiteral("xmark.octagon.fill");
    case WordFlagger::Meaning::uncertain:
        return QStringLiteral("exclamationmark.triangle.fill");
    case WordFlagger::Meaning::harmless:
        break;
    }
    // A harmless meaning leaves the switch and gets the leaf.
    return QStringLiteral("leaf.fill");
}

QColor DetectionController::explanationColor() const
{
    switch (m_explanationMeaning) {
    case WordFlagger::Meaning::nonVegan:
        return Theme::red();
    case WordFlagger::Meaning::uncertain:
        return Theme::orange();
    case WordFlagger::Meaning::harmless:
        break;
    }
    return Theme::green();
}

void DetectionController::closeExplanation()
{
    // Closing a closed sheet emits nothing; the last word and text stay stored.
    if (!m_explanationShown)
        return;
    m_explanationShown = false;
    emit explanationChanged();
}

void DetectionController::retry()
{
    // Set and signalled once only; later taps leave it true.
    if (!m_scanAnimationShown) {
        m_scanAnimationShown = true;
        emit scanAnimationShownChanged();
    }
    // Each tap posts its own delayed call, so two quick taps emit the pair twice, with
    // dismissRequested always before retryRequested.
    MainQueue::postAfter(this, retryDelay, [this] {
        emit dismissRequested();
        emit retryRequested();
    });
}

} // namespace ostrel
