#pragma once

#include <QObject>

namespace ostrel {

/// Composition root: builds the long-lived services and hands them out.
class AppContext : public QObject
{
    Q_OBJECT
public:
    explicit AppContext(QObject *parent = nullptr);
};

} // namespace ostrel
