#pragma once

#include "scan/ingredient/HalfSheetGeometry.h"

#include <QObject>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

/// The layout of HalfSheetView: a bottom panel of a fraction of its area's height that is always there and
/// only moves, up onto the area's bottom edge while presented and just below the area otherwise. Follows
/// changes of the area's size at once.
class HalfSheetController : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    /// Width and height of the area the sheet lies in, in points.
    Q_PROPERTY(QSizeF availableSize READ availableSize WRITE setAvailableSize NOTIFY geometryChanged)
    /// The sheet's height as a fraction (0 to 1) of the area's height; 0.5 unless set.
    Q_PROPERTY(qreal heightFraction READ heightFraction WRITE setHeightFraction NOTIFY geometryChanged)
    /// Whether the sheet is up.
    Q_PROPERTY(bool presented READ isPresented WRITE setPresented NOTIFY presentedChanged)
    /// The sheet's width in points.
    Q_PROPERTY(qreal sheetWidth READ sheetWidth NOTIFY geometryChanged)
    /// The sheet's height in points.
    Q_PROPERTY(qreal sheetHeight READ sheetHeight NOTIFY geometryChanged)
    /// The sheet's top edge from the area's top while up, in points: its bottom edge on the area's bottom.
    Q_PROPERTY(qreal upY READ upY NOTIFY geometryChanged)
    /// The sheet's top edge from the area's top while down, in points: the area's bottom edge.
    Q_PROPERTY(qreal downY READ downY NOTIFY geometryChanged)
    /// The sheet's top edge for the current state, in points (where the spring between the two ends).
    Q_PROPERTY(qreal sheetY READ sheetY NOTIFY sheetYChanged)

public:
    explicit HalfSheetController(QObject *parent = nullptr);

    [[nodiscard]] QSizeF availableSize() const { return m_availableSize; }
    void setAvailableSize(const QSizeF &size);
    [[nodiscard]] qreal heightFraction() const { return m_heightFraction; }
    void setHeightFraction(qreal fraction);
    [[nodiscard]] bool isPresented() const { return m_presented; }
    void setPresented(bool presented);
    [[nodiscard]] qreal sheetWidth() const { return geometry().size.width(); }
    [[nodiscard]] qreal sheetHeight() const { return geometry().size.height(); }
    [[nodiscard]] qreal upY() const { return geometry().top(true); }
    [[nodiscard]] qreal downY() const { return geometry().top(false); }
    [[nodiscard]] qreal sheetY() const { return geometry().top(m_presented); }
    [[nodiscard]] HalfSheetGeometry geometry() const { return halfSheetGeometry(m_availableSize, m_heightFraction); }

signals:
    void geometryChanged();
    void presentedChanged();
    void sheetYChanged();

private:
    QSizeF m_availableSize;
    qreal m_heightFraction = 0.5;
    bool m_presented = false;
};

} // namespace ostrel
