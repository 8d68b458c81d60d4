#pragma once

#include "data/StoreRecord.h"
#include "engine/ProductFacts.h"

#include <QByteArray>
#include <QStringList>

#include <array>
#include <optional>

namespace ostrel {

class Nutriments;

/// One product as fetched from the product database or built from an ingredient scan.
///
/// Every text, list and the image bytes may be absent (`std::nullopt`), which the store keeps apart from
/// empty. QML reads absent texts and lists as empty; C++ callers that need the difference use the getters.
/// Setters record the change for the next save of the context and emit the attribute's change signal.
class Product : public StoreRecord
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Records are created by the store context")
    /// The barcode.
    Q_PROPERTY(QString code READ codeOrEmpty NOTIFY codeChanged)
    /// Product name.
    Q_PROPERTY(QString product_name READ product_nameOrEmpty NOTIFY product_nameChanged)
    /// Brand names as one text.
    Q_PROPERTY(QString brands READ brandsOrEmpty NOTIFY brandsChanged)
    /// Brand owner; kept for completeness, nothing writes it.
    Q_PROPERTY(QString brand_owner READ brand_ownerOrEmpty NOTIFY brand_ownerChanged)
    /// The database's allergen text.
    Q_PROPERTY(QString allergens READ allergensOrEmpty NOTIFY allergensChanged)
    /// The database's category text, comma-separated.
    Q_PROPERTY(QString categories READ categoriesOrEmpty NOTIFY categoriesChanged)
    /// Countries where the product is sold.
    Q_PROPERTY(QString countries READ countriesOrEmpty NOTIFY countriesChanged)
    /// Address of the product image.
    Q_PROPERTY(QString image_url READ image_urlOrEmpty NOTIFY image_urlChanged)
    /// The ingredient text.
    Q_PROPERTY(QString ingredients READ ingredientsOrEmpty NOTIFY ingredientsChanged)
    /// Where the product is made.
    Q_PROPERTY(QString manufacturing_places READ manufacturing_placesOrEmpty NOTIFY manufacturing_placesChanged)
    /// Where it was bought.
    Q_PROPERTY(QString purchase_places READ purchase_placesOrEmpty NOTIFY purchase_placesChanged)
    /// Shops that sell it.
    Q_PROPERTY(QString stores READ storesOrEmpty NOTIFY storesChanged)
    /// Additive tags in the database's tag form ("en:e322").
    Q_PROPERTY(QStringList additives_tags READ additives_tagsOrEmpty NOTIFY additives_tagsChanged)
    /// The database's ingredient analysis tags.
    Q_PROPERTY(QStringList ingredients_analysis_tags READ ingredients_analysis_tagsOrEmpty NOTIFY
            ingredients_analysis_tagsChanged)
    /// Labels and label tags.
    Q_PROPERTY(QStringList labels READ labelsOrEmpty NOTIFY labelsChanged)
    /// The image bytes fetched from image_url; empty when there are none. Read from the store file on first use.
    Q_PROPERTY(QByteArray imageData READ imageDataOrEmpty NOTIFY imageDataChanged)
    /// The product's nutrient values; null when it has none.
    Q_PROPERTY(ostrel::Nutriments *nutriments READ nutriments NOTIFY nutrimentsChanged)

public:
    /// The optional text attributes, in the order of their columns.
    enum class Text
    {
        code,
        product_name,
        brands,
        brand_owner,
        allergens,
        categories,
        countries,
        image_url,
        ingredients,
        manufacturing_places,
        purchase_places,
        stores,
    };
    static constexpr int textCount = 12;

    /// The optional list attributes, in the order of their columns.
    enum class List
    {
        additives_tags,
        ingredients_analysis_tags,
        labels,
    };
    static constexpr int listCount = 3;

    /// An empty product that belongs to no store context, for a screen that needs a product to search but has
    /// none of its own (the allergen choice opened from settings). It is never inserted, so no save of any
    /// context writes it. Its state is Detached from the start: like a record whose deletion was saved, it
    /// refuses changes and cannot be linked to a history entry or a nutrient record. Deleted with `parent`.
    [[nodiscard]] static Product *createDetached(QObject *parent);

    [[nodiscard]] QString entityName() const override;

    [[nodiscard]] const std::optional<QString> &text(Text which) const { return m_texts[static_cast<size_t>(which)]; }
    void setText(Text which, std::optional<QString> value);
    [[nodiscard]] const std::optional<QStringList> &list(List which) const
    {
        return m_lists[static_cast<size_t>(which)];
    }
    void setList(List which, std::optional<QStringList> value);

    [[nodiscard]] const std::optional<QString> &code() const { return text(Text::code); }
    [[nodiscard]] const std::optional<QString> &product_name() const { return text(Text::product_name); }
    [[nodiscard]] const std::optional<QString> &brands() const { return text(Text::brands); }
    [[nodiscard]] const std::optional<QString> &brand_owner() const { return text(Text::brand_owner); }
    [[nodiscard]] const std::optional<QString> &allergens() const { return text(Text::allergens); }
    [[nodiscard]] const std::optional<QString> &categories() const { return text(Text::categories); }
    [[nodiscard]] const std::optional<QString> &countries() const { return text(Text::countries); }
    [[nodiscard]] const std::optional<QString> &image_url() const { return text(Text::image_url); }
    [[nodiscard]] const std::optional<QString> &ingredients() const { return text(Text::ingredients); }
    [[nodiscard]] const std::optional<QString> &manufacturing_places() const
    {
        return text(Text::manufacturing_places);
    }
    [[nodiscard]] const std::optional<QString> &purchase_places() const { return text(Text::purchase_places); }
    [[nodiscard]] const std::optional<QString> &stores() const { return text(Text::stores); }
    [[nodiscard]] const std::optional<QStringList> &additives_tags() const { return list(List::additives_tags); }
    [[nodiscard]] const std::optional<QStringList> &ingredients_analysis_tags() const
    {
        return list(List::ingredients_analysis_tags);
    }
    [[nodiscard]] const std::optional<QStringList> &labels() const { return list(List::labels); }
    /// The image bytes; read from the store file on first use.
    [[nodiscard]] const std::optional<QByteArray> &imageData() const;
    [[nodiscard]] Nutriments *nutriments() const { return m_nutriments; }

