/*
 * Tests the onboarding items, the manager that loads them and the screen controller, against a
 * settings file in a temporary folder and a manual main queue. Items compare on all six fields.
 * The manager builds three pages whose texts are looked up in the current language when they load.
 * The controller has no pages until appear is called. It then moves through them by next, skip and
 * swipe with clamped indices, and picks the gradient, text colour and skip plate for each page. It
 * writes the completion flag only when next is pressed on the last page, and marks each press as
 * animating for 100 ms, released through the queue.
 */
#include "app/onboarding/OnboardingController.h"
#include "app/onboarding/OnboardingItem.h"
#include "app/onboarding/OnboardingManager.h"
#include "data/SettingsKeys.h"

#include "platform/ColourContrast.h"
#include "platform/Localisation.h"
#include "platform/ManualMainQueue.h"
#include "platform/SettingsStore.h"

#include <QSet>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace ostrel {
namespace {

using namespace std::chrono_literals;

// The key that onboarding's completion is stored under; the finish test expects it to be the only
// key written.
const QString completedKey = hasCompletedOnboardingKey;

TEST(OnboardingItem, EqualOnlyWhenAllSixFieldsAre)
{
    const QUuid id = QUuid::createUuid();
    // Built with a known id, so each case below can change exactly one field.
    const OnboardingItem base(id, QStringLiteral("🌱"), QStringLiteral("onboard2"), QStringLiteral("Title"),
        QStringLiteral("Text"), QStringLiteral("Animation - 2"));
    // A copy equals its source.
    EXPECT_EQ(base, OnboardingItem(base));

    const struct
    {
        const char *field;
        OnboardingItem other;
    } differing[] = {
        {"id",
            OnboardingItem(QUuid::createUuid(), base.emoji(), base.image(), base.title(), base.content(),
                base.localAnimationName())},
        {"emoji",
            OnboardingItem(
                id, QStringLiteral("🥕"), base.image(), base.title(), base.content(), base.localAnimationName())},
        {"image",
            OnboardingItem(
                id, base.emoji(), QStringLiteral("offline"), base.title(), base.content(), base.localAnimationName())},
        {"title",
            OnboardingItem(
                id, base.emoji(), base.image(), QStringLiteral("Other"), base.content(), base.localAnimationName())},
        {"content",
            OnboardingItem(
                id, base.emoji(), base.image(), base.title(), QStringLiteral("Other"), base.localAnimationName())},
        {"animation name", OnboardingItem(id, base.emoji(), base.image(), base.title(), base.content(), std::nullopt)},
        // An empty name is still a name.
        {"empty animation name",
            OnboardingItem(id, base.emoji(), base.image(), base.title(), base.content(), QString())},
    };
    // Each entry differs from base in one field only, so each must compare unequal.
    for (const auto &entry : differing) {
        SCOPED_TRACE(entry.field);
        EXPECT_FALSE(base == entry.other);
    }
    // Items made without an identifier get a fresh one each.
    EXPECT_FALSE(OnboardingItem(QString(), QString(), QString(), QString())
        == OnboardingItem(QString(), QString(), QString(), QString()));
}

TEST(OnboardingManager, LoadsThreePagesInTheLanguageOfTheMoment)
{
    // Texts are looked up in English while this localisation lives. Clearing it later makes
    // lookups return the bare keys.
    Localisation english(QStringLiteral("en"));
    OnboardingManager manager;
    // A new manager holds no items until loadItems runs.
    EXPECT_TRUE(manager.items().isEmpty());

    QSignalSpy changed(&manager, &OnboardingManager::itemsChanged);
    manager.loadItems();
    // One load emits one itemsChanged.
    EXPECT_EQ(changed.count(), 1);
    const QList<OnboardingItem> items = manager.items();
    ASSERT_EQ(items.size(), 3);
    const struct
    {
        const char *image;
        const char *titleKey;
        const char *contentKey;
        const char *animation;
    } expected[] = {
        {"barcode.viewfinder", "onboarding_1_title", "onboarding_1_content", "Animation - 1"},
        {"onboard2", "onboarding_2_title", "onboarding_2_content", "Animation - 2"},
        {"offline", "onboarding_3_title", "onboarding_3_content", "Animation - 3"},
    };
    QSet<QUuid> ids;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const OnboardingItem &item = items.at(i);
        EXPECT_EQ(item.image(), QLatin1String(expected[i].image));
        EXPECT_EQ(item.localAnimationName(), QString::fromLatin1(expected[i].animation));
        // The loaded pages carry no emoji.
        EXPECT_TRUE(item.emoji().isEmpty());
        // English texts, not the bare keys.
        EXPECT_EQ(item.title(), qtTrId(expected[i].titleKey));
        EXPECT_NE(item.title(), QLatin1String(expected[i].titleKey));
        EXPECT_EQ(item.content(), qtTrId(expected[i].contentKey));
        EXPECT_NE(item.content(), QLatin1String(expected[i].contentKey));
        ids.insert(item.id());
    }
    // Three distinct ids: each page gets its own.
    EXPECT_EQ(ids.size(), 3);

