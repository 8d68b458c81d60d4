/*
 * QML singleton whose hexColor passes the text unchanged to the free ostrel::hexColor.
 */
#include "product/ColorUtil.h"

#include "product/HexColor.h"

namespace ostrel {

ColorUtil::ColorUtil(QObject *parent)
    : QObject(parent)
{ }

QColor ColorUtil::hexColor(const QString &text) const
{
    return ostrel::hexColor(text);
}

} // namespace ostrel
