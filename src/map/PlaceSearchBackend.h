#pragma once

#include "map/MapRegion.h"
#include "map/VeganLocation.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace ostrel {

/// The answer to one place search: an error text, or the items (possibly none), or neither when the
/// service gave no answer at all.
struct PlaceSearchResult
{
    std::optional<QString> error;
    std::optional<QList<PlaceSearchItem>> items;
    /// With an error: the service could not be reached at all (the connection was refused or failed, the host
    /// is unknown, or nothing came back before the timeout), so the searches after it would most likely fail
    /// the same way. False for an answer the service did give, such as an HTTP error or an unreadable body.
    bool unreachable = false;
};

/// Finds places for one free-text query inside a region. The map's model talks to this, so tests can put a
/// fake in place of the network client.
class PlaceSearchBackend : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Place search services are made by the application's composition root.")

public:
    using Callback = std::function<void(const PlaceSearchResult &)>;

    using QObject::QObject;

    /// Starts one search; `done` is called exactly once, later, on this object's thread, unless `context` is
    /// destroyed first, in which case it is never called and a search not yet sent is never sent.
    virtual void search(const QString &query, const MapRegion &region, QObject *context, Callback done) = 0;
};

} // namespace ostrel
