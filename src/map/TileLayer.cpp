#include "map/TileLayer.h"

#include <QQuickWindow>
#include <QSGSimpleTextureNode>
#include <QSGTransformNode>
#include <QSGTexture>

#include <algorithm>
#include <cmath>

namespace ostrel {

namespace {

// Side of the whole map in map points: x wraps around it and y is clamped to it.
constexpr double world = MapProjection::worldSize;
// Decoded tiles kept for stand-ins and quick returns; about 64 MB of 256 pixel tiles at most.
constexpr int keptImages = 256;
// How many levels above the shown one may stand in while its tiles load.
constexpr int standInLevels = 3;

quint64 imageKey(const MapProjection::Tile &tile)
{
    // Same packing as the fetcher's tile key, so an image is found by the tile's z, x and y.
    return (quint64(tile.z) << 58) | (quint64(quint32(tile.x)) << 29) | quint64(quint32(tile.y));
}

quint64 nodeKey(int z, int unwrappedX, int y)
{
    // Unwrapped columns run from -n to 2n at most, shifted to stay positive.
    const int n = MapProjection::tileCount(z);
    // Unlike imageKey it uses the unwrapped column, so two copies of one tile side by side across
    // the antimeridian get separate nodes. Example: at z = 1, n = 2, column −1 is stored as 3.
    return (quint64(z) << 58) | (quint64(quint32(unwrappedX + 2 * n)) << 29) | quint64(quint32(y));
}

double wrapX(double x)
{
    // fmod keeps the sign of x, so a negative result is moved up by one world: x = −10 becomes
    // world − 10.
    double wrapped = std::fmod(x, world);
    return wrapped < 0 ? wrapped + world : wrapped;
}

// The scene graph side: one textured node per drawn tile, kept while the tile stays on screen so its
// texture is uploaded once.
//
// A transform node (always the identity) rather than a plain node: Qt Quick's software scene graph (Qt 6.4)
// gives a node added under a plain node no transform and no clip of the item's ancestors, so the tiles,
// re-added on every update, were drawn as if the map sat at the window's top-left corner, unclipped, wherever
// it really was (the map in the home screen's sheet painted them over the screen above the sheet).
class TileRootNode : public QSGTransformNode
{
public:
    // Texture nodes by nodeKey, carried from one paint to the next so a tile that stays on screen
    // keeps its uploaded texture.
    QHash<quint64, QSGSimpleTextureNode *> nodes;
};

} // namespace

TileLayer::TileLayer(QQuickItem *parent)
    : QQuickItem(parent)
{
    // Without ItemHasContents the scene graph never calls updatePaintNode; the clip keeps tiles
    // that overhang the edges inside the item.
    setFlag(ItemHasContents, true);
    setClip(true);
    // A fixed starting centre until a caller sets one.
    m_centerPoint = MapProjection::mapPoint(QGeoCoordinate(37.7749, -122.4194));
    // The animation only runs a plain 0..1 value; the lambda below maps it onto the saved
    // endpoints.
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    m_animation.setDuration(animationMilliseconds);
    m_animation.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        const double t = value.toDouble();
        // Each animation frame goes through setView, so it is clamped, wrapped and signalled like
        // any other move.
        setView(m_animationFrom + (m_animationTo - m_animationFrom) * t,
            m_animationFromZoom + (m_animationToZoom - m_animationFromZoom) * t);
    });
    connect(&m_animation, &QAbstractAnimation::stateChanged, this, &TileLayer::animatingChanged);
}

TileLayer::~TileLayer() = default;

void TileLayer::setFetcher(TileFetcher *fetcher)
{
    if (m_fetcher == fetcher) {
        return;
    }
    if (m_fetcher) {
        // Only this item's connections are cut; other receivers of the old fetcher keep theirs.
        disconnect(m_fetcher, nullptr, this, nullptr);
    }
    m_fetcher = fetcher;
    // The images came from the previous fetcher's service, so they are dropped and requested again
    // from the new one.
    m_images.clear();
    if (m_fetcher) {
        connect(m_fetcher, &TileFetcher::tileReady, this, &TileLayer::onTileReady);
    }
    emit fetcherChanged();
    requestTiles();
    update();
}

QGeoCoordinate TileLayer::center() const
{
    return MapProjection::coordinate(m_centerPoint);
}

void TileLayer::setCenter(const QGeoCoordinate &center)
{
    // An invalid coordinate is ignored and the view stays where it was.
    if (!center.isValid()) {
        return;
    }
    // Any direct change stops a running animation, otherwise its next frame would overwrite the
    // change.
    m_animation.stop();
    setView(MapProjection::mapPoint(center), m_zoom);
}

