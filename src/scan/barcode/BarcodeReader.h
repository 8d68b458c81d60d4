#pragma once

#include <QImage>
#include <QString>
#include <QStringView>

#include <optional>
#include <stop_token>

namespace ostrel {

/// Reads the product code in one camera frame: the first EAN-13 or EAN-8 symbol found, as its digits (an
/// UPC-A symbol reads as the EAN-13 code it stands for, with a leading 0). Every other symbology, and an
/// EAN symbol whose check digit is wrong, reads as nothing.
///
/// The frame may have any format and orientation; only its luminance is read, in place when the frame is
/// Format_Grayscale8 (hand over the luminance plane of a camera frame that way to save a conversion).
/// Looks for codes at any angle, tilted, out of focus, noisy and unevenly lit; a 1920x1080 frame takes about
/// 2 ms when a code is in plain sight and 7 to 9 ms when there is none (see ScanBench).
///
/// Pure and thread-safe: call it from as many workers at once as you like. Once stop is requested it gives up
/// before its next look at the frame and returns nothing.
[[nodiscard]] std::optional<QString> readBarcode(const QImage &frame, const std::stop_token &stop = {});

/// Whether text has the form of what readBarcode gives: 13 or 8 ASCII digits (the check digit is not
/// verified).
[[nodiscard]] bool isProductCode(QStringView text);

} // namespace ostrel
