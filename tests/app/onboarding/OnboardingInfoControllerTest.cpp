/*
 * Tests the controller behind one onboarding page: how it chooses a picture, how it lays out card,
 * text and spacing for a page size, and how it plays its entrance. Picture choice tries an
 * animation first, then a symbol, then an image asset, and falls back to the emoji. The entrance
 * runs on a manual main queue: the card comes at 100 ms, the title at 250 ms and the text at 400
 * ms, each reported through its own signal. The fixture records these signals as a list of moves.
 * Leaving, replaying or resetting drops the steps that are still to come.
 */
#include "app/onboarding/OnboardingInfoController.h"

#include "platform/ManualMainQueue.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

namespace ostrel {

// Lets gtest print a Picture in failure messages: the kind as a number, then the name and the
// fallback image name.
void PrintTo(const OnboardingInfoController::Picture &picture, std::ostream *out)
{
    *out << int(picture.kind) << " " << picture.name.toStdString() << " / " << picture.fallbackImageName.toStdString();
}

namespace {

using namespace std::chrono_literals;
using Kind = OnboardingInfoController::PictureKind;
using Motion = OnboardingInfoController::Motion;

// Builds an item with a fixed title and text, so only the emoji, image and animation differ
// between cases.
OnboardingItem item(const QString &emoji, const QString &image, std::optional<QString> animation = std::nullopt)
{
    return OnboardingItem(emoji, image, QStringLiteral("Title"), QStringLiteral("Text"), std::move(animation));
}

TEST(OnboardingPicture, TakesTheFirstPictureThatApplies)
{
    // The platform here knows only "leaf" as a symbol of its own.
    const auto platformSymbols = [](const QString &name) { return name == QLatin1String("leaf"); };
    // An animation name wins even when empty, and the item's image becomes its fallback. Without
    // one, a symbol wins over a resource image, and the emoji is used only when there is no image.
    const struct
    {
        const char *name;
        OnboardingItem item;
        OnboardingInfoController::Picture picture;
    } cases[] = {
        {"an animation, its image standing in",
            item(QStringLiteral("🌱"), QStringLiteral("onboard2"), QStringLiteral("Animation - 2")),
            {Kind::Animation, QStringLiteral("Animation - 2"), QStringLiteral("onboard2")}},
        {"an animation without a stand-in", item(QString(), QString(), QStringLiteral("Animation - 1")),
            {Kind::Animation, QStringLiteral("Animation - 1"), QString()}},
        {"an empty animation name is still one", item(QString(), QStringLiteral("star.fill"), QString()),
            {Kind::Animation, QString(), QStringLiteral("star.fill")}},
        {"a symbol every platform has", item(QString(), QStringLiteral("star.fill")),
            {Kind::Symbol, QStringLiteral("star.fill"), QString()}},
        {"another one", item(QString(), QStringLiteral("barcode.viewfinder")),
            {Kind::Symbol, QStringLiteral("barcode.viewfinder"), QString()}},
        {"a symbol the platform knows", item(QString(), QStringLiteral("leaf")),
            {Kind::Symbol, QStringLiteral("leaf"), QString()}},
        {"a picture of the resources", item(QStringLiteral("🌱"), QStringLiteral("offline")),
            {Kind::ImageAsset, QStringLiteral("offline"), QString()}},
        {"no image: the emoji", item(QStringLiteral("🌱"), QString()), {Kind::Emoji, QStringLiteral("🌱"), QString()}},
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(OnboardingInfoController::choosePicture(entry.item, platformSymbols), entry.picture);
    }
}

// Sizes as the pager gives them: the page's column is the window's width less 64 and its height the window's
// less about 226 (skip button, page dots, next button and margins), about 174 in a window under 600 high: 306 in
// the smallest window, and about 146 there with the store's notice above the onboarding, which gives the page the
// smallest window's 306 as its least height.
TEST(OnboardingPageLayout, TheTextKeepsItsRoomAndTheCardGivesWayFirst)
{
    // Inputs are the page size, the measured text height and the least height. Outputs are the
    // spacing, card side and column height.
    struct Case
    {
        const char *name;
        QSizeF page;
        qreal textHeight;
        qreal leastHeight;
        qreal spacing;
        qreal cardSide;
        qreal height;
    };
    // When the page is too short for even the least card, the column grows to the sum of its parts
    // and scrolls. For example, 185 + 20 + 6 * 4 + 48 = 277.
    const Case cases[] = {
        {"default window: the full card", {326, 618}, 150, 0, 24, 280, 618},
        {"390x560: a smaller card, closer parts", {326, 334}, 150, 0, 8, 116, 334},
        {"a least height under the page's changes nothing", {326, 334}, 150, 306, 8, 116, 334},
        {"320x480: a small card, the parts close together", {256, 306}, 185, 306, 4, 77, 306},
        {"320x480 under a notice: as in the smallest window, scrolling", {256, 146}, 185, 306, 4, 77, 306},
        {"just room for the least card", {256, 277}, 185, 0, 4, 48, 277},
        {"too short for the least card: still the card and the whole text, scrolling", {256, 146}, 185, 0, 4, 48, 277},
        {"text taller than the page", {256, 100}, 150, 0, 4, 48, 242},
        {"narrow and tall: the card as wide as the page", {100, 800}, 150, 0, 24, 100, 800},
        {"narrower than the least card, and short", {40, 100}, 150, 0, 4, 40, 234},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // pageLayout is static, so the cases need no controller.
        const auto layout = OnboardingInfoController::pageLayout(c.page, c.textHeight, c.leastHeight);
        EXPECT_DOUBLE_EQ(layout.spacing, c.spacing);
        EXPECT_DOUBLE_EQ(layout.cardSide, c.cardSide);
        EXPECT_DOUBLE_EQ(layout.height, c.height);
        // Whatever is shown fits the column, which is never shorter than the page.
        EXPECT_LE(c.textHeight + 20 + 6 * layout.spacing + layout.cardSide, layout.height);
        EXPECT_GE(layout.height, c.page.height());
    }

    OnboardingInfoController controller;
    QSignalSpy changed(&controller, &OnboardingInfoController::layoutChanged);
    controller.setPageSize({326, 334});
    controller.setTextHeight(150);
    // Each of the two setters here emits layoutChanged once.
    EXPECT_EQ(changed.count(), 2);
    EXPECT_DOUBLE_EQ(controller.cardSide(), 116);
    EXPECT_DOUBLE_EQ(controller.spacing(), 8);
    EXPECT_DOUBLE_EQ(controller.contentHeight(), 334);
    // With a least height of 334, shrinking the page to 146 keeps the column at 334 and the card
    // at 116.
    controller.setLeastHeight(334);
    controller.setPageSize({326, 146});
    EXPECT_EQ(changed.count(), 4);
    EXPECT_DOUBLE_EQ(controller.cardSide(), 116);
    EXPECT_DOUBLE_EQ(controller.contentHeight(), 334);
}

TEST(OnboardingPicture, AsksTheBundledSymbolsAndFindsTheStandInPictures)
{
    OnboardingInfoController page;
    page.setItem(item(QString(), QStringLiteral("checkmark")));
    // checkmark is found among the bundled symbols.
    EXPECT_EQ(page.pictureKind(), Kind::Symbol);
    page.setItem(item(QString(), QStringLiteral("onboard2")));
    EXPECT_EQ(page.pictureKind(), Kind::ImageAsset);
    // onboard2 is a resource image, found as an SVG under qrc:/images.
    EXPECT_EQ(page.imageSource(), QUrl(QStringLiteral("qrc:/images/onboard2.svg")));
    page.setItem(item(QString(), QStringLiteral("no-such-picture")));
    EXPECT_EQ(page.pictureKind(), Kind::ImageAsset);
    // A name that is neither a symbol nor a resource still counts as an image asset, with an empty
    // source.
    EXPECT_TRUE(page.imageSource().isEmpty());
}

// What the view is told, part by part.
struct Move
{
    const char *part;
    Motion motion;
    // A scale for the card, and an offset for the title and the text.
    double offsetOrScale;
    double opacity;