void TileLayer::setZoom(double zoom)
{
    m_animation.stop();
    setView(m_centerPoint, zoom);
}

void TileLayer::setMaximumZoom(int zoom)
{
    zoom = std::clamp(zoom, 0, 30);
    if (zoom == m_maximumZoom) {
        return;
    }
    m_maximumZoom = zoom;
    emit maximumZoomChanged();
    // Re-applying the current view clamps the zoom down to a lowered maximum.
    setView(m_centerPoint, m_zoom);
}

double TileLayer::minimumZoom() const
{
    // The zoom at which one world spans the larger side of the item. Example: side / tileSize = 4
    // gives zoom 2.
    const double side = std::max(width(), height());
    // Before the item has a size the minimum is 0.
    if (side <= 0) {
        return 0;
    }
    return std::clamp(std::log2(side / MapProjection::tileSize), 0.0, double(m_maximumZoom));
}

double TileLayer::latitudeDelta() const
{
    // Both deltas come from the current centre, zoom and item size, so they change with any of
    // them.
    return MapProjection::visibleRegion({center(), m_zoom}, size()).latitudeDelta;
}

double TileLayer::longitudeDelta() const
{
    return MapProjection::visibleRegion({center(), m_zoom}, size()).longitudeDelta;
}

QPointF TileLayer::positionOf(const QGeoCoordinate &coordinate) const
{
    const QPointF point = MapProjection::mapPoint(coordinate);
    double dx = point.x() - m_centerPoint.x();
    // The copy of the world nearest the centre, so a place just across the antimeridian shows beside it.
    dx -= world * std::round(dx / world);
    const double scale = MapProjection::mapPointsPerPixel(m_zoom);
    // Map-point offsets from the centre divided by mapPointsPerPixel give pixels from the item's
    // middle; y is not wrapped.
    return {width() / 2 + dx / scale, height() / 2 + (point.y() - m_centerPoint.y()) / scale};
}

QGeoCoordinate TileLayer::coordinateAt(QPointF position) const
{
    const double scale = MapProjection::mapPointsPerPixel(m_zoom);
    // Inverse of positionOf: pixel offsets from the middle times mapPointsPerPixel are added to
    // the centre, with no wrapping here.
    return MapProjection::coordinate(
        m_centerPoint + QPointF((position.x() - width() / 2) * scale, (position.y() - height() / 2) * scale));
}

void TileLayer::panBy(double dx, double dy)
{
    m_animation.stop();
    const double scale = MapProjection::mapPointsPerPixel(m_zoom);
    // Dragging the content right by dx moves the centre left, hence the subtraction.
    setView(m_centerPoint - QPointF(dx * scale, dy * scale), m_zoom);
}

void TileLayer::zoomAround(double zoom, QPointF anchor)
{
    m_animation.stop();
    const double clamped = std::clamp(zoom, minimumZoom(), double(m_maximumZoom));
    const QPointF offset(anchor.x() - width() / 2, anchor.y() - height() / 2);
    const QPointF anchored = m_centerPoint + offset * MapProjection::mapPointsPerPixel(m_zoom);
    // The map point under anchor is worked out at the old zoom and kept under anchor at the new
    // one: with scales s before and s′ after, the centre becomes centre + offset·(s − s′).
    setView(anchored - offset * MapProjection::mapPointsPerPixel(clamped), clamped);
}

void TileLayer::showRegion(const QGeoCoordinate &center, double latitudeDelta, double longitudeDelta, bool animated)
{
    if (!center.isValid()) {
        return;
    }
    const MapProjection::Region region {center, latitudeDelta, longitudeDelta};
    // Before layout there is no size to fit into; the region is kept for geometryChange to fit
    // once a size arrives, and its centre is shown meanwhile.
    if (width() <= 0 || height() <= 0) {
        m_pendingRegion = region;
        setCenter(center);
        return;
    }
    // A successful fit drops any earlier pending region, so an older request never undoes a newer
    // one.
    m_pendingRegion.reset();
    const MapProjection::View view = MapProjection::fit(region, size(), m_maximumZoom);
    moveTo(view.center, view.zoom, animated);
}

void TileLayer::moveTo(const QGeoCoordinate &center, double zoom, bool animated)
{
    if (!center.isValid()) {
        return;
    }
    m_animation.stop();
    const QPointF target = MapProjection::mapPoint(center);
    const double targetZoom = std::clamp(zoom, minimumZoom(), double(m_maximumZoom));
    if (!animated) {
        setView(target, targetZoom);
        return;
    }
    m_animationFrom = m_centerPoint;
    // Travel the short way round the world.
    m_animationTo = target;
    // Example: from a centre near the right edge to a target near the left edge the difference is
    // about −world, rounds to −1, and the target moves one world right; setView wraps each frame
    // back.
    m_animationTo.rx() -= world * std::round((target.x() - m_centerPoint.x()) / world);
    m_animationFromZoom = m_zoom;
    m_animationToZoom = targetZoom;
    m_animation.start();
}

