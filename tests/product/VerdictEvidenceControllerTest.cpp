/*
 * Tests VerdictEvidenceController, which turns a product's verdict into status and confidence keys
 * with colours, source chips, grouped findings, rows for avoidances turned on in the settings, and
 * a background opacity for the theme, all handed out as QVariant maps. SetUp opens the fixture
 * products and gives the controller the store's view model and settings. The helpers flatten the
 * maps into short strings so whole lists compare in one check. Changes to settings, the product or
 * the language are awaited with waitUntil before they are checked.
 */
#include "product/VerdictEvidenceController.h"

#include "FixtureStoreTest.h"
#include "WaitUntil.h"

#include "data/Product.h"
#include "data/ProductViewModel.h"
#include "platform/SettingsStore.h"
#include "platform/Theme.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

class VerdictEvidenceControllerTest : public test::FixtureStoreTest
{
protected:
    void SetUp() override
    {
        // ASSERT_NO_FATAL_FAILURE stops the test if the fixture fails to open, before the
        // controller is wired to the store.
        ASSERT_NO_FATAL_FAILURE(open(test::productsWithDatabaseVerdict()));
        m_controller.setProductViewModel(&m_store->productViewModel());
        m_controller.setSettings(&m_store->settings());
    }

    // Each group as "kind: finding, finding...", in display order.
    QStringList groups() const
    {
        // For example "reasons: E120, eggs": the group's kind, then its findings joined with
        // commas.
        QStringList shown;
        for (const QVariant &value : m_controller.findingGroups()) {
            const QVariantMap group = value.toMap();
            QStringList findings;
            for (const QVariant &row : group.value(QStringLiteral("rows")).toList())
                findings.append(row.toMap().value(QStringLiteral("finding")).toString());
            shown.append(group.value(QStringLiteral("kind")).toString() + QStringLiteral(": ") + findings.join(u", "));
        }
        return shown;
    }

    // The "source" field of each chip, in order.
    QStringList sources() const
    {
        QStringList shown;
        for (const QVariant &chip : m_controller.sources())
            shown.append(chip.toMap().value(QStringLiteral("source")).toString());
        return shown;
    }

    VerdictEvidenceController m_controller;
};

