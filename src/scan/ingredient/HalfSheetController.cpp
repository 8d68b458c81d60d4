/*
 * Setters that store the sheet's inputs and announce, only on a real change, the derived positions
 * the view must read again.
 */
#include "scan/ingredient/HalfSheetController.h"

namespace ostrel {

HalfSheetController::HalfSheetController(QObject *parent)
    : QObject(parent)
{ }

void HalfSheetController::setAvailableSize(const QSizeF &size)
{
    if (m_availableSize == size)
        return;
    m_availableSize = size;
    emit geometryChanged();
    emit sheetYChanged();
}

void HalfSheetController::setHeightFraction(qreal fraction)
{
    if (qFuzzyCompare(m_heightFraction, fraction))
        return;
    m_heightFraction = fraction;
    emit geometryChanged();
    emit sheetYChanged();
}

void HalfSheetController::setPresented(bool presented)
{
    if (m_presented == presented)
        return;
    m_presented = presented;
    emit presentedChanged();
    // Only sheetY moves with presented; the up and down positions stay where they are.
    emit sheetYChanged();
}

} // namespace ostrel