void TileLayer::setView(QPointF centerPoint, double zoom)
{
    const double clampedZoom = std::clamp(zoom, minimumZoom(), double(m_maximumZoom));
    // x wraps so the centre stays within one world; y is clamped to the world's extent.
    const QPointF point(wrapX(centerPoint.x()), std::clamp(centerPoint.y(), 0.0, world));
    // Exact equality after clamping and wrapping skips the signals when nothing changed, such as a
    // pan past the top edge.
    if (point == m_centerPoint && clampedZoom == m_zoom) {
        return;
    }
    m_centerPoint = point;
    m_zoom = clampedZoom;
    viewMoved();
}

void TileLayer::viewMoved()
{
    emit viewChanged();
    requestTiles();
    update();
}

void TileLayer::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Only size changes matter; moving the item changes nothing drawn.
    if (newGeometry.size() == oldGeometry.size()) {
        return;
    }
    if (m_pendingRegion && newGeometry.width() > 0 && newGeometry.height() > 0) {
        // The region is copied first because showRegion resets m_pendingRegion.
        const MapProjection::Region region = *m_pendingRegion;
        showRegion(region.center, region.latitudeDelta, region.longitudeDelta, false);
        return;
    }
    // A larger item may need a shallower minimum; setView clamps.
    m_zoom = std::clamp(m_zoom, minimumZoom(), double(m_maximumZoom));
    // This runs even if the zoom did not change: a new size shows different tiles.
    viewMoved();
}

int TileLayer::tileLevel() const
{
    // A fractional zoom is rounded to the nearest level: 3.4 draws level 3 tiles enlarged, 3.6
    // level 4 tiles reduced.
    return std::clamp(static_cast<int>(std::round(m_zoom)), 0, m_maximumZoom);
}

QRectF TileLayer::visibleMapRect() const
{
    const double scale = MapProjection::mapPointsPerPixel(m_zoom);
    const QSizeF extent(width() * scale, height() * scale);
    // Its left and right may lie outside 0..world, which is why columns are handled unwrapped
    // below.
    return {m_centerPoint - QPointF(extent.width() / 2, extent.height() / 2), extent};
}

void TileLayer::requestTiles()
{
    if (!m_fetcher || width() <= 0 || height() <= 0) {
        return;
    }
    const int z = tileLevel();
    const int n = MapProjection::tileCount(z);
    const double side = world / n;
    const QRectF visible = visibleMapRect();
    struct Wanted
    {
        MapProjection::Tile tile;
        double distance;
    };
    QList<Wanted> wanted;
    QHash<quint64, bool> seen;
    // Rows are clamped to the world; columns are not, so a view across the antimeridian lists
    // columns below 0 or from n up. Example: n = 4, columns −1..1 ask for tiles 3, 0 and 1.
    const int firstY = std::max(0, static_cast<int>(std::floor(visible.top() / side)));
    const int lastY = std::min(n - 1, static_cast<int>(std::floor(visible.bottom() / side)));
    const int firstX = static_cast<int>(std::floor(visible.left() / side));
    const int lastX = static_cast<int>(std::floor(visible.right() / side));
    for (int y = firstY; y <= lastY; ++y) {
        for (int ux = firstX; ux <= lastX; ++ux) {
            // Adding n before the second modulo turns the negative remainder of a negative column
            // into 0..n−1.
            const MapProjection::Tile tile {((ux % n) + n) % n, y, z};
            // When the view is wider than one world the same tile shows more than once; it is
            // asked for only once.
            if (seen.contains(imageKey(tile))) {
                continue;
            }
            seen.insert(imageKey(tile), true);
            const QPointF middle((ux + 0.5) * side, (y + 0.5) * side);
            const QPointF d = middle - m_centerPoint;
            // The squared distance is enough for ordering.
            wanted.append({tile, d.x() * d.x() + d.y() * d.y()});
        }
    }
    // The middle of the screen fills first.
    std::sort(wanted.begin(), wanted.end(), [](const Wanted &a, const Wanted &b) { return a.distance < b.distance; });
    QList<MapProjection::Tile> tiles;
    tiles.reserve(wanted.size());
    for (const Wanted &w : wanted) {
        // Decoded tiles are left out, so the fetcher only gets what is missing; its setWanted also
        // cancels transfers for tiles left out.
        if (!m_images.contains(imageKey(w.tile))) {
            tiles.append(w.tile);
        }
    }
    m_fetcher->setWanted(tiles);
}