TEST_F(VerdictEvidenceControllerTest, ShowsStatusSourcesAndFindingGroups)
{
    struct Case
    {
        const char *fixture;
        QString statusKey;
        QColor statusColor;
        QString confidenceKey;
        QColor confidenceColor;
        QStringList sources;
        QStringList groups;
    };
    // Confidence has its own colour, separate from the status: database_says is red non-vegan yet
    // green high confidence, and shows no findings at all.
    const Case cases[] = {
        {"non_vegan", QStringLiteral("status_non_vegan"), Theme::red(), QStringLiteral("confidence_medium"),
            Theme::orange(), {QStringLiteral("localHeuristic")},
            {QStringLiteral("reasons: E120, eggs, gelatine, honey, mascarpone, milk"),
                QStringLiteral("warnings: E322, E471, wine")}},
        // A vegan verdict's statement is listed as a reason, in the status's green.
        {"vegan", QStringLiteral("status_vegan"), Theme::green(), QStringLiteral("confidence_high"), Theme::green(),
            {QStringLiteral("openFoodFacts")}, {QStringLiteral("reasons: Marked as vegan")}},
        {"database_says", QStringLiteral("status_non_vegan"), Theme::red(), QStringLiteral("confidence_high"),
            Theme::green(), {QStringLiteral("openFoodFacts")}, {}},
        {"no_data", QStringLiteral("status_unknown"), Theme::gray(), QStringLiteral("confidence_low"), Theme::gray(),
            {QStringLiteral("missingData")}, {QStringLiteral("reasons: Not enough info")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fixture);
        m_controller.setProduct(product(c.fixture));
        EXPECT_EQ(m_controller.statusKey(), c.statusKey);
        EXPECT_EQ(m_controller.statusColor(), c.statusColor);
        EXPECT_EQ(m_controller.confidenceKey(), c.confidenceKey);
        EXPECT_EQ(m_controller.confidenceColor(), c.confidenceColor);
        EXPECT_EQ(sources(), c.sources);
        EXPECT_EQ(groups(), c.groups);
        EXPECT_EQ(m_controller.hasFindings(), !c.groups.isEmpty());
        // Reasons bullet in the status's colour: "No non-vegan ingredients found" is never red.
        for (const QVariant &group : m_controller.findingGroups()) {
            if (group.toMap().value(QStringLiteral("kind")) == QStringLiteral("reasons")) {
                EXPECT_EQ(group.toMap().value(QStringLiteral("color")).value<QColor>(), c.statusColor);
            }
        }
    }

    m_controller.setProduct(product("non_vegan"));
    const QVariantList groupList = m_controller.findingGroups();
    // For non_vegan, reasons come first in red and warnings second in orange.
    EXPECT_EQ(groupList.at(0).toMap().value(QStringLiteral("color")).value<QColor>(), Theme::red());
    EXPECT_EQ(groupList.at(1).toMap().value(QStringLiteral("color")).value<QColor>(), Theme::orange());
    // The chip also carries a translation key for the source's name.
    EXPECT_EQ(m_controller.sources().constFirst().toMap().value(QStringLiteral("nameKey")).toString(),
        QStringLiteral("source_local_heuristic"));
}

TEST_F(VerdictEvidenceControllerTest, ListsTheAvoidancesTheUserTurnedOn)
{
    m_controller.setProduct(product("non_vegan"));
    // With no avoidance turned on there are no rows, and the colour is green.
    EXPECT_TRUE(m_controller.avoidanceRows().isEmpty());
    EXPECT_EQ(m_controller.avoidanceColor(), Theme::green());

    m_store->settings().setBool(QStringLiteral("avoidanceProfileAvoidAlcohol"), true);
    m_store->settings().setBool(QStringLiteral("avoidanceProfileAvoidPalmOil"), true);
    // The controller takes the new flags from the settings store; the test waits until both rows
    // are listed.
    ASSERT_TRUE(test::waitUntil([this] { return m_controller.avoidanceRows().size() == 2; }));
    EXPECT_EQ(m_controller.avoidanceColor(), Theme::orange());

    // The alcohol row comes first: red, with the amount found in the product. The palm oil row is
    // an orange warning.
    const QVariantMap alcohol = m_controller.avoidanceRows().at(0).toMap();
    EXPECT_EQ(alcohol.value(QStringLiteral("id")).toString(), QStringLiteral("alcohol"));
    EXPECT_EQ(alcohol.value(QStringLiteral("symbol")).toString(), QStringLiteral("xmark.octagon.fill"));
    EXPECT_EQ(alcohol.value(QStringLiteral("color")).value<QColor>(), Theme::red());
    EXPECT_EQ(alcohol.value(QStringLiteral("titleKey")).toString(), QStringLiteral("avoidance_match_alcohol_title"));
    EXPECT_EQ(alcohol.value(QStringLiteral("evidenceText")).toString(), QStringLiteral("Found: 1.8 g per 100 g"));

    const QVariantMap palmOil = m_controller.avoidanceRows().at(1).toMap();
    EXPECT_EQ(palmOil.value(QStringLiteral("id")).toString(), QStringLiteral("palm_oil"));
    EXPECT_EQ(palmOil.value(QStringLiteral("symbol")).toString(), QStringLiteral("exclamationmark.triangle.fill"));
    EXPECT_EQ(palmOil.value(QStringLiteral("color")).value<QColor>(), Theme::orange());

    // Turning a flag off takes its row away.
    m_store->settings().setBool(QStringLiteral("avoidanceProfileAvoidAlcohol"), false);
    // The remaining row is palm oil, since only the alcohol flag was turned off.
    ASSERT_TRUE(test::waitUntil([this] { return m_controller.avoidanceRows().size() == 1; }));
}

TEST_F(VerdictEvidenceControllerTest, FollowsTheProductAndTheTheme)
{
    Product *unknown = product("no_data");
    m_controller.setProduct(unknown);
    // The product is edited after being set, so the controller must follow its changes. E471 given
    // as a tag makes the verdict "may contain".
    unknown->setIngredients(QStringLiteral("water, salt, E471"));
    unknown->setAdditives_tags(QStringList {QStringLiteral("en:e471")});
    ASSERT_TRUE(test::waitUntil([this] { return m_controller.statusKey() == QStringLiteral("status_may_contain"); }));
    EXPECT_EQ(groups(), QStringList {QStringLiteral("warnings: E471")});

    // White gets 0.96; every other theme gets 0.92.
    const std::pair<const char *, double> themes[]
        = {{"White", 0.96}, {"Blue", 0.92}, {"Purple", 0.92}, {"Yellow", 0.92}, {"Black", 0.92}};
    for (const auto &[theme, opacity] : themes) {
        m_store->productViewModel().setSelectedColorName(QString::fromLatin1(theme));
        EXPECT_DOUBLE_EQ(m_controller.backgroundOpacity(), opacity) << theme;
    }
}

TEST_F(VerdictEvidenceControllerTest, FollowsALanguageSwitch)
{
    // The flag is set before the product, so the row is there at once and needs no wait.
    m_store->settings().setBool(QStringLiteral("avoidanceProfileAvoidAlcohol"), true);
    m_controller.setProduct(product("non_vegan"));
    ASSERT_EQ(m_controller.avoidanceRows().size(), 1);

    // Without tables every text is its key: the engine's explanations and the evidence line follow at once.
    m_english.clear();
    // Waits for the evidence line to show its raw key, which proves the language switch has taken
    // effect.
    ASSERT_TRUE(test::waitUntil([this] {
        return m_controller.avoidanceRows().constFirst().toMap().value(QStringLiteral("evidenceText")).toString()
            == QStringLiteral("evidence_line_format");
    }));
    // The first group is the reasons group, whose explanation now also shows its key.
    const QVariantMap reasons = m_controller.findingGroups().constFirst().toMap();
    EXPECT_EQ(reasons.value(QStringLiteral("rows")).toList().constFirst().toMap().value(QStringLiteral("explanation")),
        QStringLiteral("additive_non_vegan_warning"));
}

} // namespace
} // namespace ostrel
