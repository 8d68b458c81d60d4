#include "product/ResultController.h"

#include "data/Nutriments.h"
#include "data/Product.h"
#include "data/ProductViewModel.h"
#include "data/VerdictCache.h"
#include "engine/AdditiveChecker.h"
#include "platform/Theme.h"
#include "product/NutrientBadges.h"
#include "product/ProductWatcher.h"
#include "product/VerdictPresentation.h"

#include <QCoreApplication>
#include <QEvent>

namespace ostrel {

ResultController::ResultController(QObject *parent)
    : QObject(parent)
    , m_watcher(new ProductWatcher(this))
{
    // Only the alcohol row follows the product between appearances; the verdict waits for appear().
    connect(m_watcher, &ProductWatcher::changed, this, &ResultController::alcoholChanged);
    QCoreApplication::instance()->installEventFilter(this);
}

ResultController::~ResultController() = default;

Product *ResultController::product() const
{
    return m_watcher->product();
}

void ResultController::setProduct(Product *product)
{
    if (m_watcher->product() == product)
        return;
    m_watcher->setProduct(product);
    emit productChanged();
}

ProductViewModel *ResultController::productViewModel() const
{
    return m_productViewModel;
}

void ResultController::setProductViewModel(ProductViewModel *model)
{
    if (m_productViewModel == model)
        return;
    // The verdict on display stays until the next appearance, whichever cache it came from.
    m_productViewModel = model;
    emit productViewModelChanged();
}

QString ResultController::status() const
{
    return rawValue(m_verdict.status);
}

QColor ResultController::statusColor() const
{
    return ostrel::statusColor(m_verdict.status);
}

QString ResultController::statusSymbol() const
{
    return verdictHeader(m_verdict.status).symbol;
}

QString ResultController::titleKey() const
{
    return verdictHeader(m_verdict.status).titleKey;
}

QString ResultController::descriptionKey() const
{
    return m_descriptionKey;
}

bool ResultController::showsFindings() const
{
    return !m_findingRows.isEmpty() && m_verdict.status != VeganVerdict::Status::unknown;
}

ResultController::AlcoholLine ResultController::alcoholLine() const
{
    const Product *product = m_watcher->product();
    const std::optional<double> alcohol = NutrientAmounts::of(product).alcohol;
    if (alcohol && *alcohol > 0.0)
        return AlcoholLine::contains;
    // A stated 0 beside a wine, beer or spirit the product names is more likely a filled-in default than a
    // measurement, so only a product that names no alcoholic drink may be said to hold none.
    if (NutrientBadges::namesAlcoholicDrink(product))
        return AlcoholLine::drinkNamed;
    return alcohol ? AlcoholLine::none : AlcoholLine::notStated;
}

QColor ResultController::alcoholColor() const
{
    switch (alcoholLine()) {
    case AlcoholLine::contains:
    case AlcoholLine::drinkNamed:
        return Theme::orange();
    case AlcoholLine::notStated:
        return Theme::gray();
    case AlcoholLine::none:
        break;
    }
    return Theme::green();
}

QString ResultController::alcoholText() const
{
    switch (alcoholLine()) {
    case AlcoholLine::contains:
        return alcoholLabel(1.0);
    case AlcoholLine::drinkNamed:
        return qtTrId("alcohol_drink_named");
    case AlcoholLine::notStated:
        return qtTrId("alcohol_not_stated");
    case AlcoholLine::none:
        break;
    }
    return alcoholLabel(0.0);
}

void ResultController::appear()
{
    const Product *product = m_watcher->product();
    if (!product)
        return;
    setVerdict(evaluate(*product), localizedName(VeganVerdict::Source::openFoodFacts));
}

VeganVerdict ResultController::evaluate(const Product &product) const
{
    // The shared cache keeps the verdict of the product's current state, in the current language, for every
    // screen that shows it.
    if (VerdictCache *cache = m_productViewModel ? m_productViewModel->verdictCache() : nullptr)
        return cache->verdict(product);
    // A checker of its own: it localises its texts when made, so the verdict is in the current language.
    return AdditiveChecker().evaluate(product.facts());
}

void ResultController::setVerdict(VeganVerdict verdict, QString productDataFinding)
{
    const bool changed = verdict != m_verdict;
    m_verdict = std::move(verdict);
    m_productDataFinding = std::move(productDataFinding);
    m_descriptionKey = verdictDescriptionKey(m_verdict);
    if (changed)
        emit verdictChanged();
    refreshFindingRows();
}

void ResultController::refreshFindingRows()
{
    QVariantList rows;
    for (const FindingRow &row : verdictCardRows(m_verdict, m_productDataFinding))
        rows.append(
            QVariantMap {{QStringLiteral("finding"), row.finding}, {QStringLiteral("explanation"), row.explanation}});
    if (rows == m_findingRows)
        return;
    m_findingRows = rows;
    emit findingRowsChanged();
}

bool ResultController::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::LanguageChange && watched == QCoreApplication::instance()) {
        // The verdict keeps its findings until the next appearance; their order and the alcohol text
        // follow the new language now.
        refreshFindingRows();
        emit alcoholChanged();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace ostrel
