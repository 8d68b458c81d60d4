#include <QLocale>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QStandardPaths>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

Q_IMPORT_QML_PLUGIN(Ostrel_PlatformPlugin)
#ifdef OSTREL_QML_TEST_APP
Q_IMPORT_QML_PLUGIN(Ostrel_AppPlugin)
#endif

// Qt Quick Test main for our QML components: the same engine set-up as the application, with the
// determinism every test run gets (test paths, en_US, UTC).
class QmlTestSetup : public QObject
{
    Q_OBJECT
public:
    QmlTestSetup()
    {
        qputenv("TZ", "UTC");
        QStandardPaths::setTestModeEnabled(true);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QQuickStyle::setStyle(QStringLiteral("Basic"));
    }

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        // Qt 6.4 does not search the resource root of our QML modules by default.
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    }
};

QUICK_TEST_MAIN_WITH_SETUP(ostrel_qml_tests, QmlTestSetup)

#include "QmlTestMain.moc"