    void setCode(std::optional<QString> v) { setText(Text::code, std::move(v)); }
    void setProduct_name(std::optional<QString> v) { setText(Text::product_name, std::move(v)); }
    void setBrands(std::optional<QString> v) { setText(Text::brands, std::move(v)); }
    void setBrand_owner(std::optional<QString> v) { setText(Text::brand_owner, std::move(v)); }
    void setAllergens(std::optional<QString> v) { setText(Text::allergens, std::move(v)); }
    void setCategories(std::optional<QString> v) { setText(Text::categories, std::move(v)); }
    void setCountries(std::optional<QString> v) { setText(Text::countries, std::move(v)); }
    void setImage_url(std::optional<QString> v) { setText(Text::image_url, std::move(v)); }
    void setIngredients(std::optional<QString> v) { setText(Text::ingredients, std::move(v)); }
    void setManufacturing_places(std::optional<QString> v) { setText(Text::manufacturing_places, std::move(v)); }
    void setPurchase_places(std::optional<QString> v) { setText(Text::purchase_places, std::move(v)); }
    void setStores(std::optional<QString> v) { setText(Text::stores, std::move(v)); }
    void setAdditives_tags(std::optional<QStringList> v) { setList(List::additives_tags, std::move(v)); }
    void setIngredients_analysis_tags(std::optional<QStringList> v)
    {
        setList(List::ingredients_analysis_tags, std::move(v));
    }
    void setLabels(std::optional<QStringList> v) { setList(List::labels, std::move(v)); }
    void setImageData(std::optional<QByteArray> v);
    /// Links the nutrient record. Returns false (and changes nothing) when `nutriments` belongs to another
    /// context or is deleted, since such a link could never be written.
    bool setNutriments(Nutriments *nutriments);

    [[nodiscard]] QString codeOrEmpty() const { return code().value_or(QString()); }
    [[nodiscard]] QString product_nameOrEmpty() const { return product_name().value_or(QString()); }
    [[nodiscard]] QString brandsOrEmpty() const { return brands().value_or(QString()); }
    [[nodiscard]] QString brand_ownerOrEmpty() const { return brand_owner().value_or(QString()); }
    [[nodiscard]] QString allergensOrEmpty() const { return allergens().value_or(QString()); }
    [[nodiscard]] QString categoriesOrEmpty() const { return categories().value_or(QString()); }
    [[nodiscard]] QString countriesOrEmpty() const { return countries().value_or(QString()); }
    [[nodiscard]] QString image_urlOrEmpty() const { return image_url().value_or(QString()); }
    [[nodiscard]] QString ingredientsOrEmpty() const { return ingredients().value_or(QString()); }
    [[nodiscard]] QString manufacturing_placesOrEmpty() const { return manufacturing_places().value_or(QString()); }
    [[nodiscard]] QString purchase_placesOrEmpty() const { return purchase_places().value_or(QString()); }
    [[nodiscard]] QString storesOrEmpty() const { return stores().value_or(QString()); }
    [[nodiscard]] QStringList additives_tagsOrEmpty() const { return additives_tags().value_or(QStringList()); }
    [[nodiscard]] QStringList ingredients_analysis_tagsOrEmpty() const
    {
        return ingredients_analysis_tags().value_or(QStringList());
    }
    [[nodiscard]] QStringList labelsOrEmpty() const { return labels().value_or(QStringList()); }
    [[nodiscard]] QByteArray imageDataOrEmpty() const { return imageData().value_or(QByteArray()); }

    /// The read-only view the analyses take: identity is the permanent identifier, nutriments are copied
    /// when the product has a nutrient record.
    [[nodiscard]] ProductFacts facts() const;

    [[nodiscard]] static const char *columnName(Text which);
    [[nodiscard]] static const char *columnName(List which);

signals:
    void codeChanged();
    void product_nameChanged();
    void brandsChanged();
    void brand_ownerChanged();
    void allergensChanged();
    void categoriesChanged();
    void countriesChanged();
    void image_urlChanged();
    void ingredientsChanged();
    void manufacturing_placesChanged();
    void purchase_placesChanged();
    void storesChanged();
    void additives_tagsChanged();
    void ingredients_analysis_tagsChanged();
    void labelsChanged();
    void imageDataChanged();
    void nutrimentsChanged();

private:
    friend class StoreContext;
    Product(StoreContext *context, const QUuid &key, State state);
    void emitChanged(Text which);
    void emitChanged(List which);

    std::array<std::optional<QString>, textCount> m_texts;
    std::array<std::optional<QStringList>, listCount> m_lists;
    // The image is the one large attribute, so a saved product reads it only when it is asked for.
    mutable std::optional<QByteArray> m_imageData;
    mutable bool m_imageLoaded = true;
    Nutriments *m_nutriments = nullptr;
};

} // namespace ostrel
