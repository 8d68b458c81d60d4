#include "engine/IngredientHighlight.h"

#include "engine/KeywordIndex.h"
#include "engine/ReadingRules.h"
#include "engine/SubstringIndex.h"
#include "engine/TextWords.h"

#include <QList>
#include <QStringList>

#include <algorithm>

namespace ostrel {

namespace {

// The ingredient view recognises the three openings as exact strings.
constexpr QLatin1StringView kGmoOpening(R"(<span style="background-color: lightcoral">)");
constexpr QLatin1StringView kAnimalOpening(R"(<span style="background-color: lightblue">)");
constexpr QLatin1StringView kDoubtfulOpening(R"(<span style="background-color: lightyellow">)");
constexpr QLatin1StringView kClosing("</span>");

// A stretch of a piece to colour. Where two overlap, the higher rank stays: a cross-contact statement is
// one warning, a name of an often genetically modified ingredient comes before an animal keyword, and that
// before what the verdict only warns of (an alcohol, an additive code).
struct Mark
{
    qsizetype start = 0; // in the piece as written
    qsizetype end = 0;
    QLatin1StringView opening;
    int rank = 0;
};
constexpr int kStatementRank = 4;
constexpr int kGmoRank = 3;
constexpr int kAnimalRank = 2;
constexpr int kDoubtfulRank = 1;

// Found stretches widened to the whole words they touch ("lecithin" in "Sojalecithin"). The stretches come
// left to right, and a word holding many of them ("corncorncorn...") is read once, not once per stretch.
class WordWidener
{
public:
    explicit WordWidener(QStringView piece)
        : m_piece(piece)
    { }

