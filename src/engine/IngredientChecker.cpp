#include "engine/IngredientChecker.h"

#include "engine/IngredientHighlight.h"
#include "engine/KeywordTables.h"
#include "engine/SubstringIndex.h"
#include "engine/TextWords.h"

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

// The compiled-in list is indexed once per process, not per checker.
const std::shared_ptr<const SubstringIndex> &sharedListIndex()
{
    static const std::shared_ptr<const SubstringIndex> index
        = std::make_shared<const SubstringIndex>(lowered(KeywordTables::gmoIngredients()));
    return index;
}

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

QString IngredientChecker::highlightedIngredientsHTML(const QString &text, const AdditiveChecker &) const
{
    // The checker's tables are the engine's shared ones, which the reading holds already.
    return highlightIngredients(text, *m_index);
}

} // namespace ostrel
