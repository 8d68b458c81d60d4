#include "scan/text/WordFlagger.h"

#include "engine/TextWords.h"

#include <QCoreApplication>

namespace ostrel {

namespace {

// The characters cleaning trims first: brackets, list punctuation and quotes that cling to a word on a label.
bool isCleaningCharacter(char32_t c)
{
    switch (c) {
    case U'(':
    case U')':
    case U',':
    case U'.':
    case U'-':
    case U'*':
    case U'/':
    case U'"':
        return true;
    default:
        return false;
    }
}

// Spaces and tabs, not line breaks: the white space that may stand around a word within one line.
bool isBlank(char32_t c)
{
    return c == U'\t' || QChar::category(c) == QChar::Separator_Space;
}

bool isPunctuation(char32_t c)
{
    return QChar::isPunct(c);
}

// text without the code points for which `trims` holds at either end.
template <typename Predicate>
QStringView trimmedBy(QStringView text, Predicate trims)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end) {
        const bool pair = begin + 1 < end && text[begin].isHighSurrogate() && text[begin + 1].isLowSurrogate();
        const char32_t c = pair ? QChar::surrogateToUcs4(text[begin], text[begin + 1]) : text[begin].unicode();
        if (!trims(c))
            break;
        begin += pair ? 2 : 1;
    }
    while (end > begin) {
        const bool pair = end - 2 >= begin && text[end - 1].isLowSurrogate() && text[end - 2].isHighSurrogate();
        const char32_t c = pair ? QChar::surrogateToUcs4(text[end - 2], text[end - 1]) : text[end - 1].unicode();
        if (!trims(c))
            break;
        end -= pair ? 2 : 1;
    }
    return text.sliced(begin, end - begin);
}

// The matches of the additive-number pattern e\d{3}(\(.*?\))? (any letter case) in word, left to right and
// without overlap, as the regular expression would find them. Written out rather than run through
// QRegularExpression: it runs for every word of every frame on recognition workers, and a scan this simple
// needs no compiled pattern shared between threads.
QList<QStringView> additiveNumbers(QStringView word)
{
    QList<QStringView> matches;
    const qsizetype size = word.size();
    qsizetype i = 0;
    while (i + 4 <= size) {
        if ((word[i] != u'e' && word[i] != u'E') || !word[i + 1].isDigit() || !word[i + 2].isDigit()
            || !word[i + 3].isDigit()) {
            ++i;
            continue;
        }
        qsizetype end = i + 4;
        if (end < size && word[end] == u'(') {
            // The lazy ".*?" stops at the first closing bracket; without one the optional group is left out.
            const qsizetype close = word.indexOf(u')', end + 1);
            if (close >= 0)
                end = close + 1;
        }
        matches.append(word.sliced(i, end - i));
        i = end;
    }
    return matches;
}

} // namespace

WordFlagger::WordFlagger(const AdditiveChecker &checker)
    : m_checker(checker)
{
    for (auto it = checker.nonVeganAdditives().cbegin(); it != checker.nonVeganAdditives().cend(); ++it)
        m_nonVeganAdditives.append({TextWords::matchingForm(it.key()), it.value()});
    for (auto it = checker.sourceUncertainAdditives().cbegin(); it != checker.sourceUncertainAdditives().cend(); ++it)
        m_uncertainAdditives.append({TextWords::matchingForm(it.key()), it.value()});
}

WordFlagger::Reason WordFlagger::keywordReason(
    const QList<FindingWord> &words, qsizetype start, qsizetype length, bool *inCrossContact)
{
    Reason reason = Reason::None;
    for (const FindingWord &word : words) {
        if (word.start != start || word.length != length || word.kind == IngredientFinding::Kind::ethanol)
            continue;
        if (word.kind == IngredientFinding::Kind::animal) {
            if (inCrossContact)
                *inCrossContact = word.inCrossContact;
            return Reason::Keyword;
        }
        reason = Reason::Alcohol;
    }
    return reason;
}

WordFlagger::Reason WordFlagger::wordReason(
    const QList<FindingWord> &words, qsizetype start, QStringView word, bool *inCrossContact)
{
    const Reason whole = keywordReason(words, start, word.size(), inCrossContact);
    if (whole != Reason::None)
        return whole;
    const qsizetype noun = TextWords::elidedArticleLength(word);
    if (noun == 0)
        return Reason::None;
    return keywordReason(words, start + noun, word.size() - noun, inCrossContact);
}

QString WordFlagger::cleanWord(const QString &piece)
{
    const QString lowered = TextWords::matchingForm(piece);
    const QString trimmed = trimmedBy(trimmedBy(lowered, isCleaningCharacter), isBlank).toString();
    // Matches are taken from the trimmed word; each is then replaced wherever it occurs in the word as
    // shortened so far. A match without a bracket would be replaced by itself, so it is left alone.
    QString cleaned = trimmed;
    for (const QStringView match : additiveNumbers(trimmed)) {
        const qsizetype bracket = match.indexOf(u'(');
        if (bracket >= 0)
            cleaned.replace(match.toString(), match.first(bracket).toString());
    }
    return cleaned;
}

