#include "TestHome.h"

#include <QLocale>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QStandardPaths>
#include <QtQuickTest/quicktest.h>

// Defined by the test program: a SETUP source of ostrel_add_qml_test(), or an empty default.
void ostrelQmlTestSetup(QQmlEngine *engine);

// Qt Quick Test main for our QML components: the same engine set-up as the application, with the
// determinism every test run gets (test paths, en_US, UTC). The static QML plugins a test imports are
// pulled in by a source that ostrel_add_qml_test() generates.
class QmlTestSetup : public QObject
{
    Q_OBJECT
public:
    QmlTestSetup()
    {
        // Built before the application: run by hand, the tests draw offscreen too, as under CTest.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("TZ", "UTC");
        QStandardPaths::setTestModeEnabled(true);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QQuickStyle::setStyle(QStringLiteral("Basic"));
    }

private:
    // Made before the constructor's body runs, so before the application and the QML engine exist.
    TestHome m_home;

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        // Qt 6.4 does not search the resource root of our QML modules by default.
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        ostrelQmlTestSetup(engine);
    }
};

QUICK_TEST_MAIN_WITH_SETUP(ostrel_qml_tests, QmlTestSetup)

#include "QmlTestMain.moc"
