#include "FixtureServices.h"

#include <QQmlEngine>

namespace {

// What the tab view's tests need beyond the fixture services: a view model whose history is empty, for the
// screens' invitations to a first scan.
class AppTestFixtures : public QObject
{
    Q_OBJECT
    Q_PROPERTY(ostrel::ProductViewModel *emptyHistory READ emptyHistory CONSTANT)

public:
    [[nodiscard]] ostrel::ProductViewModel *emptyHistory() const { return &m_empty.productViewModel(); }

private:
    QTemporaryDir m_folder;
    ostrel::fixtures::FixtureStore m_empty {m_folder.path(), {}};
};

} // namespace

void ostrelQmlTestSetup(QQmlEngine *engine)
{
    ostrel::test::FixtureServices::install(engine);
    static AppTestFixtures *fixtures = nullptr;
    if (!fixtures) {
        fixtures = new AppTestFixtures; // lives for the whole run, as the services do
        // A test-only type: the test executable has no QML module of its own to declare it in.
        qmlRegisterSingletonInstance("Ostrel.AppTest", 1, 0, "AppTest", fixtures);
    }
}

#include "AppQmlTestSetup.moc"
