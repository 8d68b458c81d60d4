#pragma once

#include <QString>

namespace ostrel {

/// The identifier of this build beside the application's version: a release's build number when the build
/// was given one, else the commit it was built from, else the version itself. Never empty.
[[nodiscard]] QString buildIdentifier();

} // namespace ostrel
