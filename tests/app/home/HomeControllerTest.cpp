#include "app/home/HomeController.h"

#include "FixtureServices.h"
#include "HomeTestHistory.h"
#include "WaitUntil.h"
#include "data/SettingsKeys.h"
#include "data/VerdictCache.h"
#include "platform/ColourContrast.h"
#include "platform/Localisation.h"
#include "platform/SettingsStore.h"

#include <QDir>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace ostrel::test {
namespace {

class HomeControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        m_settings = std::make_unique<SettingsStore>(QDir(m_folder.path()).filePath(QStringLiteral("home.ini")));
    }

    [[nodiscard]] int storedRunCount() const { return m_settings->intValue(runCountKey, -100); }

    Localisation m_english {QStringLiteral("en")};
    QTemporaryDir m_folder;
    std::unique_ptr<SettingsStore> m_settings;
};

TEST_F(HomeControllerTest, EveryTenthVisitAsksForAReviewAndStartsCountingAgain)
{
    struct Row
    {
        const char *name;
        std::optional<int> stored; // before the first visit; none: never stored
        int visits;
        bool withRequester;
        int requests;
        int storedAfter;
    };
    const Row rows[] = {
        {"first_visit", std::nullopt, 1, true, 0, 1},
        {"nine_visits", std::nullopt, 9, true, 0, 9},
        {"tenth_visit_asks_and_resets", std::nullopt, 10, true, 1, 0},
        {"eleventh_visit_stores_one", std::nullopt, 11, true, 1, 1},
        {"twentieth_visit_asks_again", std::nullopt, 20, true, 2, 0},
        {"counted_across_runs", 9, 1, true, 1, 0},
        // Counts written by something else never stop the requests for good.
        {"count_past_ten", 15, 10, true, 1, 0},
        {"negative_count", -3, 1, true, 0, 1},
        {"without_requester_counting_goes_on", std::nullopt, 12, false, 0, 2},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        if (row.stored)
            m_settings->setInt(runCountKey, *row.stored);
        else
            m_settings->remove(runCountKey);
        RecordingReviewRequester requester;
        HomeController controller;
        controller.setSettings(m_settings.get());
        if (row.withRequester)
            controller.setReviewRequester(&requester);
        for (int i = 0; i < row.visits; ++i)
            controller.refresh();
        EXPECT_EQ(requester.count(), row.requests);
        EXPECT_EQ(storedRunCount(), row.storedAfter);
    }
}

TEST_F(HomeControllerTest, WithoutSettingsNothingIsCountedOrAsked)
{
    RecordingReviewRequester requester;
    HomeController controller;
    controller.setReviewRequester(&requester);
    for (int i = 0; i < 10; ++i)
        controller.refresh();
    EXPECT_EQ(requester.count(), 0);
}

TEST_F(HomeControllerTest, TwentySixFactsWithTextsOfTheirOwn)
{
    HomeController controller;
    const QStringList facts = controller.facts();
    ASSERT_EQ(facts.size(), 26);
    QSet<QString> distinct;
    for (qsizetype i = 0; i < facts.size(); ++i) {
        const QString key = QStringLiteral("fact%1").arg(i + 1);
        EXPECT_NE(facts.at(i), key) << "no English text for " << key.toStdString();
        EXPECT_FALSE(facts.at(i).trimmed().isEmpty()) << key.toStdString();
        distinct.insert(facts.at(i));
    }
    EXPECT_EQ(distinct.size(), facts.size());
    // Drawn when the controller is made, before any visit.
    EXPECT_TRUE(facts.contains(controller.randomFact()));
}

TEST_F(HomeControllerTest, EachVisitDrawsAFactFromTheWholeList)
{
    HomeController controller;
    QList<int> draws {0, 25, 25, 7, 26, -1};
    QList<int> bounds;
    controller.setRandomSource([&](int bound) {
        bounds.append(bound);
        return draws.takeFirst();
    });
    QSignalSpy announced(&controller, &HomeController::randomFactChanged);
    // A source out of its range (the last two) gives the first fact rather than nothing.
    const int expected[] = {0, 25, 25, 7, 0, 0};
    for (const int index : expected) {
        controller.refresh();
        EXPECT_EQ(controller.factIndex(), index);
        EXPECT_EQ(controller.randomFact(), controller.facts().at(index));
    }
    EXPECT_EQ(bounds, QList<int>(6, 26));
    // The same fact twice in a row is shown anew.
    EXPECT_EQ(announced.count(), 6);
}

