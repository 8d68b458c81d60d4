// Feeds arbitrary bytes to the lookup answer decoder. Besides crashes, hangs
// and sanitizer findings, it stops on any decoded value that breaks what the
// rest of the app relies on: texts trimmed and non-empty, list entries
// likewise, labels without repeats, nutrients finite, and a failure that
// always says what failed.

#include "data/ProductResponse.h"

#include <QSet>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void require(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

void checkText(const std::optional<QString> &text)
{
    if (text) {
        require(!text->isEmpty());
        require(text->trimmed() == *text);
    }
}

void checkList(const std::optional<QStringList> &list)
{
    if (list) {
        for (const QString &entry : *list) {
            require(!entry.isEmpty());
            require(entry.trimmed() == entry);
        }
    }
}

void checkNumber(const std::optional<double> &number)
{
    if (number) {
        require(std::isfinite(*number));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const auto decoded = ostrel::ProductResponse::decode(body);
    if (const auto *error = std::get_if<ostrel::DecodingError>(&decoded)) {
        require(!error->debugDescription.isEmpty());
        require(!error->localizedDescription().isEmpty());
        return 0;
    }
    const ostrel::ProductResponse &response = std::get<ostrel::ProductResponse>(decoded);
    const ostrel::ApiProduct &p = response.product;
    require(p.code.trimmed() == p.code);
    for (const auto *text :
        {&p.product_name, &p.brands, &p.allergens, &p.categories, &p.countries, &p.image_url, &p.image_ingredients_url,
            &p.brand_owner, &p.ingredients_text, &p.manufacturing_places, &p.purchase_places, &p.stores}) {
        checkText(*text);
        require(response.status == 1 || !text->has_value());
    }
    for (const auto *list : {&p.additives_tags, &p.labels, &p.labels_tags, &p.ingredients_analysis_tags}) {
        checkList(*list);
    }
    if (p.labels) {
        require(!p.labels->isEmpty());
        require(QSet<QString>(p.labels->begin(), p.labels->end()).size() == p.labels->size());
    }
    if (p.nutriments) {
        const ostrel::ApiNutriments &n = *p.nutriments;
        for (const auto *number : {&n.energy_kcal, &n.proteins, &n.sugars, &n.salt, &n.fiber, &n.carbohydrates, &n.fat,
                 &n.saturated_fat, &n.alcohol}) {
            checkNumber(*number);
        }
    }
    return 0;
}
