#include "engine/IngredientChecker.h"

#include "engine/KeywordTables.h"
#include "engine/SubstringIndex.h"
#include "engine/TextWords.h"

#include <QHash>
#include <QSet>

namespace ostrel {

namespace {

QStringList lowered(const QStringList &names)
{
    QStringList result;
    result.reserve(names.size());
    for (const QString &name : names)
        result.append(TextWords::matchingForm(name));
    return result;
}

// A code listed in many pieces is found once per piece; each is tested once.
QStringList distinctLowered(const QStringList &codes)
{
    QStringList result = lowered(codes);
    result.removeDuplicates();
    return result;
}

// The compiled-in list is indexed once per process, not per checker.
const std::shared_ptr<const SubstringIndex> &sharedListIndex()
{
    static const std::shared_ptr<const SubstringIndex> index
        = std::make_shared<const SubstringIndex>(lowered(KeywordTables::gmoIngredients()));
    return index;
}

bool containsAnyOf(QStringView piece, const QStringList &loweredNeedles)
{
    return std::any_of(loweredNeedles.cbegin(), loweredNeedles.cend(),
        [piece](const QString &needle) { return !needle.isEmpty() && piece.contains(needle); });
}

// The ingredient view recognises the three openings as exact strings.
constexpr QLatin1StringView kGmoOpening(R"(<span style="background-color: lightcoral">)");
constexpr QLatin1StringView kAnimalOpening(R"(<span style="background-color: lightblue">)");
constexpr QLatin1StringView kAdditiveOpening(R"(<span style="background-color: lightyellow">)");
constexpr QLatin1StringView kClosing("</span>");

} // namespace

IngredientChecker::IngredientChecker(QStringList gmoIngredients)
    : m_gmoIngredients(std::move(gmoIngredients))
{
    if (m_gmoIngredients.isSharedWith(KeywordTables::gmoIngredients()))
        m_index = sharedListIndex();
    else
        m_index = std::make_shared<const SubstringIndex>(lowered(m_gmoIngredients));
}

IngredientChecker::~IngredientChecker() = default;

const QStringList &IngredientChecker::gmoIngredientList()
{
    return KeywordTables::gmoIngredients();
}

QString IngredientChecker::highlightedIngredientsHTML(const QString &text, const AdditiveChecker &checker) const
{
    // Empty stretches between adjacent commas are dropped; a stretch of only
    // blanks is kept and trims to an empty piece. Each piece remembers where
    // it stands in the text.
    QStringList pieces;
    QList<qsizetype> pieceStarts;
    for (qsizetype from = 0; from <= text.size();) {
        qsizetype comma = text.indexOf(u',', from);
        if (comma < 0)
            comma = text.size();
        if (comma > from) {
            const QStringView stretch = QStringView(text).sliced(from, comma - from);
            const QStringView trimmed = stretch.trimmed();
            pieces.append(trimmed.toString());
            pieceStarts.append(trimmed.isEmpty() ? from : from + (trimmed.data() - stretch.data()));
        }
        from = comma + 1;
    }

    // Keywords as the verdict reads them: of animal origin in the recipe, or
    // doubtful (named only in a cross-contact statement, or an alcohol whose
    // source the label cannot tell); ethanol itself is neither.
    QSet<QString> animal;
    QSet<QString> doubtful;
    for (const IngredientFinding &finding : checker.readIngredients(text)) {
        // Codes written in the text ("E120") keep the additives' colour.
        if (checker.nonVeganAdditives().contains(finding.keyword))
            continue;
        if (finding.kind == IngredientFinding::Kind::animal && finding.inRecipe)
            animal.insert(TextWords::matchingForm(finding.keyword));
        else if (finding.kind != IngredientFinding::Kind::ethanol)
            doubtful.insert(TextWords::matchingForm(finding.keyword));
    }
    // A piece that is one compound word ("Vollmilchpulver") stands for the
    // keyword the whole text's reading finds in it. Offsets of the reading are
    // in the matching form, which has the text's length for Latin-1 texts;
    // where it has not, compounds stay uncoloured.
    QHash<qsizetype, FindingWord> wordsAt;
    if (!animal.isEmpty() || !doubtful.isEmpty()) {
        if (TextWords::matchingForm(text).size() == text.size()) {
            for (const FindingWord &word : checker.findingWords(text))
                wordsAt.insert(word.start, word);
        }
    }
    const auto colourAt = [&](qsizetype start, qsizetype length) -> QLatin1StringView {
        const auto found = wordsAt.constFind(start);
        if (found == wordsAt.cend() || found->length != length || found->kind == IngredientFinding::Kind::ethanol)
            return {};
        return found->kind == IngredientFinding::Kind::animal && !found->inCrossContact ? kAnimalOpening
                                                                                        : kAdditiveOpening;
    };
    // A piece is coloured as the keyword it is, also behind an elided article ("l'œuf").
    const auto compoundColour = [&](qsizetype start, const QString &piece) {
        const QLatin1StringView whole = colourAt(start, piece.size());
        const qsizetype noun = TextWords::elidedArticleLength(piece);
        return whole.isEmpty() && noun > 0 ? colourAt(start + noun, piece.size() - noun) : whole;
    };
    const QStringList nonVeganCodes = distinctLowered(checker.findNonVeganAdditives(pieces));
    const QStringList uncertainCodes = distinctLowered(checker.findSourceUncertainAdditives(pieces));

    QString result;
    result.reserve(text.size() + text.size() / 2);
    bool first = true;
    for (qsizetype p = 0; p < pieces.size(); ++p) {
        const QString &piece = pieces[p];
        if (!first)
            result += QLatin1StringView(", ");
        first = false;

        const QString lower = TextWords::matchingForm(piece);
        QLatin1StringView opening;
        if (m_index->containsAny(lower))
            opening = kGmoOpening;
        else if (animal.contains(lower))
            opening = kAnimalOpening;
        else if (doubtful.contains(lower))
            opening = kAdditiveOpening;
        else if (const QLatin1StringView compound = compoundColour(pieceStarts[p], piece); !compound.isEmpty())
            opening = compound;
        else if (containsAnyOf(lower, nonVeganCodes) || containsAnyOf(lower, uncertainCodes))
            opening = kAdditiveOpening;

        // Escaped after matching: the flags are about the text as written.
        if (opening.isEmpty()) {
            result += piece.toHtmlEscaped();
        } else {
            result += opening;
            result += piece.toHtmlEscaped();
            result += kClosing;
        }
    }
    return result;
}

} // namespace ostrel
