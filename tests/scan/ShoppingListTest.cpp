/*
 * Tests the shopping list section of the scan tab. Saved product identifiers are written as one
 * encoded string in the settings. The content controller turns that string into products and an
 * avoidance profile, and a hand-down hook passes both to the section. The section's cards model
 * then exposes each product's name, brand, verdict chip and alert chip through roles. The tests
 * cover the card width rule, the theme-dependent opacity and count colour, label contrast,
 * placeholder names, alert counting, and removing a product from the stored set.
 */
#include "HistoryTestSupport.h"
#include "StoredNames.h"

#include "data/SavedProductIdentifiers.h"
#include "data/SettingsKeys.h"
#include "platform/ColourContrast.h"
#include "platform/Theme.h"
#include "scan/history/ScanViewContentController.h"
#include "scan/history/ShoppingListModel.h"
#include "scan/history/ShoppingListSectionController.h"
#include "scan/history/VerdictChip.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

using Role = ShoppingListModel::Role;
using test::asDrawn;

// The section as the scan tab's content declares it: its products and profile handed down by the content.
class ShoppingListTest : public test::HistoryTest
{
protected:
    // The base SetUp must run first, because it provides model() and settings(). Both the content
    // controller and the section are given the same model and settings, so the section's theme and
    // products follow the same store.
    void SetUp() override
    {
        // This stops SetUp when the base failed, so the controllers are never wired to a
        // half-built store.
        ASSERT_NO_FATAL_FAILURE(HistoryTest::SetUp());
        m_content.setProductViewModel(&model());
        m_content.setSettings(&settings());
        m_section.setProductViewModel(&model());
        m_section.setSettings(&settings());
        // Both values are copied on either signal. A profile change therefore also refreshes the
        // products, and the reverse, so the section never holds one value newer than the other.
        const auto handDown = [this] {
            m_section.setSavedProducts(m_content.shoppingListProducts());
            m_section.setAvoidanceProfile(m_content.avoidanceProfileValue());
        };
        QObject::connect(&m_content, &ScanViewContentController::shoppingListProductsChanged, handDown);
        QObject::connect(&m_content, &ScanViewContentController::avoidanceProfileChanged, handDown);
        // The connections fire only on later changes. Without this first call the section would
        // start with no products and no profile until some setting changed.
        handDown();
    }

    // Replaces the whole stored set with the identifiers of the named fixtures, so each call
    // forgets what an earlier one saved. The cards follow from this settings write alone, with no
    // call on the section.
    void save(std::initializer_list<const char *> fixtures)
    {
        QSet<QString> identifiers;
        // A set, so naming a fixture twice stores its identifier once.
        for (const char *fixture : fixtures)
            identifiers.insert(savedProductIdentifier(*product(fixture)));
        settings().setString(savedProductIdentifiersKey, encodeSavedProductIdentifiers(identifiers));
    }

    // Dereferences the section's model pointer, so the section must always have its cards model.
    [[nodiscard]] ShoppingListModel &cards() const { return *m_section.cards(); }
    // Reads one role of one row through the model's public data interface, as a view would.
    [[nodiscard]] QVariant at(int row, Role role) const { return cards().data(cards().index(row), role); }

    ScanViewContentController m_content;
    ShoppingListSectionController m_section;
};

// Four fifths of the section, capped at 242. For example, 250 gives 200 and 100 gives 80, while
// 302.5 gives exactly 242. A zero or negative width gives the full 242, not a zero or negative
// card.
TEST_F(ShoppingListTest, CardWidthIsFourFifthsOfTheSectionUpTo242)
{
    const std::pair<double, double> cases[] = {{-10, 242}, {0, 242}, {250, 200}, {302.5, 242}, {400, 242}, {100, 80}};
    for (const auto &[section, card] : cases)
        EXPECT_DOUBLE_EQ(ShoppingListSectionController::cardWidth(section), card) << "section " << section;
}