TEST_F(HomeControllerTest, SharesAreComputedOnEachVisitOnceTheHistoryIsAnalysed)
{
    const auto store = storeWith(m_folder.path(),
        {entry(Verdict::nonVegan, 4.5), entry(Verdict::vegan, 0), entry(Verdict::mayContain, 0.5),
            entryWithoutProduct()});
    ProductViewModel &model = store->productViewModel();
    HomeController controller;
    controller.setProductViewModel(&model);
    QSignalSpy changed(&controller, &HomeController::sharesChanged);

    // Nothing before the first visit.
    EXPECT_EQ(controller.shares(), HomeShares {});
    // The history has only just been loaded: the shares wait for its analysis instead of making it here.
    ASSERT_TRUE(model.verdictCache()->isPreparing());
    controller.refresh();
    EXPECT_TRUE(controller.sharesPending());
    EXPECT_EQ(changed.count(), 0);
    ASSERT_TRUE(waitUntil([&controller] { return !controller.sharesPending(); }));
    EXPECT_EQ(controller.shares(), (HomeShares {0.5, 0.25, 50, 25}));
    EXPECT_EQ(changed.count(), 1);

    // Between visits the shares stay, even when the history changes.
    auto *extra = model.viewContext()->createScannedProduct();
    extra->setId(QUuid::createUuid());
    ASSERT_TRUE(model.saveContext());
    ASSERT_EQ(model.scannedProducts().size(), 5);
    ASSERT_TRUE(waitUntil([&model] { return !model.verdictCache()->isPreparing(); }));
    EXPECT_EQ(controller.nonVeganPercent(), 50);

    // The next visit sees the new history at once, as it is analysed already.
    controller.refresh();
    EXPECT_FALSE(controller.sharesPending());
    EXPECT_EQ(controller.shares(), (HomeShares {0.4, 0.2, 40, 20}));
    EXPECT_EQ(changed.count(), 2);
    // A visit that finds the same shares announces nothing.
    controller.refresh();
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(HomeControllerTest, AVisitWithoutAHistoryShowsNoShare)
{
    HomeController controller;
    controller.refresh();
    EXPECT_FALSE(controller.sharesPending());
    EXPECT_EQ(controller.shares(), HomeShares {});

    const auto store = storeWith(m_folder.path(), {});
    controller.setProductViewModel(&store->productViewModel());
    controller.refresh();
    ASSERT_TRUE(waitUntil([&controller] { return !controller.sharesPending(); }));
    EXPECT_EQ(controller.shares(), HomeShares {});
}

TEST_F(HomeControllerTest, TextIsWhiteOnlyOnBlackAndTheRingCardsDarkOnlyOnWhite)
{
    const auto store = storeWith(m_folder.path(), {});
    ProductViewModel &model = store->productViewModel();
    HomeController controller;
    // Without a view model: the theme a fresh installation starts with, Black.
    EXPECT_EQ(controller.textColor(), QColor(Qt::white));
    EXPECT_FALSE(controller.darkRingCards());

    controller.setProductViewModel(&model);
    QSignalSpy themeChanged(&controller, &HomeController::themeChanged);
    struct Row
    {
        GradientColor theme;
        QColor text;
        bool darkCards;
    };
    const Row rows[] = {
        {GradientColor::White, Qt::black, true},
        {GradientColor::Blue, Qt::black, false},
        {GradientColor::Purple, Qt::black, false},
        {GradientColor::Yellow, Qt::black, false},
        {GradientColor::Black, Qt::white, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(rawValue(row.theme).toStdString());
        const int before = themeChanged.count();
        model.setSelectedColor(row.theme);
        EXPECT_GT(themeChanged.count(), before);
        EXPECT_EQ(controller.textColor(), row.text);
        EXPECT_EQ(controller.darkRingCards(), row.darkCards);
        EXPECT_EQ(controller.whiteText(), row.text == QColor(Qt::white));
    }
}

// The map button's white title lies on a gradient: it must read as body text at both ends and everywhere
// between, as Qt Quick draws the gradient, while the button stays green at its start and blue at its end.
TEST_F(HomeControllerTest, TheMapButtonsTitleIsReadableAcrossItsGradient)
{
    const QColor leading = HomeController::mapButtonLeadingColor();
    const QColor trailing = HomeController::mapButtonTrailingColor();
    const QColor text = HomeController::mapButtonTextColor();
    for (int step = 0; step <= 20; ++step) {
        const double fraction = step / 20.0;
        SCOPED_TRACE(fraction);
        EXPECT_GE(contrastRatio(text, mixInSrgb(leading, trailing, fraction)), 4.5);
    }
    EXPECT_GT(leading.green(), std::max(leading.red(), leading.blue()));
    EXPECT_GT(trailing.blue(), std::max(trailing.red(), trailing.green()));

    // QML reads the same colours through the properties.
    HomeController controller;
    EXPECT_EQ(controller.property("mapButtonLeadingColor").value<QColor>(), leading);
    EXPECT_EQ(controller.property("mapButtonTrailingColor").value<QColor>(), trailing);
    EXPECT_EQ(controller.property("mapButtonTextColor").value<QColor>(), text);
}

} // namespace
} // namespace ostrel::test
