#pragma once

#include <QGeoCoordinate>
#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

/// Where the user is, and whether the program may know it. The map's model asks for permission, then for
/// one location at a time; reports come back as signals on this object's thread.
class LocationProvider : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Location providers are made by the application's composition root.")

public:
    enum class Authorization
    {
        notDetermined,
        restricted,
        denied,
        authorizedAlways,
        authorizedWhenInUse
    };
    Q_ENUM(Authorization)

    using QObject::QObject;

    [[nodiscard]] virtual Authorization authorization() const = 0;
    /// Asks once for permission to use the location while the program is in use; authorizationChanged()
    /// follows when the answer changes the state.
    Q_INVOKABLE virtual void requestWhenInUseAuthorization() = 0;
    /// Asks for one location: locationsUpdated() or failed() follows.
    Q_INVOKABLE virtual void requestLocation() = 0;

signals:
    void authorizationChanged();
    /// Newest last.
    void locationsUpdated(const QList<QGeoCoordinate> &locations);
    /// `description` is a human-readable English text for the console.
    void failed(const QString &description);
};

} // namespace ostrel
