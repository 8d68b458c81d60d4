// Real ingredient lists of the shared corpus (their codes in the comments), read as a careful reader
// reads them: animal ingredients the tables once lacked, the words German, Dutch, Swedish and Finnish glue
// into compounds, plant words that look like dairy or meat, cross-contact statements, alcohol, and one
// finding per word whatever its case. A few lists no real product had are small fixtures, marked so.
#include "engine/AdditiveChecker.h"
#include "engine/AvoidanceMatch.h"
#include "engine/IngredientChecker.h"
#include "engine/IngredientInsight.h"
#include "engine/ReadingRules.h"
#include "engine/TextWords.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace ostrel {
namespace {

using Status = VeganVerdict::Status;

struct ReadingCase
{
    const char *cause;
    const char *text;
    Status status;
    std::vector<const char *> reasons; // among the reasons
    std::vector<const char *> warnings; // among the warnings
    std::vector<const char *> neither; // in neither map
};

void expectReadings(const std::vector<ReadingCase> &cases)
{
    const AdditiveChecker checker;
    for (const ReadingCase &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        ProductFacts product;
        product.ingredients = text;
        const VeganVerdict verdict = checker.evaluate(product);
        const std::string where = std::string(c.cause) + ": " + c.text;
        EXPECT_EQ(rawValue(verdict.status), rawValue(c.status)) << where;
        for (const char *key : c.reasons)
            EXPECT_TRUE(verdict.reasons.contains(QString::fromUtf8(key))) << key << " not a reason; " << where;
        for (const char *key : c.warnings)
            EXPECT_TRUE(verdict.warnings.contains(QString::fromUtf8(key))) << key << " not a warning; " << where;
        for (const char *key : c.neither) {
            EXPECT_FALSE(verdict.reasons.contains(QString::fromUtf8(key))) << key << " is a reason; " << where;
            EXPECT_FALSE(verdict.warnings.contains(QString::fromUtf8(key))) << key << " is a warning; " << where;
        }
    }
}

TEST(IngredientReading, FindsAnimalIngredientsTheTablesOnceLacked)
{
    expectReadings({
        // 0083933046208
        {"gelatine", "Sugar, glucose syrup, gelatin, citric acid, hydrogenated vegetable oil", Status::nonVegan,
            {"gelatin"}, {}, {}},
        // 0713733706414
        {"honey", "distilled vinegar, honey, modified food starch", Status::nonVegan, {"honey"}, {}, {}},
        // 3256222214665, 3256222647661, 0851202005030
        {"fish", "Thon albacore, eau, sel", Status::nonVegan, {"thon"}, {}, {}},
        {"fish", "pavés de saumon Atlantique élevé en Norvège.", Status::nonVegan, {"saumon"}, {}, {}},
        {"seafood", "Farm raised penaeus vannamei pacific white shrimp, water, sodium bisulfite", Status::nonVegan,
            {"shrimp"}, {}, {}},
        // 0017839991010, 0813743020088
        {"egg yolk", "salad dressing (water, soybean oil, corn syrups, vinegar, modified food starch, egg yolk, salt)",
            Status::nonVegan, {"egg yolk"}, {}, {"egg"}},
        {"egg", "Durum wheat semolina, egg.", Status::nonVegan, {"egg"}, {}, {}},
        // 3256222649436
        {"lactose", "LACTOSE, LAITentier en poudre 35%, chicorée soluble 13%", Status::nonVegan, {"lactose"}, {}, {}},
        // 0009800001071, 0745367372833, 4000512733027
        {"carmine", "citric acid, dried grape juice, dried lychee, carnauba wax, carmine, blue 1.", Status::nonVegan,
            {"carmine"}, {}, {}},
        {"shellac", "dextrin, red 40 lake, confectioner's glaze, yellow 5 lake, gum arabic", Status::nonVegan,
            {"confectioner's glaze"}, {}, {}},
        {"French gelatine, carmine and beeswax",
            "sirop de glucose; sucre; gélatine' stabilisant: sorbitol; colorant: carmin, dioxyde de titane') huile de "
            "palme; agents d'enrobage: cire d’abeille blanche et lune, cite de carnauba.",
            Status::nonVegan, {"gélatine", "carmin", "cire d'abeille"}, {}, {}},
        // 8076809568302
        {"Italian", "Pane con uova, zucchero, olio di semi di girasole, latte intero in polvere", Status::nonVegan,
            {"uova", "latte"}, {}, {}},
        // 0076840376292, 8480017196118: a Portuguese list; its cocoa butter is plant.
        {"Portuguese",
            "creme de leite, açucar, água, leite condensado, farinha de trigo, gema de ovo, manteiga, óleo "
            "vegetal, ovo, massa de cacau, cacau, sal, melaço, manteiga de cacau",
            Status::nonVegan, {"creme de leite", "leite condensado", "gema de ovo", "manteiga", "ovo"}, {}, {"leite"}},
        {"Portuguese", "atum, óleo de girassol, sal.", Status::nonVegan, {"atum"}, {}, {}},
        {"Portuguese plant words", "massa de cacau, manteiga de cacau, leite de coco", Status::vegan, {}, {},
            {"manteiga", "leite"}},
        // 0780130900004, 0713336001114, 0854393003373, 8029596000265, 0884730003858
        {"fish", "Whiting fillets", Status::nonVegan, {"whiting"}, {}, {}},
        {"fish", "Sturgeon roe and sea salt", Status::nonVegan, {"roe", "sturgeon"}, {}, {}},
        {"fish", "Swai (pangasius hypophthalmus), salt, citric acid", Status::nonVegan, {"swai", "pangasius"}, {}, {}},
        {"fish", "85% min. Dorade (sparus aurata) huile d'olive extra vierge", Status::nonVegan, {"dorade"}, {}, {}},
        {"meat", "Bison, water, vinegar and lemon juice concentrate", Status::nonVegan, {"bison"}, {}, {}},
        // 0719283187789, 8480017111760: lactitol is made from milk sugar; 8480017039088: animal rennet.
        {"lactitol", "Milkfat and nonfat milk, maltodextrin, lactitol, pecans", Status::nonVegan, {"lactitol", "milk"},
            {}, {}},
        {"lactitol", "édulcorants (mannitol, lactitole), beurre de cacao", Status::nonVegan, {"lactitole"}, {}, {}},
        {"animal rennet", "lait entier thermisé, sel, fermants lactiques, présure animale.", Status::nonVegan,
            {"lait", "présure animale"}, {}, {}},
        // 0206401021068: Comté is a cheese whatever follows it.
        {"Comté", "Comté fruité arnaud (Comté 6 mois - Ingredients , Lait cru de vache", Status::nonVegan,
            {"comté", "lait"}, {}, {}},
        // Fixtures: words and forms the tables lacked, one list each as labels print them.
        {"animal rennet", "Latte, sale, caglio animale.", Status::nonVegan, {"caglio animale"}, {}, {}},
        {"bone char", "Cane sugar (filtered through bone char), water.", Status::nonVegan, {"bone char"}, {}, {}},
        {"tallow", "Patate, sego di manzo, sale.", Status::nonVegan, {"sego", "manzo"}, {}, {}},
        {"Turkish caseinate and collagen", "Şeker, sodyum kazeinat, hidrolize kolajeni (%5).", Status::nonVegan,
            {"kazeinat", "kolajeni"}, {}, {}},
        {"Turkish printed without its letters", "BUGDAY UNU, SEKER, TEREYAGI, SUT TOZU, TUZ.", Status::nonVegan,
            {"tereyagi", "sut tozu"}, {}, {}},
        {"Arabic beef fat", "دقيق القمح، دهن بقري، ملح.", Status::nonVegan, {"دهن بقري"}, {}, {}},
        {"cheeses named by their kind", "Brood, Goudse 48+ (15%), zout", Status::nonVegan, {"goudse 48"}, {}, {}},
        {"cheeses named by their kind", "Potatis, Västerbottensost (8%), salt", Status::nonVegan, {"västerbottensost"},
            {}, {}},
        {"honey by its flowers", "Havervlokken (60%), bloemenhoning, kokos.", Status::nonVegan, {"bloemenhoning"}, {},
            {}},
        {"honey by its flowers", "Kaurahiutaleet, kukkaishunaja, auringonkukansiemenet", Status::nonVegan, {"hunaja"},
            {}, {}},
        // "confectioner's sugar" is plant: the glaze is a phrase, not its words apart.
        {"a phrase needs its words together", "sugar, confectioner's sugar, glaze (corn syrup)", Status::vegan, {}, {},
            {"confectioner's glaze"}},
    });
}

TEST(IngredientReading, FindsKeywordsInsideCompoundsButNotInPlantCompounds)
{
    expectReadings({
        // 7610008760702: milk powder and butterfat in one word each; cocoa butter is plant.
        {"compounds",
            "Zucker, Kakaomasse, Kokosfett, Vollmilchpulver, Kakaopulver, Sojamehl, Kakaobutter, "
            "Butterreinfett, Emulgator: Sojalecithine",
            Status::nonVegan, {"Milch", "Butterreinfett"}, {}, {"Butter", "butter"}},
        // 4000521005870
        {"compounds", "2,0% Pekannuss-Srücke, Honig, Weizenvollkornmehl, Magermilchpulver, Aroma", Status::nonVegan,
            {"Milch", "Honig"}, {}, {}},
        // 4000521661403: whey inside a compound.
        {"compounds", "Kakaobutter, _Süßmolkenpulver_, Emulgator (Lecithine)", Status::nonVegan, {"Molke"}, {}, {}},
        // 4000412020203: lactic acid is no milk.
        {"trap: Milchsäure", "Äpfel, Zucker, Birnen, Geliermittel: Pektin, Säuerungsmittel: Milchsäure.", Status::vegan,
            {}, {}, {"Milch"}},
        // 4019738075392: rice is no ice cream, tartaric acid no wine.
        {"trap: Reis, Weinsäure",
            "Reisdrink (Trinkwasser, Reissirup, REisstärke, Reismehl) (75%), Kokosfett (11%), Maltodextrin aus Reis, "
            "Säuerungsmittel: Weinsäure",
            Status::vegan, {}, {}, {"Eis", "Wein"}},
        // 4000405002100: iron oxide is no ice cream.
        {"trap: Eisen", "Emulgator: Lecithin, Karamell, Farbstoff: Eisenoxid.", Status::vegan, {}, {}, {"Eis"}},
        // 4019800375306: wine vinegar keeps no wine.
        {"trap: Weinessig", "Branntweinessig, Weinessig, Salz 4 %", Status::vegan, {}, {}, {"Wein"}},
        // Fixtures: plant milks and nut butters in one word.
        {"trap: plant compounds", "Hafermilch, Mandelmilch, Kokosmilch, Erdnussbutter, Sojajoghurt", Status::vegan, {},
            {}, {"Milch", "Butter", "Joghurt"}},
        {"Dutch", "tarwebloem, melkchocolade, volle melkpoeder, roomboter, cacaoboter", Status::nonVegan,
            {"melk", "melkpoeder", "roomboter"}, {}, {}},
        {"Swedish and Finnish", "socker, skummjölkspulver, täysmaitojauhe", Status::nonVegan, {"mjölk", "maito"}, {},
            {}},
        // Fixture: pig's liver is named as liver, not as pork.
        {"Dutch liver", "Varkenslever (35%), ui, zout, specerijen.", Status::nonVegan, {"lever"}, {}, {"varkensvlees"}},
        // Fixtures: egg wash and egg glaze on bread; "Eis", "Eisen" and "geistreich" hold no egg.
        {"German egg glaze", "Roggenmehl, Wasser, Salz, Eiglasur.", Status::nonVegan, {"ei"}, {}, {}},
        {"German egg glaze", "Weizenmehl, Zucker, Eistreiche (Vollei, Wasser).", Status::nonVegan, {"ei"}, {}, {}},
        {"trap: not egg", "Zucker, Eisenoxid, Reisstärke. Ein geistreicher Genuss.", Status::vegan, {}, {},
            {"ei", "Ei", "Eis"}},
        // Fixtures: caseinates glued to their salt, as each of the four languages prints them.
        {"caseinates", "Zucker, Pflanzenfett, Natriumkaseinat, Calciumcaseinat", Status::nonVegan, {"Kasein", "casein"},
            {}, {}},
        {"caseinates", "suiker, natriumcaseïnaat, natriumcaseinaat", Status::nonVegan, {"caseïne", "casein"}, {}, {}},
        {"caseinates", "socker, natriumkaseinat", Status::nonVegan, {"Kasein"}, {}, {}},
        {"caseinates", "sokeri, natriumkaseinaatti", Status::nonVegan, {"Kasein"}, {}, {}},
        {"trap: caseinate-free", "Zucker, Kokosfett. Kaseinfrei.", Status::vegan, {}, {}, {"Kasein"}},
        // Fixtures: Finnish chicken glued to what is made of it; cinnamon, a canal, a canapé and Canada hold no
        // chicken.
        {"Finnish chicken", "suola, kananrasva 3 %, kanauute 1 %, kanajauhe, kananliemi", Status::nonVegan, {"kana"},
            {}, {}},
        {"trap: not chicken", "sokeri, kaneli, kanapee, kanavan, Kanadasta, suola", Status::vegan, {}, {}, {"kana"}},
    });
}

// Every language of the tables names every animal group: a typical word of each group, in a list of its
// language as labels print it (Greek in capitals without accents, Arabic with the article), reads "not
// vegan" with that word among the reasons. Fixtures, not products.
TEST(IngredientReading, EveryLanguageNamesEveryAnimalGroup)
{
    struct GroupCase
    {
        const char *language;
        const char *group;
        const char *text;
        const char *reason; // in matching form
    };
    const GroupCase cases[] = {
        {"en", "dairy", "Sugar, whey powder, salt", "whey"},
        {"en", "egg", "Flour, free range eggs, salt", "eggs"},
        {"en", "meat", "Rice, chicken, onion", "chicken"},
        {"en", "fish and seafood", "Rice, prawns, garlic", "prawns"},
        {"en", "bee products", "Oats, honey, almonds", "honey"},
        {"en", "other animal", "Sugar, glucose syrup, gelatine", "gelatine"},
        {"fr", "dairy", "Farine, BEURRE, sel", "beurre"},
        {"fr", "egg", "Farine, oeufs, sucre", "oeufs"},
        {"fr", "meat", "Riz, poulet, oignon", "poulet"},
        {"fr", "fish and seafood", "Riz, cabillaud, sel", "cabillaud"},
        {"fr", "bee products", "Avoine, miel, amandes", "miel"},
        {"fr", "other animal", "Sucre, gélatine de porc, arôme", "gélatine de porc"},
        {"es", "dairy", "Harina, leche en polvo, sal", "leche en polvo"},
        {"es", "egg", "Harina, huevo, azúcar", "huevo"},
        {"es", "meat", "Arroz, pollo, cebolla", "pollo"},
        {"es", "fish and seafood", "Arroz, atun, sal", "atun"},
        {"es", "bee products", "Avena, miel, almendras", "miel"},
        {"es", "other animal", "Azúcar, gelatina, aroma", "gelatina"},
        {"it", "dairy", "Farina, latte intero, sale", "latte"},
        {"it", "egg", "Semola, uova, sale", "uova"},
        {"it", "meat", "Pane, prosciutto, sale", "prosciutto"},
        {"it", "fish and seafood", "Riso, tonno, sale", "tonno"},
        {"it", "bee products", "Avena, miele, mandorle", "miele"},
        {"it", "other animal", "Zucchero, gelatina, aroma", "gelatina"},
        {"pt", "dairy", "Farinha, leite em pó, sal", "leite em pó"},
        {"pt", "egg", "Farinha, ovos, açúcar", "ovos"},
        {"pt", "meat", "Arroz, frango, cebola", "frango"},
        {"pt", "fish and seafood", "Arroz, bacalhau, alho", "bacalhau"},
        {"pt", "bee products", "Aveia, mel, amêndoas", "mel"},
        {"pt", "other animal", "Açúcar, gelatina, aroma", "gelatina"},
        {"el", "dairy", "ΑΛΕΥΡΙ, ΓΑΛΑ, ΑΛΑΤΙ", "γάλα"},
        {"el", "egg", "ΣΙΜΙΓΔΑΛΙ, ΑΥΓΑ, ΑΛΑΤΙ", "αυγά"},
        {"el", "meat", "Ρύζι, κοτόπουλο, αλάτι", "κοτόπουλο"},
        {"el", "fish and seafood", "Ρύζι, γαρίδες, αλάτι", "γαρίδες"},
        {"el", "bee products", "Βρώμη, μέλι, αμύγδαλα", "μέλι"},
        {"el", "other animal", "Ζάχαρη, ζελατίνη, άρωμα", "ζελατίνη"},
        {"tr", "dairy", "Un, süt tozu, tuz", "süt tozu"},
        {"tr", "egg", "Un, yumurta, şeker", "yumurta"},
        {"tr", "meat", "Pirinç, tavuk, soğan", "tavuk"},
        {"tr", "fish and seafood", "Pirinç, hamsi, tuz", "hamsi"},
        {"tr", "bee products", "Yulaf, bal, badem", "bal"},
        {"tr", "other animal", "Şeker, jelatin, aroma", "jelatin"},
        {"ar", "dairy", "دقيق، الحليب، ملح", "حليب"},
        {"ar", "egg", "دقيق، بيض، سكر", "بيض"},
        {"ar", "meat", "أرز، دجاج، بصل", "دجاج"},
        {"ar", "fish and seafood", "أرز، تونة، ملح", "تونة"},
        {"ar", "bee products", "شوفان، عسل، لوز", "عسل"},
        {"ar", "other animal", "سكر، جيلاتين، نكهة", "جيلاتين"},
        {"de", "dairy", "Weizenmehl, Milch, Salz", "milch"},
        {"de", "egg", "Weizenmehl, Ei, Salz", "ei"},
        {"de", "meat", "Reis, Fleisch, Zwiebeln", "fleisch"},
        {"de", "fish and seafood", "Reis, Fisch, Salz", "fisch"},
        {"de", "bee products", "Hafer, Honig, Mandeln", "honig"},
        {"de", "other animal", "Zucker, Gelatine, Aroma", "gelatine"},
        {"nl", "dairy", "Tarwebloem, melk, zout", "melk"},
        {"nl", "egg", "Tarwebloem, ei, zout", "ei"},
        {"nl", "meat", "Rijst, vlees, ui", "vlees"},
        {"nl", "fish and seafood", "Rijst, vis, zout", "vis"},
        {"nl", "bee products", "Haver, honing, amandelen", "honing"},
        {"nl", "other animal", "Suiker, gelatine, aroma", "gelatine"},
        {"sv", "dairy", "Vetemjöl, mjölk, salt", "mjölk"},
        {"sv", "egg", "Vetemjöl, ägg, salt", "ägg"},
        {"sv", "meat", "Ris, kyckling, lök", "kyckling"},
        {"sv", "fish and seafood", "Ris, lax, salt", "lax"},
        {"sv", "bee products", "Havre, honung, mandlar", "honung"},
        {"sv", "other animal", "Socker, gelatin, arom", "gelatin"},
        {"fi", "dairy", "Vehnäjauho, maito, suola", "maito"},
        {"fi", "egg", "Vehnäjauho, kananmuna, suola", "kananmuna"},
        {"fi", "meat", "Riisi, liha, sipuli", "liha"},
        {"fi", "fish and seafood", "Riisi, lohi, suola", "lohi"},
        {"fi", "bee products", "Kaura, hunaja, mantelit", "hunaja"},
        {"fi", "other animal", "Sokeri, liivate, aromi", "liivate"},
        {"pl", "dairy", "Mąka, mleko, sól", "mleko"},
        {"pl", "egg", "Mąka, jaja, sól", "jaja"},
        {"pl", "meat", "Ryż, mięso, cebula", "mięso"},
        {"pl", "fish and seafood", "Ryż, ryba, sól", "ryba"},
        {"pl", "bee products", "Owies, miód, migdały", "miód"},
        {"pl", "other animal", "Cukier, żelatyna, aromat", "żelatyna"},
    };
    const AdditiveChecker checker;
    for (const GroupCase &c : cases) {
        ProductFacts product;
        product.ingredients = QString::fromUtf8(c.text);
        const VeganVerdict verdict = checker.evaluate(product);
        QStringList reasons;
        for (const QString &key : verdict.reasons.keys())
            reasons.append(TextWords::matchingForm(key));
        const std::string where = std::string(c.language) + ", " + c.group + ": " + c.text;
        EXPECT_EQ(rawValue(verdict.status), rawValue(Status::nonVegan)) << where;
        EXPECT_TRUE(reasons.contains(QString::fromUtf8(c.reason))) << c.reason << " not a reason; " << where;
    }
}

// Every stem stands for a keyword and is found inside a compound of its own, in a list of a language
// that glues nouns ("Zucker").
TEST(IngredientReading, FindsEveryCompoundStemInsideAWord)
{
    const AdditiveChecker checker;
    for (const CompoundStem &stem : ReadingRules::compoundStems()) {
        QStringList found;
        for (const IngredientFinding &finding :
            checker.readIngredients(QStringLiteral("Zucker, bio%1pulver").arg(stem.stem)))
            found.append(TextWords::matchingForm(finding.keyword));
        EXPECT_TRUE(found.contains(stem.keyword)) << stem.stem.toStdString();
    }
}

// A compound that says it is free of the stem or stands in for it, or that a plant word opens, names no
// animal product, whichever stem it holds.
TEST(IngredientReading, FindsNoStemInACompoundThatDeclaresItselfPlant)
{
    const AdditiveChecker checker;
    for (const CompoundStem &stem : ReadingRules::compoundStems()) {
        QStringList words;
        for (const QString &ending : ReadingRules::compoundPlantEndings())
            words.append(stem.stem + ending);
        for (const QString &prefix : ReadingRules::compoundPlantPrefixes())
            words.append(prefix + stem.stem);
        for (const QString &word : std::as_const(words)) {
            QStringList found;
            for (const IngredientFinding &finding : checker.readIngredients(QStringLiteral("Zucker, ") + word))
                found.append(TextWords::matchingForm(finding.keyword));
            EXPECT_FALSE(found.contains(stem.keyword)) << word.toStdString();
        }
    }
}

TEST(IngredientReading, ReadsCompoundsFreeOfAnAnimalWordOrStandingInForIt)
{
    // Fixtures, as labels print them.
    expectReadings({
        {"-frei, -alternative, -ersatz",
            "Fruchtgummi gelatinefrei: Zucker, Pektin. Käsealternativen (Wasser, Kokosöl), milchfreie Schokolade, "
            "Fleischersatzprodukt (Erbsenprotein), Pflanzenschmalz.",
            Status::vegan, {}, {}, {"gelatine", "Käse", "Milch", "Fleisch", "Schmalz"}},
        {"other languages", "vleesvervanger, melkvrije chocolade, mjölkfri choklad, lihaton pyörykkä, maidoton",
            Status::vegan, {}, {}, {"vlees", "melk", "mjölk", "liha", "maito"}},
        // Traps: the absence must follow the stem and end the word (but for its inflection).
        {"trap: frei before the stem", "Hartweizengrieß, Freilandeier (20 %), Salz.", Status::nonVegan, {"Eier"}, {},
            {}},
        {"trap: a word that only goes on with frei", "Zucker, Eierfreilandhaltung", Status::nonVegan, {"Eier"}, {}, {}},
        {"trap: lactose-free milk", "Laktosefreie Vollmilch, Zucker, Kakao.", Status::nonVegan, {"Milch"}, {},
            {"Laktose"}},
        {"trap: goose lard", "Gänseschmalz, Zwiebeln, Salz", Status::nonVegan, {"gans"}, {}, {}},
    });
}

// Finnish glues its case endings to the word and Polish inflects it: both are read in the recipe, in a
// statement of cross-contact and after an absence, which goes on past a conjunction after a compound too.
TEST(IngredientReading, ReadsFinnishAndPolishCaseEndings)
{
    // Fixtures.
    expectReadings({
        {"Finnish partitive", "Sokeri, kasviöljy, maitoa, kananmunaa, voita, poronlihaa, lohta", Status::nonVegan,
            {"maito", "kananmuna", "voita", "liha", "lohta"}, {}, {}},
        {"Finnish elative in a statement", "Vehnäjauho, sokeri. Voi sisältää jäämiä maidosta ja kananmunasta.",
            Status::mayContain, {}, {"maito", "kananmuna"}, {"voi"}},
        {"Finnish traps", "Munakoiso, kalamata-oliivit, hjortron, suola. Allergeenit lihavoitu.", Status::vegan, {}, {},
            {"muna", "kala", "liha", "hjort"}},
        // Plants and sweets whose names glue an animal word: marshmallow, a plum, butter beans, beef tomatoes,
        // fireweed, honeydew melon.
        {"plant compounds", "Zucker, Mäusespeck, Eierpflaumen, boterbonen, vleestomaten, maitohorsma, honungsmelon",
            Status::vegan, {}, {}, {"Speck", "Eier", "boter", "vlees", "maito", "honung"}},
        {"Polish genitive in the recipe", "Mąka pszenna, cukier, mleka w proszku 5 %, filet z łososia, z dzika",
            Status::nonVegan, {"mleka", "łososia", "z dzika"}, {}, {}},
        {"Polish genitive in a statement", "Orzechy laskowe, cukier. Może zawierać śladowe ilości mleka i jaj.",
            Status::mayContain, {}, {"mleka", "jaj"}, {}},
        {"Finnish absence", "Kaura, vesi. Ei sisällä maitoa eikä kananmunaa.", Status::vegan, {}, {},
            {"maito", "kananmuna"}},
        {"Polish absence", "Mąka ryżowa, cukier. Nie zawiera mleka ani jaj.", Status::vegan, {}, {}, {"mleka", "jaj"}},
        {"Polish traps",
            "Dzika róża, kwas mlekowy, mleczan wapnia, masła kakaowego, masło roślinne, zamiennik mięsa, sztuczny "
            "miód",
            Status::vegan, {}, {}, {"masła", "masło", "mięsa", "miód"}},
        {"Polish vegan cheese", "Ser wegański: woda, olej kokosowy (23%), skrobia, sól. Wegański ser, bakłażan.",
            Status::vegan, {}, {}, {"ser"}},
    });
}

TEST(IngredientReading, LeavesPlantWordsThatLookLikeDairyOrMeat)
{
    expectReadings({
        // 5425008345017, 8430803043140, 3760078998582 (its cross-contact statement apart)
        {"cocoa butter", "Pâte de cacao, sucre de canne, fibre d'agave (inuline), pur beurre de cacao", Status::vegan,
            {}, {}, {"beurre"}},
        {"cocoa butter", "pasta de cacao, manteca de cacao, inulina", Status::vegan, {}, {}, {"manteca"}},
        // 0850840001060
        {"cocoa butter", "Organic cocoa butter, organic cacao powder, organic agave", Status::vegan, {}, {},
            {"butter", "Butter"}},
        // 0851141006808
        {"nut butter", "shredded coconut, peanut butter, expeller pressed canola oil", Status::vegan, {}, {},
            {"butter"}},
        // 0744473471027, 0076840580743
        {"coconut milk", "Organic coconut milk (water, organic coconut cream), organic cane sugar", Status::vegan, {},
            {}, {"milk", "cream"}},
        {"almond milk", "Almond milk (water, almonds), liquid sugar (sugar, water), coconut oil", Status::vegan, {}, {},
            {"milk"}},
        // 0041250941668
        {"kidney beans", "Prepared kidney beans, water, sugar, salt", Status::vegan, {}, {}, {"kidney"}},
        // 0814985000180, 8015352303701
        {"wine vinegar", "Organic pitted kalamata olives, water, sea salt, organic red wine vinegar.", Status::vegan,
            {}, {}, {"wine"}},
        {"wine vinegar", "Vinaigre de vin blanc, moût de raisin, sirop de glucose", Status::vegan, {}, {}, {"vin"}},
        // 0851141006501, 0018094003906
        {"cream of tartar", "less than 2% of soybean oil, salt, spice, baking soda, cream of tartar.", Status::vegan,
            {}, {}, {"cream"}},
        {"milk thistle", "inositol, natural flavors, milk thistle extract, ester gum", Status::vegan, {}, {}, {"milk"}},
        // 0850357004646: shea butter is plant, the crepe's butter is not.
        {"shea butter",
            "Crepe: wheat flour, milk, eggs, sugar, dextrose, concentrated butter. filling: sugar, "
            "vegetable oil blend (sunflower oil and shea butter)",
            Status::nonVegan, {"butter", "milk"}, {}, {}},
        // Poudre à lever (baking powder) is no Dutch liver.
        {"baking powder", "farine de blé, sucre, poudre à lever (diphosphate disodique)", Status::vegan, {}, {},
            {"lever"}},
        // 0719283492777, 0854030005043: an artificial butter flavour and a sunflower seed butter.
        {"artificial butter flavor", "salt, artificial butter flavor, corn syrup, yeast.", Status::vegan, {}, {},
            {"butter"}},
        {"sun butter", "Organic figs, organic dates, organic sun butter (roasted organic sunflower seed)*",
            Status::vegan, {}, {}, {"butter"}},
        // 3229820141619, 7431047908685: brewer's yeast is no beer.
        {"brewer's yeast", "100 % levure de bière (gluten).", Status::vegan, {}, {}, {"bière"}},
        {"brewer's yeast", "aceite vegetal parcialmente hidrogenado, levadura de cerveza y perejil) sal yodada.",
            Status::vegan, {}, {}, {"cerveza"}},
        // Fixture: butter beans.
        {"butter beans", "butter beans, water, salt", Status::vegan, {}, {}, {"butter"}},
        // 0072036781772 (its misspelling as printed), 5425003748301, 0217217022569, 8076809573740: hearts of
        // vegetables and of wheat, meat cooked through, and durum wheat written apart are no organ meat.
        {"artichoke heart", "Quartered artichocke heart, sunflower oil, vinegar, salt, spices, citric acid",
            Status::vegan, {}, {}, {"heart"}},
        {"cœur de blé", "Farine cœur de blé, beurre concentré (lactose, graisses végétales (huile de colza), sel",
            Status::nonVegan, {"beurre"}, {}, {"cœur"}},
        {"cuit à cœur", "Escalope de dinde : 88%, chapelure de blé. A savourer cuit à cœur.", Status::nonVegan,
            {"dinde"}, {}, {"cœur"}},
        {"Hartweizen", "Eier-Teigware (62%): Hart _weizen_ grieß, _Eier_", Status::nonVegan, {"Eier"}, {}, {"hart"}},
        // 0776239011918, 3229580020674: baking powder, however printed.
        {"poudre à pâte", "AMIDON DE MAÏS MODIFIE, ARÔMES NATURELS, POUDRE A PATE, AMIDON DE BLE", Status::vegan, {},
            {}, {"pate"}},
        {"poudre à lever", "dextrose, poudre lever (pyrophosphate et bicarbonate de soude), sel", Status::vegan, {}, {},
            {"lever"}},
        // Fixtures: the hearts of other plants in other languages; an animal's heart is meat.
        {"plant hearts", "heart of palm, celery heart, romaine heart, cœur de palmiers, corazón de alcachofa",
            Status::vegan, {}, {}, {"heart", "cœur", "corazón"}},
        {"organ meat", "beef heart, cœur de porc, corazón de res", Status::nonVegan, {"heart", "cœur", "corazón"}, {},
            {}},
        // A real butter next to cocoa butter is still butter; the two are two ingredients.
        {"cocoa, butter", "cocoa, butter, sugar", Status::nonVegan, {"butter"}, {}, {}},
        // Fixtures: plant phrases as labels print them, in capitals without accents and with the Arabic article
        // or "and" on the noun; the same words outside the phrase are animal.
        {"in capitals", "CREME DE MARRONS, ΖΑΧΑΡΗ, ΒΟΥΤΥΡΟ ΚΑΚΑΟ", Status::vegan, {}, {}, {"creme", "βούτυρο"}},
        {"Arabic", "ماء، وحليب جوز الهند، سمن نباتي، عسل أسود", Status::vegan, {}, {}, {"حليب", "سمن", "عسل"}},
        {"syrups and pumpkin", "mel de cana, miel de palma, bal kabağı", Status::vegan, {}, {}, {"mel", "miel", "bal"}},
        {"outside the phrase", "CREME, ΒΟΥΤΥΡΟ, والحليب، mel, bal", Status::nonVegan,
            {"creme", "βούτυρο", "حليب", "mel", "bal"}, {}, {}},
        // Fixtures: a flavour word before the meat names a flavour; "de" between them, an extract or the meat
        // word first ("chicken flavour") is from the animal.
        {"flavour of",
            "assaisonnement goût poulet (sel), condimento sabor pollo, καρύκευμα με γεύση κοτόπουλου, insaporitore "
            "gusto pollo, przyprawa o smaku kurczaka",
            Status::vegan, {}, {}, {"poulet", "pollo", "κοτόπουλου", "kurczaka"}},
        {"trap: from the animal", "arôme naturel de poulet, extracto de pollo, chicken flavour", Status::nonVegan,
            {"poulet", "pollo", "chicken"}, {}, {}},
        // Fixtures: wax beans, butternut, oyster mushrooms and oxheart tomatoes; a knob of butter is butter.
        {"plants", "haricots beurre, courge noix de beurre, setas de ostra, istiridye mantarı, tomate corazón de buey",
            Status::vegan, {}, {}, {"beurre", "ostra", "istiridye", "buey", "corazón"}},
        {"trap: a knob of butter", "épinards, une noix de beurre, ostras, carne de buey", Status::nonVegan,
            {"beurre", "ostras", "buey"}, {}, {}},
        // Fixtures: what a product stands in for ("alternative to cheese", "veganer Genuss wie Käse"); traps:
        // "alternative" and "wie" alone.
        {"alternative to",
            "Vegan alternative to cheese. Alternative végétale au fromage. Alternativa vegetal al queso. Alternativa "
            "vegetale allo yogurt. Alternativa vegetal ao queijo. Φυτική εναλλακτική του τυριού. Peynir alternatifi. "
            "Veganer Genuss wie Käse.",
            Status::vegan, {}, {}, {"cheese", "fromage", "queso", "yogurt", "queijo", "τυριού", "peynir", "Käse"}},
        {"trap: alternative alone",
            "Milk, sugar. A creamy alternative. Käse, Genuss wie früher. Alternativa al postre, leche.",
            Status::nonVegan, {"milk", "Käse", "leche"}, {}, {}},
    });
}

TEST(IngredientReading, ReadsWhatALabelSaysItDoesNotContainAsNoFinding)
{
    expectReadings({
        // 7394376615962, 7394376616419: oat drinks.
        {"ne contient ni",
            "sel marin, acidifiant: acide citrique. * Issus de l'agriculture biologique. Ne contient "
            "ni de lait ni de soja.",
            Status::vegan, {}, {}, {"lait"}},
        {"ne contient ni", "de purée de mangue. Ne contient ni lait ni de soja.", Status::vegan, {}, {}, {"lait"}},
        // 8693730000161
        {"ne contient pas",
            "poudres à lever: E450, E500, dextrose, farine de riz. Ce paquet ne contient pas de "
            "graisses animales. A conserver au réfrigérateur",
            Status::vegan, {}, {}, {"graisses animales"}},
        // 8480017086198
        {"no ... o",
            "Contiene soja. (Nota del redactor: al especificar el producto que contiene soja y no huevos o "
            "girasol, se supone que es lecitina de soja.)",
            Status::vegan, {}, {}, {"huevos"}},
        // 0887456164124, 0713210010669
        {"sans",
            "conservateur (sorbate de pptassium) et édulcorant (sucralose). Allergènes'. Sans gluten. sans "
            "lactose.",
            Status::vegan, {}, {}, {"lactose"}},
        {"dairy free",
            "sugar, expeller pressed canola oil, dairy free chocolate chips (chocolate liquor, cocoa "
            "butter, soy lecithin, sugar)",
            Status::vegan, {}, {}, {"dairy"}},
        // 3282071488018, 8410748101013: what the label says is absent goes; the rest stays.
        {"sans",
            "Oeufs pondus par des poules élevées en cage nourries avec des aliments sélectionnés et contrôlés "
            "(sans graisse animale)",
            Status::nonVegan, {"oeufs"}, {}, {"graisse animale"}},
        {"sin", "1 trozo de Jamón Serrano con hueso (10%) 1 pizca de Sal Marina 70 SIN Lactosa SIN Gluten SIN Huevo",
            Status::nonVegan, {"jamón"}, {}, {"lactosa", "huevo"}},
        // 7610553511507, 8710243964213: milk with its lactose removed is still milk.
        {"exempt de", "Lait partiellement écrémé , exempt de lactose , UHT , homogéinéisé.", Status::nonVegan, {"lait"},
            {}, {"lactose"}},
        {"lactose-vrij", "Melk, zout, zuursel (melk), stremsel, kleurstof annatto. Van nature lactose-vrij.",
            Status::nonVegan, {"melk"}, {}, {"lactose"}},
        // Traps. 4000445211562, 4000417102003: a lactose-free milk product is a milk product.
        {"trap: sans lactose ... de lait", "Sucre, beurre de cacao, produit sans lactose séché de lait, pâte de cacao",
            Status::nonVegan, {"lait"}, {}, {"lactose"}},
        {"trap: laktosefrei", "Zucker, Kakaobutter, laktosefreies Trockenmilcherzeugnis, Kakaomasse", Status::nonVegan,
            {"Milch"}, {}, {}},
        // 0072036983848, 0851353005002, 0076840657940: free of fat, free to range, not hydrogenated.
        {"trap: fat free milk", "Cultured pasteurized grade a organic fat free milk, organic sugar", Status::nonVegan,
            {"milk"}, {}, {}},
        {"trap: cage free eggs", "cane sugar, palm fruit oil, cage free eggs, vanilla, water", Status::nonVegan,
            {"eggs"}, {}, {}},
        {"trap: sin hidrogenar", "aceite de coco sin hidrogenar, manteca de cacao, leche descremada en polvo",
            Status::nonVegan, {"leche"}, {}, {}},
        // Fixtures: the other languages, and an absence that ends at its comma or where its word is a milk's.
        {"languages",
            "Hafer, Wasser. Ohne Milch und Ei. Senza latte e uova. Sin leche ni huevo. Zonder melk. Utan "
            "mjölk. Free from: milk. Contains no milk or eggs. Does not contain honey. Milk-free, "
            "milchfrei.",
            Status::vegan, {}, {},
            {"Milch", "Ei", "latte", "uova", "leche", "huevo", "melk", "mjölk", "milk", "eggs", "honey"}},
        // Fixture: the absence goes on after "or" wherever in the text it opens.
        {"no ... or", "Contains no milk or eggs.", Status::vegan, {}, {}, {"milk", "eggs"}},
        {"no ... or", "Sugar, water, sea salt, citric acid, natural flavour. No milk or eggs.", Status::vegan, {}, {},
            {"milk", "eggs"}},
        {"trap: a comma ends it", "sans sucre ajouté, lait", Status::nonVegan, {"lait"}, {}, {}},
        // Fixtures: the protein of an animal is absent with it; Arabic with its vowel marks printed. Trap: no
        // absence opens before the protein.
        {"across the protein",
            "Sin lactosa, sin proteína de leche. Sans protéines de lait. Senza proteine del latte. Sem proteína do "
            "leite. Free from milk protein.",
            Status::vegan, {}, {}, {"lactosa", "leche", "lait", "latte", "leite", "milk"}},
        {"Arabic vowel marks", "أرز، ملح. خالٍ مِنَ الْحَلِيبِ.", Status::vegan, {}, {}, {"حليب"}},
        {"trap: no absence before the protein", "almidón de maíz sin gluten, proteína de leche, azúcar",
            Status::nonVegan, {"leche"}, {}, {}},
        {"trap: milk without lactose", "lait sans lactose, leche sin lactosa, laktosefreie Milch, lactose-free milk",
            Status::nonVegan, {"lait", "leche", "Milch", "milk"}, {}, {"lactose", "lactosa", "Laktose"}},
        // Fixtures: Turkish puts "contains no" after its list, which covers the sentence when it is a list;
        // Arabic writes "and" onto the next noun.
        {"closed by its verb", "Pirinç, mercimek, tuz. Süt, yumurta ve bal içermez.", Status::vegan, {}, {},
            {"süt", "yumurta", "bal"}},
        {"trap: the sentence ends it", "Un, tereyağı, şeker. Koruyucu içermez.", Status::nonVegan, {"tereyağı"}, {},
            {}},
        {"trap: a list run on into it keeps its words", "İçindekiler: un, tereyağı, şeker, koruyucu içermez",
            Status::nonVegan, {"tereyağı"}, {}, {}},
        // Items parted by conjunctions count towards a list's length as those parted by commas do: a list of
        // nine still covers its sentence, while a run of ten is taken for a recipe run on into the absence,
        // which covers only its last item.
        {"chained by its conjunctions",
            "Pirinç, tuz. Süt ve yumurta ve bal ve jelatin ve un ve şeker ve tuz ve su ve kakao içermez.",
            Status::vegan, {}, {}, {"süt", "yumurta", "bal", "jelatin"}},
        {"trap: a run of ten keeps its start",
            "Süt ve un ve şeker ve tuz ve su ve kakao ve pirinç ve mısır ve fındık ve yumurta içermez.",
            Status::nonVegan, {"süt"}, {}, {"yumurta"}},
        {"Arabic and", "أرز، ملح. خالي من الحليب والبيض.", Status::vegan, {}, {}, {"حليب", "بيض"}},
        // Fixtures: lists carried on by Portuguese "nem", opened by Finnish "ilman", parted by the Arabic comma,
        // and a French absence of "products" of a kind.
        {"nem", "Não contém leite, ovos nem mel. Sem leite nem ovos.", Status::vegan, {}, {}, {"leite", "ovos", "mel"}},
        {"ilman", "Ilman maitoa, munaa ja gluteenia. Ainesosat: riisi.", Status::vegan, {}, {}, {"maito", "muna"}},
        {"Arabic comma", "أرز، ملح. خالي من الحليب، البيض والعسل.", Status::vegan, {}, {}, {"حليب", "بيض", "عسل"}},
        {"Arabic contains no", "أرز. لا يحتوي على الحليب، البيض والعسل.", Status::vegan, {}, {},
            {"حليب", "بيض", "عسل"}},
        {"sans produits", "Sans produits laitiers ni œufs. Eau, sel.", Status::vegan, {}, {}, {"laitiers", "œufs"}},
        // Fixtures: "free" after a keyword of several words clears that keyword whole and nothing else.
        {"X Y free", "Rice, sugar. Fish sauce free. Egg yolk free.", Status::vegan, {}, {}, {"fish", "egg"}},
        {"trap: free covers its item only", "Rice, gluten free, milk, fish sauce, gluten free soy sauce",
            Status::nonVegan, {"milk", "fish sauce"}, {}, {}},
        {"trap: lactose free milk powder", "Rice, milk powder lactose free, sugar", Status::nonVegan, {"milk"}, {}, {}},
    });
}

TEST(IngredientReading, WarnsOfWhatOnlyACrossContactStatementNames)
{
    expectReadings({
        // 8431876046540, 3228857000920, 3256221111606
        {"peut contenir",
            "Semoule de blé dur de qualité supérieure, épinard déshydraté 2%. Peut contenir des traces "
            "d'œufs.",
            Status::mayContain, {}, {"œufs"}, {}},
        {"peut contenir",
            "extrait d'acérola*. *issu de l'agriculture biologique. peut contenir des traces d'oeufs, "
            "soja, lait, fruits a coque, graines de sésame, lupin.",
            Status::mayContain, {}, {"oeufs", "lait"}, {}},
        {"traces éventuelles", "100 % semoule de BLE dur de qualité supérieure Traces éventuelles d'oeufs",
            Status::mayContain, {}, {"oeufs"}, {}},
        // 4000521007225: the compound inside the statement is a warning too.
        {"kann enthalten",
            "Kakaobuttert Emulgator (Lecithine)t Kann enthalten: HASELNÜSSE und MILCHBESTANDTEILE. "
            "Kühl und trocken lagern.",
            Status::mayContain, {}, {"Milch"}, {}},
        // 8480017196705, 8076809570312, 8711521914104
        {"puede contener", "acido citrico. PUEDE CONTENER SULFITOS, LECHE Y SOJA. nformacion Nutricional",
            Status::mayContain, {}, {"leche"}, {}},
        {"può contenere", "Può contenere tracce di: arachidi, frutt9 a guscio, latte e uova.", Status::mayContain, {},
            {"latte", "uova"}, {}},
        {"kan sporen",
            "pompoenpitten (5%) *Van biologische oorsprong. Kan sporen van tarwe, pinda, soja en melk "
            "bevatten.",
            Status::mayContain, {}, {"melk"}, {}},
        // Fixtures: the statement ends with its sentence or its bracket; what follows is the recipe again.
        {"sentence end", "May contain milk. Ingredients: sugar, butter", Status::nonVegan, {"butter"}, {"milk"}, {}},
        {"bracket end", "chocolate chips (sugar, cocoa mass, may contain milk), butter", Status::nonVegan, {"butter"},
            {"milk"}, {}},
        {"présence possible", "sucre, farine. Présence possible de : lait, œufs.", Status::mayContain, {},
            {"lait", "œufs"}, {}},
        // The recipe names it too: a reason, not a warning as well.
        {"both", "milk chocolate (sugar, milk). may contain milk and eggs.", Status::nonVegan, {"milk"}, {"eggs"}, {}},
        // 0013271830009: "may contain one of the following" is about the recipe.
        {"recipe variants",
            "May contain one of the following cheeses: neufchatel cheese (pasteurized cultured milk "
            "and cream, salt)",
            Status::nonVegan, {"milk", "cream"}, {}, {}},
        // Fixtures: a Turkish statement closed by its verb or its facility, and one that opens its list.
        {"closed by its verb", "Un, şeker. Eser miktarda süt ve yumurta içerebilir.", Status::mayContain, {},
            {"süt", "yumurta"}, {}},
        {"closed by its verb, chained", "Un, şeker. Süt ve yumurta ve bal içerebilir.", Status::mayContain, {},
            {"süt", "yumurta", "bal"}, {}},
        {"closed by its facility", "Mısır, tuz. Bu ürün süt ve yumurta kullanılan tesiste üretilmiştir.",
            Status::mayContain, {}, {"süt", "yumurta"}, {}},
        {"opening its list", "Fındık, şeker. Bu ürün izlerini içerebilir: süt, yumurta.", Status::mayContain, {},
            {"süt", "yumurta"}, {}},
        // Fixtures: a facility that also processes or uses them.
        {"facility",
            "Αλάτι. Παράγεται σε εγκατάσταση που χρησιμοποιεί επίσης γάλα. Sal. Elaborado en una instalación que "
            "también procesa leche. Produzido numa instalação que também processa ovos. Hergestellt in einer "
            "Produktionsstätte, die auch Milch verarbeitet.",
            Status::mayContain, {}, {"γάλα", "leche", "ovos", "Milch"}, {}},
    });
}

TEST(IngredientReading, WarnsOfAlcoholOnlyWhereItMayBeFined)
{
    expectReadings({
        // 0851899005092: ethanol is not of animal origin.
        {"ethanol", "gluten free tamari soy sauce [water, soybeans, salt, alcohol], corn starch", Status::vegan, {}, {},
            {"alcohol"}},
        {"ethanol", "arôme naturel (contient alcool), extrait d'acérola", Status::vegan, {}, {}, {"alcool"}},
        // 8410902011936, 3760076083112: wine may be fined with animal products.
        {"wine", "tomate, sal, vino blanco, aceite de oliva (7%), perejil y laurel.", Status::mayContain, {}, {"vino"},
            {}},
        {"wine", "Vin (_sulfites_).", Status::mayContain, {}, {"vin"}, {}},
        // 4018905462423; fixtures: wine named with its colour in one word; 4021851566510, 7350068293115: the
        // vinegar made of it keeps none.
        {"wine compounds", "Weißwein, Alkohol 9.5%", Status::mayContain, {}, {"Wein"}, {}},
        {"wine compounds", "Tomater, rödvin (10%), lök, salt.", Status::mayContain, {}, {"vin"}, {}},
        {"wine compounds", "Tomaatti, punaviini (10%), sipuli, suola.", Status::mayContain, {}, {"viini"}, {}},
        {"trap: wine vinegar compounds", "Kalamata Oliven* (55,6%), Wasser, Rotweinessig* (2,7%), Meersalz",
            Status::vegan, {}, {}, {"Wein"}},
        {"trap: wine vinegar compounds", "salt, vitvinsvinäger, punaviinietikka, socker", Status::vegan, {}, {},
            {"vin", "viini"}},
        // Fixtures: drinks of animal origin by themselves stay reasons.
        {"animal drinks", "Baileys, sugar", Status::nonVegan, {"Baileys"}, {}, {}},
        {"animal drinks", "hydromel, eau", Status::nonVegan, {"hydromel"}, {}, {}},
        {"animal drinks", "non-vegan wine, grapes", Status::nonVegan, {"non-vegan wine"}, {}, {"wine"}},
    });
}

TEST(IngredientReading, WritesTheTextsOfItsOwnForWarnings)
{
    const AdditiveChecker checker;
    const VeganVerdict verdict = checker.evaluate("wine, sugar. may contain milk.", std::nullopt, {}, {}, {});
    // Without a string table a text is its key.
    EXPECT_EQ(verdict.warnings.value("wine"), QStringLiteral("alcohol_fining_warning"));
    EXPECT_EQ(verdict.warnings.value("milk"), QStringLiteral("cross_contact_warning"));
    EXPECT_TRUE(verdict.reasons.isEmpty());
}

TEST(IngredientReading, KeepsOneFindingWhateverItsCase)
{
    const AdditiveChecker checker;
    // "butter" (English) and "Butter" (German) are two table entries and one finding; the categories
    // come last and replace the text, under the spelling met first.
    const VeganVerdict verdict = checker.evaluate("sugar, butter", QStringLiteral("Snacks, Butter"), {}, {}, {});
    EXPECT_EQ(verdict.reasons, (QMap<QString, QString> {{"butter", "non_vegan_category"}}));
    QStringList found;
    for (const IngredientFinding &finding : checker.readIngredients("sugar, butter"))
        found.append(finding.keyword);
    EXPECT_THAT(found, ::testing::UnorderedElementsAre(QStringLiteral("butter"), QStringLiteral("Butter")));

    // Written in any case in the text, a keyword is one finding; two languages' words stay two.
    const VeganVerdict milk = checker.evaluate("MILK, Milch, milk", std::nullopt, {}, {}, {});
    EXPECT_EQ(milk.reasons.keys(), (QStringList {"Milch", "milk"}));

    // Warnings too, and a reason wins over a warning of the same word.
    const VeganVerdict eggs = checker.evaluate("sugar. may contain Eggs, eggs.", std::nullopt, {}, {}, {});
    EXPECT_EQ(eggs.warnings.keys(), (QStringList {"eggs"}));
}

// Fixtures: every place of the text the reading found a keyword, with its span in the matching form
// and the statement it stands in, one per ingredient (the longest keyword on its words).
TEST(IngredientReading, ReportsEachOccurrenceWithItsSpanAndStatement)
{
    using Statement = KeywordOccurrence::Statement;
    struct Expected
    {
        const char *words; // the text of the span
        const char *keyword;
        Statement statement;
    };
    struct Case
    {
        const char *text;
        std::vector<Expected> occurrences;
    };
    const Case cases[] = {
        {"Sugar, EGG YOLK, salt", {{"egg yolk", "egg yolk", Statement::none}}},
        {"ice cream (milk), may contain egg.",
            {{"ice cream", "ice cream", Statement::none}, {"milk", "milk", Statement::none},
                {"egg", "egg", Statement::crossContact}}},
        {"Oat drink, free from milk", {{"milk", "milk", Statement::absence}}},
        {"Zucker, Vollmilchpulver. Ohne Ei",
            {{"vollmilchpulver", "Milch", Statement::none}, {"ei", "ei", Statement::absence}}},
        {"cocoa butter, sugar", {}},
    };
    const AdditiveChecker checker;
    for (const Case &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const QString form = TextWords::matchingForm(text);
        const QList<KeywordOccurrence> found = checker.keywordOccurrences(text);
        ASSERT_EQ(found.size(), qsizetype(c.occurrences.size())) << c.text;
        for (qsizetype i = 0; i < found.size(); ++i) {
            const Expected &e = c.occurrences[std::size_t(i)];
            EXPECT_EQ(form.sliced(found[i].start, found[i].end - found[i].start), QString::fromUtf8(e.words)) << c.text;
            EXPECT_EQ(found[i].keyword, QString::fromUtf8(e.keyword)) << c.text;
            EXPECT_EQ(found[i].statement, e.statement) << c.text;
        }
    }
}

// Fixtures: an additive code is one code however a label writes it (with a blank, a hyphen, in small
// letters, its letter apart, a Roman numeral naming a kind of it), while an "e" that is a word of its own
// ("and" between numbers and in Italian or Portuguese lists) or a quantity stays no code. The codes that
// name an animal ingredient whatever the maker are findings of the verdict; the others are the additive
// list's to tell, and are read only to be shown.
TEST(IngredientReading, ReadsAnAdditiveCodeInEveryFormALabelWritesIt)
{
    struct Case
    {
        const char *text;
        const char *words; // the written code the reading found, or null
        const char *code;
        AdditiveTable table;
        Status status; // of the text alone
    };
    const AdditiveTable nonVegan = AdditiveTable::nonVegan;
    const AdditiveTable uncertain = AdditiveTable::sourceUncertain;
    const AdditiveTable none = AdditiveTable::none;
    const Case cases[] = {
        {"Sugar, colour (E120), salt", "e120", "E120", nonVegan, Status::nonVegan},
        {"Sugar, glucose syrup, colour (E 120), citric acid.", "e 120", "E120", nonVegan, Status::nonVegan},
        {"Sugar, glaze (E-904), flavouring.", "e-904", "E904", nonVegan, Status::nonVegan},
        {"gélifiant : e 441", "e 441", "E441", nonVegan, Status::nonVegan},
        {"agents d'enrobage E 901, cacao", "e 901", "E901", nonVegan, Status::nonVegan},
        {"émulsifiant : E 471, sel", "e 471", "E471", uncertain, Status::vegan},
        {"emulgente E-471 y goma xantana", "e-471", "E471", uncertain, Status::vegan},
        {"Emulgator E 472 b, Schaummittel", "e 472 b", "E472b", nonVegan, Status::vegan},
        {"émulsifiant (E 472e), sel", "e 472e", "E472e", nonVegan, Status::vegan},
        {"gélifiant : pectine (E440ii)", "e440ii", "E440", nonVegan, Status::vegan},
        // Bone phosphate, wool fat, lactitol (from milk sugar), cholic acid (from bile) and lysozyme (from egg
        // white) have no plant source; a polysorbate's fatty acids, L-cysteine and the ribonucleotides do.
        {"anti-caking agent: E542", "e542", "E542", nonVegan, Status::nonVegan},
        {"glazing agent (E 913), sugar", "e 913", "E913", nonVegan, Status::nonVegan},
        {"Süßungsmittel: E966, Kakao", "e966", "E966", nonVegan, Status::nonVegan},
        {"emulsifier E1000, salt", "e1000", "E1000", nonVegan, Status::nonVegan},
        {"conservateur : E 1105, sel", "e 1105", "E1105", nonVegan, Status::nonVegan},
        {"flour treatment agent E920", "e920", "E920", nonVegan, Status::vegan},
        {"flavour enhancer: E 635", "e 635", "E635", nonVegan, Status::vegan},
        // No code of the tables: a longer number, a letter that makes another additive, the family alone.
        {"polydextrose (E1200), sugar", nullptr, nullptr, none, Status::vegan},
        {"colour: E120a", nullptr, nullptr, none, Status::vegan},
        {"Emulgator E 472 Säuerungsmittel", nullptr, nullptr, none, Status::vegan},
        // "e" as a word: between two numbers, before a letter that goes on into the list, before a quantity.
        {"conservar entre 12 e 120 dias", nullptr, nullptr, none, Status::vegan},
        {"farinha de trigo e 120 g de açúcar", nullptr, nullptr, none, Status::vegan},
        {"Vitamin E 1,5 mg, E 120 %", nullptr, nullptr, none, Status::vegan},
        {"codice9e120, e120x1", nullptr, nullptr, none, Status::vegan},
    };
    const AdditiveChecker checker;
    for (const Case &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const QString form = TextWords::matchingForm(text);
        QList<KeywordOccurrence> codes;
        for (const KeywordOccurrence &occurrence : checker.keywordOccurrences(text)) {
            if (occurrence.additive != AdditiveTable::none)
                codes.append(occurrence);
        }
        if (!c.words) {
            EXPECT_THAT(codes, ::testing::IsEmpty()) << c.text;
        } else {
            ASSERT_EQ(codes.size(), 1) << c.text;
            EXPECT_EQ(form.sliced(codes[0].start, codes[0].end - codes[0].start), QString::fromUtf8(c.words)) << c.text;
            EXPECT_EQ(codes[0].keyword, QString::fromUtf8(c.code)) << c.text;
            EXPECT_EQ(codes[0].additive, c.table) << c.text;
        }
        const VeganVerdict verdict = checker.evaluate(text, std::nullopt, {}, {}, {});
        EXPECT_EQ(verdict.status, c.status) << c.text;
        if (c.status == Status::nonVegan) {
            EXPECT_TRUE(verdict.reasons.contains(QString::fromUtf8(c.code))) << c.text;
        }
    }

    // The same code from the text and from the additive list is one reason; written in a statement of
    // absence it is none.
    const VeganVerdict both
        = checker.evaluate("colour (E 120)", std::nullopt, QStringList {QStringLiteral("en:e120")}, {}, {});
    EXPECT_EQ(both.reasons.keys(), QStringList {QStringLiteral("E120")});
    EXPECT_EQ(checker.evaluate("sans E 120, sucre", std::nullopt, {}, {}, {}).status, Status::vegan);
}

TEST(IngredientReading, HighlightsAsTheVerdictReads)
{
    const auto span = [](const char *colour, const char *piece) {
        return QStringLiteral("<span style=\"background-color: %1\">%2</span>")
            .arg(QString::fromLatin1(colour), QString::fromUtf8(piece));
    };
    const struct
    {
        const char *text;
        QStringList pieces;
    } cases[] = {
        // A compound word is coloured as the keyword it holds; a plant compound is not.
        {"Zucker, Vollmilchpulver, Kakaobutter", {"Zucker", span("lightblue", "Vollmilchpulver"), "Kakaobutter"}},
        // New animal words are blue.
        {"sugar, gelatin, honey", {"sugar", span("lightblue", "gelatin"), span("lightblue", "honey")}},
        // Words named only in a cross-contact statement, and wine, are doubtful: yellow; ethanol is plain.
        // A statement is one warning, from its opening to the end of its sentence in each piece.
        {"farine. peut contenir des traces d'oeufs, lait",
            {QStringLiteral("farine. ") + span("lightyellow", "peut contenir des traces d'oeufs"),
                span("lightyellow", "lait")}},
        {"grapes, wine, alcohol", {"grapes", span("lightyellow", "wine"), "alcohol"}},
        // Each place is coloured as the reading read it there: in the recipe blue, inside a statement
        // (which runs on past the comma to the end of its sentence) part of the warning.
        {"lait, sucre. peut contenir des traces de noisettes, lait",
            {span("lightblue", "lait"), "sucre. peut contenir des traces de noisettes", span("lightyellow", "lait")}},
        // A noun behind an elided article is coloured as the noun.
        {"sucre, l’œuf, d'huile", {"sucre", QStringLiteral("l’") + span("lightblue", "œuf"), "d'huile"}},
        // Codes written in the text keep the additives' colour.
        {"E120, sugar", {span("lightyellow", "E120"), "sugar"}},
    };
    const AdditiveChecker checker;
    const IngredientChecker highlighter(IngredientChecker::gmoIngredientList());
    for (const auto &c : cases) {
        EXPECT_EQ(highlighter.highlightedIngredientsHTML(QString::fromUtf8(c.text), checker).toStdString(),
            c.pieces.join(", ").toStdString())
            << c.text;
    }
}

TEST(IngredientReading, InsightsSayWhatTheVerdictSays)
{
    const AdditiveChecker checker;
    ProductFacts product;
    product.ingredients = QStringLiteral("wine, sugar, gelatin. may contain milk.");
    const QList<IngredientInsight> insights = ingredientInsights(product, Status::nonVegan, checker);
    const auto find = [&insights](const char *id) -> std::optional<IngredientInsight> {
        for (const IngredientInsight &insight : insights) {
            if (insight.id == QLatin1String(id))
                return insight;
        }
        return std::nullopt;
    };
    ASSERT_TRUE(find("ingredient_gelatin"));
    EXPECT_EQ(find("ingredient_gelatin")->severity, IngredientInsight::Severity::avoid);
    ASSERT_TRUE(find("cross_contact_milk"));
    EXPECT_EQ(find("cross_contact_milk")->severity, IngredientInsight::Severity::caution);
    EXPECT_EQ(find("cross_contact_milk")->titleKey, QStringLiteral("insight_title_cross_contact"));
    ASSERT_TRUE(find("alcohol_wine"));
    EXPECT_EQ(find("alcohol_wine")->severity, IngredientInsight::Severity::caution);
    EXPECT_EQ(find("alcohol_wine")->titleKey, QStringLiteral("insight_title_alcoholic_ingredient"));
    EXPECT_FALSE(find("ingredient_milk"));
    EXPECT_FALSE(find("ingredient_wine"));
}

// A wine, a beer, a spirit or ethanol is a caution in the insights and stays evidence for the alcohol avoidance,
// although it makes no product non-vegan.
TEST(IngredientReading, AlcoholKeepsItsInsightAndItsAvoidanceMatch)
{
    const struct
    {
        const char *text;
        const char *insight;
        const char *evidence;
    } cases[] = {
        // 3760076083112, 0013964390872, 3333040008147, 0851899005092
        {"Vin (_sulfites_).", "alcohol_vin", "vin"},
        {"Cucumber, water, apple cider vinegar, beer, salt, hop oil, coriander seed", "alcohol_beer", "beer"},
        {"farine de blé ; raisins macérés (raisins réhydratés, rhum) ; écorces de citron confites", "alcohol_rhum",
            "rhum"},
        {"gluten free tamari soy sauce [water, soybeans, salt, alcohol], corn starch", "alcohol_alcohol", "alcohol"},
    };
    const AdditiveChecker checker;
    AvoidanceProfile profile;
    profile.avoidAlcohol = true;
    for (const auto &c : cases) {
        ProductFacts product;
        product.ingredients = QString::fromUtf8(c.text);
        const VeganVerdict verdict = checker.evaluate(product);
        const QList<IngredientInsight> insights = ingredientInsights(product, verdict.status, checker);
        const auto insight = std::find_if(insights.cbegin(), insights.cend(),
            [&c](const IngredientInsight &i) { return i.id == QString::fromUtf8(c.insight); });
        ASSERT_NE(insight, insights.cend()) << c.text;
        EXPECT_EQ(insight->severity, IngredientInsight::Severity::caution) << c.text;
        EXPECT_EQ(insight->titleKey, QStringLiteral("insight_title_alcoholic_ingredient")) << c.text;
        const QList<AvoidanceMatch> matches = avoidanceMatches(product, checker, profile);
        ASSERT_EQ(matches.size(), 1) << c.text;
        EXPECT_EQ(matches.front().id, QStringLiteral("alcohol")) << c.text;
        EXPECT_EQ(matches.front().evidence, QString::fromUtf8(c.evidence)) << c.text;
    }
}

TEST(IngredientReading, ClearsPlantWordsForDairySearches)
{
    // Same length, lower case, plant words blanked; a real dairy word stays.
    EXPECT_EQ(AdditiveChecker::withoutPlantWords("Almond Milk, whole milk"), QStringLiteral("almond     , whole milk"));
    EXPECT_EQ(AdditiveChecker::withoutPlantWords("Plant-based milk alternatives"),
        QStringLiteral("plant-based      alternatives"));
    EXPECT_EQ(AdditiveChecker::withoutPlantWords("Plant milks, Kokosmilch"), QStringLiteral("plant      ,           "));
    // What a label says is absent is no dairy either; milk without its lactose is.
    EXPECT_EQ(AdditiveChecker::withoutPlantWords("Sans lait, lait sans lactose"),
        QStringLiteral("sans     , lait sans        "));
}

// Words are told apart many units at a time in Latin-1 texts and unit by unit in others: every
// Latin-1 unit splits two keywords or joins them into one word as TextWords says, wherever it stands
// among the units read together, in both kinds of text.
TEST(IngredientReading, SplitsWordsAsTextWordsDoesWhereverTheyStand)
{
    const AdditiveChecker checker;
    for (const QString &end : {QStringLiteral(" x"), QStringLiteral(" x\u2019")}) {
        for (const qsizetype unitAt : {4, 15, 16, 63, 64, 127}) {
            for (char16_t unit = 0; unit < 256; ++unit) {
                const QString text
                    = QString(unitAt - 4, u' ') + QStringLiteral("beef") + QChar(unit) + QStringLiteral("beef") + end;
                QList<qsizetype> starts;
                for (const FindingWord &word : checker.findingWords(text))
                    starts.append(word.start);
                const QList<qsizetype> expected = TextWords::isWordCharacter(unit)
                    ? QList<qsizetype> {}
                    : QList<qsizetype> {unitAt - 4, unitAt + 1};
                EXPECT_EQ(starts, expected) << "unit " << unsigned(unit) << " at " << unitAt;
            }
        }
    }
}

} // namespace
} // namespace ostrel
