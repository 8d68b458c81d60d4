#pragma once

#include <QByteArray>
#include <QString>

namespace ostrel {

/// A product's stored picture bytes as a data URL that an asynchronous Image decodes off the main thread;
/// empty when the bytes do not read as a picture, so the card falls back to the picture address. Only the
/// header is read here: decoding a whole photograph would cost the main thread a frame.
[[nodiscard]] QString storedPictureSource(const QByteArray &bytes);

} // namespace ostrel