    // Texts are looked up when loading: pages loaded earlier keep theirs, a new load takes the current ones,
    // each page with a new identifier.
    english.clear();
    EXPECT_EQ(manager.items().first().title(), items.first().title());
    manager.loadItems();
    EXPECT_EQ(manager.items().first().title(), QLatin1String("onboarding_1_title"));
    EXPECT_NE(manager.items().first().id(), items.first().id());
    // itemValues holds the same three items as variants, and the first unwraps to the first item.
    EXPECT_EQ(manager.itemValues().size(), 3);
    EXPECT_EQ(manager.itemValues().first().value<OnboardingItem>(), manager.items().first());
}

class OnboardingControllerTest : public ::testing::Test
{
protected:
    // The controller writes completion to this store, which is backed by an ini file in the
    // temporary folder.
    OnboardingControllerTest() { controller.setSettings(&settings); }

    // Reads the store's file through a separate QSettings, so it lists the keys found in the file.
    [[nodiscard]] QStringList storedKeys() const
    {
        return QSettings(settings.filePath(), QSettings::IniFormat).allKeys();
    }

    // Declared before the settings, because members are built in declaration order and the
    // settings path is taken from this folder.
    QTemporaryDir folder;
    SettingsStore settings {folder.filePath(QStringLiteral("settings.ini"))};
    // Declared before the controller, so the queue is built before it and destroyed after it.
    ManualMainQueue queue;
    OnboardingController controller;
};

TEST_F(OnboardingControllerTest, HasNoPagesUntilItAppears)
{
    // Before appear there are no pages. Index 0 is then neither the last page nor one that shows
    // skip.
    EXPECT_EQ(controller.pageCount(), 0);
    EXPECT_EQ(controller.currentPageIndex(), 0);
    EXPECT_FALSE(controller.isLastPage());
    EXPECT_FALSE(controller.showsSkip());
    // Nothing to finish: the button neither moves nor writes.
    controller.advance();
    EXPECT_EQ(controller.currentPageIndex(), 0);
    EXPECT_TRUE(storedKeys().isEmpty());

    // appear loads the three pages, and the first page shows skip.
    controller.appear();
    EXPECT_EQ(controller.pageCount(), 3);
    EXPECT_TRUE(controller.showsSkip());
    EXPECT_FALSE(controller.isLastPage());
}

TEST_F(OnboardingControllerTest, MovesThroughThePagesByEveryWay)
{
    controller.appear();
    using Step = std::function<void(OnboardingController &)>;
    const struct
    {
        const char *name;
        int from;
        Step step;
        int to;
        // Next and swipes expect a spring response of 0.5 and skip expects 0.6. The damping is 0.8
        // for every move.
        qreal springResponse;
    } cases[] = {
        {"next from the first", 0, [](auto &c) { c.advance(); }, 1, 0.5},
        {"next from the second", 1, [](auto &c) { c.advance(); }, 2, 0.5},
        {"skip from the first", 0, [](auto &c) { c.skipToLastPage(); }, 2, 0.6},
        {"skip from the second", 1, [](auto &c) { c.skipToLastPage(); }, 2, 0.6},
        {"swipe back", 2, [](auto &c) { c.setCurrentPageIndex(1); }, 1, 0.5},
        {"swipe past the last", 2, [](auto &c) { c.setCurrentPageIndex(3); }, 2, 0.5},
        {"swipe before the first", 0, [](auto &c) { c.setCurrentPageIndex(-1); }, 0, 0.5},
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.name);
        // Each case first goes to its own starting page, so no case depends on where the one
        // before ended.
        controller.setCurrentPageIndex(entry.from);
        ASSERT_EQ(controller.currentPageIndex(), entry.from);
        QSignalSpy moved(&controller, &OnboardingController::currentPageIndexChanged);
        entry.step(controller);
        EXPECT_EQ(controller.currentPageIndex(), entry.to);
        // A step that leaves the index where it was emits no change signal, such as a swipe to 3
        // or to -1 that is clamped to 2 or to 0.
        EXPECT_EQ(moved.count(), entry.to == entry.from ? 0 : 1);
        // The spring is checked only when the page moved.
        if (entry.to != entry.from) {
            EXPECT_DOUBLE_EQ(controller.pageSpringResponse(), entry.springResponse);
            EXPECT_DOUBLE_EQ(controller.pageSpringDamping(), 0.8);
        }
        // Only page 2 is the last page, and skip shows on pages 0 and 1.
        EXPECT_EQ(controller.isLastPage(), entry.to == 2);
        EXPECT_EQ(controller.showsSkip(), entry.to < 2);
    }
    // No way through the pages finishes onboarding.
    EXPECT_TRUE(storedKeys().isEmpty());
}

