/*
 * Renders the bundled SVG symbols in a requested colour for Qt Quick. requestImage() splits the id
 * into a symbol name and a colour, and resolves the name through Icons. recolour() then streams
 * the SVG through an XML reader and writer, overwriting stroke and fill attributes according to
 * element depth. The result is painted with the colour's alpha used as painter opacity.
 */
#include "platform/IconImageProvider.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamAttributes>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace ostrel {

namespace {

constexpr int designGridSize = 24;

// Copies every attribute except the ones named `name`, then appends name=value, so an existing
// attribute is replaced rather than duplicated.
QXmlStreamAttributes withAttribute(const QXmlStreamAttributes &attributes, const QString &name, const QString &value)
{
    QXmlStreamAttributes result;
    for (const auto &attribute : attributes) {
        if (attribute.qualifiedName() != name)
            result.append(attribute);
    }
    result.append(name, value);
    return result;
}

} // namespace

IconImageProvider::IconImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{ }

QByteArray IconImageProvider::recolour(
    const QByteArray &svg, const QColor &color, Icons::Style style, int badgeShapeIndex)
{
    // Opacity is applied when painting; the SVG gets the opaque colour.
    const QString colour = color.name(QColor::HexRgb);
    const QString white = QStringLiteral("#ffffff");

    QXmlStreamReader reader(svg);
    reader.setNamespaceProcessing(false);
    QByteArray out;
    QXmlStreamWriter writer(&out);
    // depth counts the open elements: at 0 the next start element is the root, and at 1 it is a
    // direct child of the root.
    int depth = 0;
    // Starts at -1 so that the root's first child gets index 0.
    int childIndex = -1;
    while (!reader.atEnd()) {
        reader.readNext();
        // Malformed input gives an empty array, which QSvgRenderer rejects, so requestImage()
        // returns its transparent image.
        if (reader.hasError())
            return {};
        if (reader.isStartElement()) {
            QXmlStreamAttributes attributes = reader.attributes();
            if (depth == 0) {
                attributes = withAttribute(attributes, QStringLiteral("stroke"), colour);
                if (style == Icons::Style::Filled)
                    attributes = withAttribute(attributes, QStringLiteral("fill"), colour);
            } else if (depth == 1 && style == Icons::Style::Badge) {
                ++childIndex;
                if (childIndex == badgeShapeIndex)
                    attributes = withAttribute(attributes, QStringLiteral("fill"), colour);
                else
                    attributes = withAttribute(attributes, QStringLiteral("stroke"), white);
            }
            writer.writeStartElement(reader.qualifiedName().toString());
            writer.writeAttributes(attributes);
            ++depth;
        } else if (reader.isEndElement()) {
            writer.writeEndElement();
            --depth;
        } else if (!reader.isStartDocument() && !reader.isEndDocument() && !reader.isDTD()) {
            writer.writeCurrentToken(reader);
        }
    }
    return out;
}

QImage IconImageProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    // id: "<symbol name>/<aarrggbb>"; symbol names hold dots but never slashes.
    const qsizetype slash = id.lastIndexOf(QLatin1Char('/'));
    const QString name = slash < 0 ? id : id.left(slash);
    // Example: "star.fill/80ff0000" gives the name "star.fill" and red at alpha 0x80. A missing or
    // unparseable colour falls back to black.
    QColor color = slash < 0 ? QColor(Qt::black) : QColor(QLatin1Char('#') + id.mid(slash + 1));
    if (!color.isValid())
        color = Qt::black;

    // Each dimension falls back on its own: a request of 48×0 gives a 48×24 image.
    const QSize target(requestedSize.width() > 0 ? requestedSize.width() : designGridSize,
        requestedSize.height() > 0 ? requestedSize.height() : designGridSize);
    if (size != nullptr)
        *size = target;

    QImage image(target, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);

    const Icons::Symbol symbol = Icons::resolve(name);
    QSvgRenderer renderer(recolour(Icons::svgData(symbol.file), color, symbol.style, symbol.badgeShapeIndex));
    if (!renderer.isValid())
        return image;
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // recolour() wrote the opaque colour, so translucency comes only from here; alpha 0x80 draws
    // at about half opacity.
    painter.setOpacity(color.alphaF());
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(target)));
    return image;
}

} // namespace ostrel
