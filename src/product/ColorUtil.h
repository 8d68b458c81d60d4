#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

/// Colour rules that screens compute in QML bindings: `ColorUtil.hexColor("#34A853")`.
class ColorUtil : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit ColorUtil(QObject *parent = nullptr);

    /// The colour written as 3, 6 or 8 hexadecimal digits (see ostrel::hexColor).
    Q_INVOKABLE QColor hexColor(const QString &text) const;
};

} // namespace ostrel
