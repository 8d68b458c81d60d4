/*
 * Holds the fixed table of allergen groups the selection screen shows, and the quick keyword
 * search that marks a card. The table is written as raw literals and converted once, on the first
 * call, into QString-based groups that callers keep by reference. group() looks an entry up by
 * key, and find() scans a product's text fields for a group's keywords.
 */
#include "info/AllergenCatalogue.h"

#include <utility>

namespace ostrel {

namespace {

// Raw literal form of one group; groups() converts each one into an AllergenCardGroup.
struct GroupSource
{
    const char *key;
    const char *emoji;
    std::vector<const char *> keywords;
};

} // namespace

const std::vector<AllergenCardGroup> &AllergenCatalogue::groups()
{
    // Keywords as collected, lower case, repeats kept: the card names the keyword it found, so the list's
    // order decides which one a user reads.
    // clang-format off
    static const std::vector<GroupSource> sources {
        {"celery", "\U0001F33F", {"celery", "celeriac", "apio", "kereviz", "seler", "apio", "céleri", "сельдерей", "كرفس"}},
        {"chicken_egg", "\U0001F95A", {"egg", "eggs", "albumin", "lysozyme", "lecithin", "huevo", "yumurta", "jajko", "huevo", "œuf", "яйцо", "بيض"}},
        {"dairy_products", "\U0001F95B", {"milk", "dairy", "lactose", "whey", "casein", "butter", "leche", "süt", "mleko", "leche", "lait", "молоко", "حليب"}},
        {"fish_and_shellfish", "\U0001F41F", {"fish", "shellfish", "prawns", "crab", "lobster", "shrimp", "pescado", "balık", "ryba", "pescado", "poisson", "рыба", "سمك"}},
        {"fruit_vegetables", "\U0001F34C", {"fruit", "vegetable", "fruta", "sebze", "owoc", "fruta", "fruit", "фрукт", "فواكه"}},
        {"gluten", "\U0001F33E", {"wheat", "gluten", "rye", "barley", "oats", "spelt", "trigo", "gluten", "żyto", "trigo", "blé", "глютен", "الغلوتين"}},
        {"lupine", "\U0001F33F", {"lupine", "lupin", "altramuz", "acı bakla", "łubin", "altramuz", "lupin", "люпин", "ترمس"}},
        {"peanut", "\U0001F95C", {"peanut", "arachis", "maní", "yer fıstığı", "orzeszki ziemne", "cacahuate", "cacahuète", "арахис", "فول سوداني"}},
        {"sesame_seed", "\U0001F331", {"sesame", "sésamo", "susam", "sezam", "ajonjolí", "sésame", "кунжут", "سمسم"}},
        {"soybean", "\U0001F331", {"soy", "soya", "soybeans", "soja", "soya fasulyesi", "soja", "soya", "soja", "соя", "فول الصويا"}},
        {"spices_herbs", "\U0001F9C2", {"spice", "herb", "especia", "baharat", "przyprawa", "especia", "épice", "специи", "توابل"}},
        {"sulfite", "\u269B\uFE0F", {"sulphite", "sulfite", "e220", "e221", "e222", "e223", "e224", "e225", "e226", "e227", "e228", "sulfitos", "sülfit", "siarczyn", "sulfitos", "sulfite", "сульфит", "كبريتات"}},
        {"tree_nuts", "\U0001F95C", {"almond", "hazelnut", "walnut", "cashew", "pecan", "brazil nut", "pistachio", "macadamia", "almendra", "fındık", "orzechy", "nuez", "noix", "орехи", "المكسرات"}},
        {"mollusks", "\U0001F41A", {"clam", "mussel", "oyster", "scallop", "mollusk", "molusco", "yumuşakça", "mięczak", "molusco", "mollusque", "моллюск", "رخويات"}},
        {"mustard", "\U0001F33F", {"mustard", "mustard seed", "mostaza", "hardal", "musztarda", "mostaza", "moutarde", "горчица", "خردل"}},
        {"crustaceans", "\U0001F980", {"crustacean", "crab", "lobster", "shrimp", "prawn", "crustáceo", "kabuklu", "skorupiaki", "crustáceo", "crustacé", "ракообразные", "قشريات"}},
    };
    // clang-format on
    static const std::vector<AllergenCardGroup> table = [] {
        // Both statics are initialised only once. sources is declared first in the function, so it
        // already exists when this lambda reads it. Keys are plain ASCII and are read as Latin-1,
        // while emoji and keywords include non-ASCII text and are read as UTF-8.
        std::vector<AllergenCardGroup> built;
        built.reserve(sources.size());
        for (const GroupSource &source : sources) {
            AllergenCardGroup group {QString::fromLatin1(source.key), QString::fromUtf8(source.emoji), {}};
            for (const char *keyword : source.keywords)
                group.keywords.append(QString::fromUtf8(keyword));
            built.push_back(std::move(group));
        }
        return built;
    }();
    // Nothing changes the vector after it is built, so this reference, and pointers into it, stay
    // valid for the rest of the process.
    return table;
}

// A linear scan over the sixteen groups; the result points into the static table.
const AllergenCardGroup *AllergenCatalogue::group(const QString &key)
{
    for (const AllergenCardGroup &group : groups()) {
        if (group.key == key)
            return &group;
    }
    return nullptr;
}

std::optional<AllergenFinding> AllergenCatalogue::find(const ProductFacts &product, const QStringList &keywords)
{
    // Each entry pairs a product field, held as an optional string, with the localisation key
    // reported when the match lies in it; array order sets the search priority.
    const std::pair<const std::optional<QString> *, const char *> fields[] = {
        {&product.ingredients, "found_ingredients"},
        {&product.allergens, "listed_allergens"},
        {&product.categories, "found_categories"},
        {&product.product_name, "found_productname"},
    };
    for (const auto &[text, reasonKey] : fields) {
        // A field with no value is skipped rather than searched.
        if (!*text)
            continue;
        // Text and keyword are both lower-cased, so the match ignores case, and contains() tests
        // for a substring. For keywords {"egg", "eggs"} and ingredients "Eggs, flour", "egg"
        // matches first and the result is {"found_ingredients", "egg"}.
        const QString lowered = (*text)->toLower();
        for (const QString &keyword : keywords) {
            if (lowered.contains(keyword.toLower()))
                return AllergenFinding {QString::fromLatin1(reasonKey), keyword};
        }
    }
    return std::nullopt;
}

} // namespace ostrel
