#pragma once

#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

/// The soft shadow of a rounded rectangle, drawn only outside the rectangle: the onboarding card is
/// translucent, and a shadow under it would show through.
///
/// Qt Quick 6.4 has no drop shadow (MultiEffect arrives in 6.5), and a canvas's shadow blur costs most of a
/// second for a card. This blurs once per size and keeps the picture.
///
/// Put it in the rectangle's item, `margin` out from it on every side: the rectangle is the item's area less the
/// margin.
class OnboardingShadow : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT

    /// Corner radius of the rectangle, in points.
    Q_PROPERTY(qreal cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY appearanceChanged)
    /// Blur radius of the shadow in points (the Gaussian's standard deviation is half of it).
    Q_PROPERTY(qreal shadowRadius READ shadowRadius WRITE setShadowRadius NOTIFY appearanceChanged)
    /// How far the shadow falls below the rectangle, in points.
    Q_PROPERTY(qreal offsetY READ offsetY WRITE setOffsetY NOTIFY appearanceChanged)
    /// The shadow's colour, opacity included.
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY appearanceChanged)
    /// Room around the rectangle for the blur and the offset, in points.
    Q_PROPERTY(qreal margin READ margin NOTIFY appearanceChanged)

public:
    explicit OnboardingShadow(QQuickItem *parent = nullptr);

    [[nodiscard]] qreal cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(qreal radius);
    [[nodiscard]] qreal shadowRadius() const { return m_shadowRadius; }
    void setShadowRadius(qreal radius);
    [[nodiscard]] qreal offsetY() const { return m_offsetY; }
    void setOffsetY(qreal offset);
    [[nodiscard]] QColor color() const { return m_color; }
    void setColor(const QColor &color);
    [[nodiscard]] qreal margin() const;

    void paint(QPainter *painter) override;

signals:
    void appearanceChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void changed();
    [[nodiscard]] QImage render(qreal scale) const;

    qreal m_cornerRadius = 0;
    qreal m_shadowRadius = 10;
    qreal m_offsetY = 0;
    QColor m_color = QColor(0, 0, 0, 84);
    QImage m_picture;
};

} // namespace ostrel
