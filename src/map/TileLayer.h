#pragma once

#include "map/MapProjection.h"
#include "map/TileFetcher.h"

#include <QGeoCoordinate>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QVariantAnimation>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace ostrel {

/// The raster part of the map: draws the tiles that cover the item at a centre and zoom, asks its
/// TileFetcher for the missing ones (nearest the centre first) and keeps the view's geometry, which
/// markers and gestures go through. While tiles of the shown level load, tiles of nearby levels already
/// at hand stand in for them, scaled.
///
/// Coordinates of the item are pixels with the origin at its top-left corner; the centre coordinate is at
/// the item's middle.
class TileLayer : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT

    /// Where tiles come from; null draws nothing but still keeps the geometry.
    Q_PROPERTY(ostrel::TileFetcher *fetcher READ fetcher WRITE setFetcher NOTIFY fetcherChanged)
    /// The coordinate at the item's middle.
    Q_PROPERTY(QGeoCoordinate center READ center WRITE setCenter NOTIFY viewChanged)
    /// Zoom level, fractional: at zoom z the world is 256 * 2^z pixels wide. Clamped to
    /// [minimumZoom, maximumZoom].
    Q_PROPERTY(double zoom READ zoom WRITE setZoom NOTIFY viewChanged)
    /// Deepest zoom of the tile source (MapProjection::maximumZoom unless the source says otherwise).
    Q_PROPERTY(int maximumZoom READ maximumZoom WRITE setMaximumZoom NOTIFY maximumZoomChanged)
    /// Shallowest zoom: the world fills the item's larger side, so no empty band shows above the poles.
    Q_PROPERTY(double minimumZoom READ minimumZoom NOTIFY viewChanged)
    /// Span of the visible region in degrees (latitude between the top and bottom edges).
    Q_PROPERTY(double latitudeDelta READ latitudeDelta NOTIFY viewChanged)
    /// Span of the visible region in degrees of longitude.
    Q_PROPERTY(double longitudeDelta READ longitudeDelta NOTIFY viewChanged)
    /// Whether an animated change of the view is running.
    Q_PROPERTY(bool animating READ animating NOTIFY animatingChanged)

public:
    explicit TileLayer(QQuickItem *parent = nullptr);
    ~TileLayer() override;

    /// Length of an animated region change.
    static constexpr int animationMilliseconds = 350;

    [[nodiscard]] TileFetcher *fetcher() const { return m_fetcher; }
    void setFetcher(TileFetcher *fetcher);
    [[nodiscard]] QGeoCoordinate center() const;
    void setCenter(const QGeoCoordinate &center);
    [[nodiscard]] double zoom() const { return m_zoom; }
    void setZoom(double zoom);
    [[nodiscard]] int maximumZoom() const { return m_maximumZoom; }
    void setMaximumZoom(int zoom);
    [[nodiscard]] double minimumZoom() const;
    [[nodiscard]] double latitudeDelta() const;
    [[nodiscard]] double longitudeDelta() const;
    [[nodiscard]] bool animating() const { return m_animation.state() == QAbstractAnimation::Running; }

    /// The item position of a coordinate (the copy of the world nearest the centre).
    Q_INVOKABLE QPointF positionOf(const QGeoCoordinate &coordinate) const;
    /// The coordinate under an item position.
    Q_INVOKABLE QGeoCoordinate coordinateAt(QPointF position) const;
    /// Moves the map with a finger: the content follows by (dx, dy) pixels.
    Q_INVOKABLE void panBy(double dx, double dy);
    /// Zooms to `zoom` keeping the coordinate under `anchor` (item pixels) where it is, as wheel and pinch
    /// do.
    Q_INVOKABLE void zoomAround(double zoom, QPointF anchor);
    /// Shows the region (centre and span in degrees) fitted to the item, at most maximumZoom deep;
    /// animated when asked, else at once.
    Q_INVOKABLE void showRegion(
        const QGeoCoordinate &center, double latitudeDelta, double longitudeDelta, bool animated);
    /// Moves to a centre and zoom, animated when asked.
    Q_INVOKABLE void moveTo(const QGeoCoordinate &center, double zoom, bool animated);

signals:
    void fetcherChanged();
    /// Centre, zoom or size changed: whatever is placed by coordinate must move.
    void viewChanged();
    void maximumZoomChanged();
    void animatingChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    struct Placed
    {
        quint64 key; ///< of the image
        quint64 nodeKey; ///< of the place it is drawn at (a tile may show twice at low zoom)
        QRectF rect; ///< in item pixels
    };

    [[nodiscard]] int tileLevel() const;
    [[nodiscard]] QRectF visibleMapRect() const;
    [[nodiscard]] QList<Placed> placedTiles() const;
    void viewMoved();
    void requestTiles();
    void onTileReady(const MapProjection::Tile &tile, const QImage &image);
    void setView(QPointF centerPoint, double zoom);

    QPointer<TileFetcher> m_fetcher;
    QPointF m_centerPoint; ///< in map points
    double m_zoom = 12;
    int m_maximumZoom = MapProjection::maximumZoom;
    QHash<quint64, QPair<MapProjection::Tile, QImage>> m_images;
    QVariantAnimation m_animation;
    QPointF m_animationFrom;
    QPointF m_animationTo;
    double m_animationFromZoom = 0;
    double m_animationToZoom = 0;
    /// A region asked for before the item had a size, shown once it has one.
    std::optional<MapProjection::Region> m_pendingRegion;
};

} // namespace ostrel
