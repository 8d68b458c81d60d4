#pragma once

#include "map/VeganMapViewModel.h"

#include <QColor>
#include <QGeoCoordinate>
#include <QMetaObject>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

/// The map screen's own rules, beside its view model: whether the map follows the user, where the user's
/// dot goes, the colour of each marker, what the screen says while it works, where the map moves so that the
/// selected place shows beside its sheet, and the hint a desktop shows instead of a system settings page.
///
/// The screen declares one and hands it the view model it made; the model keeps the places, the region,
/// the selection and the alerts.
class VeganMapController : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    /// The screen's model; the controller follows its location provider and its alerts.
    Q_PROPERTY(ostrel::VeganMapViewModel *viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
    /// Whether the map keeps the user's location in the middle. Starts true; the map clears it when the user
    /// pans or zooms by hand, the locate-me button sets it again.
    Q_PROPERTY(bool followsUser READ followsUser WRITE setFollowsUser NOTIFY followsUserChanged)
    /// The user's last reported location, degrees; invalid until the provider reports one.
    Q_PROPERTY(QGeoCoordinate userLocation READ userLocation NOTIFY userLocationChanged)
    /// Whether to show how to give the program a location: a desktop has no per-program location page, so
    /// the location alert's settings button leads here.
    Q_PROPERTY(bool showsLocationHint READ showsLocationHint NOTIFY showsLocationHintChanged)
    /// Where the place whose sheet is open is, degrees; invalid when none is.
    Q_PROPERTY(QGeoCoordinate selectedCoordinate READ selectedCoordinate NOTIFY selectedCoordinateChanged)
    /// What the screen is waiting for, as a localisation key: "map_locating" until the first answer about
    /// the user's location, "map_searching" while a search run is under way, else empty (nothing shown).
    Q_PROPERTY(QString activityTextKey READ activityTextKey NOTIFY activityTextKeyChanged)
    /// Whether to say that the user's location is not known: the question had its answer (a refusal or a
    /// failure) and no location came. The map then shows no place as if it were the user's.
    Q_PROPERTY(bool showsLocationUnknown READ showsLocationUnknown NOTIFY showsLocationUnknownChanged)

public:
    explicit VeganMapController(QObject *parent = nullptr);

    [[nodiscard]] VeganMapViewModel *viewModel() const { return m_viewModel; }
    void setViewModel(VeganMapViewModel *viewModel);
    [[nodiscard]] bool followsUser() const { return m_followsUser; }
    void setFollowsUser(bool follows);
    [[nodiscard]] QGeoCoordinate userLocation() const { return m_userLocation; }
    [[nodiscard]] bool showsLocationHint() const { return m_showsLocationHint; }
    [[nodiscard]] QString activityTextKey() const;
    [[nodiscard]] bool showsLocationUnknown() const;
    [[nodiscard]] QGeoCoordinate selectedCoordinate() const;

    /// The locate-me button: follow the user again and ask for a fresh location, which starts a new search.
    Q_INVOKABLE void followUser();
    /// The background of the marker of the place at `index` in the model's `locations`: yellow for the
    /// selected place, else the green fill (Theme::greenFill) for a restaurant and blue for a shop. Invalid
    /// for an index out of range.
    Q_INVOKABLE QColor markerColor(int index) const;
    Q_INVOKABLE void dismissLocationHint();
    /// How far to move the map's content (pixels, positive right and down) so that a point at `position`
    /// shows inside `area` with `margin` to spare on every side: nothing when it already does, else it comes
    /// to the middle of the area. The screen uses it for the selected place, whose sheet covers the lower
    /// part of the map.
    Q_INVOKABLE static QPointF offsetToShow(QPointF position, QRectF area, qreal margin);
    /// Which markers' names give way (are not shown and take no taps): a name whose rectangle (in `names`)
    /// reaches into the round badge (the disc inside its rectangle in `badges`) of any other marker, so that no
    /// name covers a neighbour's badge and takes the taps meant for it. Both lists hold one QRectF per marker,
    /// in one coordinate system; an empty rectangle reaches nothing. Answers one bool per marker.
    Q_INVOKABLE static QVariantList namesGivingWay(const QVariantList &badges, const QVariantList &names);

signals:
    void viewModelChanged();
    void followsUserChanged();
    void userLocationChanged();
    void showsLocationHintChanged();
    void activityTextKeyChanged();
    void showsLocationUnknownChanged();
    void selectedCoordinateChanged();

private:
    void watchProvider();
    void setShowsLocationHint(bool shows);

    QPointer<VeganMapViewModel> m_viewModel;
    QMetaObject::Connection m_providerConnection;
    bool m_followsUser = true;
    QGeoCoordinate m_userLocation;
    bool m_showsLocationHint = false;
};

} // namespace ostrel