// White keeps a lighter background at 0.74; every other theme gets 0.9.
TEST_F(ShoppingListTest, BackgroundIsMoreOpaqueOnEveryThemeButWhite)
{
    const std::pair<GradientColor, double> cases[] = {{GradientColor::White, 0.74}, {GradientColor::Blue, 0.9},
        {GradientColor::Purple, 0.9}, {GradientColor::Yellow, 0.9}, {GradientColor::Black, 0.9}};
    for (const auto &[theme, opacity] : cases) {
        model().setSelectedColor(theme);
        EXPECT_DOUBLE_EQ(m_section.backgroundOpacity(), opacity) << rawValue(theme).toStdString();
    }
}

// Yellow on its own light tint read at 1.06 to 1.3:1: the count takes a deeper shade, still yellow.
TEST_F(ShoppingListTest, CountReadsOnItsBadgeOnEveryTheme)
{
    // The badge colour comes from the section's opacity and the gradient behind it. The gradient
    // runs between two ends, so the count colour must reach 4.5:1 against the badge at both ends
    // of every theme, and its hue must stay within 0.02 of the theme's yellow.
    for (const GradientColor theme : allGradientColors) {
        SCOPED_TRACE(rawValue(theme).toStdString());
        model().setSelectedColor(theme);
        const QColor text = m_section.countTextColor();
        const auto [top, bottom] = gradientColors(theme);
        for (const QColor &end : {top, bottom}) {
            const QColor badge
                = ShoppingListSectionController::countBadgeBackground(m_section.backgroundOpacity(), end);
            EXPECT_GE(contrastRatio(text, badge), 4.5);
        }
        EXPECT_NEAR(text.hueF(), Theme::yellow().hueF(), 0.02);
    }
}

// Each verdict status maps to one translation key, one symbol name and one theme colour.
TEST_F(ShoppingListTest, StatusChipByStatus)
{
    const std::tuple<VeganVerdict::Status, const char *, const char *, QColor> cases[] = {
        {VeganVerdict::Status::vegan, "status_vegan", "checkmark.circle.fill", Theme::green()},
        {VeganVerdict::Status::nonVegan, "status_non_vegan", "xmark.circle.fill", Theme::red()},
        {VeganVerdict::Status::mayContain, "status_may_contain", "exclamationmark.triangle.fill", Theme::orange()},
        {VeganVerdict::Status::unknown, "status_unknown", "questionmark.circle.fill", Theme::gray()},
    };
    for (const auto &[status, key, symbol, color] : cases) {
        // The braced chip is wrapped in parentheses because its commas would otherwise split the
        // macro's arguments.
        EXPECT_EQ(shoppingListStatusChip(status),
            (VerdictChip {QString::fromLatin1(key), QString::fromLatin1(symbol), color}))
            << key;
    }
}

