#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

/// Asks the store the application came from for a rating. A desktop build has no such store, so the
/// application's requester does nothing; the visits that lead to a request are counted all the same, and
/// tests put a recording requester in its place.
class ReviewRequester : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Review requesters are made by the application's composition root.")

public:
    using QObject::QObject;

    /// Asks for a review once. What, if anything, the user sees is the store's business.
    Q_INVOKABLE virtual void requestReview() { }
};

} // namespace ostrel
