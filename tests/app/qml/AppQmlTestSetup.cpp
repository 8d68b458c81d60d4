#include "FixtureServices.h"

void ostrelQmlTestSetup(QQmlEngine *engine)
{
    ostrel::test::FixtureServices::install(engine);
}
