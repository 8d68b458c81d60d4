#pragma once

#include "platform/Configuration.h"

#include <QString>
#include <QStringView>

#include <functional>

namespace ostrel {

/// Chooses which of Qt Quick's scene graphs draws the windows, before the first window is made.
///
/// Qt Quick draws through OpenGL wherever a context can be made, also where OpenGL is only a rasteriser on
/// the processor (Mesa's llvmpipe on a machine without a GPU, in a virtual machine or under Xvfb). There the
/// driver alone holds about 70 MB and the OpenGL scene graph (its render thread, textures, glyph caches) another 25 MB,
/// while Qt Quick's own software scene graph draws the same screens with QPainter for a few megabytes and
/// keeps pace while scrolling. So "automatic" draws in software where the OpenGL renderer is a software
/// rasteriser, and leaves OpenGL to a real GPU.
///
/// Qt's own variables (QT_QUICK_BACKEND, QSG_RHI_BACKEND) are the user's word for Qt: while one of them is
/// set, "automatic" leaves the choice to Qt.
///
/// The OpenGL renderer can only be known from a context, and making one loads the driver, which stays loaded
/// (about 55 MB of a llvmpipe driver stayed resident after its probe context was gone). So the probe runs in a
/// child process forked at the start, which makes its context the way this process's QGuiApplication would,
/// while this process goes on starting, and reports the renderer's name through a pipe.
class SceneGraphBackend
{
public:
    /// What was chosen, and why, for the log and for tests.
    struct Decision
    {
        enum class Backend
        {
            /// Nothing was set: Qt chooses (OpenGL where it can make a context, else software).
            LeftToQt,
            Software,
            OpenGL,
        };
        Backend backend = Backend::LeftToQt;
        /// GL_RENDERER of the probe context when one was made; empty otherwise.
        QString probedRenderer;
    };

    /// Whether an OpenGL renderer name (GL_RENDERER) is a rasteriser running on the processor.
    [[nodiscard]] static bool isSoftwareRasteriser(QStringView renderer);

    /// The rule: an explicit choice is taken as it is; "automatic" leaves the choice to Qt while Qt's own
    /// variables are set, and otherwise asks probe() for the OpenGL renderer (empty when no context can be
    /// made, in which case Qt draws in software by itself) and draws in software where it is a rasteriser.
    [[nodiscard]] static Decision decide(
        Configuration::Renderer requested, bool qtVariablesSet, const std::function<QString()> &probe);

    /// GL_RENDERER of a context made on an offscreen surface and dropped again; empty when the platform has
    /// no OpenGL. Needs the QGuiApplication; loads the driver into the calling process.
    [[nodiscard]] static QString probeOpenGLRenderer();

    /// Forks the child that probes the OpenGL renderer with the program's arguments (a -platform among them),
    /// unless Qt's own variables are set. Call first in main(): before the QGuiApplication and before any
    /// thread is started.
    static void startProbe(int argc, char *argv[]);

    /// Decides with the process environment and the probe's answer (waited for at most a few seconds; no
    /// answer, or no probe started, counts as no OpenGL, which leaves the choice to Qt), and sets the result
    /// for every window made after it. Call once, after the QGuiApplication and before the first window.
    static Decision apply(Configuration::Renderer requested);

    /// A line for the log: "software (OpenGL is llvmpipe ...)".
    [[nodiscard]] static QString describe(const Decision &decision);
};

} // namespace ostrel
