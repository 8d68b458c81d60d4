#pragma once

#include "data/Product.h"
#include "data/ProductViewModel.h"
#include "platform/SettingsStore.h"
#include "scan/history/ShoppingListModel.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

class SettingsWatcher;
class ThemeWatcher;

/// The shopping-list section above the history: its cards, the count in its header, the cards' width, its
/// background and the removal of a product from the list.
///
/// The scan tab's content hands it the saved products it found in the history and the avoidance profile;
/// the section does not read the flags itself.
class ShoppingListSectionController : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    /// The saved products to show, in display order (a list of Product; anything else in it is skipped).
    Q_PROPERTY(
        QVariantList savedProducts READ savedProductsValue WRITE setSavedProductsValue NOTIFY savedProductsChanged)
    /// The shared view model: theme and verdict cache.
    Q_PROPERTY(ostrel::ProductViewModel *productViewModel READ productViewModel WRITE setProductViewModel NOTIFY
            productViewModelChanged)
    /// The settings store the shopping list is stored in.
    Q_PROPERTY(ostrel::SettingsStore *settings READ settings WRITE setSettings NOTIFY settingsChanged)
    /// The avoidance profile (an AvoidanceProfile, as ScanViewContentController gives it) the alerts are for;
    /// anything else counts as no flag set.
    Q_PROPERTY(
        QVariant avoidanceProfile READ avoidanceProfileValue WRITE setAvoidanceProfile NOTIFY avoidanceProfileChanged)

    /// The cards.
    Q_PROPERTY(ostrel::ShoppingListModel *cards READ cards CONSTANT)
    /// How many saved products show.
    Q_PROPERTY(int count READ count NOTIFY savedProductsChanged)
    /// The count as the header's badge shows it, in the current language's digits.
    Q_PROPERTY(QString countText READ countText NOTIFY countTextChanged)
    /// Opacity (0 to 1) of the section's background: more opaque on the dark and coloured themes, where the
    /// gradient would otherwise show through.
    Q_PROPERTY(double backgroundOpacity READ backgroundOpacity NOTIFY themeChanged)
    /// The fill of the header's count badge: yellow at 0.18.
    Q_PROPERTY(QColor countBadgeFill READ countBadgeFill CONSTANT)
    /// The count's colour: yellow, in the deeper shade that reads at 4.5:1 on the badge wherever the section
    /// stands on the theme's gradient.
    Q_PROPERTY(QColor countTextColor READ countTextColor NOTIFY themeChanged)

public:
    /// A card is never wider than this, in points.
    static constexpr double maximumCardWidth = 242;

    explicit ShoppingListSectionController(QObject *parent = nullptr);
    ~ShoppingListSectionController() override;

    [[nodiscard]] QList<Product *> savedProducts() const { return m_savedProducts; }
    void setSavedProducts(const QList<Product *> &products);
    [[nodiscard]] QVariantList savedProductsValue() const;
    void setSavedProductsValue(const QVariantList &products);
    [[nodiscard]] ProductViewModel *productViewModel() const;
    void setProductViewModel(ProductViewModel *model);
    [[nodiscard]] SettingsStore *settings() const;
    void setSettings(SettingsStore *settings);
    [[nodiscard]] QVariant avoidanceProfileValue() const { return QVariant::fromValue(m_avoidanceProfile); }
    void setAvoidanceProfile(const QVariant &profile);

    [[nodiscard]] ShoppingListModel *cards() const { return m_cards; }
    [[nodiscard]] int count() const { return static_cast<int>(m_savedProducts.size()); }
    [[nodiscard]] QString countText() const;
    [[nodiscard]] double backgroundOpacity() const;
    [[nodiscard]] static QColor countBadgeFill();
    [[nodiscard]] QColor countTextColor() const;
    /// What the count badge's fill gives over the section's background at its opacity over `gradient`.
    [[nodiscard]] static QColor countBadgeBackground(double sectionOpacity, const QColor &gradient);

    /// The width of every card for a section `sectionWidth` wide (points, outer padding included): 242
    /// until the section has a width, then four fifths of it, at most 242.
    Q_INVOKABLE static double cardWidth(double sectionWidth);
    /// Takes `product` off the shopping list (a product not on it leaves the list as it is).
    Q_INVOKABLE void removeProduct(ostrel::Product *product);

signals:
    void savedProductsChanged();
    void productViewModelChanged();
    void settingsChanged();
    void avoidanceProfileChanged();
    void countTextChanged();
    void themeChanged();

private:
    ShoppingListModel *m_cards;
    ThemeWatcher *m_theme;
    SettingsWatcher *m_settingsWatcher;
    QMetaObject::Connection m_languageConnection;
    QList<Product *> m_savedProducts;
    AvoidanceProfile m_avoidanceProfile;
};

} // namespace ostrel
