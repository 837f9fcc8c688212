/*
 * Checks the choice of sample count and edge smoothing against a table of renderer names and
 * requested counts. A request of 0 leaves the choice to the name, and any other request is used as
 * it is.
 */
#include "Engine/Render/RenderQuality.h"

#include <gtest/gtest.h>

namespace {

using engine::RenderQuality;

TEST(RenderQuality, SoftwareRenderersGetOneSampleAndSmoothingGpusFourAndOverridesWin)
{
    // In each row smoothing is on exactly when the result is one sample. A software renderer asked
    // for 4 gets 4 samples and no smoothing, while a hardware one asked for 1 gets smoothing.
    const struct {
        const char* renderer;
        int requested;
        int samples;
        bool smooth;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 0, 1, true},
        {"Gallium 0.4 on softpipe", 0, 1, true},
        {"Software Rasterizer", 0, 1, true},
        {"Google SwiftShader", 0, 1, true},
        {"Mesa DRI swrast", 0, 1, true},
        {"Microsoft Basic Render Driver", 0, 1, true},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", 0, 4, false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", 0, 4, false},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", 0, 4, false},
        {"", 0, 4, false},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 4, 4, false},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 2, 2, false},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", 1, 1, true},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", 8, 8, false},
    };
    for (const auto& c : cases) {
        // The trace names the failing row, since every row shares the same two checks.
        SCOPED_TRACE(std::string(c.renderer) + " asked " + std::to_string(c.requested));
        const RenderQuality quality = RenderQuality::For(c.renderer, c.requested);
        EXPECT_EQ(quality.samples, c.samples);
        EXPECT_EQ(quality.smoothEdges, c.smooth);
    }
}

} // namespace
