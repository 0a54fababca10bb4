// Shapes as triangles: every shape is covered exactly (the triangles' areas add up to the shape's
// area and none is turned over), in the place and size its fields give.
#include "core_test_support.h"
#include "engine/visuals/ShapeGeometry.h"
#include "platform/Animation.h"
#include "platform/Scene.h"
#include "platform/Visuals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

using namespace Engine;

namespace {

// Builds meshes from shape components with MeshOf and judges them by signed area. TriangleArea is
// half a cross product, positive when the corners turn from the x axis towards the y axis: (0,0),
// (1,0), (0,1) gives 0.5, and swapping two corners gives -0.5. CoveredArea adds these up, so a gap
// lowers the total and an overlap raises it. Most tests share a scene and one object from the
// fixture, while the last calls Triangulate directly on a bare outline.
float TriangleArea(Vector2 a, Vector2 b, Vector2 c) { return ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2; }

// The covered area; fails the test if a triangle is turned over (negative area) or an index is bad.
float CoveredArea(const ShapeMesh& mesh) {
    EXPECT_EQ(mesh.triangles.size() % 3, 0u);
    float total = 0;
    for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_GE(mesh.triangles[i + k], 0);
            EXPECT_LT(mesh.triangles[i + k], static_cast<int>(mesh.points.size()));
        }
        const float area = TriangleArea(mesh.points[static_cast<std::size_t>(mesh.triangles[i])],
                                        mesh.points[static_cast<std::size_t>(mesh.triangles[i + 1])],
                                        mesh.points[static_cast<std::size_t>(mesh.triangles[i + 2])]);
        // The small negative allowance lets slivers of almost no area pass when rounding takes
        // them just below zero.
        EXPECT_GE(area, -1e-5f) << "triangle " << i / 3 << " is turned over";
        total += area;
    }
    return total;
}

struct ShapeMeshes : ::testing::Test {
    Scene scene;
    // Members are initialized in declaration order, so the scene already exists when CreateObject
    // runs.
    GameObject& object = CreateObject("shape");
};

TEST_F(ShapeMeshes, EachKindOfShapeIsCoveredByItsArea) {
    const float pi = std::numbers::pi_v<float>;
    struct Case {
        const char* name;
        // Each lambda spells out Shape& as its return type; with a deduced type it would return
        // the component by value.
        std::function<Shape&(GameObject&)> make;
        float area;
        // A fraction of the area, not an absolute error: the circle may be off by pi * 0.01, about
        // 0.031.
        float tolerance;  // curves are made of straight pieces
    };
    const Case cases[] = {
        {"rectangle", [](GameObject& o) -> Shape& {
             auto& s = o.AddComponent<FilledRectangle>();
             s.size = {3, 2};
             return s;
         }, 6, 1e-5f},
        {"circle", [](GameObject& o) -> Shape& {
             auto& s = o.AddComponent<Circle>();
             s.size = {2, 2};
             return s;
         }, pi, 0.01f},
        {"ellipse", [](GameObject& o) -> Shape& {
             auto& s = o.AddComponent<Circle>();
             // The size is the full width and height, so the half axes are 2 and 1 and the area is
             // 2 * pi.
             s.size = {4, 2};
             return s;
         }, 2 * pi, 0.02f},
        {"rounded box", [](GameObject& o) -> Shape& {
             auto& s = o.AddComponent<RoundedBox>();
             s.size = {4, 2};
             // Rounding turns four r by r corner squares into quarter circles, which takes (4 -
             // pi) * r * r off the full 8. With r = 0.5 about 7.785 is left.
             s.cornerRadius = 0.5f;
             return s;
         }, 8 - (4 - pi) * 0.25f, 0.01f},
        {"rounded box with a radius beyond half the height", [](GameObject& o) -> Shape& {
             auto& s = o.AddComponent<RoundedBox>();
             s.size = {4, 2};
             s.cornerRadius = 10;  // a stadium: the radius is kept to 1
             return s;
         }, 8 - (4 - pi), 0.02f},
        {"concave polygon, clockwise", [](GameObject& o) -> Shape& {
             // CoveredArea rejects negative triangles, so this passes only if the clockwise
             // outline still yields triangles turned the positive way.
             auto& s = o.AddComponent<Polygon>();
             // An L: a 2x2 square with its top-right 1x1 quarter missing, given clockwise.
             s.points = {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}};
             return s;
         }, 3, 1e-5f},
        {"star", [](GameObject& o) -> Shape& {
             auto& s = o.AddComponent<Polygon>();
             for (int i = 0; i < 10; ++i) {
                 // Ten corners alternate between radius 1 and 0.4, 36 degrees apart. The expected
                 // area is ten triangles from the centre, each 0.5 * 1 * 0.4 * sin(36°), about
                 // 1.176 together.
                 const float r = i % 2 == 0 ? 1.0f : 0.4f;
                 const float a = static_cast<float>(i) * std::numbers::pi_v<float> / 5;
                 s.points.push_back({r * std::cos(a), r * std::sin(a)});
             }
             return s;
         }, 10 * 0.5f * 1.0f * 0.4f * std::sin(std::numbers::pi_v<float> / 5), 1e-4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& holder = CreateObject(c.name);
        ShapeMesh mesh = MeshOf(c.make(holder), 16);
        EXPECT_NEAR(CoveredArea(mesh), c.area, c.area * c.tolerance);
    }
}