// Both chips of a card read at 4.5:1 on their fills: the chip's colour at 0.12, unchanged, over the card, which
// is opaque whatever theme lies behind the list. The platform's green read at 2:1 there.
TEST_F(ShoppingListTest, ChipLabelsReadOnTheirFillsInEveryTheme)
{
    // The markup product made one of source-uncertain additives only: every status has a card; alcohol, palm
    // oil and sugar give the cake alerts, the others none.
    product("markup")->setIngredients(QStringLiteral("Potatoes, salt"));
    product("markup")->setAdditives_tags(QStringList {QStringLiteral("en:e471")});
    // All four fixtures are saved, so each of the four statuses has a card.
    save({"vegan", "non_vegan", "no_data", "markup"});
    settings().setBool("avoidanceProfileAvoidAlcohol", true);
    settings().setBool("avoidanceProfileAvoidPalmOil", true);
    // Setting the two flags above changes the alert colours, not the number of cards.
    ASSERT_EQ(cards().rowCount(), 4);
    // The contrast check below lays the fill over the card colour only and ignores the theme
    // behind the list. That holds only while the card is fully opaque.
    ASSERT_EQ(Theme::systemBackground().alpha(), 255) << "the card lets nothing of the section through";

    // These sets prove the loop met every status and both alert colours, so the checks did not
    // pass on a narrow sample.
    QSet<QString> statuses;
    QSet<QRgb> alertColours;
    for (const GradientColor theme : allGradientColors) {
        SCOPED_TRACE(rawValue(theme).toStdString());
        model().setSelectedColor(theme);
        for (int row = 0; row < cards().rowCount(); ++row) {
            SCOPED_TRACE(at(row, Role::NameRole).toString().toStdString());
            statuses.insert(at(row, Role::StatusKeyRole).toString());
            alertColours.insert(at(row, Role::AlertColorRole).value<QColor>().rgb());
            // For each chip, the role giving its base colour, the role giving its translucent
            // fill, and the role giving its label colour.
            const std::tuple<const char *, Role, Role, Role> chips[] = {
                {"status", Role::StatusColorRole, Role::StatusFillRole, Role::StatusLabelColorRole},
                {"alert", Role::AlertColorRole, Role::AlertFillRole, Role::AlertLabelColorRole},
            };
            for (const auto &[chip, colourRole, fillRole, labelRole] : chips) {
                SCOPED_TRACE(chip);
                const QColor colour = at(row, colourRole).value<QColor>();
                const QColor fill = at(row, fillRole).value<QColor>();
                const QColor label = at(row, labelRole).value<QColor>();
                EXPECT_EQ(fill.rgb(), colour.rgb()) << "the fill keeps its colour";
                EXPECT_NEAR(fill.alphaF(), 0.12, 0.005) << "and its opacity";
                EXPECT_NEAR(label.hueF(), colour.hueF(), 0.01) << "the label keeps the hue";
                // The fill is composited over the card and then taken as drawn, and the label must
                // read against that result.
                EXPECT_GE(contrastRatio(label, asDrawn(composite(fill, Theme::systemBackground()))), 4.5)
                    << qPrintable(label.name());
            }
        }
    }
    EXPECT_EQ(statuses,
        (QSet<QString> {QStringLiteral("status_vegan"), QStringLiteral("status_non_vegan"),
            QStringLiteral("status_may_contain"), QStringLiteral("status_unknown")}));
    // Green comes from cards without matches and orange from the cake with its alerts.
    EXPECT_EQ(alertColours, (QSet<QRgb> {Theme::green().rgb(), Theme::orange().rgb()}));
}

TEST_F(ShoppingListTest, CardsShowTheSavedProductsVerdictsAndFallbacks)
{
    // Saved in a different order from the one shown: the cards follow the history, not the order
    // of the save call.
    save({"no_data", "non_vegan"});
    ASSERT_EQ(m_section.count(), 2);
    EXPECT_EQ(m_section.countText(), "2");
    // History order: non_vegan comes before no_data. The alcohol of non_vegan does not colour this chip.
    EXPECT_EQ(at(0, Role::ProductRole).value<Product *>(), product("non_vegan"));
    EXPECT_EQ(at(0, Role::NameRole).toString(), "Tiramisu Liqueur Cake");
    EXPECT_EQ(at(0, Role::BrandRole).toString(), "Dolce Casa");
    EXPECT_EQ(at(0, Role::StatusKeyRole).toString(), "status_non_vegan");
    EXPECT_EQ(at(0, Role::StatusColorRole).value<QColor>(), Theme::red());
    EXPECT_EQ(at(1, Role::StatusKeyRole).toString(), "status_unknown");
    // The no_data fixture has neither name nor brand, so both are marked for the placeholder.
    EXPECT_TRUE(at(1, Role::NameIsPlaceholderRole).toBool());
    EXPECT_TRUE(at(1, Role::BrandIsPlaceholderRole).toBool());
}

TEST_F(ShoppingListTest, ANameWithNothingToSeeIsMarkedForThePlaceholder)
{
    save({"vegan"});
    ASSERT_EQ(m_section.count(), 1);
    // Each stored name decides both whether the placeholder is used and what text the name role
    // shows.
    for (const test::StoredName &name : test::storedNames()) {
        SCOPED_TRACE(name.tag);
        product("vegan")->setProduct_name(name.stored);
        EXPECT_EQ(at(0, Role::NameIsPlaceholderRole).toBool(), name.placeholder);
        EXPECT_EQ(at(0, Role::NameRole).toString(), name.shown());
    }
}

