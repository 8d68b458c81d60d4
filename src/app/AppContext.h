#pragma once

#include <QObject>

class QQmlEngine;

namespace ostrel {

/// Composition root: builds the long-lived services once and hands them to whoever needs them.
///
/// The application, the self-test and the QML tests all prepare their engine through it, so every
/// one of them sees the same services and settings.
class AppContext : public QObject
{
    Q_OBJECT
public:
    explicit AppContext(QObject *parent = nullptr);

    /// Makes `engine` ready to load the application's QML: the import path of our modules.
    void prepareEngine(QQmlEngine &engine);
};

} // namespace ostrel