    // The defaulted equality lets whole lists of moves be compared with EXPECT_EQ.
    friend bool operator==(const Move &, const Move &) = default;
};

// Lets gtest print a Move when a comparison fails.
void PrintTo(const Move &move, std::ostream *out)
{
    *out << move.part << " " << int(move.motion) << " " << move.offsetOrScale << " " << move.opacity;
}

class OnboardingEntranceTest : public ::testing::Test
{
protected:
    // Each part's signal records that part's motion and values at the moment it fires, so the list
    // keeps the order the view sees.
    OnboardingEntranceTest()
    {
        QObject::connect(&page, &OnboardingInfoController::cardMoved, [this] {
            moves.push_back({"card", page.cardMotion(), page.imageScale(), page.imageOpacity()});
        });
        QObject::connect(&page, &OnboardingInfoController::titleMoved, [this] {
            moves.push_back({"title", page.titleMotion(), page.titleOffset(), page.titleOpacity()});
        });
        QObject::connect(&page, &OnboardingInfoController::contentMoved, [this] {
            moves.push_back({"content", page.contentMotion(), page.contentOffset(), page.contentOpacity()});
        });
    }

    // Takes the moves so far.
    std::vector<Move> taken() { return std::exchange(moves, {}); }

    // Hidden means the card at scale 0.8 and the title and text offset by 30, all three fully
    // transparent.
    static std::vector<Move> hiddenAll(Motion motion)
    {
        return {{"card", motion, 0.8, 0}, {"title", motion, 30, 0}, {"content", motion, 30, 0}};
    }

