/*
 * Serves shopping-list cards from products held by guarded pointers, computing every role only
 * when asked: names through ProductTitle, the status and alert chips from the verdict cache and
 * the current avoidance profile, and pictures from the stored data or the web address. Setting the
 * products resets the model. A new cache, a different profile or refreshAll announce every row as
 * changed instead, because the rows themselves stay.
 */
#include "scan/history/ShoppingListModel.h"

#include "data/OpenFoodFactsClient.h"
#include "data/ProductTitle.h"
#include "data/VerdictCache.h"
#include "platform/Theme.h"
#include "scan/history/StoredPicture.h"
#include "scan/history/VerdictChip.h"

#include <QUrl>

namespace ostrel {

namespace {

// The label colour of a chip of a card. The card is opaque: its chips stand on the system background
// whatever theme lies behind the list.
QColor labelOnCard(const QColor &chipColour)
{
    // Only the system background is passed as the surface, so the label colour does not depend on
    // the theme.
    return chipLabelColor(chipColour, shoppingListChipTintOpacity, {Theme::systemBackground()});
}

} // namespace

ShoppingListModel::ShoppingListModel(QObject *parent)
    : QAbstractListModel(parent)
{ }

ShoppingListModel::~ShoppingListModel() = default;

int ShoppingListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_products.size());
}

QHash<int, QByteArray> ShoppingListModel::roleNames() const
{
    return {
        {ProductRole, "product"},
        {NameRole, "name"},
        {NameIsPlaceholderRole, "nameIsPlaceholder"},
        {BrandRole, "brand"},
        {BrandIsPlaceholderRole, "brandIsPlaceholder"},
        {StatusKeyRole, "statusKey"},
        {StatusSymbolRole, "statusSymbol"},
        {StatusColorRole, "statusColor"},
        {StatusFillRole, "statusFill"},
        {StatusLabelColorRole, "statusLabelColor"},
        {AlertTextRole, "alertText"},
        {AlertSymbolRole, "alertSymbol"},
        {AlertColorRole, "alertColor"},
        {AlertFillRole, "alertFill"},
        {AlertLabelColorRole, "alertLabelColor"},
        {AlertCountRole, "alertCount"},
        {FirstAlertTitleKeyRole, "firstAlertTitleKey"},
        {ImageSourceRole, "imageSource"},
        {ImageUrlRole, "imageUrl"},
    };
}

QVariant ShoppingListModel::data(const QModelIndex &index, int role) const
{
    // Invalid indexes and indexes with a parent read as empty.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    Product *product = m_products.at(index.row());
    // A product deleted since setProducts reads as null through its QPointer; its row stays but
    // shows nothing.
    if (!product)
        return {};
    switch (role) {
    case ProductRole:
        return QVariant::fromValue(product);
    case NameRole:
        return ProductTitle::name(product).value_or(QString());
    case NameIsPlaceholderRole:
        return !ProductTitle::name(product).has_value();
    case BrandRole:
        return product->brands().value_or(QString());
    case BrandIsPlaceholderRole:
        return !product->brands().has_value();
    case StatusKeyRole:
    case StatusSymbolRole:
    case StatusColorRole:
    case StatusFillRole:
    case StatusLabelColorRole: {
        // Without a cache the status reads as unknown.
        const VerdictChip chip
            = shoppingListStatusChip(m_cache ? m_cache->analysis(*product)->status : VeganVerdict::Status::unknown);
        if (role == StatusKeyRole)
            return chip.text;
        if (role == StatusFillRole)
            return chipFill(chip.color, shoppingListChipTintOpacity);
        if (role == StatusLabelColorRole)
            return labelOnCard(chip.color);
        return role == StatusSymbolRole ? QVariant(chip.symbol) : QVariant(chip.color);
    }
    case AlertTextRole:
    case AlertSymbolRole:
    case AlertColorRole:
    case AlertFillRole:
    case AlertLabelColorRole:
    case AlertCountRole:
    case FirstAlertTitleKeyRole: {
        // Each of these seven roles asks the cache again. Without a cache there are no matches:
        // the count is 0, the title key is empty and the chip is the zero-match chip.
        const QList<AvoidanceMatch> matches
            = m_cache ? m_cache->avoidanceMatches(*product, m_profile) : QList<AvoidanceMatch>();
        if (role == AlertCountRole)
            return static_cast<int>(matches.size());
        if (role == FirstAlertTitleKeyRole)
            return matches.isEmpty() ? QString() : matches.constFirst().titleKey;
        // The alert chip depends only on how many matches there are, not which.
        const VerdictChip chip = shoppingListAlertChip(matches.size());
        if (role == AlertTextRole)
            return chip.text;
        if (role == AlertFillRole)
            return chipFill(chip.color, shoppingListChipTintOpacity);
        if (role == AlertLabelColorRole)
            return labelOnCard(chip.color);
        return role == AlertSymbolRole ? QVariant(chip.symbol) : QVariant(chip.color);
    }
    case ImageSourceRole:
        return storedPictureSource(product->imageDataOrEmpty());
    case ImageUrlRole:
        // When the client finds no usable address the role is an empty QUrl.
        return OpenFoodFactsClient::imageUrl(product->image_url()).value_or(QUrl());
    default:
        return {};
    }
}

void ShoppingListModel::setProducts(const QList<Product *> &products)
{
    beginResetModel();
    // Wrapped in QPointer so a product deleted later reads as null instead of dangling.
    m_products = QList<QPointer<Product>>(products.cbegin(), products.cend());
    endResetModel();
}

void ShoppingListModel::setVerdictCache(VerdictCache *cache)
{
    // The same cache again changes nothing and announces nothing.
    if (m_cache == cache)
        return;
    m_cache = cache;
    refreshAll();
}

void ShoppingListModel::setAvoidanceProfile(const AvoidanceProfile &profile)
{
    // An equal profile would change no alert, so the rows are not refreshed.
    if (m_profile == profile)
        return;
    m_profile = profile;
    refreshAll();
}

void ShoppingListModel::refreshAll()
{
    // With no rows nothing is sent, since index(0) would be invalid. With 3 rows the range is rows
    // 0 to 2.
    if (!m_products.isEmpty())
        emit dataChanged(index(0), index(rowCount() - 1));
}

} // namespace ostrel
