#pragma once

#include "data/ScreenServices.h"
#include "platform/InstalledSingleton.h"

#include <QtQml/qqmlregistration.h>

namespace ostrel {

/// What the compare tab, the comparison screens and the allergen choice read: the shared services, nothing
/// more. One instance, built complete by the composition root and installed before the engine loads.
// The base is named with its namespace: Qt 6.4's type registrar finds a base class for QML (and qmllint) only
// by its qualified name (6.5 also looks in the enclosing namespace).
class InfoServices
    : public ostrel::ScreenServices
    , public InstalledSingleton<InfoServices>
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using ScreenServices::ScreenServices;
};

} // namespace ostrel