TEST_F(ShapeMeshes, OffsetAndSizePlaceTheShapeAndScalePolygonPoints) {
    auto& rectangle = object.AddComponent<FilledRectangle>();
    rectangle.size = {2, 4};
    rectangle.offset = {10, 20};
    ShapeMesh mesh = MeshOf(rectangle, 4);
    for (Vector2 p : mesh.points) {
        // The offset is the rectangle's centre, so the points lie at x 9 or 11 and y 18 or 22.
        EXPECT_FLOAT_EQ(std::fabs(p.x - 10), 1);
        EXPECT_FLOAT_EQ(std::fabs(p.y - 20), 2);
    }

    auto& triangle = object.AddComponent<Polygon>();
    triangle.points = {{0, 0}, {1, 0}, {0, 1}};
    triangle.size = {2, 3};
    triangle.offset = {1, 1};
    mesh = MeshOf(triangle, 4);
    // Points are scaled first and moved afterwards: (1, 0) becomes (2, 0), then (3, 1). The
    // comparison also fixes their order.
    EXPECT_EQ(mesh.points, (std::vector<Vector2>{{1, 1}, {3, 1}, {1, 4}}));
    EXPECT_FLOAT_EQ(CoveredArea(mesh), 3);
}

TEST_F(ShapeMeshes, ShapesWithoutAreaDrawNothing) {
    auto& flat = object.AddComponent<FilledRectangle>();
    flat.size = {0, 5};
    EXPECT_TRUE(MeshOf(flat, 4).triangles.empty());

    auto& line = object.AddComponent<Polygon>();
    line.points = {{0, 0}, {1, 1}, {2, 2}};
    EXPECT_TRUE(MeshOf(line, 4).triangles.empty());
    // Two points are too few for a triangle, unlike the three above, which fail by lying on one
    // line.
    line.points = {{0, 0}, {1, 1}};
    EXPECT_TRUE(MeshOf(line, 4).triangles.empty());
}

TEST_F(ShapeMeshes, AnAnimatorsColourKeysTintTheShapesOfItsObject) {
    auto& flash = object.AddComponent<FilledRectangle>();
    auto& animator = object.AddComponent<Animator>();
    AnimationState state;
    state.Name = "Flash";
    state.ColorKeys = {{0, {1, 0, 0, 1}}, {1, {0, 0, 1, 1}}};
    animator.States.push_back(state);
    animator.Play("Flash");
    // Checked before any frame runs: Play itself must apply the key at time 0.
    EXPECT_EQ(flash.color, (Color{1, 0, 0, 1}));
    // Six steps of 0.25 reach 1.5, past the last key at 1, where the colour must stay at that
    // key's blue.
    EngineTest::RunFrames(scene, 6, 0.25f);
    EXPECT_EQ(flash.color, (Color{0, 0, 1, 1}));
}

TEST(Triangulation, ASelfCrossingOutlineEndsWithoutHanging) {
    // A bow tie: no proper triangulation exists; the result only has to be finite and valid.
    std::vector<int> triangles = Triangulate({{0, 0}, {2, 2}, {2, 0}, {0, 2}});
    // Four corners make at most two triangles, hence six indices; fewer are accepted.
    EXPECT_LE(triangles.size(), 6u);
    for (int index : triangles) EXPECT_TRUE(index >= 0 && index < 4);
}

}  // namespace
