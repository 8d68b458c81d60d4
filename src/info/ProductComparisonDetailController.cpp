/*
 * Builds the comparison detail screen's two columns and its verdict card from the first two picks
 * in the shared view model. Two product watchers hold those picks. Any change to either product,
 * to the picks or to the theme ends in refresh, which recomputes both columns, the healthier
 * index, its name and its good points, then emits comparisonChanged once.
 */
#include "info/ProductComparisonDetailController.h"

#include "data/ProductTitle.h"
#include "data/VerdictCache.h"
#include "info/ComparisonRules.h"
#include "platform/Theme.h"
#include "product/ProductWatcher.h"
#include "product/ThemeWatcher.h"

#include <QVariantList>

namespace ostrel {

namespace {

// Maps a row mark to the string the rows expose; None gives an empty string.
QString markName(ComparisonRules::RowMark mark)
{
    switch (mark) {
    case ComparisonRules::RowMark::Good:
        return QStringLiteral("good");
    case ComparisonRules::RowMark::Bad:
        return QStringLiteral("bad");
    case ComparisonRules::RowMark::None:
        break;
    }
    return {};
}

} // namespace

ProductComparisonDetailController::ProductComparisonDetailController(QObject *parent)
    : QObject(parent)
    , m_theme(new ThemeWatcher(this))
    , m_firstWatcher(new ProductWatcher(this))
    , m_secondWatcher(new ProductWatcher(this))
{
    connect(m_theme, &ThemeWatcher::themeChanged, this, [this] {
        emit themeChanged();
        refresh(); // the rows' colours carry the theme's opacity
    });
    connect(m_firstWatcher, &ProductWatcher::changed, this, &ProductComparisonDetailController::refresh);
    connect(m_secondWatcher, &ProductWatcher::changed, this, &ProductComparisonDetailController::refresh);
}

ProductComparisonDetailController::~ProductComparisonDetailController() = default;

ProductViewModel *ProductComparisonDetailController::productViewModel() const
{
    return m_theme->productViewModel();
}

void ProductComparisonDetailController::setProductViewModel(ProductViewModel *model)
{
    if (model == productViewModel())
        return;
    // QObject::disconnect on a default-constructed connection just returns false, so the first
    // call needs no check.
    disconnect(m_selectionConnection);
    if (model) {
        m_selectionConnection = connect(model, &ProductViewModel::selectedProductsForComparisonChanged, this,
            &ProductComparisonDetailController::followPicks);
    }
    m_theme->setProductViewModel(model); // refreshes through themeChanged
    followPicks();
    emit productViewModelChanged();
}

void ProductComparisonDetailController::followPicks()
{
    const ProductViewModel *model = productViewModel();
    // Without a model the picks are empty, so both watchers are cleared.
    const QList<Product *> picks = model ? model->selectedProductsForComparison() : QList<Product *>();
    // The watchers announce a new product themselves; one refresh afterwards covers every case.
    const QSignalBlocker firstBlock(m_firstWatcher);
    const QSignalBlocker secondBlock(m_secondWatcher);
    // QList::value returns null past the end, so with one pick the second watcher is cleared and
    // its column comes out empty.
    m_firstWatcher->setProduct(picks.value(0));
    m_secondWatcher->setProduct(picks.value(1));
    refresh();
}

QColor ProductComparisonDetailController::textColor() const
{
    return ostrel::textColor(m_theme->selectedColor());
}

qreal ProductComparisonDetailController::rowOpacity() const
{
    // Dark themes get a stronger tint: 0.5 alpha against 0.15 on light themes.
    return isDarkTheme(m_theme->selectedColor()) ? 0.5 : 0.15;
}

QVariantMap ProductComparisonDetailController::column(Product *product) const
{
    // A missing product gives an empty map rather than a column of N/A rows.
    if (!product)
        return {};
    const NutrientAmounts amounts = ComparisonRules::amountsOf(product);
    const BadgeMap good = ComparisonRules::positive(amounts);
    const BadgeMap bad = ComparisonRules::negative(amounts);
    QVariantList rows;
    for (const ComparisonRules::RowSpec &spec : ComparisonRules::rows()) {
        const ComparisonRules::RowMark mark = ComparisonRules::rowMark(good, bad, spec.key);
        QColor color = Qt::transparent;
        // Unmarked rows stay fully transparent; marked rows take green or red at the theme's row
        // opacity, for example red at alpha 0.15 on a light theme.
        if (mark != ComparisonRules::RowMark::None) {
            color = mark == ComparisonRules::RowMark::Good ? Theme::green() : Theme::red();
            color.setAlphaF(static_cast<float>(rowOpacity()));
        }
        rows.append(QVariantMap {
            {QStringLiteral("key"), spec.key},
            {QStringLiteral("labelKey"), spec.labelKey},
            {QStringLiteral("valueText"), ComparisonRules::valueText(amounts.*spec.value, spec.unit)},
            {QStringLiteral("mark"), markName(mark)},
            {QStringLiteral("color"), color},
        });
    }
    const std::optional<QString> name = ProductTitle::name(product);
    return {
        {QStringLiteral("name"), name.value_or(QString())},
        {QStringLiteral("nameIsPlaceholder"), !name.has_value()},
        {QStringLiteral("rows"), rows},
    };
}

void ProductComparisonDetailController::refresh()
{
    ProductViewModel *model = productViewModel();
    Product *first = m_firstWatcher->product();
    Product *second = m_secondWatcher->product();
    m_first = column(first);
    m_second = column(second);
    // Everything about the pick is reset first, so a missing product or an undecided comparison
    // leaves index -1, an empty name and no good points.
    m_pickIndex = -1;
    m_pickName.clear();
    m_pickNameIsPlaceholder = false;
    m_goodPointKeys.clear();
    if (model && first && second) {
        VerdictCache *verdicts = model->verdictCache();
        // Verdicts come from the view model's cache and feed verdictPenalty inside healthierIndex.
        const ComparisonRules::Contender a {ComparisonRules::amountsOf(first), verdicts->verdict(*first)};
        const ComparisonRules::Contender b {ComparisonRules::amountsOf(second), verdicts->verdict(*second)};
        m_pickIndex = ComparisonRules::healthierIndex(a, b);
        // An undecided comparison still emits, because both columns were just rebuilt.
        if (m_pickIndex < 0) {
            emit comparisonChanged();
            return;
        }
        // The good points are those of the product the card names.
        const Product *pick = m_pickIndex == 0 ? first : second;
        const std::optional<QString> name = ProductTitle::name(pick);
        m_pickName = name.value_or(QString());
        m_pickNameIsPlaceholder = !name.has_value();
        // Reuses the contender's amounts instead of reading the product again.
        m_goodPointKeys = ComparisonRules::goodPoints(m_pickIndex == 0 ? a.amounts : b.amounts);
    }
    emit comparisonChanged();
}

} // namespace ostrel
