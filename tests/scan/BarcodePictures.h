#pragma once

#include <QImage>
#include <QRectF>
#include <QString>

#include <ZXing/BarcodeFormat.h>

class QPainter;

namespace ostrel::test {

/// The modules of a symbol as ZXing's writer makes them, one row for a linear symbol. Throws on text the
/// symbology cannot hold (a wrong EAN check digit among them).
struct SymbolModules
{
    int columns = 0;
    int rows = 0;
    QList<bool> dark; ///< row by row
    [[nodiscard]] bool isDark(int column, int row) const { return dark.at(row * columns + column); }
};
[[nodiscard]] SymbolModules encodeSymbol(ZXing::BarcodeFormat format, const QString &text);

/// Draws modules into rect with no quiet zone: bars as tall as rect for a linear symbol, squares otherwise.
/// Shapes, not pixels, so that any transform of the painter draws clean edges.
void drawSymbol(QPainter &painter, const SymbolModules &modules, const QRectF &rect);

/// A symbol alone on white as a generator would print it: each module modulePixels wide, quietZone modules of
/// white all round, a linear symbol's bars half as tall as the symbol is wide; turned clockwise by degrees
/// on a white canvas that holds it all.
[[nodiscard]] QImage symbolImage(
    ZXing::BarcodeFormat format, const QString &text, double modulePixels, int quietZone, double degrees = 0);

/// A 1920x1080 camera frame of a printed label on a cluttered table, made to look like a photo.
struct PhotoSetup
{
    /// The symbol on the label; None for a frame without one.
    ZXing::BarcodeFormat format = ZXing::BarcodeFormat::EAN13;
    QString text;
    /// Width of a module in frame pixels where the label is nearest.
    double modulePixels = 4;
    /// Clockwise turn of the label, in degrees.
    double angle = 0;
    /// Perspective: how much shorter the label's far (left) edge looks than its near one, 0 to 0.5.
    double tilt = 0;
    /// Defocus: radius in pixels of a box blur over the whole frame.
    int blurRadius = 0;
    /// Sensor noise: each pixel's grey level moves by up to this much, either way.
    int noise = 0;
    /// Light on the left edge of the frame (1 = full), rising linearly to full light on the right.
    double light = 1;
    /// Picks the clutter and where the label lies.
    quint32 seed = 1;
};
[[nodiscard]] QImage photo(const PhotoSetup &setup);

/// Blurs image in place with a (2 radius + 1)-pixel box, per colour channel.
void boxBlur(QImage &image, int radius);

} // namespace ostrel::test