    void widen(qsizetype &start, qsizetype &end)
    {
        // The word starts after the last unit before `start` that is no word character.
        if (start < m_scanned) {
            m_scanned = 0;
            m_wordStart = 0;
        }
        for (; m_scanned < start; ++m_scanned) {
            if (!TextWords::isWordCharacter(m_piece[m_scanned].unicode()))
                m_wordStart = m_scanned + 1;
        }
        start = m_wordStart;
        // Every unit from where the last word's end was sought up to that end is a word character.
        if (end < m_endFrom || end > m_wordEnd) {
            m_endFrom = end;
            m_wordEnd = end;
            while (m_wordEnd < m_piece.size() && TextWords::isWordCharacter(m_piece[m_wordEnd].unicode()))
                ++m_wordEnd;
        }
        end = m_wordEnd;
    }

private:
    QStringView m_piece;
    qsizetype m_scanned = 0; // units before this one were read for the word's start
    qsizetype m_wordStart = 0;
    qsizetype m_endFrom = 0;
    qsizetype m_wordEnd = -1;
};

bool endsSentence(QChar c)
{
    return c == u'.' || c == u'!' || c == u'?' || c == u';';
}

const QStringList &loweredOpenings()
{
    static const QStringList openings = [] {
        QStringList lowered;
        for (const QString &opening : ReadingRules::crossContactOpenings())
            lowered.append(TextWords::matchingForm(opening));
        return lowered;
    }();
    return openings;
}

// The kept marks, left to right, none overlapping: where two overlap the higher rank wins. Linear: a mark
// is dropped or popped at most once.
QList<Mark> resolved(QList<Mark> marks)
{
    std::sort(marks.begin(), marks.end(), [](const Mark &a, const Mark &b) {
        if (a.start != b.start)
            return a.start < b.start;
        return a.rank != b.rank ? a.rank > b.rank : a.end > b.end; // "egg yolk" before "egg"
    });
    QList<Mark> kept;
    for (const Mark &mark : std::as_const(marks)) {
        if (mark.end <= mark.start)
            continue;
        if (!kept.isEmpty() && mark.start < kept.back().end) {
            if (mark.rank <= kept.back().rank)
                continue;
            while (!kept.isEmpty() && kept.back().end > mark.start && kept.back().rank < mark.rank)
                kept.pop_back();
            if (!kept.isEmpty() && kept.back().end > mark.start)
                continue;
        }
        kept.append(mark);
    }
    return kept;
}

} // namespace

QString highlightIngredients(const QString &text, const SubstringIndex &gmoNames)
{
    // Empty stretches between adjacent commas are dropped; a stretch of only blanks is kept and trims to an
    // empty piece. Each piece remembers where it stands in the text.
    struct Piece
    {
        qsizetype start;
        qsizetype size;
    };
    QList<Piece> pieces;
    QStringList pieceTexts;
    for (qsizetype from = 0; from <= text.size();) {
        qsizetype comma = text.indexOf(u',', from);
        if (comma < 0)
            comma = text.size();
        if (comma > from) {
            const QStringView stretch = QStringView(text).sliced(from, comma - from);
            const QStringView trimmed = stretch.trimmed();
            pieces.append({trimmed.isEmpty() ? from : from + (trimmed.data() - stretch.data()), trimmed.size()});
            pieceTexts.append(trimmed.toString());
        }
        from = comma + 1;
    }
    if (pieces.isEmpty())
        return {};

    // The one reading of the whole text, in its matching form; where its words stand is mapped back to the
    // text, since lower-casing and composition may change the length ("İ", accents typed apart).
    QList<qsizetype> origins;
    const QString lowered = TextWords::matchingForm(text, &origins);
    const KeywordIndex &index = KeywordIndex::instance();
    KeywordIndex::Matches matches;
    KeywordIndex::Occurrences occurrences;
    index.read(lowered, matches, nullptr, nullptr, false, &occurrences);
    struct Found
    {
        qsizetype start; // in the text
        qsizetype end;
        bool statement;
        bool animal;
    };
    QList<Found> found;
    found.reserve(occurrences.size());
    for (const KeywordIndex::Occurrence &occurrence : std::as_const(occurrences)) {
        const IngredientFinding::Kind kind = index.kind(occurrence.entry);
        // What the text declares absent is nothing it holds; ethanol is no animal product. An additive code,
        // in whichever form the text writes it ("E120", "E 120"), has the additives' colour, even one that
        // names an animal ingredient.
        if (occurrence.statement == KeywordIndex::Statement::absence || kind == IngredientFinding::Kind::ethanol)
            continue;
        const bool animal
            = kind == IngredientFinding::Kind::animal && index.additive(occurrence.entry) == AdditiveTable::none;
        found.append({TextWords::originOf(origins, occurrence.start), TextWords::originOf(origins, occurrence.end),
            occurrence.statement == KeywordIndex::Statement::crossContact, animal});
    }
    std::sort(found.begin(), found.end(), [](const Found &a, const Found &b) { return a.start < b.start; });

    QString result;
    result.reserve(text.size() + text.size() / 2);
    qsizetype next = 0; // the first finding not yet given to a piece
    qsizetype lowStart = 0; // where the piece starts in the matching form
    for (qsizetype p = 0; p < pieces.size(); ++p) {
        if (p > 0)
            result += QLatin1StringView(", ");
        const Piece &piece = pieces[p];
        const QString &written = pieceTexts[p];
        // The piece's stretch of the whole text's matching form, which is the piece's own form: a comma
        // joins nothing in lower-casing or composition.
        const auto loweredAt = [&](qsizetype from, qsizetype offset) {
            if (origins.isEmpty())
                return offset;
            return qsizetype(std::lower_bound(origins.cbegin() + from, origins.cend(), offset) - origins.cbegin());
        };
        lowStart = loweredAt(lowStart, piece.start);
        const qsizetype lowEnd = loweredAt(lowStart, piece.start + piece.size);
        const QStringView lower = QStringView(lowered).sliced(lowStart, lowEnd - lowStart);
        const auto inPiece = [&](qsizetype at) { return TextWords::originOf(origins, lowStart + at) - piece.start; };
        QList<Mark> marks;

        // The reading's words that stand in this piece.
        while (next < found.size() && found[next].start < piece.start)
            ++next;
        qsizetype statementEnd = -1; // in the lowered piece: a statement already marked up to here
        for (qsizetype f = next; f < found.size() && found[f].start < piece.start + piece.size; ++f) {
            const Found &word = found[f];
            const qsizetype start = word.start - piece.start;
            const qsizetype end = std::min(word.end - piece.start, piece.size);
            if (!word.statement) {
                marks.append({start, end, word.animal ? kAnimalOpening : kDoubtfulOpening,
                    word.animal ? kAnimalRank : kDoubtfulRank});
                continue;
            }
            // A cross-contact statement is one warning, from its opening (or the piece's start, when it
            // opened in an earlier piece) to the end of its sentence in this piece.
            const qsizetype at = loweredAt(lowStart, piece.start + start) - lowStart;
            if (at < statementEnd)
                continue;
            qsizetype sentence = at;
            while (sentence > 0 && sentence > statementEnd && !endsSentence(lower[sentence - 1]))
                --sentence;
            qsizetype opening = -1;
            const QStringView before = lower.sliced(sentence, at - sentence);
            for (const QString &phrase : loweredOpenings()) {
                const qsizetype hit = before.indexOf(phrase);
                if (hit >= 0 && (opening < 0 || sentence + hit < opening))
                    opening = sentence + hit;
            }
            qsizetype sentenceEnd = at;
            while (sentenceEnd < lower.size() && !endsSentence(lower[sentenceEnd]))
                ++sentenceEnd;
            if (sentenceEnd < lower.size())
                ++sentenceEnd;
            statementEnd = sentenceEnd;
            marks.append(
                {inPiece(opening >= 0 ? opening : sentence), inPiece(sentenceEnd), kDoubtfulOpening, kStatementRank});
        }

        // Names of often genetically modified ingredients, each with the words it stands in; a word that holds
        // several is one mark.
        WordWidener widener(written);
        const qsizetype gmoFrom = marks.size();
        for (const auto &[at, length] : gmoNames.occurrences(lower)) {
            qsizetype start = inPiece(at);
            qsizetype end = inPiece(at + length);
            widener.widen(start, end);
            if (marks.size() > gmoFrom && marks.back().start == start && marks.back().end == end)
                continue;
            marks.append({start, end, kGmoOpening, kGmoRank});
        }

        // Escaped after matching: the flags are about the text as written.
        qsizetype from = 0;
        for (const Mark &mark : resolved(std::move(marks))) {
            result += QStringView(written).sliced(from, mark.start - from).toString().toHtmlEscaped();
            result += mark.opening;
            result += QStringView(written).sliced(mark.start, mark.end - mark.start).toString().toHtmlEscaped();
            result += kClosing;
            from = mark.end;
        }
        result += QStringView(written).sliced(from).toString().toHtmlEscaped();
    }
    return result;
}

} // namespace ostrel