TEST_F(ShoppingListTest, AlertChipCountsTheMatchesOfTheProfileAndNamesTheFirst)
{
    save({"non_vegan"});
    // No flag set: no alert, no title line.
    EXPECT_EQ(at(0, Role::AlertCountRole).toInt(), 0);
    EXPECT_EQ(at(0, Role::AlertTextRole).toString(), "No alerts");
    EXPECT_EQ(at(0, Role::AlertSymbolRole).toString(), "checkmark.shield.fill");
    EXPECT_EQ(at(0, Role::AlertColorRole).value<QColor>(), Theme::green());
    EXPECT_TRUE(at(0, Role::FirstAlertTitleKeyRole).toString().isEmpty());

    // Alcohol 1.8 % vol, palm oil in the ingredients, 31 g of sugars: three matches, alcohol first.
    QObject context;
    int changes = 0;
    // The context object ends the connection when it leaves scope, before the fixture's members
    // go.
    QObject::connect(&cards(), &QAbstractItemModel::dataChanged, &context, [&] { ++changes; });
    settings().setBool("avoidanceProfileAvoidHighSugar", true);
    settings().setBool("avoidanceProfileAvoidPalmOil", true);
    settings().setBool("avoidanceProfileAvoidAlcohol", true);
    // Three flag changes may arrive as one or several dataChanged signals, so only at least one is
    // required.
    EXPECT_GE(changes, 1);
    EXPECT_EQ(at(0, Role::AlertCountRole).toInt(), 3);
    EXPECT_EQ(at(0, Role::AlertTextRole).toString(), "Alerts: 3");
    EXPECT_EQ(at(0, Role::AlertSymbolRole).toString(), "exclamationmark.triangle.fill");
    EXPECT_EQ(at(0, Role::AlertColorRole).value<QColor>(), Theme::orange());
    // Alcohol comes first although its flag was set last: the first title follows a fixed order of
    // checks, not the order in which the flags were set.
    EXPECT_EQ(at(0, Role::FirstAlertTitleKeyRole).toString(), "avoidance_match_alcohol_title");
}

TEST_F(ShoppingListTest, RemovingAProductTakesOnlyItsIdentifierOff)
{
    save({"vegan", "markup"});
    // An identifier that matches no product. It must survive the removal of the others.
    const QString never = QStringLiteral("barcode:0000000000000");
    settings().setString(savedProductIdentifiersKey,
        encodeSavedProductIdentifiers(
            decodeSavedProductIdentifiers(settings().stringValue(savedProductIdentifiersKey)) + QSet {never}));
    ASSERT_EQ(m_section.count(), 2);

    // Only the vegan product's identifier leaves the stored set; the unmatched one stays.
    m_section.removeProduct(product("vegan"));
    EXPECT_EQ(decodeSavedProductIdentifiers(settings().stringValue(savedProductIdentifiersKey)),
        (QSet<QString> {savedProductIdentifier(*product("markup")), never}));
    EXPECT_EQ(m_section.savedProducts(), QList<Product *> {product("markup")});

    // A product not on the list leaves it as it is.
    const QString before = settings().stringValue(savedProductIdentifiersKey);
    // Removing a product that is not saved leaves the stored string unchanged, character for
    // character.
    m_section.removeProduct(product("no_data"));
    EXPECT_EQ(settings().stringValue(savedProductIdentifiersKey), before);

    // The last one: the section shows its empty note, and the history card loses its mark.
    m_section.removeProduct(product("markup"));
    EXPECT_EQ(m_section.count(), 0);
    EXPECT_EQ(m_section.countText(), "0");
    // The content controller reads the same stored set, so its saved mark goes without any call on
    // it.
    EXPECT_FALSE(m_content.isSaved(product("markup")));
}

// The section is handed a profile that is not a profile object. It counts as no flags, and the one
// alcohol alert drops to zero.
TEST_F(ShoppingListTest, AnAvoidanceProfileOfAnotherKindCountsAsNoFlag)
{
    settings().setBool("avoidanceProfileAvoidAlcohol", true);
    save({"non_vegan"});
    ASSERT_EQ(at(0, Role::AlertCountRole).toInt(), 1);
    m_section.setAvoidanceProfile(QVariant(QStringLiteral("alcohol")));
    EXPECT_EQ(at(0, Role::AlertCountRole).toInt(), 0);
}

} // namespace
} // namespace ostrel
