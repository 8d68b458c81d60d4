#pragma once

// The shell's screens in the screenshot tool: each group renders its states in a harness window of its own.

#include "FixtureProducts.h"

#include <QDir>

class QQmlEngine;

namespace screenshots {

/// What every group gets: the engine (with the services installed), the output folder, a store full of
/// products and one with an empty history.
struct ShellShotContext
{
    QQmlEngine &engine;
    QDir output;
    ostrel::fixtures::FixtureStore &store;
    ostrel::fixtures::FixtureStore &empty;
};

/// Pictures written and states that could not be brought about (a problem fails the run).
struct ShotTally
{
    int written = 0;
    int problems = 0;
};

ShotTally renderHome(const ShellShotContext &context);
ShotTally renderOnboarding(const ShellShotContext &context);
ShotTally renderSettings(const ShellShotContext &context);
ShotTally renderShell(const ShellShotContext &context);

} // namespace screenshots
