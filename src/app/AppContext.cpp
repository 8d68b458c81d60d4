#include "app/AppContext.h"

namespace ostrel {

AppContext::AppContext(QObject *parent)
    : QObject(parent)
{
}

} // namespace ostrel
