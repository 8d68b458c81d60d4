/*
 * Derives the map screen's own state from a VeganMapViewModel. It re-emits its derived properties
 * whenever the model signals a change they depend on. It watches the model's location provider to
 * keep the user's last location. It also offers static geometry helpers that QML calls with item
 * rectangles. setViewModel is the one entry point: it rewires every connection and then announces
 * every derived property, so bindings reread them after a swap.
 */
#include "map/VeganMapController.h"

#include "platform/Theme.h"

#include <algorithm>

namespace ostrel {

VeganMapController::VeganMapController(QObject *parent)
    : QObject(parent)
{ }

void VeganMapController::setViewModel(VeganMapViewModel *viewModel)
{
    if (m_viewModel == viewModel)
        return;
    // Every connection from the old model to this object is cut, so a replaced model can no longer
    // trigger emissions here.
    if (m_viewModel)
        disconnect(m_viewModel, nullptr, this, nullptr);
    m_viewModel = viewModel;
    if (viewModel) {
        connect(viewModel, &VeganMapViewModel::locationProviderChanged, this, &VeganMapController::watchProvider);
        connect(viewModel, &VeganMapViewModel::openSettingsRequested, this, [this] { setShowsLocationHint(true); });
        // Each derived property depends on several model states, so each of those signals is
        // forwarded as that property's change signal.
        for (const auto signal : {&VeganMapViewModel::locationProviderChanged,
                 &VeganMapViewModel::locationSettledChanged, &VeganMapViewModel::searchingChanged})
            connect(viewModel, signal, this, &VeganMapController::activityTextKeyChanged);
        for (const auto signal : {&VeganMapViewModel::locationProviderChanged,
                 &VeganMapViewModel::locationSettledChanged, &VeganMapViewModel::locatedChanged})
            connect(viewModel, signal, this, &VeganMapController::showsLocationUnknownChanged);
        connect(viewModel, &VeganMapViewModel::selectedLocationChanged, this,
            &VeganMapController::selectedCoordinateChanged);
    }
    // This runs even for a null model, so the old provider's connection is always dropped.
    watchProvider();
    emit viewModelChanged();
    emit activityTextKeyChanged();
    emit showsLocationUnknownChanged();
    emit selectedCoordinateChanged();
}

void VeganMapController::setFollowsUser(bool follows)
{
    if (m_followsUser == follows)
        return;
    m_followsUser = follows;
    emit followsUserChanged();
}

void VeganMapController::followUser()
{
    setFollowsUser(true);
    // When a location reaches the model, the model recentres and starts a new search run.
    if (m_viewModel)
        m_viewModel->requestLocation();
}

QColor VeganMapController::markerColor(int index) const
{
    // An invalid QColor comes back when no model is set or the index falls outside places().
    if (!m_viewModel || index < 0 || index >= m_viewModel->places().size())
        return {};
    if (m_viewModel->isSelected(index))
        return Theme::yellow();
    // The badge's white symbol is a graphic and needs 3:1 on it; the platform's green gives only 2.2:1.
    return m_viewModel->places().at(index).type == VeganLocation::LocationType::restaurant ? Theme::greenFill()
                                                                                           : Theme::blue();
}

QString VeganMapController::activityTextKey() const
{
    if (!m_viewModel)
        return {};
    // Searching is reported first; "map_locating" shows only when no search is running.
    if (m_viewModel->searching())
        return QStringLiteral("map_searching");
    if (m_viewModel->locationProvider() && !m_viewModel->locationSettled())
        return QStringLiteral("map_locating");
    return {};
}

bool VeganMapController::showsLocationUnknown() const
{
    return m_viewModel && m_viewModel->locationProvider() && m_viewModel->locationSettled() && !m_viewModel->located();
}

QGeoCoordinate VeganMapController::selectedCoordinate() const
{
    if (!m_viewModel || !m_viewModel->selectedLocation())
        return {};
    return {m_viewModel->selectedLocation()->latitude, m_viewModel->selectedLocation()->longitude};
}

// Example: area (0,0,400,600) with margin 20 gives inner (20,20,360,560). A point at (200,700)
// lies outside it, so the offset is (200,300)-(200,700) = (0,-400). When the margin is too large,
// inner is invalid and the point is always centred.
QPointF VeganMapController::offsetToShow(QPointF position, QRectF area, qreal margin)
{
    const QRectF inner = area.adjusted(margin, margin, -margin, -margin);
    if (inner.isValid() && inner.contains(position))
        return {};
    return area.center() - position;
}

namespace {

// Whether `rect` reaches into the round badge drawn in `badge` (a square's corner beside the disc does not).
bool reachesBadge(const QRectF &rect, const QRectF &badge)
{
    // This check also keeps std::clamp's bounds in order (left ≤ right, top ≤ bottom).
    if (rect.isEmpty() || badge.isEmpty())
        return false;
    const QPointF middle = badge.center();
    const qreal radius = std::min(badge.width(), badge.height()) / 2;
    // Clamping gives the point of rect nearest the disc's centre. Example: badge (0,0,40,40) has
    // centre (20,20) and radius 20; rect (30,30,50,10) has nearest point (30,30), and 100+100 <
    // 400, so it reaches the disc. A rect that only touches the rim does not count.
    const qreal dx = middle.x() - std::clamp(middle.x(), rect.left(), rect.right());
    const qreal dy = middle.y() - std::clamp(middle.y(), rect.top(), rect.bottom());
    return dx * dx + dy * dy < radius * radius;
}

} // namespace

QVariantList VeganMapController::namesGivingWay(const QVariantList &badges, const QVariantList &names)
{
    QVariantList givingWay;
    givingWay.reserve(names.size());
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QRectF name = names.at(i).toRectF();
        bool covers = false;
        // When badges is shorter than names, only the badges present are checked. An entry that is
        // not a rect converts to a null rect, which reaches nothing.
        for (qsizetype other = 0; other < badges.size() && !covers; ++other) {
            // A name beside its own badge is that marker's own business.
            if (other != i)
                covers = reachesBadge(name, badges.at(other).toRectF());
        }
        givingWay.append(covers);
    }
    return givingWay;
}

void VeganMapController::dismissLocationHint()
{
    setShowsLocationHint(false);
}

void VeganMapController::watchProvider()
{
    disconnect(m_providerConnection);
    LocationProvider *provider = m_viewModel ? m_viewModel->locationProvider() : nullptr;
    if (!provider)
        return;
    m_providerConnection
        = connect(provider, &LocationProvider::locationsUpdated, this, [this](const QList<QGeoCoordinate> &locations) {
              // Only a valid latest coordinate that differs from the stored one emits
              // userLocationChanged; empty batches and repeats are dropped.
              if (locations.isEmpty() || !locations.constLast().isValid() || locations.constLast() == m_userLocation)
                  return;
              m_userLocation = locations.constLast();
              emit userLocationChanged();
          });
}

void VeganMapController::setShowsLocationHint(bool shows)
{
    if (m_showsLocationHint == shows)
        return;
    m_showsLocationHint = shows;
    emit showsLocationHintChanged();
}

} // namespace ostrel
