// The cost of copying content templates: 1,000 copies of a small JSON template made and removed
// every frame, beside the same shape built by code for comparison.
#include "engine/content/Content.h"
#include "engine/core/CodeTemplate.h"
#include "engine/core/Scene.h"
#include "platform/ComponentTypes.h"
#include "platform/Scene.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Engine;

// A bullet-like component with a few editor-set values and a reference into its own template.
struct BenchShot : Component {
    float speed = 0;
    int damage = 0;
    std::string label;
    Ref<GameObject> trail;
    // These names must match the keys under "fields" in kContent; the template built by code sets
    // the members directly instead.
    void DeclareFields(FieldVisitor& f) override {
        f.Field("speed", speed);
        f.Field("damage", damage);
        f.Field("label", label);
        f.Field("trail", trail);
    }
    void Update() override {}
};
ENGINE_COMPONENT(BenchShot);

// Keep these values in step with the lambda in CopyAndRemoveCodeTemplates, or the two benchmarks
// no longer copy the same shape: the single scale 0.5 stands there as {0.5, 0.5, 0.5}.
const char* kContent = R"({"templates": {"Shot": {
    "scale": 0.5,
    "components": [{"type": "BenchShot", "fields": {"speed": 12.5, "damage": 3, "label": "shot", "trail": "Trail"}}],
    "children": [{"name": "Trail", "position": [-0.5, 0]}]
}}})";

void CopyAndRemove(benchmark::State& state, const Template& original) {
    Scene scene;
    const int perFrame = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // Copies sit at x = 0, 1, 2 and so on, each passed to Destroy before the next is made.
        // RunFrame is timed too, so at 1,000 copies a result of 500 us means 0.5 us a copy, its
        // share of the frame included.
        for (int i = 0; i < perFrame; ++i) Destroy(Instantiate(&original, Vector3{static_cast<float>(i), 0, 0}));
        scene.RunFrame(1.0f / 60);
    }
    state.counters["copies per frame"] = perFrame;
    // Read after the last frame; a figure that rises with the iteration count means copies are
    // piling up.
    state.counters["objects left"] = scene.ObjectCount();
}

void CopyAndRemoveJsonTemplates(benchmark::State& state) {
    // Parsed once, outside the timed loop; content stays in scope while its template is being
    // copied.
    auto content = Content::LoadText(kContent, "bench.json");
    CopyAndRemove(state, *content.FindTemplate("Shot"));
}
BENCHMARK(CopyAndRemoveJsonTemplates)->Arg(1000)->Unit(benchmark::kMicrosecond);

void CopyAndRemoveCodeTemplates(benchmark::State& state) {
    CodeTemplate shot("Shot", [](GameObject& root) {
        root.SetLocalScale({0.5f, 0.5f, 0.5f});
        // The child is made first so that the component's trail can point to it below.
        GameObject& trail = CreateObject("Trail", &root);
        trail.SetLocalPosition({-0.5f, 0, 0});
        auto& component = root.AddComponent<BenchShot>();
        component.speed = 12.5f;
        component.damage = 3;
        component.label = "shot";
        component.trail = &trail;
    });
    CopyAndRemove(state, shot);
}
BENCHMARK(CopyAndRemoveCodeTemplates)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
