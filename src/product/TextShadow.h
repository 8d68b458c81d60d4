#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

/// The soft shadow of a text: the text's shape (its glyphs' coverage, so colour emoji work) in one
/// colour, blurred. Qt Quick 6.4 has no drop-shadow effect (MultiEffect arrives in 6.5), and this draws
/// with the software renderer too.
///
/// Put it behind the text it shadows, offset by the shadow's offset and grown by `margin` on each side:
/// the text is drawn `margin` in from the top-left corner, leaving room for the blur.
class TextShadow : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT

    /// The text whose shadow is drawn.
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY appearanceChanged)
    /// The text's font.
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY appearanceChanged)
    /// The shadow's colour, opacity included.
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY appearanceChanged)
    /// The blur radius in points (the Gaussian's standard deviation is half of it).
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY appearanceChanged)
    /// Room on each side of the text for the blur, in points: twice the radius.
    Q_PROPERTY(qreal margin READ margin NOTIFY appearanceChanged)

public:
    explicit TextShadow(QQuickItem *parent = nullptr);

    [[nodiscard]] QString text() const { return m_text; }
    void setText(const QString &text);
    [[nodiscard]] QFont font() const { return m_font; }
    void setFont(const QFont &font);
    [[nodiscard]] QColor color() const { return m_color; }
    void setColor(const QColor &color);
    [[nodiscard]] qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
    [[nodiscard]] qreal margin() const { return 2 * m_radius; }

    void paint(QPainter *painter) override;

signals:
    void appearanceChanged();

private:
    void invalidate();
    [[nodiscard]] QImage renderShadow(qreal scale) const;

    QString m_text;
    QFont m_font;
    QColor m_color {0, 0, 0, 77};
    qreal m_radius = 5;
    QImage m_cache;
};

} // namespace ostrel