    // Declared before the page, so the queue is built before it and destroyed after it.
    ManualMainQueue queue;
    OnboardingInfoController page;
    std::vector<Move> moves;
};

TEST_F(OnboardingEntranceTest, StartsHiddenAndComesInCardTitleText)
{
    EXPECT_EQ(page.animationState(), OnboardingAnimationState::hidden());
    // Becoming active hides every part at once, then schedules the entrance.
    page.setActive(true);
    EXPECT_EQ(taken(), hiddenAll(Motion::Immediate));

    const struct
    {
        std::chrono::milliseconds at;
        std::vector<Move> moves;
    } steps[] = {
        {99ms, {}},
        {100ms, {{"card", Motion::Spring, 1, 1}}},
        {249ms, {}},
        {250ms, {{"title", Motion::Spring, 0, 1}}},
        {399ms, {}},
        {400ms, {{"content", Motion::Spring, 0, 1}}},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.at.count());
        // Advances to each absolute time. The checks at 99, 249 and 399 ms show that no step fires
        // early.
        queue.advanceBy(step.at - queue.now());
        EXPECT_EQ(taken(), step.moves);
    }
    EXPECT_EQ(page.animationState(), OnboardingAnimationState::shown());
}

TEST_F(OnboardingEntranceTest, LeavingEasesOutAndDropsWhatWasStillToCome)
{
    page.setActive(true);
    // At 150 ms only the card has come in.
    queue.advanceBy(150ms);
    taken();

    page.setActive(false);
    // Leaving eases all three parts back to hidden.
    EXPECT_EQ(taken(), hiddenAll(Motion::EaseOut));
    queue.advanceBy(1s);
    // The title and text steps that were due at 250 and 400 ms never fire.
    EXPECT_TRUE(taken().empty());
    EXPECT_EQ(page.animationState(), OnboardingAnimationState::hidden());

    // Coming back plays the whole entrance again from hidden, at once.
    page.setActive(true);
    EXPECT_EQ(taken(), hiddenAll(Motion::Immediate));
    queue.advanceBy(400ms);
    EXPECT_EQ(taken().size(), 3u);
    EXPECT_EQ(page.animationState(), OnboardingAnimationState::shown());
}

TEST_F(OnboardingEntranceTest, ReplayingDropsTheEarlierSteps)
{
    page.playEntranceAnimation();
    queue.advanceBy(200ms);
    // The replay at 200 ms restarts the schedule from that moment.
    page.playEntranceAnimation();
    taken();
    // The first play's title step (due at 250 ms) must not show the title before the second play's card.
    queue.advanceBy(99ms);
    EXPECT_TRUE(taken().empty());
    queue.advanceBy(1ms);
    // The card comes 100 ms after the replay.
    EXPECT_EQ(taken(), (std::vector<Move> {{"card", Motion::Spring, 1, 1}}));
    queue.advanceBy(1s);
    // Then the title and the text, each once.
    EXPECT_EQ(taken().size(), 2u);
}

TEST_F(OnboardingEntranceTest, AppearingPlaysOnlyTheActivePage)
{
    // A page that is not active plays nothing when it appears.
    page.appear();
    queue.advanceBy(1s);
    EXPECT_TRUE(taken().empty());

    // A page that QML builds as the active one waits for its appearance instead of playing while being built.
    OnboardingInfoController built;
    // classBegin and componentComplete bracket QML construction, and setting active between them
    // schedules nothing.
    built.classBegin();
    built.setActive(true);
    built.componentComplete();
    queue.advanceBy(1s);
    EXPECT_EQ(built.animationState(), OnboardingAnimationState::hidden());
    // Only appear starts the entrance, and 400 ms later all three parts are shown.
    built.appear();
    queue.advanceBy(400ms);
    EXPECT_EQ(built.animationState(), OnboardingAnimationState::shown());

    // A reset hides at once and drops the steps to come.
    built.playEntranceAnimation();
    queue.advanceBy(100ms);
    // The reset comes after the card step, and the card's motion is immediate.
    built.resetAnimation();
    EXPECT_EQ(built.cardMotion(), Motion::Immediate);
    queue.advanceBy(1s);
    EXPECT_EQ(built.animationState(), OnboardingAnimationState::hidden());
}

} // namespace
} // namespace ostrel
