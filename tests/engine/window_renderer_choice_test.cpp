// How the window's renderer is chosen: the names a player gives, and which OpenGL renderers are
// software rasterisers in disguise.
#include "engine/sdl/GameWindow.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// Feeds fixed strings to a name parser and a renderer classifier and compares the answers. Name
// matching is exact: "GPU" in capitals, the shortened "soft" and an empty string all give a result
// that tests false, apart from any valid choice.
TEST(RendererChoice, TheThreeNamesAndNothingElse) {
    EXPECT_EQ(ParseRendererChoice("auto"), RendererChoice::Automatic);
    EXPECT_EQ(ParseRendererChoice("gpu"), RendererChoice::Accelerated);
    EXPECT_EQ(ParseRendererChoice("software"), RendererChoice::Software);
    for (const char* bad : {"", "GPU", "opengl", "soft"}) EXPECT_FALSE(ParseRendererChoice(bad)) << bad;
}

TEST(RendererChoice, SoftwareRasterisersAreToldFromGpus) {
    struct Case {
        const char* glRenderer;
        bool software;
    };
    // The AMD row has "LLVM 15.0.6" in its text just as the llvmpipe row does, so a match on
    // "LLVM" alone would wrongly count a real GPU as software.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa X11 swrast", true},
        {"GDI Generic Software Rasterizer", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsSoftwareRasteriser(c.glRenderer), c.software) << c.glRenderer;
}

}  // namespace
