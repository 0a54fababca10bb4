/*
 * Shapes take one of two ways, chosen once in the constructor. In triangle mode Add and AddConvex
 * only append vertices and indices, and Flush draws them all. In row mode each shape is cut into
 * pixel boxes and filled before the call returns, so Flush finds nothing to draw.
 */
#include "engine/sdl/TriangleBatch.h"

#include <cmath>
#include <string_view>

namespace Engine {

SDL_Color ToSdlColor(Color color) {
    // Values outside 0 to 1 are clamped first, as they would not fit a byte; 0.5 gives 127.5,
    // which rounds to 128.
    auto channel = [](float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

TriangleBatch::TriangleBatch(SDL_Renderer* renderer, ShapeFill fill) : renderer_(renderer) {
    SDL_RendererInfo info;
    // When the renderer's info cannot be read, Automatic falls back to triangles.
    const bool software =
        SDL_GetRendererInfo(renderer, &info) == 0 && info.name && std::string_view(info.name) == "software";
    rows_ = fill == ShapeFill::PixelRows || (fill == ShapeFill::Automatic && software);
}

void TriangleBatch::FillRows(SDL_Color color) {
    if (boxes_.empty()) return;
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    // Opaque rows are copied, not blended: the software renderer's blending goes pixel by pixel.
    SDL_SetRenderDrawBlendMode(renderer_, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // Clearing keeps the memory, so the next shapes reuse it.
    rects_.clear();
    for (const PixelBox& box : boxes_) rects_.push_back({box.x, box.y, box.width, box.height});
    SDL_RenderFillRects(renderer_, rects_.data(), static_cast<int>(rects_.size()));
    boxes_.clear();
}

void TriangleBatch::Add(const std::vector<Vector2>& screenPoints, const std::vector<int>& triangles,
                        SDL_Color color) {
    if (color.a == 0 || triangles.empty()) return;
    if (rows_) {
        for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
            // Each triangle is a convex outline of its own, so a mesh of any form can be cut into
            // rows this way. All its boxes are collected first and filled in one call.
            corners_ = {screenPoints[static_cast<std::size_t>(triangles[i])],
                        screenPoints[static_cast<std::size_t>(triangles[i + 1])],
                        screenPoints[static_cast<std::size_t>(triangles[i + 2])]};
            AppendConvexSpans(corners_, outputHeight_, boxes_);
        }
        trianglesDrawn_ += static_cast<long>(triangles.size() / 3);
        FillRows(color);
        return;
    }
    // The mesh counts its points from 0, but they land behind those already collected: with 4
    // vertices in the batch, its index 0 becomes 4.
    const int base = static_cast<int>(vertices_.size());
    for (Vector2 p : screenPoints) vertices_.push_back({{p.x, p.y}, color, {0, 0}});
    for (int index : triangles) indices_.push_back(base + index);
}

void TriangleBatch::AddConvex(const std::vector<Vector2>& screenOutline, SDL_Color color) {
    if (color.a == 0 || screenOutline.size() < 3) return;
    if (rows_) {
        AppendConvexSpans(screenOutline, outputHeight_, boxes_);
        trianglesDrawn_ += static_cast<long>(screenOutline.size() - 2);
        FillRows(color);
        return;
    }
    const int base = static_cast<int>(vertices_.size());
    for (Vector2 p : screenOutline) vertices_.push_back({{p.x, p.y}, color, {0, 0}});
    // A fan around the first point: four corners give the triangles 0 1 2 and 0 2 3, always two
    // fewer than there are points. This holds only for convex outlines.
    for (int i = 1; i + 1 < static_cast<int>(screenOutline.size()); ++i) {
        indices_.insert(indices_.end(), {base, base + i, base + i + 1});
    }
}

void TriangleBatch::Flush() {
    if (!indices_.empty()) {
        SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
        // Triangle mode counts here, when the triangles are drawn; row mode has counted in Add and
        // AddConvex.
        trianglesDrawn_ += static_cast<long>(indices_.size() / 3);
    }
    vertices_.clear();
    indices_.clear();
}

}  // namespace Engine
