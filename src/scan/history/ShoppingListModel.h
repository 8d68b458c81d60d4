#pragma once

#include "data/Product.h"
#include "engine/AvoidanceProfile.h"

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

class VerdictCache;

/// The cards of the shopping list, one per saved product in the order given. A card's verdict, avoidance
/// matches and texts are read from the shared verdict cache when the view asks for the row.
class ShoppingListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The shopping-list cards are made by the section's controller.")

public:
    enum Role
    {
        /// The product (Product).
        ProductRole = Qt::UserRole + 1,
        /// The product's name as stored; empty with NameIsPlaceholderRole true when it has none to show
        /// (absent, empty or only blanks: ProductTitle).
        NameRole,
        NameIsPlaceholderRole,
        /// The product's brands as stored; empty with BrandIsPlaceholderRole true when it has none.
        BrandRole,
        BrandIsPlaceholderRole,
        /// The status chip: localisation key, symbol name, colour, its fill (the colour at
        /// shoppingListChipTintOpacity) and the colour of its text and symbol (the colour in the shade that
        /// reads on that fill over the card).
        StatusKeyRole,
        StatusSymbolRole,
        StatusColorRole,
        StatusFillRole,
        StatusLabelColorRole,
        /// The alert chip: finished text in the current language, symbol name, colour, fill and label colour
        /// as the status chip's.
        AlertTextRole,
        AlertSymbolRole,
        AlertColorRole,
        AlertFillRole,
        AlertLabelColorRole,
        /// How many avoidance matches the product has for the profile.
        AlertCountRole,
        /// Localisation key of the first match's title; empty without a match.
        FirstAlertTitleKeyRole,
        /// The stored picture's address (see storedPictureSource); empty when there is none that reads as a picture.
        ImageSourceRole,
        /// The picture's web address; empty when there is no usable one.
        ImageUrlRole,
    };
    Q_ENUM(Role)

    explicit ShoppingListModel(QObject *parent = nullptr);
    ~ShoppingListModel() override;

    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    void setProducts(const QList<Product *> &products);
    void setVerdictCache(VerdictCache *cache);
    void setAvoidanceProfile(const AvoidanceProfile &profile);
    /// Every row may read differently (the language changed).
    void refreshAll();

private:
    QList<QPointer<Product>> m_products;
    QPointer<VerdictCache> m_cache;
    AvoidanceProfile m_profile;
};

} // namespace ostrel
