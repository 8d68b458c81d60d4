#include "engine/IngredientChecker.h"

#include "engine/KeywordTables.h"
#include "engine/SubstringIndex.h"
#include "engine/TextWords.h"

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
    static const std::shared_ptr<const SubstringIndex> index =
        std::make_shared<const SubstringIndex>(lowered(KeywordTables::gmoIngredients()));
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

IngredientChecker::IngredientChecker(QStringList gmoIngredients) : m_gmoIngredients(std::move(gmoIngredients))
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
    // blanks is kept and trims to an empty piece.
    const QStringList stretches = text.split(u',', Qt::SkipEmptyParts);
    QStringList pieces;
    pieces.reserve(stretches.size());
    for (const QString &stretch : stretches)
        pieces.append(stretch.trimmed());

    QSet<QString> keywords;
    for (const QString &keyword : checker.findNonVeganIngredients(text))
        keywords.insert(TextWords::matchingForm(keyword));
    const QStringList nonVeganCodes = distinctLowered(checker.findNonVeganAdditives(pieces));
    const QStringList uncertainCodes = distinctLowered(checker.findSourceUncertainAdditives(pieces));

    QString result;
    result.reserve(text.size() + text.size() / 2);
    bool first = true;
    for (const QString &piece : std::as_const(pieces)) {
        if (!first)
            result += QLatin1StringView(", ");
        first = false;

        const QString lower = TextWords::matchingForm(piece);
        QLatin1StringView opening;
        if (m_index->containsAny(lower))
            opening = kGmoOpening;
        else if (keywords.contains(lower))
            opening = kAnimalOpening;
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
