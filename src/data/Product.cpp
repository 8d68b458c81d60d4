/*
 * Implements the product record's setters and lazy image read. Each setter normalises the value,
 * then does nothing when the record refuses changes or already holds that value. Otherwise it
 * stores the value, reports a column number to the owning context for its next save, and emits the
 * attribute's signal. Column numbers run through the texts, then the lists, then the image and the
 * nutrient link. `facts()` copies everything into a plain value for the analyses.
 */
#include "data/Product.h"

#include "data/Nutriments.h"
#include "data/StoreContext.h"

namespace ostrel {

namespace {
// Column numbers for change tracking: the texts, then the lists, then the image and the nutrient link.
constexpr int firstListColumn = Product::textCount;
// With 12 texts and 3 lists, the lists take columns 12 to 14, the image 15 and the nutrient link
// 16.
constexpr int imageDataColumn = Product::textCount + Product::listCount;
constexpr int nutrimentsColumn = imageDataColumn + 1;
} // namespace

Product::Product(StoreContext *context, const QUuid &key, State state)
    : StoreRecord(context, key, state)
{ }

Product *Product::createDetached(QObject *parent)
{
    // No context: the record is in no identity map and no list of pending insertions, which is what keeps
    // every save from writing it.
    auto *product = new Product(nullptr, QUuid::createUuid(), State::Detached);
    product->setParent(parent);
    return product;
}

QString Product::entityName() const
{
    return QStringLiteral("Product");
}

const char *Product::columnName(Text which)
{
    // Indexed by the enum's value, so this order must match `Text`: Text::image_url is 7 and picks
    // "image_url".
    static constexpr const char *names[textCount] = {
        "code",
        "product_name",
        "brands",
        "brand_owner",
        "allergens",
        "categories",
        "countries",
        "image_url",
        "ingredients",
        "manufacturing_places",
        "purchase_places",
        "stores",
    };
    return names[static_cast<int>(which)];
}

const char *Product::columnName(List which)
{
    static constexpr const char *names[listCount] = {"additives_tags", "ingredients_analysis_tags", "labels"};
    return names[static_cast<int>(which)];
}

void Product::setText(Text which, std::optional<QString> value)
{
    // A null QString inside a present value would be written as NULL and read back as absent.
    if (value && value->isNull())
        value = QStringLiteral("");
    // Normalisation comes first, so a stored present text is never a null QString. Comparing the
    // optionals keeps absent apart from empty, so setting "" on an absent text is a change.
    auto &slot = m_texts[static_cast<size_t>(which)];
    if (!isWritable() || slot == value)
        return;
    slot = std::move(value);
    // A text's column is its enum value: Text::brands is column 2.
    markChanged(static_cast<int>(which));
    emitChanged(which);
}

void Product::setList(List which, std::optional<QStringList> value)
{
    auto &slot = m_lists[static_cast<size_t>(which)];
    if (!isWritable() || slot == value)
        return;
    slot = std::move(value);
    // List::labels becomes column 12 + 2 = 14.
    markChanged(firstListColumn + static_cast<int>(which));
    emitChanged(which);
}

const std::optional<QByteArray> &Product::imageData() const
{
    // Only a cleared flag triggers the read, and only a product with a context can fill
    // `m_imageData`. A detached product keeps what it holds.
    if (!m_imageLoaded) {
        m_imageLoaded = true; // one attempt: a failed read is reported once, not on every redraw
        if (StoreContext *owner = context())
            owner->loadImageData(this);
    }
    return m_imageData;
}

void Product::setImageData(std::optional<QByteArray> value)
{
    if (!isWritable())
        return;
    // As with texts, a present but empty value is kept non-null.
    if (value && value->isNull())
        value = QByteArray("", 0);
    // The no-change shortcut applies only once the bytes are known. Unread stored bytes cannot be
    // compared, so the write is always recorded.
    if (m_imageLoaded && m_imageData == value)
        return;
    // Setting the flag stops a later `imageData()` from replacing the new value with the file's
    // bytes.
    m_imageLoaded = true;
    m_imageData = std::move(value);
    markChanged(imageDataColumn);
    emit imageDataChanged();
}

bool Product::setNutriments(Nutriments *nutriments)
{
    if (!isWritable())
        return false;
    // A null pointer passes this check and unlinks the record.
    if (nutriments && (nutriments->context() != context() || nutriments->isDeleted()))
        return false;
    // The same link succeeds without marking a change.
    if (m_nutriments == nutriments)
        return true;
    m_nutriments = nutriments;
    markChanged(nutrimentsColumn);
    emit nutrimentsChanged();
    return true;
}

void Product::emitChanged(Text which)
{
    // Each new `Text` value needs a case here, a name in `columnName` and a larger `textCount`.
    switch (which) {
    case Text::code:
        emit codeChanged();
        break;
    case Text::product_name:
        emit product_nameChanged();
        break;
    case Text::brands:
        emit brandsChanged();
        break;
    case Text::brand_owner:
        emit brand_ownerChanged();
        break;
    case Text::allergens:
        emit allergensChanged();
        break;
    case Text::categories:
        emit categoriesChanged();
        break;
    case Text::countries:
        emit countriesChanged();
        break;
    case Text::image_url:
        emit image_urlChanged();
        break;
    case Text::ingredients:
        emit ingredientsChanged();
        break;
    case Text::manufacturing_places:
        emit manufacturing_placesChanged();
        break;
    case Text::purchase_places:
        emit purchase_placesChanged();
        break;
    case Text::stores:
        emit storesChanged();
        break;
    }
}

void Product::emitChanged(List which)
{
    switch (which) {
    case List::additives_tags:
        emit additives_tagsChanged();
        break;
    case List::ingredients_analysis_tags:
        emit ingredients_analysis_tagsChanged();
        break;
    case List::labels:
        emit labelsChanged();
        break;
    }
}

ProductFacts Product::facts() const
{
    ProductFacts facts;
    facts.identity = objectIdentifier();
    facts.code = code();
    facts.product_name = product_name();
    facts.brands = brands();
    facts.allergens = allergens();
    facts.categories = categories();
    facts.countries = countries();
    facts.image_url = image_url();
    facts.ingredients = ingredients();
    facts.manufacturing_places = manufacturing_places();
    facts.purchase_places = purchase_places();
    facts.stores = stores();
    facts.additives_tags = additives_tags();
    facts.ingredients_analysis_tags = ingredients_analysis_tags();
    facts.labels = labels();
    // Without a linked record, `facts.nutriments` keeps its default.
    if (m_nutriments)
        facts.nutriments = m_nutriments->facts();
    return facts;
}

} // namespace ostrel
