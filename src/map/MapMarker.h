#pragma once

#include "map/TileLayer.h"

#include <QGeoCoordinate>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

/// An item pinned to a coordinate of a TileLayer: it keeps its own middle (anchor 0.5, 0.5) on the
/// coordinate as the map moves. Its parent must cover the layer exactly (same position and size), as the
/// map view's marker layer does. Place markers, the user's location and anything else drawn at a
/// coordinate are made of it.
class MapMarker : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT

    /// The map whose geometry places this item.
    Q_PROPERTY(ostrel::TileLayer *map READ map WRITE setMap NOTIFY mapChanged)
    /// Where the item's middle goes; an invalid coordinate hides the item.
    Q_PROPERTY(QGeoCoordinate coordinate READ coordinate WRITE setCoordinate NOTIFY coordinateChanged)

public:
    explicit MapMarker(QQuickItem *parent = nullptr);

    [[nodiscard]] TileLayer *map() const { return m_map; }
    void setMap(TileLayer *map);
    [[nodiscard]] QGeoCoordinate coordinate() const { return m_coordinate; }
    void setCoordinate(const QGeoCoordinate &coordinate);

signals:
    void mapChanged();
    void coordinateChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void place();

    QPointer<TileLayer> m_map;
    QGeoCoordinate m_coordinate;
};

} // namespace ostrel
