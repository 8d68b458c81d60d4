#pragma once

#include "product/RemotePicture.h"

#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

/// A compare tile's picture: the picture that a (hidden) RemotePicture downloaded, scaled to fill this item
/// (keeping its aspect ratio, the overflow cut off) inside a circle, and blurred while its product is
/// picked. Until the picture is ready nothing is drawn, so the tile's own loading and failure looks show
/// through. The download stays with RemotePicture, so tiles fetch and decode pictures as every other screen.
class TilePicture : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT

    /// The downloader whose picture is drawn; usually invisible itself.
    Q_PROPERTY(ostrel::RemotePicture *picture READ picture WRITE setPicture NOTIFY pictureChanged)
    /// Blur radius in device-independent pixels; 0 draws the picture sharp.
    Q_PROPERTY(qreal blurRadius READ blurRadius WRITE setBlurRadius NOTIFY blurRadiusChanged)

public:
    explicit TilePicture(QQuickItem *parent = nullptr);

    [[nodiscard]] RemotePicture *picture() const { return m_picture; }
    void setPicture(RemotePicture *picture);

    [[nodiscard]] qreal blurRadius() const { return m_blurRadius; }
    void setBlurRadius(qreal radius);

    /// `image` blurred by three passes of a box blur of `radius` pixels (close to a Gaussian), edges
    /// clamped; the image itself for a radius below 1.
    [[nodiscard]] static QImage blurred(const QImage &image, int radius);

    void paint(QPainter *painter) override;

signals:
    void pictureChanged();
    void blurRadiusChanged();

private:
    QPointer<RemotePicture> m_picture;
    QMetaObject::Connection m_statusConnection;
    qreal m_blurRadius = 0;
    // The blurred picture is made once per picture and radius, not on every frame.
    QImage m_blurred;
    qint64 m_blurredFrom = 0;
    int m_blurredRadius = 0;
};

} // namespace ostrel