WordFlagger::Finding WordFlagger::find(const QString &word) const
{
    const QString lowered = TextWords::matchingForm(word);
    const QStringView test = trimmedBy(lowered, isPunctuation);
    if (test.isEmpty())
        return {};
    for (const Additive &additive : m_nonVeganAdditives) {
        if (test.contains(additive.loweredCode))
            return {Reason::NonVeganAdditive, additive.explanation};
    }
    for (const Additive &additive : m_uncertainAdditives) {
        if (test.contains(additive.loweredCode))
            return {Reason::UncertainAdditive, additive.explanation};
    }
    const QString testWord = test.toString();
    return {wordReason(m_checker.findingWords(testWord, true), 0, testWord), QString()};
}

bool WordFlagger::isFlagged(const QString &word) const
{
    return find(word).reason != Reason::None;
}

WordFlagger::Meaning WordFlagger::meaning(const QString &word, bool inCrossContact) const
{
    QString lowered = TextWords::matchingForm(word);
    if (lowered.startsWith(u"en:"))
        lowered.remove(0, 3);
    switch (find(lowered).reason) {
    case Reason::NonVeganAdditive:
        return Meaning::nonVegan;
    case Reason::Keyword:
        return inCrossContact ? Meaning::uncertain : Meaning::nonVegan;
    case Reason::UncertainAdditive:
    case Reason::Alcohol:
        return Meaning::uncertain;
    case Reason::None:
        break;
    }
    return Meaning::harmless;
}

QString WordFlagger::explanation(const QString &word, bool inCrossContact) const
{
    QString lowered = TextWords::matchingForm(word);
    if (lowered.startsWith(u"en:"))
        lowered.remove(0, 3);
    const Finding finding = find(lowered);
    switch (finding.reason) {
    case Reason::NonVeganAdditive:
    case Reason::UncertainAdditive:
        return finding.additiveText;
    case Reason::Keyword:
        // The sheet is about one word, not the product: the verdict's "contains non-vegan ingredients" would
        // say nothing of it.
        return inCrossContact ? qtTrId("cross_contact_warning") : qtTrId("ocr_animal_word_desc");
    case Reason::Alcohol:
        return qtTrId("alcohol_fining_warning");
    case Reason::None:
        break;
    }
    return qtTrId("no_non_vegan_found");
}

FlaggedWords WordFlagger::flag(const RecognisedWords &frameWords) const
{
    FlaggedWords result;
    result.recognisedWordCount = int(frameWords.size());

    // The frame as one text, in the engine's matching form (which a second matching leaves as it is), so
    // the keywords are read in their phrases; each piece remembers where it stands in it.
    struct Piece
    {
        qsizetype word;
        QString lowered;
        qsizetype start;
    };
    QList<Piece> pieces;
    QString frame;
    for (qsizetype w = 0; w < frameWords.size(); ++w) {
        // A recogniser's word holds no white space; should one ever do, each piece counts on its own.
        TextWords::forEachRun(
            frameWords[w].text, [](char32_t c) { return !QChar::isSpace(c); },
            [&](QStringView piece) {
                if (!frame.isEmpty())
                    frame += u' ';
                pieces.append({w, TextWords::matchingForm(piece.toString()), frame.size()});
                frame += pieces.back().lowered;
            });
    }
    const QList<FindingWord> frameFindings = m_checker.findingWords(frame, true);

    QSet<QString> seen;
    // Words met in the recipe at least once; the others of crossContact were only in statements.
    QSet<QString> inRecipe;
    QSet<QString> crossContact;
    for (const Piece &piece : std::as_const(pieces)) {
        const RecognisedWord &word = frameWords[piece.word];
        const QString cleaned = cleanWord(piece.lowered);
        bool flagged = false;
        bool statement = false;
        const Finding finding = find(cleaned);
        if (finding.reason == Reason::NonVeganAdditive || finding.reason == Reason::UncertainAdditive) {
            flagged = true;
        } else if (finding.reason != Reason::None) {
            // A keyword on its own: flagged where the frame's reading counts it too.
            const QString lowered = TextWords::matchingForm(cleaned);
            const QString test = trimmedBy(lowered, isPunctuation).toString();
            const qsizetype at = piece.lowered.indexOf(test);
            flagged = at >= 0 && wordReason(frameFindings, piece.start + at, test, &statement) != Reason::None;
        }
        if (!flagged)
            continue;
        (statement ? crossContact : inRecipe).insert(cleaned);
        if (!seen.contains(cleaned)) {
            seen.insert(cleaned);
            result.words.append(cleaned);
        }
        if (word.box.isValid())
            result.boxes.append(word.box);
    }
    for (const QString &word : std::as_const(result.words)) {
        if (crossContact.contains(word) && !inRecipe.contains(word))
            result.crossContactWords.append(word);
    }
    return result;
}

} // namespace ostrel
