#pragma once
// Coloured triangles collected and handed to the renderer in one call (SDL_RenderGeometry), or, for
// SDL's software renderer, filled at once as rows of pixels (SDL_RenderFillRects), which it draws
// several times faster than triangles.

#include "engine/visuals/PixelSpans.h"
#include "engine/visuals/ShapeGeometry.h"
#include "platform/Math.h"

#include <SDL2/SDL.h>

#include <vector>

namespace Engine {

SDL_Color ToSdlColor(Color color);

/// How shapes are filled. Automatic: rows of pixels with the software renderer, triangles otherwise.
enum class ShapeFill { Automatic, Triangles, PixelRows };

class TriangleBatch {
public:
    explicit TriangleBatch(SDL_Renderer* renderer, ShapeFill fill = ShapeFill::Automatic);

    /// The height of the renderer's output: rows below it are not filled.
    void SetOutputHeight(int pixels) { outputHeight_ = pixels; }
    bool FillsRows() const { return rows_; }

    /// Adds a mesh whose points are screen pixels already.
    void Add(const std::vector<Vector2>& screenPoints, const std::vector<int>& triangles, SDL_Color color);
    /// Adds a convex outline in screen pixels.
    void AddConvex(const std::vector<Vector2>& screenOutline, SDL_Color color);
    /// Draws what was added and empties the batch. Call it before anything else is drawn (text, a
    /// change of the clip rectangle) so that the order on the screen stays the order of the calls.
    void Flush();

    long TrianglesDrawn() const { return trianglesDrawn_; }

private:
    void FillRows(SDL_Color color);

    SDL_Renderer* renderer_;
    bool rows_ = false;
    int outputHeight_ = 1 << 14;
    std::vector<Vector2> corners_;
    std::vector<PixelBox> boxes_;
    std::vector<SDL_Rect> rects_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    long trianglesDrawn_ = 0;
};

}  // namespace Engine
