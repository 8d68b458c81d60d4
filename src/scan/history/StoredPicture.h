#pragma once

#include <QByteArray>
#include <QImage>
#include <QQuickImageProvider>
#include <QSize>
#include <QString>

class QQmlEngine;

namespace ostrel {

/// A product's stored picture bytes as an address of the stored-picture image provider, which an
/// asynchronous Image decodes on Qt Quick's loader thread at the size it shows; empty when the bytes do not
/// read as a picture, so the card falls back to the picture address. Only the header is read here.
///
/// Not a data URL: that meant base64-encoding the whole photograph on the main thread each time a card came
/// into view, a string of tens of kilobytes in the QML engine's heap (a garbage collection every few cards),
/// and the image cache hashing it on every look-up. The address is the bytes' hash, so a picture scrolled
/// back into view comes from the image cache. The bytes stay reachable through a bounded table of the
/// pictures handed out last, enough for every card on screen and in the list's cache.
[[nodiscard]] QString storedPictureSource(const QByteArray &bytes);

/// Installs the stored-picture image provider on `engine`, once.
void installStoredPictureProvider(QQmlEngine *engine);

/// Serves "image://storedpicture/<key>": the bytes handed out under that key, decoded and scaled down to
/// cover the requested size (what an Image with PreserveAspectCrop and a sourceSize asks for). A key no
/// longer in the table gives a null image, which the cards show as a failed picture.
class StoredPictureProvider : public QQuickImageProvider
{
public:
    StoredPictureProvider();

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

    /// Name under which the provider is installed.
    static constexpr auto Name = "storedpicture";
};

} // namespace ostrel
