/*
 * Drives the onboarding pager over the pages of its own `OnboardingManager`. Every page change
 * goes through `showPage`, which clamps the index, records the spring the move uses and emits the
 * signals that every derived property hangs on. The colours are computed from the page index
 * alone, through the static `gradientHexes` pairs. The text is white where white reads on the
 * gradient's middle, else the darker colour deepened against both ends and the middle. The skip
 * fill follows the text colour. `advance` presses the button for a moment and, on the last page,
 * only writes the completion key.
 */
#include "app/onboarding/OnboardingController.h"

#include "data/SettingsKeys.h"
#include "platform/ColourContrast.h"
#include "platform/MainQueue.h"
#include "platform/Theme.h"
#include "product/HexColor.h"

#include <QtMath>

#include <algorithm>

namespace ostrel {

namespace {

// One pair per page, first colour at the top-leading corner.
constexpr const char *gradientHexes[][2] = {
    {"667eea", "764ba2"},
    {"11998e", "38ef7d"},
    {"ee0979", "ff6a00"},
};

} // namespace

OnboardingController::OnboardingController(QObject *parent)
    : QObject(parent)
    , m_manager(new OnboardingManager(this))
{
    // With 0 pages `std::max(0, -1)` keeps the bound at 0. Index 2 after a reload to one page
    // becomes 0. `pagesChanged` is emitted in every case because the count feeds `isLastPage`,
    // `showsSkip` and `pageCount`.
    connect(m_manager, &OnboardingManager::itemsChanged, this, [this] {
        // A reload may leave fewer pages than the index assumes.
        if (m_currentPageIndex > std::max(0, pageCount() - 1)) {
            m_currentPageIndex = std::max(0, pageCount() - 1);
            emit currentPageIndexChanged();
        }
        emit pagesChanged();
    });
}

QList<QList<QColor>> OnboardingController::gradientColors()
{
    QList<QList<QColor>> pairs;
    for (const auto &pair : gradientHexes)
        pairs.append({hexColor(QString::fromLatin1(pair[0])), hexColor(QString::fromLatin1(pair[1]))});
    return pairs;
}

QPointF OnboardingController::glowOffset(int circle, qreal phase, const QSizeF &size)
{
    // Phase 0 to 1 covers one full turn. At phase 0, circle 0 sits at (0, -0.1 × height), since
    // sin is 0 and cos is 1.
    const qreal angle = 2 * M_PI * phase;
    const qreal width = size.width();
    const qreal height = size.height();
    if (circle == 0)
        return {0.3 * width * qSin(angle), -0.2 * height + 0.1 * height * qCos(angle)};
    // Any circle other than 0 takes this orbit: at phase 0 it sits at (0.3 × width, 0.6 × height).
    return {0.5 * width - 0.2 * width * qCos(angle), 0.6 * height + 0.05 * height * qSin(angle)};
}

void OnboardingController::setSettings(SettingsStore *settings)
{
    if (m_settings == settings)
        return;
    m_settings = settings;
    emit settingsChanged();
}

void OnboardingController::setCurrentPageIndex(int index)
{
    showPage(index, pageSpring);
}

bool OnboardingController::isLastPage() const
{
    // With no pages, 0 == 1 fails, so nothing counts as last.
    return pageCount() == m_currentPageIndex + 1;
}

bool OnboardingController::showsSkip() const
{
    // With no pages, 0 < -1 fails, so skip is hidden.
    return m_currentPageIndex < pageCount() - 1;
}

namespace {

// The colours of page `index`; the first page's for an index out of range.
QList<QColor> pageColors(int index)
{
    const QList<QList<QColor>> pairs = OnboardingController::gradientColors();
    // Negative or too-large indexes fall back to the first pair rather than failing.
    return index >= 0 && index < pairs.size() ? pairs.at(index) : pairs.constFirst();
}

QColor darkerOf(const QList<QColor> &pair)
{
    // The colour with the lower relative luminance is the darker one, and a tie picks the trailing
    // one.
    return relativeLuminance(pair.at(0)) < relativeLuminance(pair.at(1)) ? pair.at(0) : pair.at(1);
}

} // namespace

QList<QColor> OnboardingController::currentGradientColors() const
{
    return pageColors(m_currentPageIndex);
}

QVariantList OnboardingController::currentGradientColorValues() const
{
    QVariantList values;
    for (const QColor &colour : currentGradientColors())
        values.append(colour);
    return values;
}

QColor OnboardingController::textColor() const
{
    return pageTextColor(m_currentPageIndex);
}

QColor OnboardingController::pageTextColor(int index)
{
    constexpr double bodyTextContrast = 4.5;
    const QList<QColor> pair = pageColors(index);
    const QColor leading = pair.at(0);
    const QColor trailing = pair.at(1);
    const QColor middle = mixInSrgb(leading, trailing, 0.5);
    // The middle is tested because the texts stand there.
    if (contrastRatio(Theme::white(), middle) >= bodyTextContrast)
        return Theme::white();
    QColor text = darkerOf(pair);
    // Each pass starts from the previous result, so the colour ends up deepened against all three
    // points in turn.
    for (const QColor &background : {leading, middle, trailing})
        text = readableShade(text, background, bodyTextContrast);
    return text;
}

QColor OnboardingController::skipFillColor() const
{
    return pageSkipFill(m_currentPageIndex);
}

QColor OnboardingController::pageSkipFill(int index)
{
    // Deep text stands on the page's own colours, so the capsule gets no fill.
    if (pageTextColor(index) != Theme::white())
        return Theme::clear();
    return Theme::fillUnderWhiteText(darkerOf(pageColors(index)));
}

QColor OnboardingController::leadingColor() const
{
    const QList<QColor> colours = currentGradientColors();
    return colours.isEmpty() ? Theme::colorNamed(QStringLiteral("blue")) : colours.constFirst();
}

QColor OnboardingController::trailingColor() const
{
    const QList<QColor> colours = currentGradientColors();
    return colours.isEmpty() ? Theme::colorNamed(QStringLiteral("purple")) : colours.constLast();
}

void OnboardingController::appear()
{
    m_manager->loadItems();
}

void OnboardingController::skipToLastPage()
{
    // With no pages there is nothing to skip to.
    if (pageCount() > 0)
        showPage(pageCount() - 1, skipSpring);
}

void OnboardingController::advance()
{
    // The press shows even on the last page, before the completion write.
    setAnimating(true);
    // Never cancelled: a second press within the moment is released by the first press's release.
    MainQueue::postAfter(this, pressRelease, [this] { setAnimating(false); });
    if (isLastPage()) {
        // Without a store, finishing changes nothing but the press.
        if (m_settings)
            m_settings->setBool(hasCompletedOnboardingKey, true);
        return;
    }
    showPage(m_currentPageIndex + 1, pageSpring);
}

void OnboardingController::showPage(int index, Spring spring)
{
    // An index of 5 with 3 pages shows page 2. Landing on the page already shown returns before
    // the spring changes.
    const int page = std::clamp(index, 0, std::max(0, pageCount() - 1));
    if (page == m_currentPageIndex)
        return;
    // The fields are compared one by one since `Spring` declares no equality. The signal fires
    // only when the spring actually differs, for example moving from a skip to a swipe.
    if (spring.response != m_pageSpring.response || spring.dampingFraction != m_pageSpring.dampingFraction) {
        m_pageSpring = spring;
        emit pageSpringChanged();
    }
    m_currentPageIndex = page;
    emit currentPageIndexChanged();
    // `pagesChanged` also fires because the colours, `isLastPage` and `showsSkip` follow the
    // index.
    emit pagesChanged();
}

void OnboardingController::setAnimating(bool animating)
{
    // No signal when the value is unchanged, so overlapping presses leave `isAnimating` true until
    // the first press's release.
    if (m_isAnimating == animating)
        return;
    m_isAnimating = animating;
    emit isAnimatingChanged();
}

} // namespace ostrel
