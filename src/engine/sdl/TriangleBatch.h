#pragma once
// Coloured triangles collected and handed to the renderer in one call (SDL_RenderGeometry).

#include "engine/visuals/ShapeGeometry.h"
#include "platform/Math.h"

#include <SDL2/SDL.h>

#include <vector>

namespace Engine {

SDL_Color ToSdlColor(Color color);

class TriangleBatch {
public:
    explicit TriangleBatch(SDL_Renderer* renderer) : renderer_(renderer) {}

    /// Adds a mesh whose points are screen pixels already.
    void Add(const std::vector<Vector2>& screenPoints, const std::vector<int>& triangles, SDL_Color color);
    /// Adds a convex outline in screen pixels.
    void AddConvex(const std::vector<Vector2>& screenOutline, SDL_Color color);
    /// Draws what was added and empties the batch. Call it before anything else is drawn (text, a
    /// change of the clip rectangle) so that the order on the screen stays the order of the calls.
    void Flush();

    long TrianglesDrawn() const { return trianglesDrawn_; }

private:
    SDL_Renderer* renderer_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    long trianglesDrawn_ = 0;
};

}  // namespace Engine
