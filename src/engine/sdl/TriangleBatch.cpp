#include "engine/sdl/TriangleBatch.h"

#include <cmath>

namespace Engine {

SDL_Color ToSdlColor(Color color) {
    auto channel = [](float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

void TriangleBatch::Add(const std::vector<Vector2>& screenPoints, const std::vector<int>& triangles,
                        SDL_Color color) {
    if (color.a == 0 || triangles.empty()) return;
    const int base = static_cast<int>(vertices_.size());
    for (Vector2 p : screenPoints) vertices_.push_back({{p.x, p.y}, color, {0, 0}});
    for (int index : triangles) indices_.push_back(base + index);
}

void TriangleBatch::AddConvex(const std::vector<Vector2>& screenOutline, SDL_Color color) {
    if (color.a == 0 || screenOutline.size() < 3) return;
    const int base = static_cast<int>(vertices_.size());
    for (Vector2 p : screenOutline) vertices_.push_back({{p.x, p.y}, color, {0, 0}});
    for (int i = 1; i + 1 < static_cast<int>(screenOutline.size()); ++i) {
        indices_.insert(indices_.end(), {base, base + i, base + i + 1});
    }
}

void TriangleBatch::Flush() {
    if (!indices_.empty()) {
        SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
        trianglesDrawn_ += static_cast<long>(indices_.size() / 3);
    }
    vertices_.clear();
    indices_.clear();
}

}  // namespace Engine
