#include "scan/history/StoredPicture.h"

#include <QBuffer>
#include <QHash>
#include <QImageReader>
#include <QList>
#include <QMutex>
#include <QQmlEngine>

namespace ostrel {

namespace {

// The pictures handed out last, by key. Sixteen cards fill a phone's screen; the list keeps a few more
// around it and the shopping list a few of its own. The bytes are shared with the product, not copied.
class HandedOutPictures
{
public:
    void put(const QString &key, const QByteArray &bytes)
    {
        const QMutexLocker lock(&m_mutex);
        if (m_bytes.contains(key)) {
            m_order.removeOne(key);
        } else if (m_order.size() >= capacity) {
            m_bytes.remove(m_order.takeFirst());
        }
        m_bytes.insert(key, bytes);
        m_order.append(key);
    }

    [[nodiscard]] QByteArray take(const QString &key) const
    {
        const QMutexLocker lock(&m_mutex);
        return m_bytes.value(key);
    }

private:
    static constexpr qsizetype capacity = 256;
    mutable QMutex m_mutex;
    QHash<QString, QByteArray> m_bytes;
    QList<QString> m_order;
};

HandedOutPictures &handedOut()
{
    static HandedOutPictures pictures;
    return pictures;
}

} // namespace

QString storedPictureSource(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    if (!reader.canRead() || !reader.size().isValid())
        return {};
    const QString key = QStringLiteral("%1-%2").arg(qHash(bytes, 0), 0, 16).arg(bytes.size());
    handedOut().put(key, bytes);
    return QStringLiteral("image://%1/%2").arg(QLatin1String(StoredPictureProvider::Name), key);
}

void installStoredPictureProvider(QQmlEngine *engine)
{
    if (engine && !engine->imageProvider(QLatin1String(StoredPictureProvider::Name)))
        engine->addImageProvider(QLatin1String(StoredPictureProvider::Name), new StoredPictureProvider);
}

StoredPictureProvider::StoredPictureProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{ }

QImage StoredPictureProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    QByteArray bytes = handedOut().take(id);
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    const QSize original = reader.size();
    QSize target = original;
    // Scaled down only, as Qt Quick's own loader does, to cover the requested size; JPEG decodes at the
    // smaller size directly.
    if (original.isValid() && (requestedSize.width() > 0 || requestedSize.height() > 0)) {
        QSize bounds = requestedSize;
        if (bounds.width() <= 0)
            bounds.setWidth(original.width());
        if (bounds.height() <= 0)
            bounds.setHeight(original.height());
        const QSize covering = original.scaled(bounds,
            requestedSize.width() > 0 && requestedSize.height() > 0 ? Qt::KeepAspectRatioByExpanding
                                                                    : Qt::KeepAspectRatio);
        if (covering.width() < original.width())
            target = covering;
    }
    if (target != original)
        reader.setScaledSize(target);
    QImage image = reader.read();
    if (size)
        *size = image.size();
    return image;
}

} // namespace ostrel
