#include "app/home/HomeController.h"

#include "data/SettingsKeys.h"
#include "data/VerdictCache.h"
#include "platform/ReviewRequester.h"
#include "platform/Theme.h"
#include "product/ThemeWatcher.h"

#include <QRandomGenerator>

namespace ostrel {

namespace {

int systemRandom(int bound)
{
    return static_cast<int>(QRandomGenerator::global()->bounded(static_cast<quint32>(bound)));
}

QStringList lookUpFacts()
{
    QStringList facts;
    facts.reserve(HomeController::factCount);
    for (int i = 1; i <= HomeController::factCount; ++i)
        facts.append(qtTrId(QStringLiteral("fact%1").arg(i).toLatin1().constData()));
    return facts;
}

} // namespace

HomeController::HomeController(QObject *parent)
    : QObject(parent)
    , m_theme(new ThemeWatcher(this))
    , m_random(&systemRandom)
    , m_facts(lookUpFacts())
{
    connect(m_theme, &ThemeWatcher::themeChanged, this, &HomeController::themeChanged);
    m_factIndex = m_random(factCount);
}

HomeController::~HomeController() = default;

ProductViewModel *HomeController::productViewModel() const
{
    return m_theme->productViewModel();
}

void HomeController::setProductViewModel(ProductViewModel *model)
{
    if (model == productViewModel())
        return;
    disconnect(m_preparedConnection);
    m_theme->setProductViewModel(model);
    if (model) {
        m_preparedConnection = connect(model->verdictCache(), &VerdictCache::prepared, this, [this] {
            if (m_sharesPending)
                computeShares();
        });
    }
    emit productViewModelChanged();
    // Shares of another history wait for the next visit, like any change of the history; only a visit whose
    // shares were still waiting for the old history's analysis gets them from the new one.
    if (m_sharesPending)
        updateShares();
}

void HomeController::setSettings(SettingsStore *settings)
{
    if (settings == m_settings)
        return;
    m_settings = settings;
    emit settingsChanged();
}

void HomeController::setReviewRequester(ReviewRequester *requester)
{
    if (requester == m_reviewRequester)
        return;
    m_reviewRequester = requester;
    emit reviewRequesterChanged();
}

QColor HomeController::textColor() const
{
    return ostrel::textColor(m_theme->selectedColor());
}

bool HomeController::darkRingCards() const
{
    return m_theme->isSelected(GradientColor::White);
}

// The ends of the gradient are the platform's fills for white text; between them the gradient is never lighter
// than its lighter end, since Qt Quick mixes in sRGB and luminance is convex along a line in sRGB.
QColor HomeController::mapButtonLeadingColor()
{
    return Theme::greenFill();
}

QColor HomeController::mapButtonTrailingColor()
{
    return Theme::blueFill();
}

QColor HomeController::mapButtonTextColor()
{
    return Theme::white();
}

void HomeController::setRandomSource(RandomSource source)
{
    m_random = source ? std::move(source) : RandomSource(&systemRandom);
}

void HomeController::refresh()
{
    countRunAndRequestReview();
    drawFact();
    updateShares();
}

void HomeController::countRunAndRequestReview()
{
    if (!m_settings)
        return;
    const QString key = runCountKey;
    int count = m_settings->intValue(key, 0);
    if (count < 0 || count >= reviewVisit)
        count = 0;
    ++count;
    m_settings->setInt(key, count);
    if (count != reviewVisit)
        return;
    if (m_reviewRequester)
        m_reviewRequester->requestReview();
    m_settings->setInt(key, 0);
}

void HomeController::drawFact()
{
    const int drawn = m_random(factCount);
    // A source that breaks its promise must not make the card show nothing.
    m_factIndex = drawn >= 0 && drawn < factCount ? drawn : 0;
    // Announced even when the same fact comes again: the screen shows it anew either way.
    emit randomFactChanged();
}

void HomeController::updateShares()
{
    const ProductViewModel *model = productViewModel();
    if (model && model->verdictCache()->isPreparing()) {
        setSharesPending(true);
        return;
    }
    computeShares();
}

void HomeController::computeShares()
{
    setSharesPending(false);
    ProductViewModel *model = productViewModel();
    const HomeShares shares
        = model ? homeShares(tallyHistory(model->scannedProducts(), *model->verdictCache())) : HomeShares {};
    if (shares == m_shares)
        return;
    m_shares = shares;
    emit sharesChanged();
}

void HomeController::openMap()
{
    if (m_showingMap)
        return;
    m_showingMap = true;
    emit showingMapChanged();
}

void HomeController::closeMap()
{
    if (!m_showingMap)
        return;
    m_showingMap = false;
    emit showingMapChanged();
}

void HomeController::setSharesPending(bool pending)
{
    if (pending == m_sharesPending)
        return;
    m_sharesPending = pending;
    emit sharesPendingChanged();
}

} // namespace ostrel
