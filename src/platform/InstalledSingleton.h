#pragma once

#include <QJSEngine>
#include <QPointer>

class QQmlEngine;

namespace ostrel {

/// An object the composition root made, handed to QML as a singleton of its library's module.
///
/// A class derives from it as `class ScanServices : public QObject, public InstalledSingleton<ScanServices>`
/// and declares QML_ELEMENT and QML_SINGLETON; QML's registration finds the factory below, since the class has
/// no default constructor. The root (or a test's set-up) calls install() before the engine loads a file that
/// reads the singleton; every engine made after that gets the installed instance.
template <typename T>
class InstalledSingleton
{
public:
    /// Makes `instance` the one QML gets; the caller keeps ownership. An instance that goes away uninstalls
    /// itself.
    static void install(T *instance) { s_instance = instance; }
    /// The installed instance, or null.
    [[nodiscard]] static T *installed() { return s_instance; }

    /// QML's factory: the installed instance, kept in C++ ownership. Fails loudly when none is installed, since
    /// every screen reading it would otherwise show nothing.
    static T *create(QQmlEngine *, QJSEngine *engine)
    {
        if (!s_instance) {
            engine->throwError(QStringLiteral("%1 was not installed before the QML engine loaded")
                                   .arg(QString::fromLatin1(T::staticMetaObject.className())));
            return nullptr;
        }
        // The engine must not delete an object the composition root owns.
        QJSEngine::setObjectOwnership(s_instance, QJSEngine::CppOwnership);
        return s_instance;
    }

protected:
    InstalledSingleton() = default;

private:
    static inline QPointer<T> s_instance;
};

} // namespace ostrel
