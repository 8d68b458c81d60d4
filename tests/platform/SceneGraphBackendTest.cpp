/*
 * Checks SceneGraphBackend. isSoftwareRasteriser tells software rasterisers from GPUs by the
 * OpenGL renderer string. decide turns the requested Configuration::Renderer, whether Qt's own
 * variables are set, and a probe callable into a backend choice. The probe is a callable so the
 * test can record whether decide asked it. The Decision also reports the renderer string the probe
 * returned.
 */
#include "platform/SceneGraphBackend.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

using Backend = SceneGraphBackend::Decision::Backend;
using Renderer = Configuration::Renderer;

TEST(SceneGraphBackendTest, TellsSoftwareRasterisersFromGpus)
{
    const struct
    {
        const char *renderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa X11 swrast", true},
        // Zink over Vulkan's processor driver is still the processor.
        {"zink (llvmpipe (LLVM 15.0.6, 256 bits))", true},
        // A GPU driver built with LLVM names it too: not a rasteriser.
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce GTX 1080/PCIe/SSE2", false},
        {"virgl (AMD Radeon RX 6600)", false},
        {"", false},
    };
    // llvmpipe, softpipe, swrast and "Software Rasterizer" count as software, even when wrapped by
    // zink. "LLVM" alone in a GPU driver's string does not.
    for (const auto &c : cases)
        EXPECT_EQ(SceneGraphBackend::isSoftwareRasteriser(QString::fromLatin1(c.renderer)), c.software) << c.renderer;
}

TEST(SceneGraphBackendTest, ExplicitChoicesWinAndAutomaticAsksTheProbeOnlyWhenQtWasNotTold)
{
    const struct
    {
        const char *name;
        Renderer requested;
        bool qtVariablesSet;
        const char *probeAnswer;
        bool probeAsked;
        Backend expected;
    } cases[] = {
        {"software rasteriser", Renderer::Automatic, false, "llvmpipe (LLVM 15.0.6, 256 bits)", true,
            Backend::Software},
        {"GPU", Renderer::Automatic, false, "Mesa Intel(R) UHD Graphics 620", true, Backend::LeftToQt},
        // No context at all (no display, no driver): Qt falls back to software by itself.
        {"no OpenGL", Renderer::Automatic, false, "", true, Backend::LeftToQt},
        {"Qt's variables", Renderer::Automatic, true, "llvmpipe", false, Backend::LeftToQt},
        {"software forced on a GPU", Renderer::Software, false, "Mesa Intel(R) UHD Graphics 620", false,
            Backend::Software},
        {"OpenGL forced on a rasteriser", Renderer::OpenGL, false, "llvmpipe", false, Backend::OpenGL},
        {"OpenGL forced over Qt's variables", Renderer::OpenGL, true, "llvmpipe", false, Backend::OpenGL},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        bool asked = false;
        // Setting asked shows whether decide called the probe. Only Automatic, with Qt's variables
        // unset, should call it.
        const SceneGraphBackend::Decision decision = SceneGraphBackend::decide(c.requested, c.qtVariablesSet, [&] {
            asked = true;
            return QString::fromLatin1(c.probeAnswer);
        });
        // Explicit choices win: OpenGL overrides Qt's variables, and Software is kept even on a
        // GPU. An empty probe answer leaves the choice to Qt.
        EXPECT_EQ(decision.backend, c.expected);
        EXPECT_EQ(asked, c.probeAsked);
        // probedRenderer holds the probe's answer when the probe was asked, and is empty
        // otherwise.
        EXPECT_EQ(decision.probedRenderer, c.probeAsked ? QString::fromLatin1(c.probeAnswer) : QString());
    }
}

} // namespace
} // namespace ostrel
