/*
 * Builds barcode pictures for the scanner tests. encodeSymbol flattens a ZXing encoding into rows
 * of dark and light modules, and drawSymbol paints those modules into any rectangle. symbolImage
 * gives a clean symbol on white, turned by any angle. photo paints a cluttered frame, places a
 * label with the symbol turned and slanted, then darkens it unevenly, blurs it and adds noise.
 * Every random choice in photo comes from one generator seeded by setup.seed, drawn in a fixed
 * order (clutter, placement, noise), so one setup always gets the same sequence of random values.
 */
#include "BarcodePictures.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>
#include <QRandomGenerator>
#include <QTransform>

#include <algorithm>
#include <stdexcept>

namespace ostrel::test {

namespace {

// Every photo has this size, and the clutter, the placement margins and the light gradient are all
// measured against it.
constexpr QSize frameSize {1920, 1080};

bool isLinear(ZXing::BarcodeFormat format)
{
    // Linear codes are tested against ZXing's LinearCodes flag set, and callers give them a drawn
    // height of their own instead of one from the matrix.
    return ZXing::BarcodeFormats(ZXing::BarcodeFormat::LinearCodes).testFlag(format);
}

/// Paint a table's worth of things around the label: shapes, lines, print and stripes that a careless reader
/// might take for bars.
void drawClutter(QPainter &painter, QRandomGenerator &random)
{
    QLinearGradient table(0, 0, frameSize.width(), frameSize.height());
    table.setColorAt(0, QColor(122, 101, 82));
    table.setColorAt(1, QColor(64, 72, 92));
    painter.fillRect(QRect(QPoint(0, 0), frameSize), table);
    const auto colour
        = [&random](int alpha) { return QColor(random.bounded(256), random.bounded(256), random.bounded(256), alpha); };
    QFont font = painter.font();
    // The 240 items cycle through five kinds by i % 5, and every third item gets a translucent
    // fill.
    for (int i = 0; i < 240; ++i) {
        const QPointF at(random.bounded(frameSize.width()), random.bounded(frameSize.height()));
        painter.setPen(QPen(colour(255), 1 + random.bounded(5)));
        painter.setBrush(i % 3 == 0 ? QBrush(colour(140)) : QBrush(Qt::NoBrush));
        switch (i % 5) {
        case 0:
            painter.drawRect(QRectF(at, QSizeF(random.bounded(220), random.bounded(220))));
            break;
        case 1:
            painter.drawEllipse(at, random.bounded(110), random.bounded(110));
            break;
        case 2:
            painter.drawLine(at, at + QPointF(random.bounded(-320, 320), random.bounded(-320, 320)));
            break;
        case 3:
            font.setPixelSize(12 + random.bounded(30));
            painter.setFont(font);
            painter.drawText(at, QStringLiteral("Zutaten: Weizenmehl, Zucker, Palmfett, Salz 1,2 %"));
            break;
        default:
            // A patch of stripes, as on a striped wrapper or a grille.
            painter.setPen(Qt::NoPen);
            // Twelve bars 4 px wide at a 9 px pitch, so they can be read like the bars of a code.
            painter.setBrush(colour(255));
            for (int stripe = 0; stripe < 12; ++stripe)
                painter.drawRect(QRectF(at + QPointF(stripe * 9.0, 0), QSizeF(4, 90)));
            break;
        }
    }
}

/// Moves every pixel's grey level by the same random amount in each channel.
void addNoise(QImage &image, int amplitude, QRandomGenerator &random)
{
    // A zero or negative amplitude returns at once, leaving the image unchanged and drawing no
    // random numbers.
    if (amplitude <= 0)
        return;
    for (int y = 0; y < image.height(); ++y) {
        // Reading rows as QRgb assumes a 32-bit image, such as the RGB32 image that photo makes.
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // The shift lies in [-amplitude, amplitude]; amplitude 8 gives bounded(17) - 8, so -8
            // to 8. Using one shift for all three channels keeps the noise grey.
            const int shift = random.bounded(2 * amplitude + 1) - amplitude;
            const auto moved = [shift](int value) { return std::clamp(value + shift, 0, 255); };
            row[x] = qRgb(moved(qRed(row[x])), moved(qGreen(row[x])), moved(qBlue(row[x])));
        }
    }
}

} // namespace

