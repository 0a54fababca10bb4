#pragma once
// Small helpers for engine tests: a scene with a fixed frame time and a journal of callbacks.

#include "engine/core/Scene.h"
#include "platform/Component.h"
#include "platform/GameObject.h"

#include <string>
#include <vector>

namespace EngineTest {

struct Journal {
    std::vector<std::string> lines;
    void Add(std::string line) { lines.push_back(std::move(line)); }
    bool Contains(const std::string& line) const {
        for (auto& l : lines)
            if (l == line) return true;
        return false;
    }
};

/// Writes "<name>.<callback>" for every callback it receives.
class Recorder : public Engine::Component {
public:
    Recorder(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    void Awake() override { journal_.Add(name_ + ".Awake"); }
    void OnEnable() override { journal_.Add(name_ + ".OnEnable"); }
    void Start() override { journal_.Add(name_ + ".Start"); }
    void Update() override { journal_.Add(name_ + ".Update"); }
    void OnDisable() override { journal_.Add(name_ + ".OnDisable"); }
    void OnDestroy() override { journal_.Add(name_ + ".OnDestroy"); }

protected:
    Journal& journal_;
    std::string name_;
};

constexpr float kFrame = 1.0f / 60.0f;

inline void RunFrames(Engine::Scene& scene, int frames, float dt = kFrame) {
    for (int i = 0; i < frames; ++i) scene.RunFrame(dt);
}

}  // namespace EngineTest