void TileLayer::onTileReady(const MapProjection::Tile &tile, const QImage &image)
{
    // Eviction starts only when the store is full and walks it in hash order, skipping drawn
    // images, until it is below keptImages; if every kept image is drawn, the store grows past the
    // limit.
    if (m_images.size() >= keptImages) {
        // Drop what is not drawn now; what is drawn must stay until its node has its texture.
        QHash<quint64, bool> drawn;
        for (const Placed &placed : placedTiles()) {
            drawn.insert(placed.key, true);
        }
        for (auto it = m_images.begin(); it != m_images.end() && m_images.size() >= keptImages;) {
            it = drawn.contains(it.key()) ? std::next(it) : m_images.erase(it);
        }
    }
    // An image with the same key is replaced.
    m_images.insert(imageKey(tile), {tile, image});
    update();
}

QList<TileLayer::Placed> TileLayer::placedTiles() const
{
    QList<Placed> placed;
    if (width() <= 0 || height() <= 0) {
        return placed;
    }
    const int current = tileLevel();
    QList<int> levels;
    // Coarser stand-ins first, then the finer level (after zooming out), the shown level last, on top.
    for (int z = std::max(0, current - standInLevels); z < current; ++z) {
        levels.append(z);
    }
    if (current + 1 <= m_maximumZoom) {
        levels.append(current + 1);
    }
    levels.append(current);
    const QRectF visible = visibleMapRect();
    const double scale = MapProjection::mapPointsPerPixel(m_zoom);
    for (int z : std::as_const(levels)) {
        const int n = MapProjection::tileCount(z);
        const double side = world / n;
        const int firstY = std::max(0, static_cast<int>(std::floor(visible.top() / side)));
        const int lastY = std::min(n - 1, static_cast<int>(std::floor(visible.bottom() / side)));
        const int firstX = static_cast<int>(std::floor(visible.left() / side));
        const int lastX = static_cast<int>(std::floor(visible.right() / side));
        for (int y = firstY; y <= lastY; ++y) {
            for (int ux = firstX; ux <= lastX; ++ux) {
                const MapProjection::Tile tile {((ux % n) + n) % n, y, z};
                const quint64 key = imageKey(tile);
                if (!m_images.contains(key)) {
                    continue;
                }
                // Pixels from the item's top-left, taken from the unwrapped column so copies
                // across the antimeridian land side by side.
                const QRectF rect((ux * side - visible.left()) / scale, (y * side - visible.top()) / scale,
                    side / scale, side / scale);
                placed.append({key, nodeKey(z, ux, y), rect});
            }
        }
    }
    return placed;
}

QSGNode *TileLayer::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    // The cast holds because this item only ever returns a TileRootNode.
    auto *root = static_cast<TileRootNode *>(oldNode);
    if (!root) {
        root = new TileRootNode;
    }
    const QList<Placed> placed = placedTiles();
    QHash<quint64, QSGSimpleTextureNode *> kept;
    // Children are detached and re-appended in placed order each frame, so stacking follows
    // placedTiles; the nodes themselves stay in root->nodes.
    root->removeAllChildNodes();
    for (const Placed &tile : placed) {
        // take removes each reused node from the old map, so whatever is left in it afterwards was
        // not drawn this frame.
        QSGSimpleTextureNode *node = root->nodes.take(tile.nodeKey);
        if (!node) {
            // A texture is made only for a tile newly on screen; with setOwnsTexture the node
            // deletes it along with itself.
            QSGTexture *texture = window()->createTextureFromImage(m_images.value(tile.key).second);
            // If the window gives no texture, the tile is skipped this frame and tried again on
            // the next update.
            if (!texture) {
                continue;
            }
            texture->setFiltering(QSGTexture::Linear);
            node = new QSGSimpleTextureNode;
            node->setOwnsTexture(true);
            node->setTexture(texture);
            node->setFiltering(QSGTexture::Linear);
        }
        // Whole pixels: fractional edges show seams between neighbouring tiles.
        const QRectF rect(QPointF(std::floor(tile.rect.left()), std::floor(tile.rect.top())),
            QPointF(std::ceil(tile.rect.right()), std::ceil(tile.rect.bottom())));
        node->setRect(rect);
        root->appendChildNode(node);
        kept.insert(tile.nodeKey, node);
    }
    // Tiles no longer drawn give their textures back.
    qDeleteAll(root->nodes);
    root->nodes = std::move(kept);
    return root;
}

} // namespace ostrel