SymbolModules encodeSymbol(ZXing::BarcodeFormat format, const QString &text)
{
    // The margin is 0 so that columns counts only the symbol's own modules; callers add their own
    // quiet zone around it.
    const ZXing::BitMatrix matrix = ZXing::MultiFormatWriter(format).setMargin(0).encode(text.toStdString(), 0, 0);
    SymbolModules modules;
    modules.columns = matrix.width();
    // For a linear code only the first matrix row is kept, so rows is 1 and each bar spans the
    // full height of the rectangle it is drawn into.
    modules.rows = isLinear(format) ? 1 : matrix.height();
    modules.dark.reserve(modules.columns * modules.rows);
    for (int row = 0; row < modules.rows; ++row) {
        for (int column = 0; column < modules.columns; ++column)
            modules.dark.append(matrix.get(column, row));
    }
    return modules;
}

void drawSymbol(QPainter &painter, const SymbolModules &modules, const QRectF &rect)
{
    // This is the size of one module; for example, 95 columns in a 285 px wide rectangle gives 3
    // px per module.
    const double width = rect.width() / modules.columns;
    const double height = rect.height() / modules.rows;
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (int row = 0; row < modules.rows; ++row) {
        // Runs of dark modules as one shape each, so that antialiased edges do not show seams.
        for (int column = 0; column < modules.columns;) {
            if (!modules.isDark(column, row)) {
                ++column;
                continue;
            }
            // The run is extended while modules stay dark; column then jumps to the run's end, so
            // each module is visited once.
            int end = column;
            while (end < modules.columns && modules.isDark(end, row))
                ++end;
            painter.drawRect(
                QRectF(rect.left() + column * width, rect.top() + row * height, (end - column) * width, height));
            column = end;
        }
    }
    painter.restore();
}