TEST_F(OnboardingControllerTest, BackgroundColoursFollowThePage)
{
    controller.appear();
    // The gradient pair of each of the three pages, first colour then second.
    const char *pairs[][2] = {{"#667eea", "#764ba2"}, {"#11998e", "#38ef7d"}, {"#ee0979", "#ff6a00"}};
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        controller.setCurrentPageIndex(page);
        const QList<QColor> colours = controller.currentGradientColors();
        ASSERT_EQ(colours.size(), 2);
        EXPECT_EQ(colours.at(0), QColor(QLatin1String(pairs[page][0])));
        EXPECT_EQ(colours.at(1), QColor(QLatin1String(pairs[page][1])));
        // The leading and trailing colours are the pair's first and second.
        EXPECT_EQ(controller.leadingColor(), colours.at(0));
        EXPECT_EQ(controller.trailingColor(), colours.at(1));
        // The variant form of the gradient also holds two colours.
        EXPECT_EQ(controller.currentGradientColorValues().size(), 2);
    }
}

// The texts stand in the middle of the diagonal gradient: white on the second page's light green read at
// about 2:1, so that page's texts (and "skip") take a deep shade of its colours.
TEST_F(OnboardingControllerTest, PageTextsReadOnTheirColours)
{
    controller.appear();
    const QList<QList<QColor>> pairs = OnboardingController::gradientColors();
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        const QColor text = OnboardingController::pageTextColor(page);
        // The half-way sRGB mix of the pair is the middle of the gradient, where the texts sit.
        const QColor middle = mixInSrgb(pairs.at(page).at(0), pairs.at(page).at(1), 0.5);
        // At least 4.5:1, the usual contrast threshold for body text.
        EXPECT_GE(contrastRatio(text, middle), 4.5);
        // A text colour other than white must also read on both ends of the gradient. White is
        // checked only against the middle.
        if (text != QColor(Qt::white)) {
            EXPECT_GE(contrastRatio(text, pairs.at(page).at(0)), 4.5);
            EXPECT_GE(contrastRatio(text, pairs.at(page).at(1)), 4.5);
        }
        controller.setCurrentPageIndex(page);
        EXPECT_EQ(controller.textColor(), text);
    }
    // Page 0 keeps white text, and page 1 takes a deep shade.
    EXPECT_EQ(OnboardingController::pageTextColor(0), QColor(Qt::white));
    EXPECT_NE(OnboardingController::pageTextColor(1), QColor(Qt::white));
}

// "Skip" sits in the top corner, where the background's white light and particles drift under it: white on the
// first page read at 2.5:1 there. White "skip" gets an opaque plate it reads on; a page's deep text keeps the
// light veil, as whatever light comes behind it only adds to its contrast.
TEST_F(OnboardingControllerTest, SkipReadsWhateverLightIsBehindIt)
{
    controller.appear();
    const QList<QList<QColor>> pairs = OnboardingController::gradientColors();
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        const QColor text = OnboardingController::pageTextColor(page);
        const QColor fill = OnboardingController::pageSkipFill(page);
        // The fill is either fully opaque, and then the text is checked against the plate alone,
        // or fully transparent.
        if (fill.alpha() == 255) {
            EXPECT_GE(contrastRatio(text, fill), 4.5);
        } else {
            EXPECT_EQ(fill.alpha(), 0);
            const QColor &first = pairs.at(page).at(0);
            const QColor &last = pairs.at(page).at(1);
            // Without a plate, the text must read on the first colour, the middle and the last
            // colour, each with white light of opacity 0 to 0.9 composited over it.
            for (const QColor &background : {first, mixInSrgb(first, last, 0.5), last}) {
                for (const double light : {0.0, 0.3, 0.6, 0.9})
                    EXPECT_GE(contrastRatio(text, composite(QColor::fromRgbF(1, 1, 1, light), background)), 4.5)
                        << light;
            }
        }
        controller.setCurrentPageIndex(page);
        EXPECT_EQ(controller.skipFillColor(), fill);
    }
    // Page 0's white skip gets the opaque plate.
    EXPECT_EQ(OnboardingController::pageSkipFill(0).alpha(), 255);
}

