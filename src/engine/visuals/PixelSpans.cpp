#include "engine/visuals/PixelSpans.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// An edge for rows whose centre y lies in [top, bottom): x = x0 + (y - top) × slope.
struct Edge {
    float top, bottom, x0, slope;
};

// Of a convex outline, the edges running down the screen form one side and those running up the
// other; each side, in order of height, meets every row once.
class Side {
public:
    void Add(Vector2 a, Vector2 b) {
        if (a.y > b.y) std::swap(a, b);
        if (!(b.y > a.y)) return;  // flat edges meet no row centre
        edges_.push_back({a.y, b.y, a.x, (b.x - a.x) / (b.y - a.y)});
    }
    void Sort() {
        std::sort(edges_.begin(), edges_.end(), [](const Edge& p, const Edge& q) { return p.top < q.top; });
    }
    /// x at row centre y; rows must be asked for from the top down.
    bool XAt(float y, float& x) {
        while (next_ < edges_.size() && edges_[next_].bottom <= y) ++next_;
        if (next_ == edges_.size() || edges_[next_].top > y) return false;
        const Edge& e = edges_[next_];
        x = e.x0 + (y - e.top) * e.slope;
        return true;
    }

private:
    std::vector<Edge> edges_;
    std::size_t next_ = 0;
};

}  // namespace

void AppendConvexSpans(const std::vector<Vector2>& outline, int rowLimit, std::vector<PixelBox>& boxes) {
    const std::size_t n = outline.size();
    if (n < 3) return;
    float top = outline[0].y, bottom = outline[0].y;
    Side down, up;
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 a = outline[i], b = outline[(i + 1) % n];
        top = std::min(top, a.y);
        bottom = std::max(bottom, a.y);
        (b.y > a.y ? down : up).Add(a, b);
    }
    if (!std::isfinite(top) || !std::isfinite(bottom)) return;
    down.Sort();
    up.Sort();
    // Rows whose centre y + 0.5 lies within [top, bottom).
    const int firstRow = std::max(0, static_cast<int>(std::ceil(top - 0.5f)));
    const int endRow = std::min(rowLimit, static_cast<int>(std::ceil(bottom - 0.5f)));
    const std::size_t before = boxes.size();
    for (int row = firstRow; row < endRow; ++row) {
        const float y = static_cast<float>(row) + 0.5f;
        float a = 0, b = 0;
        if (!down.XAt(y, a) || !up.XAt(y, b)) continue;
        const int x0 = static_cast<int>(std::ceil(std::min(a, b) - 0.5f));
        const int x1 = static_cast<int>(std::ceil(std::max(a, b) - 0.5f));
        if (x1 <= x0) continue;
        PixelBox* last = boxes.size() > before ? &boxes.back() : nullptr;
        if (last && last->x == x0 && last->width == x1 - x0 && last->y + last->height == row) {
            ++last->height;
        } else {
            boxes.push_back({x0, row, x1 - x0, 1});
        }
    }
}

}  // namespace Engine
