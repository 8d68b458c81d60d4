/*
 * Backs the category chip list: it keeps the categories and the width the list reports, and works
 * out the chip rows, each chip's colour and the reserved height anew on every read, storing none
 * of them. A ThemeWatcher it owns carries the view model link, and its theme changes reach QML as
 * rowsChanged so the colours are read again. Each setter that changes an input emits rowsChanged
 * as well. Layout comes from chipRows and listHeight with the injected width measure, colours from
 * paletteColor.
 */
#include "product/CategoryListController.h"

#include "data/ProductViewModel.h"
#include "product/CategoryPalette.h"
#include "product/ThemeWatcher.h"

#include <QVariantMap>

namespace ostrel {

namespace {

// Rows are laid out this much narrower than the list, and for this width before the list is measured.
constexpr qreal rowInset = 40;
constexpr qreal unmeasuredRowWidth = 260;

} // namespace

CategoryListController::CategoryListController(QObject *parent)
    : QObject(parent)
    , m_theme(new ThemeWatcher(this))
    , m_chipWidth(systemChipWidth())
{
    connect(m_theme, &ThemeWatcher::productViewModelChanged, this, &CategoryListController::productViewModelChanged);
    // Chip colours depend on the theme, so a theme change must refresh rows; reservedHeight shares
    // the same signal.
    connect(m_theme, &ThemeWatcher::themeChanged, this, &CategoryListController::rowsChanged);
}

CategoryListController::~CategoryListController() = default;

void CategoryListController::setCategories(const QStringList &categories)
{
    if (m_categories == categories)
        return;
    m_categories = categories;
    emit categoriesChanged();
    emit rowsChanged();
}

ProductViewModel *CategoryListController::productViewModel() const
{
    return m_theme->productViewModel();
}

void CategoryListController::setProductViewModel(ProductViewModel *model)
{
    m_theme->setProductViewModel(model);
}

void CategoryListController::setAvailableWidth(qreal width)
{
    if (qFuzzyCompare(m_availableWidth, width))
        return;
    m_availableWidth = width;
    emit availableWidthChanged();
    emit rowsChanged();
}

void CategoryListController::setChipWidth(ChipWidth chipWidth)
{
    // A std::function cannot be compared with another, so every call re-lays the rows.
    m_chipWidth = std::move(chipWidth);
    emit rowsChanged();
}

bool CategoryListController::hasChips() const
{
    return !nonBlankCategories(m_categories).isEmpty();
}

qreal CategoryListController::rowWidthLimit() const
{
    // A width of 300 gives 260, the same limit as before measuring; any width of 0 or below counts
    // as unmeasured.
    return m_availableWidth > 0 ? m_availableWidth - rowInset : unmeasuredRowWidth;
}

ChipRows CategoryListController::chipTextRows() const
{
    const QStringList entries = nonBlankCategories(m_categories);
    if (entries.isEmpty())
        return {};
    return chipRows(entries, rowWidthLimit(), m_chipWidth);
}

QVariantList CategoryListController::rows() const
{
    const bool dark = darkTheme();
    QVariantList rows;
    for (const QStringList &row : chipTextRows()) {
        QVariantList chips;
        for (const QString &text : row)
            chips.append(
                QVariantMap {{QStringLiteral("text"), text}, {QStringLiteral("color"), paletteColor(text, dark)}});
        rows.append(QVariant(chips));
    }
    return rows;
}

qreal CategoryListController::reservedHeight() const
{
    return listHeight(m_categories, rowWidthLimit(), m_chipWidth);
}

bool CategoryListController::darkTheme() const
{
    return m_theme->isSelected(GradientColor::Black);
}

} // namespace ostrel
