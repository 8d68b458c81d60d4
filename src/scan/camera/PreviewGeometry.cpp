/*
 * Keeps a PreviewMapping in step with the three inputs a QML preview sets. Each setter ignores an
 * unchanged value and otherwise rebuilds the mapping and emits geometryChanged, the one signal
 * behind every property.
 */
#include "scan/camera/PreviewGeometry.h"

#include <algorithm>

namespace ostrel {

PreviewGeometry::PreviewGeometry(QObject *parent)
    : QObject(parent)
{ }

void PreviewGeometry::setFrameSize(const QSize &size)
{
    if (size == m_frameSize)
        return;
    m_frameSize = size;
    update();
}

void PreviewGeometry::setPreviewSize(const QSizeF &size)
{
    if (size == m_previewSize)
        return;
    m_previewSize = size;
    update();
}

void PreviewGeometry::setFillMode(int mode)
{
    if (mode == m_fillMode)
        return;
    m_fillMode = mode;
    update();
}

void PreviewGeometry::update()
{
    // A mode outside the three Qt::AspectRatioMode values is clamped to the nearest one, so 5 acts
    // as KeepAspectRatioByExpanding and -1 as IgnoreAspectRatio.
    const int mode = std::clamp(m_fillMode, int(Qt::IgnoreAspectRatio), int(Qt::KeepAspectRatioByExpanding));
    m_mapping = PreviewMapping(QSizeF(m_frameSize), m_previewSize, Qt::AspectRatioMode(mode));
    emit geometryChanged();
}

} // namespace ostrel