QImage symbolImage(ZXing::BarcodeFormat format, const QString &text, double modulePixels, int quietZone, double degrees)
{
    const SymbolModules modules = encodeSymbol(format, text);
    const double width = modules.columns * modulePixels;
    // A linear symbol is half as tall as it is wide: 95 modules at 3 px give 285 by 142.5, and a
    // quiet zone of 10 modules adds 30 px on each side, making the paper 345 by 202.5.
    const double height = isLinear(format) ? width / 2 : modules.rows * modulePixels;
    const double margin = quietZone * modulePixels;
    const QRectF paper(0, 0, width + 2 * margin, height + 2 * margin);
    const QTransform turn = QTransform().rotate(degrees);
    // Turning about the origin can move the paper to negative coordinates; toAlignedRect rounds
    // the bounds outward to whole pixels.
    const QRect bounds = turn.mapRect(paper).toAlignedRect();
    QImage image(bounds.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The turn is applied first and the shift after it, so the turned paper's top-left lands at
    // pixel (0, 0).
    painter.setTransform(turn * QTransform::fromTranslate(-bounds.left(), -bounds.top()));
    drawSymbol(painter, modules, QRectF(margin, margin, width, height));
    return image;
}

QImage photo(const PhotoSetup &setup)
{
    QRandomGenerator random(setup.seed);
    QImage image(frameSize, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawClutter(painter, random);

    // With format None the frame holds only clutter, which suits a test that must read nothing.
    if (setup.format != ZXing::BarcodeFormat::None) {
        const SymbolModules modules = encodeSymbol(setup.format, setup.text);
        const double module = setup.modulePixels;
        const QSizeF symbol(
            modules.columns * module, isLinear(setup.format) ? modules.columns * module * 0.55 : modules.rows * module);
        // Paper with a quiet zone as printers leave it (EAN asks for 11 modules left and 7 right at least),
        // and the code's digits underneath.
        const QRectF label(0, 0, symbol.width() + 24 * module, symbol.height() + 18 * module);
        const QRectF symbolRect(QPointF(12 * module, 5 * module), symbol);

        // The label turned, then seen at a slant: its left edge farther away, so shorter.
        QTransform turn;
        turn.rotate(setup.angle);
        // The translate applies first, centring the label on the origin, so the rotation turns it
        // about its own centre.
        turn.translate(-label.width() / 2, -label.height() / 2);
        // QPolygonF built from a rectangle closes with a fifth point; mid(0, 4) keeps only the
        // four corners, from top-left clockwise.
        QPolygonF corners = turn.map(QPolygonF(label).mid(0, 4));
        const QPointF topLeft = corners[0];
        const QPointF bottomLeft = corners[3];
        // Each left corner moves toward the other by tilt / 2 of the left edge, so the edge
        // shrinks to (1 - tilt) of its length; tilt 0.2 leaves 80 %.
        corners[0] = topLeft + (bottomLeft - topLeft) * (setup.tilt / 2);
        corners[3] = bottomLeft + (topLeft - bottomLeft) * (setup.tilt / 2);
        // Somewhere in the frame where the whole label shows.
        const QRectF bounds = corners.boundingRect();
        // A 20 px border is kept on every side. If the label is larger than the frame minus 40,
        // spare is 0, the label sits 20 px from the top-left edges and may run past the frame.
        const double spareX = std::max(0.0, frameSize.width() - bounds.width() - 40);
        const double spareY = std::max(0.0, frameSize.height() - bounds.height() - 40);
        const QPointF place(20 - bounds.left() + random.generateDouble() * spareX,
            20 - bounds.top() + random.generateDouble() * spareY);
        corners.translate(place);

        QTransform perspective;
        // The transform maps the unturned label onto the slanted corners; a degenerate quad, as
        // tilt 1 gives by collapsing the left edge to a point, has no such transform.
        if (!QTransform::quadToQuad(QPolygonF(label).mid(0, 4), corners, perspective))
            throw std::logic_error("no perspective for that label");
        painter.setTransform(perspective);
        painter.fillRect(label, QColor(246, 241, 228));
        drawSymbol(painter, modules, symbolRect);
        QFont digits = painter.font();
        // The digit height is clamped to at least 1 px, so very small modules still get a valid
        // pixel size.
        digits.setPixelSize(std::max(1, static_cast<int>(7 * module)));
        painter.setFont(digits);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(symbolRect.left(), symbolRect.bottom() + module, symbolRect.width(), 10 * module),
            Qt::AlignHCenter | Qt::AlignTop, setup.text);
        // The transform is reset so that the light gradient below covers the whole frame unwarped.
        painter.resetTransform();
    }

    // Uneven light: a multiply from dim on the left to full on the right.
    QLinearGradient light(0, 0, frameSize.width(), 0);
    // light scales the left edge of the frame; 0.5 gives 127, half brightness, rising to full
    // brightness at the right.
    const int dim = std::clamp(static_cast<int>(setup.light * 255), 0, 255);
    light.setColorAt(0, QColor(dim, dim, dim));
    light.setColorAt(1, Qt::white);
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    painter.fillRect(image.rect(), light);
    painter.end();

    // The blur and the noise write pixels directly, so they run only after painter.end().
    boxBlur(image, setup.blurRadius);
    addNoise(image, setup.noise, random);
    return image;
}

void boxBlur(QImage &image, int radius)
{
    if (radius <= 0)
        return;
    // The image is converted to 32 bits first, so the QRgb row reads below are valid for any input
    // format.
    image = image.convertToFormat(QImage::Format_RGB32);
    const int width = image.width();
    const int height = image.height();
    // This is the number of pixels in the window; radius 2 averages 5.
    const int span = 2 * radius + 1;
    // One pass along rows into scratch, one along columns back: sums of span pixels, the edge pixel repeated.
    QImage scratch(image.size(), QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        auto *out = reinterpret_cast<QRgb *>(scratch.scanLine(y));
        // Indices are clamped, so positions beyond an edge repeat the edge pixel.
        const auto at = [&](int x) { return in[std::clamp(x, 0, width - 1)]; };
        int r = 0, g = 0, b = 0;
        for (int x = -radius; x <= radius; ++x) {
            r += qRed(at(x));
            g += qGreen(at(x));
            b += qBlue(at(x));
        }
        // Each step adds the pixel entering the window and subtracts the one leaving it, so the
        // cost per pixel does not depend on the radius.
        for (int x = 0; x < width; ++x) {
            out[x] = qRgb(r / span, g / span, b / span);
            const QRgb entering = at(x + radius + 1);
            const QRgb leaving = at(x - radius);
            r += qRed(entering) - qRed(leaving);
            g += qGreen(entering) - qGreen(leaving);
            b += qBlue(entering) - qBlue(leaving);
        }
    }
    // The column pass reads from scratch and writes back into image, so each pass reads only
    // values the other pass did not overwrite.
    for (int x = 0; x < width; ++x) {
        const auto at = [&](int y) {
            return reinterpret_cast<const QRgb *>(scratch.constScanLine(std::clamp(y, 0, height - 1)))[x];
        };
        int r = 0, g = 0, b = 0;
        for (int y = -radius; y <= radius; ++y) {
            r += qRed(at(y));
            g += qGreen(at(y));
            b += qBlue(at(y));
        }
        for (int y = 0; y < height; ++y) {
            reinterpret_cast<QRgb *>(image.scanLine(y))[x] = qRgb(r / span, g / span, b / span);
            const QRgb entering = at(y + radius + 1);
            const QRgb leaving = at(y - radius);
            r += qRed(entering) - qRed(leaving);
            g += qGreen(entering) - qGreen(leaving);
            b += qBlue(entering) - qBlue(leaving);
        }
    }
}

} // namespace ostrel::test
