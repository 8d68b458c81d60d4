#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

/// Where a picture that the user shares goes. The desktop has no share sheet, so the application's
/// target keeps the picture where the user can take it from; tests put a recording target in its place.
class ShareTarget : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Share targets are made by the application's composition root.")

public:
    using QObject::QObject;

    /// Offers one picture to the user. Never blocks on the user.
    virtual void sharePicture(const QImage &picture) = 0;

signals:
    /// A short sentence for the user saying where the picture went, or why it could not be kept.
    void notice(const QString &message);
};

} // namespace ostrel