TEST_F(OnboardingControllerTest, NextPressesInForAMoment)
{
    controller.appear();
    QSignalSpy pressed(&controller, &OnboardingController::isAnimatingChanged);
    // A press sets isAnimating at once and clears it 100 ms later.
    controller.advance();
    EXPECT_TRUE(controller.isAnimating());
    queue.advanceBy(99ms);
    EXPECT_TRUE(controller.isAnimating());
    queue.advanceBy(1ms);
    EXPECT_FALSE(controller.isAnimating());
    // Two changes: one at the press and one at the release.
    EXPECT_EQ(pressed.count(), 2);

    // The first press's release is not put off by a second press.
    controller.advance();
    queue.advanceBy(50ms);
    // The second press comes 50 ms after the first, while the first is still held.
    controller.advance();
    queue.advanceBy(50ms);
    // At 100 ms the first press's release clears the state, even though the second press came at
    // 50 ms.
    EXPECT_FALSE(controller.isAnimating());
    queue.advanceBy(50ms);
    // At 150 ms the state is still cleared.
    EXPECT_FALSE(controller.isAnimating());
}

TEST_F(OnboardingControllerTest, FinishStoresCompletionAndNothingElse)
{
    controller.appear();
    controller.skipToLastPage();
    QSignalSpy moved(&controller, &OnboardingController::currentPageIndexChanged);
    QSignalSpy written(&settings, &SettingsStore::valueChanged);

    // Next on the last page stores the completion flag instead of moving.
    controller.advance();
    EXPECT_TRUE(settings.boolValue(completedKey));
    // The flag is the only key in the file, and exactly one valueChanged is emitted, naming it.
    EXPECT_EQ(storedKeys(), QStringList {completedKey});
    ASSERT_EQ(written.count(), 1);
    EXPECT_EQ(written.first().first().toString(), completedKey);
    EXPECT_EQ(controller.currentPageIndex(), 2);
    // The page stays at 2, and no index signal is emitted.
    EXPECT_EQ(moved.count(), 0);
    // The press still springs back.
    EXPECT_TRUE(controller.isAnimating());
    queue.advanceBy(100ms);
    EXPECT_FALSE(controller.isAnimating());
}

TEST_F(OnboardingControllerTest, ReleaseAfterTheScreenWentAwayIsDropped)
{
    // A controller with its own lifetime, so it can be destroyed while its release is still
    // queued.
    auto gone = std::make_unique<OnboardingController>();
    gone->appear();
    gone->advance();
    gone.reset();
    // Once the controller that queued the release is gone, advancing the queue is expected to
    // return 0.
    EXPECT_EQ(queue.advanceBy(200ms), 0);
}

TEST(OnboardingControllerOrbits, LightsStartWhereTheOrbitsBegin)
{
    // A 400 by 800 area: the expected offsets are given in its units.
    const QSizeF size(400, 800);
    const struct
    {
        qreal phase;
        QPointF white;
        QPointF coloured;
    } cases[] = {
        {0, {0, -80}, {120, 480}},
        {0.25, {120, -160}, {200, 520}},
        {0.5, {0, -240}, {280, 480}},
        {1, {0, -80}, {120, 480}},
    };
    // Phase 1 gives the same offsets as phase 0. Light 0 starts at (0, -80), which is -0.1 of the
    // height. Light 1 starts at (120, 480), which is 0.3 of the width and 0.6 of the height.
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.phase);
        const QPointF white = OnboardingController::glowOffset(0, entry.phase, size);
        const QPointF coloured = OnboardingController::glowOffset(1, entry.phase, size);
        // Compared within 1e-9 rather than exactly, since the offsets are computed doubles.
        EXPECT_NEAR(white.x(), entry.white.x(), 1e-9);
        EXPECT_NEAR(white.y(), entry.white.y(), 1e-9);
        EXPECT_NEAR(coloured.x(), entry.coloured.x(), 1e-9);
        EXPECT_NEAR(coloured.y(), entry.coloured.y(), 1e-9);
    }
}

} // namespace
} // namespace ostrel
