#include "scan/text/WordFlagger.h"

#include "engine/TextWords.h"

#include <QCoreApplication>
#include <QHash>

#include <algorithm>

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
    // The first closing bracket at or after where it was last sought: a word of codes each followed by an
    // opening bracket and none closed ("e120(e120(...") seeks it once, not once per code.
    qsizetype closeFrom = -1;
    qsizetype nextClose = -1;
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
            const qsizetype from = end + 1;
            if (closeFrom < 0 || from < closeFrom || (nextClose >= 0 && nextClose < from)) {
                closeFrom = from;
                nextClose = word.indexOf(u')', from);
            }
            if (nextClose >= 0)
                end = nextClose + 1;
        }
        matches.append(word.sliced(i, end - i));
        i = end;
    }
    return matches;
}

} // namespace

WordFlagger::WordFlagger(const AdditiveChecker &checker)
    : m_checker(checker)
{ }

WordFlagger::Reason WordFlagger::keywordReason(
    const FindingWords &words, qsizetype start, qsizetype length, bool *inCrossContact)
{
    Reason reason = Reason::None;
    auto it = std::lower_bound(
        words.cbegin(), words.cend(), start, [](const FindingWord &word, qsizetype at) { return word.start < at; });
    for (; it != words.cend() && it->start == start; ++it) {
        const FindingWord &word = *it;
        // Codes are the additive reason's to tell.
        if (word.length != length || word.kind == IngredientFinding::Kind::ethanol
            || word.additive != AdditiveTable::none)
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

WordFlagger::FindingWords WordFlagger::byStart(QList<FindingWord> words)
{
    // Stable, so that the words of one start are met in the reading's order.
    std::stable_sort(
        words.begin(), words.end(), [](const FindingWord &a, const FindingWord &b) { return a.start < b.start; });
    return words;
}

WordFlagger::Reason WordFlagger::wordReason(
    const FindingWords &words, qsizetype start, QStringView word, bool *inCrossContact)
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
    const QList<QStringView> matches = additiveNumbers(trimmed);
    // Each match is shortened to the number before its bracket wherever it occurs in the word as shortened
    // so far. Where no bracket holds a further number and no bracket follows a shortened match, no
    // shortening makes or breaks another occurrence, so every match is shortened where it stands, in one
    // pass: replacing occurrence by occurrence reads a long word once per code in it.
    const auto tangled = [&] {
        for (const QStringView match : matches) {
            const qsizetype bracket = match.indexOf(u'(');
            if (bracket < 0)
                continue;
            if (!additiveNumbers(match.sliced(bracket)).isEmpty())
                return true;
            const qsizetype after = match.data() - trimmed.data() + match.size();
            if (after < trimmed.size() && trimmed[after] == u'(')
                return true;
        }
        return false;
    };
    // A tangled word longer than a label's word is shortened in one pass too, so no word costs more
    // than its length.
    constexpr qsizetype kLongestTangledWord = 256;
    if (trimmed.size() > kLongestTangledWord || !tangled()) {
        QString cleaned;
        cleaned.reserve(trimmed.size());
        qsizetype from = 0;
        for (const QStringView match : matches) {
            const qsizetype bracket = match.indexOf(u'(');
            if (bracket < 0)
                continue;
            const qsizetype at = match.data() - trimmed.data();
            cleaned += QStringView(trimmed).sliced(from, at - from);
            cleaned += match.first(bracket);
            from = at + match.size();
        }
        cleaned += QStringView(trimmed).sliced(from);
        return cleaned;
    }
    // Matches are taken from the trimmed word; each is then replaced wherever it occurs in the word as
    // shortened so far. A match without a bracket would be replaced by itself, so it is left alone.
    QString cleaned = trimmed;
    for (const QStringView match : matches) {
        const qsizetype bracket = match.indexOf(u'(');
        if (bracket >= 0)
            cleaned.replace(match.toString(), match.first(bracket).toString());
    }
    return cleaned;
}

WordFlagger::Finding WordFlagger::additiveReason(
    const FindingWords &words, qsizetype from, qsizetype to, const FindingWord **code) const
{
    // The reading's codes that start in the stretch, the non-vegan table's before the uncertain one's.
    const FindingWord *found = nullptr;
    auto it = std::lower_bound(
        words.cbegin(), words.cend(), from, [](const FindingWord &word, qsizetype at) { return word.start < at; });
    for (; it != words.cend() && it->start < to; ++it) {
        if (it->additive == AdditiveTable::nonVegan) {
            found = &*it;
            break;
        }
        if (it->additive == AdditiveTable::sourceUncertain && !found)
            found = &*it;
    }
    if (!found)
        return {};
    if (code)
        *code = found;
    if (found->additive == AdditiveTable::nonVegan)
        return {Reason::NonVeganAdditive, m_checker.nonVeganAdditives().value(found->keyword)};
    return {Reason::UncertainAdditive, m_checker.sourceUncertainAdditives().value(found->keyword)};
}

WordFlagger::Finding WordFlagger::find(const QString &word) const
{
    const QString lowered = TextWords::matchingForm(word);
    const QStringView test = trimmedBy(lowered, isPunctuation);
    if (test.isEmpty())
        return {};
    const QString testWord = test.toString();
    const FindingWords words = byStart(m_checker.findingWords(testWord, true));
    if (const Finding additive = additiveReason(words, 0, testWord.size()); additive.reason != Reason::None)
        return additive;
    return {wordReason(words, 0, testWord), QString()};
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
    // The frame's one reading decides every keyword: a word is flagged where it counts there.
    const FindingWords frameFindings = byStart(m_checker.findingWords(frame, true));

    // Each flagged word once, with where it was met: in the recipe at least once, or only in statements.
    struct Met
    {
        bool inRecipe = false;
        bool inStatement = false;
    };
    QHash<QString, Met> met;
    const auto note = [&](const QString &cleaned, bool statement) {
        const auto found = met.find(cleaned);
        Met &where = found != met.end() ? *found : *met.insert(cleaned, Met {});
        if (found == met.end())
            result.words.append(cleaned);
        (statement ? where.inStatement : where.inRecipe) = true;
    };
    for (qsizetype p = 0; p < pieces.size(); ++p) {
        const Piece &piece = pieces[p];
        const QString cleaned = cleanWord(piece.lowered);
        const QStringView test = trimmedBy(cleaned, isPunctuation);
        if (test.isEmpty())
            continue;
        const qsizetype pieceEnd = piece.start + piece.lowered.size();
        const FindingWord *code = nullptr;
        // A code keeps its own explanation, in a cross-contact statement too.
        if (additiveReason(frameFindings, piece.start, pieceEnd, &code).reason != Reason::None) {
            // A code written across words ("E 120", "E 472 b") is one flagged word, its code as the tables
            // write it, lower-cased as words are; a word holds no blank, so its pieces cannot stay apart.
            qsizetype last = p;
            while (last + 1 < pieces.size() && pieces[last + 1].start < code->start + code->length)
                ++last;
            note(last > p ? TextWords::matchingForm(code->keyword) : cleaned, false);
            for (qsizetype q = p; q <= last; ++q) {
                if (frameWords[pieces[q].word].box.isValid())
                    result.boxes.append(frameWords[pieces[q].word].box);
            }
            p = last;
            continue;
        }
        bool statement = false;
        const qsizetype at = piece.lowered.indexOf(test);
        if (at < 0 || wordReason(frameFindings, piece.start + at, test, &statement) == Reason::None)
            continue;
        note(cleaned, statement);
        if (frameWords[piece.word].box.isValid())
            result.boxes.append(frameWords[piece.word].box);
    }
    for (const QString &word : std::as_const(result.words)) {
        const Met &where = met[word];
        if (where.inStatement && !where.inRecipe)
            result.crossContactWords.append(word);
    }
    return result;
}

} // namespace ostrel
