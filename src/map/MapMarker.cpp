/*
 * Keeps the item's middle on its coordinate: changing the map, the coordinate, the map's view or
 * the item's own size all end in place(), which repositions or hides it.
 */
#include "map/MapMarker.h"

namespace ostrel {

MapMarker::MapMarker(QQuickItem *parent)
    : QQuickItem(parent)
{ }

void MapMarker::setMap(TileLayer *map)
{
    if (m_map == map) {
        return;
    }
    if (m_map) {
        // Drops the old map's viewChanged connection, so a replaced map no longer moves this item.
        disconnect(m_map, nullptr, this, nullptr);
    }
    m_map = map;
    if (m_map) {
        connect(m_map, &TileLayer::viewChanged, this, &MapMarker::place);
    }
    emit mapChanged();
    place();
}

void MapMarker::setCoordinate(const QGeoCoordinate &coordinate)
{
    if (m_coordinate == coordinate) {
        return;
    }
    m_coordinate = coordinate;
    emit coordinateChanged();
    place();
}

void MapMarker::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // place() itself changes only the position, so comparing sizes keeps it from calling itself
    // again.
    if (newGeometry.size() != oldGeometry.size()) {
        place();
    }
}

void MapMarker::place()
{
    if (!m_map || !m_coordinate.isValid()) {
        setVisible(false);
        return;
    }
    setVisible(true);
    const QPointF at = m_map->positionOf(m_coordinate);
    setPosition(at - QPointF(width() / 2, height() / 2));
}

} // namespace ostrel
