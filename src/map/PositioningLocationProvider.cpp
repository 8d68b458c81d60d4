/*
 * Wraps the default Qt positioning source as a LocationProvider, turning its position updates and
 * errors into locationsUpdated, failed and authorization changes. The delegating constructor owns
 * the source and wires its signals. The public default constructor then starts an asynchronous bus
 * check through checkGeoclue, but only for a source named geoclue2. While m_service is checking,
 * requestLocation only records m_requestWaiting. serviceChecked settles the state once and replays
 * that one waiting request, which then either fails at once or calls requestUpdate with
 * requestTimeoutMs.
 */
#include "map/PositioningLocationProvider.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QGeoPositionInfoSource>
#include <QTimer>

#include <utility>

namespace ostrel {

namespace {

// The bus name looked up by both queries in checkGeoclue.
const QString geoclueService = QStringLiteral("org.freedesktop.GeoClue2");

QGeoPositionInfoSource *makeDefaultSource()
{
    // The source is created without a parent; the delegating constructor reparents it to the
    // provider.
    return QGeoPositionInfoSource::createDefaultSource(nullptr);
}

// Asks the bus daemon `method` about geoclue and hands the reply to `then`, without waiting on the bus.
void askBus(const QDBusConnection &bus, const QString &method, const QVariantList &arguments, QObject *context,
    std::function<void(const QDBusMessage &)> then)
{
    // Every call goes to the bus daemon itself, not to geoclue, so asking about geoclue does not
    // start it.
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
        QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus"), method);
    call.setArguments(arguments);
    // The watcher is a child of context, so if context is destroyed first the watcher goes with it
    // and `then` is never called.
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
        [then = std::move(then)](QDBusPendingCallWatcher *finished) {
            // deleteLater rather than delete: the watcher is still emitting finished while this
            // runs.
            finished->deleteLater();
            then(finished->reply());
        });
}

} // namespace

PositioningLocationProvider::PositioningLocationProvider(QObject *parent)
    : PositioningLocationProvider(makeDefaultSource(), parent)
{
    // Only a geoclue2 source gets the bus check; any other source, or none, keeps m_service as the
    // delegating constructor left it (present unless a check was given).
    if (m_source && m_source->sourceName() == u"geoclue2") {
        m_service = Service::checking;
        // The answer always arrives through the event loop, so serviceChecked never runs inside
        // this constructor.
        checkGeoclue(this, [this](bool exists) { serviceChecked(exists); });
    }
}

void PositioningLocationProvider::checkGeoclue(QObject *context, std::function<void(bool exists)> done)
{
    const QDBusConnection bus = QDBusConnection::systemBus();
    // Without a system bus the answer is no, but it still goes through a zero-delay timer so done
    // is never called from inside checkGeoclue; the timer is tied to context and is dropped if
    // context is gone.
    if (!bus.isConnected()) {
        QTimer::singleShot(0, context, [done = std::move(done)] { done(false); });
        return;
    }
    // Geoclue is usually started by the bus on first use, so it is there when the bus can start it; else when
    // it runs already.
    askBus(bus, QStringLiteral("ListActivatableNames"), {}, context,
        [bus, context, done = std::move(done)](const QDBusMessage &reply) {
            // An error reply, an empty argument list or a list without the name all fall through
            // to the second question rather than meaning absent.
            if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
                && reply.arguments().constFirst().toStringList().contains(geoclueService)) {
                done(true);
                return;
            }
            // bus was copied into the first lambda so this second query can run after checkGeoclue
            // has returned; it is again tied to context.
            askBus(bus, QStringLiteral("NameHasOwner"), {geoclueService}, context, [done](const QDBusMessage &owner) {
                // A failed or empty reply counts as absent.
                done(owner.type() == QDBusMessage::ReplyMessage && !owner.arguments().isEmpty()
                    && owner.arguments().constFirst().toBool());
            });
        });
}

PositioningLocationProvider::PositioningLocationProvider(
    QGeoPositionInfoSource *source, QObject *parent, ServiceCheck checkService)
    : LocationProvider(parent)
    , m_source(source)
{
    // A null source leaves m_service present, so requestLocation fails through its null test
    // instead of waiting for a check that never starts.
    if (!m_source)
        return;
    if (checkService) {
        m_service = Service::checking;
        checkService(this, [this](bool exists) { serviceChecked(exists); });
    }
    // The source now dies with the provider; m_source is a QPointer, so a source deleted elsewhere
    // reads as null and requests fail.
    m_source->setParent(this);
    connect(m_source, &QGeoPositionInfoSource::positionUpdated, this, [this](const QGeoPositionInfo &info) {
        // A source without a fix may still report; a search around no coordinate would find nothing real.
        if (!info.coordinate().isValid()) {
            emit failed(QStringLiteral("The positioning service sent a position without a coordinate."));
            return;
        }
        emit locationsUpdated({info.coordinate()});
    });
    connect(m_source, &QGeoPositionInfoSource::errorOccurred, this, [this](QGeoPositionInfoSource::Error error) {
        // Only AccessError changes the authorisation, and it emits no failed; every other error
        // ends the one request with failed, NoError and UnknownSourceError through the generic
        // message below.
        switch (error) {
        case QGeoPositionInfoSource::AccessError:
            setAuthorization(Authorization::denied);
            return;
        case QGeoPositionInfoSource::UpdateTimeoutError:
            emit failed(QStringLiteral("The location request timed out."));
            return;
        case QGeoPositionInfoSource::ClosedError:
            emit failed(QStringLiteral("The positioning service closed the connection."));
            return;
        case QGeoPositionInfoSource::UnknownSourceError:
        case QGeoPositionInfoSource::NoError:
            break;
        }
        emit failed(QStringLiteral("The positioning service reported an unknown error."));
    });
}

void PositioningLocationProvider::setAuthorization(Authorization authorization)
{
    // Setting the same value again emits nothing.
    if (m_authorization == authorization)
        return;
    m_authorization = authorization;
    emit authorizationChanged();
}

void PositioningLocationProvider::requestWhenInUseAuthorization()
{
    // Only the first request moves notDetermined to authorizedWhenInUse; once denied, asking again
    // changes nothing.
    if (m_authorization == Authorization::notDetermined)
        setAuthorization(Authorization::authorizedWhenInUse);
}

void PositioningLocationProvider::requestLocation()
{
    if (!m_source || m_service == Service::missing) {
        emit failed(QStringLiteral("This machine has no positioning service."));
        return;
    }
    // Several requests during the check collapse into one flag, so at most one request is
    // replayed.
    if (m_service == Service::checking) {
        m_requestWaiting = true;
        return;
    }
    // If no fix arrives within requestTimeoutMs the source reports UpdateTimeoutError, which the
    // handler above turns into failed.
    m_source->requestUpdate(requestTimeoutMs);
}

void PositioningLocationProvider::serviceChecked(bool exists)
{
    // A second answer is ignored, so the service state is settled only once.
    if (m_service != Service::checking)
        return;
    m_service = exists ? Service::present : Service::missing;
    // std::exchange clears the flag before the replay; the replayed requestLocation sees present
    // or missing, never checking, so it cannot set the flag again.
    if (std::exchange(m_requestWaiting, false))
        requestLocation();
}

} // namespace ostrel
