/*
 * Decides what picture an onboarding page's card shows, shares the page's height out among its
 * parts, and stages the entrance of the card, title and text. setItem refreshes the cached
 * Picture, and the layout getters recompute pageLayout from the three stored sizes on every read.
 * setActive, appear, playEntranceAnimation and resetAnimation all go through hideAll and the three
 * move methods, which write m_state and a motion and then signal the view. Each delayed entrance
 * step carries the generation it was posted under and acts only while m_generation still equals
 * it.
 */
#include "app/onboarding/OnboardingInfoController.h"

#include "platform/Icons.h"
#include "platform/LocalAnimationResolver.h"
#include "platform/MainQueue.h"

#include <algorithm>
#include <array>

namespace ostrel {

namespace {

// Symbols every platform has, taken as symbols without asking.
const std::array<QString, 4> knownSymbols {QStringLiteral("barcode.viewfinder"), QStringLiteral("checkmark.circle"),
    QStringLiteral("star.fill"), QStringLiteral("heart.fill")};

} // namespace

OnboardingInfoController::Picture OnboardingInfoController::choosePicture(
    const OnboardingItem &item, const SymbolTest &isSystemSymbol)
{
    if (const std::optional<QString> animation = item.localAnimationName())
        return {PictureKind::Animation, *animation, item.image()};
    const QString image = item.image();
    if (!image.isEmpty()) {
        // The fixed list is tried before isSystemSymbol, and an empty isSystemSymbol is skipped,
        // so then only the four listed names count as symbols.
        const bool symbol = std::find(knownSymbols.begin(), knownSymbols.end(), image) != knownSymbols.end()
            || (isSystemSymbol && isSystemSymbol(image));
        return {symbol ? PictureKind::Symbol : PictureKind::ImageAsset, image, {}};
    }
    // With no animation and no image the emoji is used, even an empty one.
    return {PictureKind::Emoji, item.emoji(), {}};
}

OnboardingInfoController::Picture OnboardingInfoController::choosePicture(const OnboardingItem &item)
{
    // The default test counts a name as a symbol when Icons::lookup finds it.
    return choosePicture(item, [](const QString &name) { return Icons::lookup(name).has_value(); });
}

OnboardingInfoController::PageLayout OnboardingInfoController::pageLayout(
    const QSizeF &page, qreal textHeight, qreal leastHeight)
{
    constexpr qreal fullSpacing = 24;
    constexpr qreal leastSpacing = 8;
    constexpr qreal cardGap = 20;
    constexpr qreal largestCard = 280;
    constexpr qreal comfortableCard = 120;
    constexpr qreal leastCard = 64;
    // On the shortest pages the parts close up further before the card goes: a small picture still says
    // which page this is.
    constexpr qreal tightSpacing = 4;
    constexpr qreal smallestCard = 48;
    // With the card, six spaces lie between the column's seven parts.
    constexpr int spacesWithCard = 6;

    // A page shorter than the least height lays out as one of that height, and scrolls.
    const qreal height = std::max(page.height(), leastHeight);
    // A negative width clamps to 0, and every branch then returns a card of 0; the cap also keeps
    // the square card within the page's width.
    const qreal widest = std::clamp<qreal>(page.width(), 0, largestCard);
    // Room left for the card and the six spaces once the text and the 20 under the card are taken.
    // Example: a 375 x 600 page with 200 of text leaves 380.
    const qreal room = height - textHeight - cardGap;
    const auto cardFor = [&](qreal spacing) { return std::min(widest, room - spacesWithCard * spacing); };
    const auto fitting = [&](qreal spacing, qreal card) { return PageLayout {spacing, card, height}; };
    // Full spacing stays while the card can still be comfortable, or as wide as the page where
    // that is narrower. Example: 380 of room gives min(280, 380 - 144) = 236, at least 120, so
    // spacing 24 and card 236.
    if (cardFor(fullSpacing) >= std::min(comfortableCard, widest))
        return fitting(fullSpacing, cardFor(fullSpacing));
    // Otherwise the spacing shrinks to leave exactly the comfortable card, kept within 8 to 24.
    // Example: 180 of room gives (180 - 120) / 6 = 10, and a card of 180 - 60 = 120.
    const qreal spacing
        = std::clamp((room - std::min(comfortableCard, widest)) / spacesWithCard, leastSpacing, fullSpacing);
    if (cardFor(spacing) >= leastCard)
        return fitting(spacing, cardFor(spacing));
    // Example: 100 of room fails at the least spacing (card 100 - 48 = 52, under 64) but at 4
    // leaves 100 - 24 = 76, at least 48.
    if (cardFor(tightSpacing) >= smallestCard)
        return fitting(tightSpacing, cardFor(tightSpacing));
    // Too short for the least card above the whole text: the page keeps both and scrolls, rather than losing
    // its picture or cutting its text short.
    const qreal card = std::min(widest, smallestCard);
    // The column grows to hold the text, the gap, six tight spaces and the card, so neither the
    // card nor the text is squeezed below these.
    const qreal needed = textHeight + cardGap + spacesWithCard * tightSpacing + card;
    return {tightSpacing, card, std::max(height, needed)};
}

// The default item has no animation and no image, so the page starts on an Emoji picture with an
// empty emoji.
OnboardingInfoController::OnboardingInfoController(QObject *parent)
    : QObject(parent)
    , m_picture(choosePicture(m_item))
{ }

void OnboardingInfoController::setItem(const OnboardingItem &item)
{
    // Items compare with their identifiers, so a freshly created item with the same texts still
    // counts as a change.
    if (m_item == item)
        return;
    m_item = item;
    // The picture is cached here for the picture getters; itemChanged also covers imageSource,
    // which derives from it.
    m_picture = choosePicture(m_item);
    emit itemChanged();
}

void OnboardingInfoController::setItemValue(const QVariant &value)
{
    setItem(value.value<OnboardingItem>());
}

void OnboardingInfoController::setPageSize(const QSizeF &size)
{
    if (m_pageSize == size)
        return;
    m_pageSize = size;
    // layoutChanged covers spacing, cardSide and contentHeight, which recompute from the stored
    // values on each read.
    emit layoutChanged();
}

void OnboardingInfoController::setLeastHeight(qreal height)
{
    if (qFuzzyCompare(m_leastHeight, height))
        return;
    m_leastHeight = height;
    emit layoutChanged();
}

void OnboardingInfoController::setTextHeight(qreal height)
{
    if (qFuzzyCompare(m_textHeight, height))
        return;
    m_textHeight = height;
    emit layoutChanged();
}

QUrl OnboardingInfoController::imageSource() const
{
    if (m_picture.kind != PictureKind::ImageAsset)
        return {};
    const QString path = LocalAnimationResolver::imagePath(m_picture.name);
    return path.isEmpty() ? QUrl() : QUrl(QStringLiteral("qrc") + path);
}

void OnboardingInfoController::setActive(bool active)
{
    if (m_isActive == active)
        return;
    m_isActive = active;
    emit isActiveChanged();
    // While QML is still building the page the flag changes but nothing animates; appear decides
    // then.
    if (!m_completed)
        return;
    if (active) {
        playEntranceAnimation();
    } else {
        // Bumping the generation drops entrance steps still pending, so none can bring a part back
        // in once the ease out begins.
        ++m_generation;
        hideAll(Motion::EaseOut);
    }
}

void OnboardingInfoController::appear()
{
    if (m_isActive)
        playEntranceAnimation();
}

void OnboardingInfoController::playEntranceAnimation()
{
    // The generation is bumped before hiding, so pending steps of an earlier play find it changed
    // and do nothing.
    const int generation = ++m_generation;
    // Parts jump to hidden first, so each spring starts from the hidden values.
    hideAll(Motion::Immediate);
    const OnboardingAnimationState shown = OnboardingAnimationState::shown();
    // Each step copies shown and its generation, and checks the generation only when it runs.
    MainQueue::postAfter(this, cardDelay, [this, generation, shown] {
        if (generation == m_generation)
            moveCard(shown.imageScale, shown.imageOpacity, Motion::Spring);
    });
    MainQueue::postAfter(this, titleDelay, [this, generation, shown] {
        if (generation == m_generation)
            moveTitle(shown.titleOffset, shown.titleOpacity, Motion::Spring);
    });
    MainQueue::postAfter(this, contentDelay, [this, generation, shown] {
        if (generation == m_generation)
            moveContent(shown.contentOffset, shown.contentOpacity, Motion::Spring);
    });
}

void OnboardingInfoController::resetAnimation()
{
    // Bumps the generation so pending entrance steps are dropped and the parts stay hidden.
    ++m_generation;
    hideAll(Motion::Immediate);
}

void OnboardingInfoController::hideAll(Motion motion)
{
    const OnboardingAnimationState hidden = OnboardingAnimationState::hidden();
    moveCard(hidden.imageScale, hidden.imageOpacity, motion);
    moveTitle(hidden.titleOffset, hidden.titleOpacity, motion);
    moveContent(hidden.contentOffset, hidden.contentOpacity, motion);
}

// Each move is announced even when the values stay: a view still easing out must jump to hidden when the entrance
// starts over.
void OnboardingInfoController::moveCard(double scale, double opacity, Motion motion)
{
    m_state.imageScale = scale;
    m_state.imageOpacity = opacity;
    m_cardMotion = motion;
    emit cardMoved();
}

void OnboardingInfoController::moveTitle(double offset, double opacity, Motion motion)
{
    m_state.titleOffset = offset;
    m_state.titleOpacity = opacity;
    m_titleMotion = motion;
    emit titleMoved();
}

void OnboardingInfoController::moveContent(double offset, double opacity, Motion motion)
{
    m_state.contentOffset = offset;
    m_state.contentOpacity = opacity;
    m_contentMotion = motion;
    emit contentMoved();
}

} // namespace ostrel
