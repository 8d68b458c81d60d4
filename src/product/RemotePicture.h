#pragma once

#include "data/OpenFoodFactsClient.h"

#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QSizeF>
#include <QSvgRenderer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

/// A picture from the web, drawn resized to fit its aspect ratio and clipped to a rounded rectangle; the
/// stand-in picture, drawn the same way, while there is none.
///
/// The download goes through the lookup client (the application's one network manager, its size cap and
/// its address check), and the bytes are decoded on a worker at the size they are shown, so neither the
/// transfer nor the decoding ever holds up a frame. A new address abandons the previous download: its
/// answer, when it still comes, is ignored.
///
/// The implicit size is the shown picture fitted into `maximumSize` (scaled up or down); a picture given
/// a different size is fitted into it and centred.
class RemotePicture : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT

    /// Address of the picture (http or https); empty shows the stand-in and loads nothing.
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    /// The client that downloads it; without one nothing can be loaded (status Error).
    Q_PROPERTY(
        ostrel::OpenFoodFactsClient *lookupClient READ lookupClient WRITE setLookupClient NOTIFY lookupClientChanged)
    /// The stand-in picture (an SVG file or resource) shown until the picture is ready; none by default.
    Q_PROPERTY(QUrl placeholder READ placeholder WRITE setPlaceholder NOTIFY placeholderChanged)
    /// Where the download stands: Null (no address), Loading, Ready or Error.
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    /// Corner radius of the clip, in device-independent pixels; at most half the shorter side.
    Q_PROPERTY(qreal cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY cornerRadiusChanged)
    /// The largest size the picture is fitted into, in device-independent pixels (150 by 150).
    Q_PROPERTY(QSizeF maximumSize READ maximumSize WRITE setMaximumSize NOTIFY maximumSizeChanged)

public:
    enum Status
    {
        Null,
        Loading,
        Ready,
        Error,
    };
    Q_ENUM(Status)

    explicit RemotePicture(QQuickItem *parent = nullptr);
    ~RemotePicture() override;

    [[nodiscard]] QUrl source() const { return m_source; }
    void setSource(const QUrl &source);
    [[nodiscard]] OpenFoodFactsClient *lookupClient() const { return m_lookupClient; }
    void setLookupClient(OpenFoodFactsClient *client);
    [[nodiscard]] QUrl placeholder() const { return m_placeholderUrl; }
    void setPlaceholder(const QUrl &placeholder);
    [[nodiscard]] Status status() const { return m_status; }
    [[nodiscard]] qreal cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(qreal radius);
    [[nodiscard]] QSizeF maximumSize() const { return m_maximumSize; }
    void setMaximumSize(const QSizeF &size);

    /// The decoded picture once Ready (at most maximumSize times the screen's pixel ratio); null otherwise.
    [[nodiscard]] QImage image() const { return m_image; }
    /// Where the shown picture is drawn inside the item; empty when nothing is shown.
    [[nodiscard]] QRectF paintedRect() const;

    /// `picture` scaled to fit `bounds` keeping its aspect ratio, centred in it; empty when either is empty.
    [[nodiscard]] static QRectF fittedRect(const QSizeF &picture, const QRectF &bounds);

    void paint(QPainter *painter) override;

signals:
    void sourceChanged();
    void lookupClientChanged();
    void placeholderChanged();
    void statusChanged();
    void cornerRadiusChanged();
    void maximumSizeChanged();

protected:
    void componentComplete() override;

private:
    void reload();
    void receive(quint64 generation, const std::optional<QByteArray> &bytes);
    void show(quint64 generation, const QImage &image, const QSizeF &pictureSize);
    void setStatus(Status status);
    void updateImplicitSize();
    [[nodiscard]] QSizeF shownPictureSize() const;
    [[nodiscard]] const QImage &placeholderImage(const QSize &pixels);

    QUrl m_source;
    QPointer<OpenFoodFactsClient> m_lookupClient;
    QUrl m_placeholderUrl;
    QSvgRenderer m_placeholder;
    QImage m_placeholderCache;
    Status m_status = Null;
    qreal m_cornerRadius = 0;
    QSizeF m_maximumSize {150, 150};
    QImage m_image;
    QSizeF m_pictureSize;
    // Counts the loads started: an answer for an older one arrives after the address changed and is dropped.
    quint64 m_generation = 0;
};

} // namespace ostrel
