#include "data/AllergenDetector.h"

#include "engine/AdditiveChecker.h"
#include "engine/TextWords.h"

#include <QDir>
#include <QHash>
#include <QSet>
#include <QTranslator>

#include <memory>

namespace ostrel {

namespace {

struct GroupSource
{
    const char *key;
    std::vector<const char *> keywords;
};

// Keywords as the product databases write them, in English, Dutch, French,
// German, Spanish and Arabic. Repeats are harmless and kept as collected.
const std::vector<GroupSource> &groupSources()
{
    // clang-format off
    static const std::vector<GroupSource> sources{
    {"celery",
     {"celery", "celeriac", "celery seed", "celery root", "celery salt", "selderij", "knolselderij", "selder", "selderiezout", "céleri", "céleri-rave", "graines de céleri", "sel de céleri", "Sellerie", "Knollensellerie", "Selleriesamen", "Selleriesalz", "apio", "apio nabo", "semillas de apio", "sal de apio", "كرفس", "جذر الكرفس", "بذور الكرفس", "ملح الكرفس"}},
    {"chicken_egg",
     {"egg", "eggs", "egg white", "egg yolk", "albumin", "lysozyme", "lecithin", "ovum", "ovalbumin", "ovomucoid", "ovovitellin", "ei", "eieren", "eigeel", "eiwit", "albumine", "lysozym", "lecithine", "œuf", "œufs", "blanc d'œuf", "jaune d'œuf", "albumine", "lysozyme", "lécithine", "Ei", "Eier", "Eiklar", "Eigelb", "Albumin", "Lysozym", "Lecithin", "huevo", "huevos", "clara de huevo", "yema de huevo", "albúmina", "lisozima", "lecitina", "بيض", "بيضة", "بياض البيض", "صفار البيض", "ألبومين", "ليزوزيم", "ليسيثين"}},
    {"dairy_products",
     {"milk", "dairy", "lactose", "whey", "casein", "butter", "cheese", "cream", "yogurt", "ghee", "kefir", "curd", "lactalbumin", "lactoglobulin", "melk", "zuivel", "lactose", "wei", "caseïne", "boter", "kaas", "room", "yoghurt", "lait", "produits laitiers", "lactose", "petit-lait", "caséine", "beurre", "fromage", "crème", "yaourt", "Milch", "Milchprodukte", "Laktose", "Molke", "Kasein", "Butter", "Käse", "Sahne", "Joghurt", "leche", "lácteos", "lactosa", "suero", "caseína", "mantequilla", "queso", "crema", "yogur", "حليب", "منتجات الألبان", "لاكتوز", "مصل اللبن", "كازين", "زبدة", "جبن", "كريمة", "زبادي"}},
    {"fish_and_shellfish",
     {"fish", "shellfish", "prawns", "crab", "lobster", "shrimp", "oyster", "mussel", "clam", "scallop", "anchovy", "squid", "octopus", "krill", "vis", "schaaldieren", "garnalen", "krab", "kreeft", "oester", "mossel", "inktvis", "poisson", "crustacés", "crevettes", "crabe", "homard", "huître", "moule", "calmar", "Fisch", "Schalentiere", "Garnelen", "Krabbe", "Hummer", "Auster", "Muschel", "Tintenfisch", "pescado", "mariscos", "gambas", "cangrejo", "langosta", "ostra", "mejillón", "calamar", "سمك", "محار", "روبيان", "سرطان البحر", "كركند", "محار", "بلح البحر", "حبار"}},
    {"fruit_vegetables",
     {"fruit", "fruits", "vegetable", "vegetables", "citrus", "berries", "stone fruit", "nightshade", "legumes", "fruit", "vruchten", "groente", "groenten", "citrus", "bessen", "steenvrucht", "nachtschade", "peulvruchten", "fruit", "fruits", "légume", "légumes", "agrumes", "baies", "fruits à noyau", "solanacées", "légumineuses", "Obst", "Früchte", "Gemüse", "Zitrusfrüchte", "Beeren", "Steinobst", "Nachtschattengewächse", "Hülsenfrüchte", "fruta", "frutas", "verdura", "verduras", "cítricos", "bayas", "fruta de hueso", "solanáceas", "legumbres", "فاكهة", "فواكه", "خضار", "خضروات", "حمضيات", "توت", "فاكهة ذات نواة", "الباذنجانيات", "بقوليات"}},
    {"gluten",
     {"wheat", "gluten", "rye", "barley", "oats", "spelt", "triticale", "kamut", "farro", "malt", "semolina", "bulgur", "tarwe", "gluten", "rogge", "gerst", "haver", "spelt", "triticale", "kamut", "farro", "mout", "griesmeel", "bulgur", "blé", "gluten", "seigle", "orge", "avoine", "épeautre", "triticale", "kamut", "farro", "malt", "semoule", "boulgour", "Weizen", "Gluten", "Roggen", "Gerste", "Hafer", "Dinkel", "Triticale", "Kamut", "Emmer", "Malz", "Grieß", "Bulgur", "trigo", "gluten", "centeno", "cebada", "avena", "espelta", "triticale", "kamut", "farro", "malta", "sémola", "bulgur", "قمح", "غلوتين", "جاودار", "شعير", "شوفان", "قمح الإملاء", "ترتيكال", "قمح الخراسان", "قمح الفارو", "شعير منبت", "سميد", "برغل"}},
    {"lupine",
     {"lupine", "lupin", "lupine flour", "lupine bean", "lupine", "lupinemeel", "lupineboon", "lupin", "farine de lupin", "graine de lupin", "Lupine", "Lupinenmehl", "Lupinenbohne", "altramuz", "harina de altramuz", "semilla de altramuz", "ترمس", "دقيق الترمس", "بذور الترمس"}},
    {"peanut",
     {"peanut", "peanuts", "arachis", "groundnut", "goober", "monkey nut", "beer nut", "nut pieces", "pinda", "pinda's", "aardnoot", "oliepalm", "arachide", "cacahuète", "cacahuètes", "arachis", "Erdnuss", "Erdnüsse", "Arachis", "maní", "cacahuate", "cacahuetes", "cacahuetes", "فول سوداني", "فستق", "أراشيس"}},
    {"sesame_seed",
     {"sesame", "sesame seeds", "sesamum", "benne", "sesam", "sesamzaad", "sésame", "graines de sésame", "Sesam", "Sesamsamen", "sésamo", "semillas de sésamo", "ajonjolí", "سمسم", "بذور السمسم"}},
    {"soybean",
     {"soy", "soya", "soybeans", "soybean oil", "soy lecithin", "edamame", "miso", "natto", "tempeh", "tofu", "soja", "sojabonen", "sojaolie", "sojalecithine", "tofu", "edamame", "soja", "haricots de soja", "huile de soja", "lécithine de soja", "tofu", "edamame", "Soja", "Sojabohnen", "Sojaöl", "Sojalecithin", "Tofu", "Edamame", "soja", "soya", "frijoles de soja", "aceite de soja", "lecitina de soja", "tofu", "edamame", "صويا", "فول الصويا", "زيت الصويا", "ليسيثين الصويا", "توفو", "إدامامي"}},
    {"spices_herbs",
     {"spice", "spices", "herb", "herbs", "seasoning", "flavoring", "curry", "paprika", "turmeric", "cumin", "oregano", "basil", "parsley", "kruid", "kruiden", "specerij", "specerijen", "smaakstof", "curry", "paprika", "kurkuma", "komijn", "oregano", "basilicum", "peterselie", "épice", "épices", "herbe", "herbes", "assaisonnement", "saveur", "curry", "paprika", "curcuma", "cumin", "origan", "basilic", "persil", "Gewürz", "Gewürze", "Kraut", "Kräuter", "Würze", "Geschmack", "Curry", "Paprika", "Kurkuma", "Kreuzkümmel", "Oregano", "Basilikum", "Petersilie", "especia", "especias", "hierba", "hierbas", "condimento", "saborizante", "curry", "pimentón", "cúrcuma", "comino", "orégano", "albahaca", "perejil", "بهار", "بهارات", "عشب", "أعشاب", "توابل", "نكهة", "كاري", "بابريكا", "كركم", "كمون", "أوريجانو", "ريحان", "بقدونس"}},
    {"sulfite",
     {"sulphite", "sulfite", "sulphites", "sulfites", "e220", "e221", "e222", "e223", "e224", "e225", "e226", "e227", "e228", "sulfur dioxide", "metabisulfite", "bisulfite", "sulfiet", "sulfieten", "zwaveldioxide", "natriummetabisulfiet", "sulfite", "sulfites", "dioxyde de soufre", "métabisulfite", "Sulfite", "Schwefeldioxid", "Metabisulfit", "sulfito", "sulfitos", "dióxido de azufre", "metabisulfito", "كبريتات", "ثنائي أكسيد الكبريت", "ميتابيسلفيت"}},
    {"tree_nuts",
     {"almond", "hazelnut", "walnut", "cashew", "pecan", "brazil nut", "pistachio", "macadamia", "chestnut", "pine nut", "nut", "nuts", "amandel", "hazelnoot", "walnoot", "cashewnoot", "pecannoot", "paranoot", "pistache", "macadamia", "kastanje", "pijnboompit", "amande", "noisette", "noix", "noix de cajou", "noix de pécan", "noix du Brésil", "pistache", "macadamia", "châtaigne", "pignon", "Mandel", "Haselnuss", "Walnuss", "Cashew", "Pekannuss", "Paranuss", "Pistazie", "Macadamia", "Kastanie", "Pinienkern", "almendra", "avellana", "nuez", "anacardo", "nuez pacana", "nuez de Brasil", "pistacho", "macadamia", "castaña", "piñón", "لوز", "بندق", "جوز", "كاجو", "بيكان", "جوز برازيلي", "فستق", "مكاداميا", "كستناء", "صنوبر"}},
    // Three groups the selection screen has always offered. Molluscs and crustaceans overlap the fish and
    // shellfish group on purpose: a user may watch either without the other.
    {"mollusks",
     {"mollusc", "molluscs", "mollusk", "mollusks", "clam", "clams", "mussel", "mussels", "oyster", "oysters", "scallop", "scallops", "squid", "octopus", "cuttlefish", "whelk", "whelks", "cockle", "cockles", "abalone", "calamari", "escargot", "escargots", "weekdier", "weekdieren", "mossel", "mosselen", "oester", "oesters", "sint-jakobsschelp", "sint-jakobsschelpen", "inktvis", "pijlinktvis", "kokkel", "kokkels", "wulk", "mollusque", "mollusques", "moule", "moules", "huître", "huîtres", "huitre", "huitres", "saint-jacques", "pétoncle", "pétoncles", "calmar", "calmars", "encornet", "encornets", "seiche", "seiches", "poulpe", "palourde", "palourdes", "bulot", "bulots", "bigorneau", "bigorneaux", "Weichtier", "Weichtiere", "Weichtieren", "Muschel", "Muscheln", "Miesmuschel", "Miesmuscheln", "Jakobsmuschel", "Jakobsmuscheln", "Auster", "Austern", "Tintenfisch", "Tintenfische", "Kalmar", "Kalmare", "Krake", "Weinbergschnecke", "Weinbergschnecken", "molusco", "moluscos", "mejillón", "mejillones", "ostra", "ostras", "almeja", "almejas", "vieira", "vieiras", "calamares", "chipirón", "chipirones", "sepia", "pulpo", "berberecho", "berberechos", "caracoles", "رخويات", "الرخويات", "بلح البحر", "حبار", "الحبار", "أخطبوط", "الأخطبوط", "اسكالوب", "حلزون"}},
    {"mustard",
     {"mustard", "mustard seed", "mustard seeds", "mustard flour", "mustard powder", "mustard oil", "mosterd", "mosterdzaad", "mosterdzaden", "mosterdpoeder", "mosterdmeel", "moutarde", "moutardes", "graine de moutarde", "graines de moutarde", "farine de moutarde", "huile de moutarde", "Senf", "Senfsaat", "Senfsaaten", "Senfkörner", "Senfmehl", "Senfpulver", "Senföl", "mostaza", "semilla de mostaza", "semillas de mostaza", "harina de mostaza", "aceite de mostaza", "خردل", "الخردل", "بذور الخردل", "مسحوق الخردل", "زيت الخردل"}},
    {"crustaceans",
     {"crustacean", "crustaceans", "crab", "crabs", "lobster", "lobsters", "shrimp", "shrimps", "prawn", "prawns", "crayfish", "crawfish", "langoustine", "langoustines", "scampi", "krill", "schaaldier", "schaaldieren", "garnaal", "garnalen", "krab", "krabben", "kreeft", "kreeften", "rivierkreeft", "crustacé", "crustacés", "crustace", "crustaces", "crevette", "crevettes", "crabe", "crabes", "homard", "homards", "langouste", "langoustes", "écrevisse", "écrevisses", "gambas", "Krebstier", "Krebstiere", "Krebstieren", "Garnele", "Garnelen", "Krabbe", "Krabben", "Hummer", "Languste", "Langusten", "Flusskrebs", "Flusskrebse", "Kaisergranat", "crustáceo", "crustáceos", "crustaceo", "crustaceos", "gamba", "langostino", "langostinos", "camarón", "camarones", "cangrejo", "cangrejos", "langosta", "bogavante", "cigala", "cigalas", "قشريات", "القشريات", "روبيان", "الروبيان", "جمبري", "الجمبري", "قريدس", "سرطان البحر", "كركند", "الكركند"}},
    };
    // clang-format on
    return sources;
}

QRegularExpression wholeWordPattern(const QStringList &keywords)
{
    QStringList escaped;
    escaped.reserve(keywords.size());
    for (const QString &keyword : keywords)
        escaped.append(QRegularExpression::escape(keyword.toLower()));
    // A keyword is a whole word when no letter, mark or digit touches it. \b
    // would also count "_" as part of a word, and product texts mark their
    // allergens as "_blé_" or "_œufs_": exactly the ones that must be found.
    // Letters of every script count, so "céleri" is one word, "eggplant" does
    // not hold "egg", and an Arabic keyword glued to a prefix is not matched.
    static const QString wordChar = QStringLiteral("[\\p{L}\\p{M}\\p{Nd}]");
    return QRegularExpression(QStringLiteral("(?<!") + wordChar + QStringLiteral(")(?:") + escaped.join(u'|')
        + QStringLiteral(")(?!") + wordChar + u')');
}

// Display names of every group in every bundled translation table, so a
// selection stored in another language is still recognised.
const QHash<QString, QString> &namesInEveryLanguage()
{
    static const QHash<QString, QString> names = [] {
        QHash<QString, QString> byName;
        const QStringList tables = QDir(QStringLiteral(":/i18n")).entryList({QStringLiteral("*.qm")}, QDir::Files);
        for (const QString &table : tables) {
            QTranslator translator;
            if (!translator.load(QStringLiteral(":/i18n/") + table))
                continue;
            for (const GroupSource &source : groupSources()) {
                const QString name = translator.translate("", source.key);
                if (!name.isEmpty() && !byName.contains(name))
                    byName.insert(name, QString::fromLatin1(source.key));
            }
        }
        return byName;
    }();
    return names;
}

// The text as the group's keywords are searched in: lower case, and for the dairy group without the words
// the verdict engine reads as plant words ("almond milk", "cocoa butter", "Plant-based milk alternatives"),
// so that a plant milk raises no dairy allergen, as it makes no product non-vegan.
QString searchedText(const QString &text, const AllergenGroup &group)
{
    if (group.key == u"dairy_products")
        return AdditiveChecker::withoutPlantWords(text);
    return text.toLower();
}

bool containsWholeWord(const std::optional<QString> &text, const AllergenGroup &group)
{
    return text && group.wordPattern.match(searchedText(*text, group)).hasMatch();
}

bool isWordCharacter(const QString &text, qsizetype at)
{
    return at >= 0 && at < text.size() && TextWords::isWordCharacter(text[at].unicode());
}

// True when `keyword` stands in `text` as a category names it. A long keyword may stand inside a compound
// ("Vollmilchschokoladen" holds "milch", "Knollensellerie" "sellerie"); a short one is too often a piece of
// an unrelated word, so one of four letters must start a word ("Roomijs" is Dutch ice cream, "Mushrooms" holds
// no "room") and a shorter one must be a word of its own ("Protein" holds no "ei", "Coconut" no "nut").
// Scripts that glue an article to the noun ("الجبن") keep the plain containment.
bool namesInCategory(const QString &text, const QString &keyword)
{
    if (keyword.size() >= 5 || keyword.isEmpty() || keyword.front().unicode() >= 0x0250)
        return text.contains(keyword);
    for (qsizetype at = text.indexOf(keyword); at >= 0; at = text.indexOf(keyword, at + 1)) {
        if (isWordCharacter(text, at - 1))
            continue;
        if (keyword.size() == 4 || !isWordCharacter(text, at + keyword.size()))
            return true;
    }
    return false;
}

// The first keyword, as written in the list, that occurs in the text: anywhere, or as a category names it.
std::optional<QString> firstContainedKeyword(const std::optional<QString> &text, const AllergenGroup &group,
                                             bool category = false)
{
    if (!text)
        return std::nullopt;
    const QString lowered = searchedText(*text, group);
    for (const QString &keyword : group.keywords) {
        const QString loweredKeyword = keyword.toLower();
        if (category ? namesInCategory(lowered, loweredKeyword) : lowered.contains(loweredKeyword))
            return keyword;
    }
    return std::nullopt;
}

QString reason(const char *key, const QString &detail)
{
    return qtTrId(key) + QStringLiteral(": ") + detail;
}

} // namespace

const std::vector<AllergenGroup> &AllergenDetector::groups()
{
    static const std::vector<AllergenGroup> table = [] {
        std::vector<AllergenGroup> built;
        built.reserve(groupSources().size());
        for (const GroupSource &source : groupSources()) {
            AllergenGroup group;
            group.key = QString::fromLatin1(source.key);
            for (const char *keyword : source.keywords)
                group.keywords.append(QString::fromUtf8(keyword));
            group.wordPattern = wholeWordPattern(group.keywords);
            built.push_back(std::move(group));
        }
        return built;
    }();
    return table;
}

QString AllergenDetector::displayName(const AllergenGroup &group)
{
    return qtTrId(group.key.toLatin1().constData());
}

const AllergenGroup *AllergenDetector::groupForStoredValue(const QString &value)
{
    const std::vector<AllergenGroup> &all = groups();
    for (const AllergenGroup &group : all) {
        if (group.key == value)
            return &group;
    }
    for (const AllergenGroup &group : all) {
        if (displayName(group) == value)
            return &group;
    }
    const auto found = namesInEveryLanguage().constFind(value);
    if (found == namesInEveryLanguage().cend())
        return nullptr;
    for (const AllergenGroup &group : all) {
        if (group.key == found.value())
            return &group;
    }
    return nullptr;
}

QMap<QString, QString> AllergenDetector::detect(const QStringList &selection, const ProductFacts &product)
{
    QMap<QString, QString> result;
    for (const QString &value : selection) {
        const AllergenGroup *group = groupForStoredValue(value);
        if (!group)
            continue;
        const QString name = displayName(*group);
        // The same group may be stored twice (by key and by an older name).
        if (result.contains(name))
            continue;
        if (containsWholeWord(product.ingredients, *group)) {
            result.insert(name, reason("found_ingredients", name));
        } else if (const auto keyword = firstContainedKeyword(product.allergens, *group)) {
            result.insert(name, reason("listed_allergens", *keyword));
        } else if (containsWholeWord(product.product_name, *group)) {
            result.insert(name, reason("found_productname", name));
        } else if (const auto keyword = firstContainedKeyword(product.categories, *group, true)) {
            result.insert(name, reason("found_categories", *keyword));
        }
    }
    return result;
}

} // namespace ostrel
