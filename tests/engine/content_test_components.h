/*
 * Supplies types whose members a FieldVisitor can reach by key. DeclareFields pairs each key with
 * a member, and nested values such as Entry bring a DeclareFields of their own. Once the fields
 * are filled, Awake copies some of them into an AwakeView, which is not declared as a field, so
 * tests can compare that moment with later state.
 */
#pragma once
// Components for the content tests: one field of every kind the loader reads. They are registered
// for content files in content_loader_test.cpp.

#include "platform/Component.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ContentTest {

using namespace Engine;

struct Price {
    float Amount = 0;
    int Tier = 0;
    // Price has no base class, so no override keyword checks this signature; it has to stay the
    // same as in the components.
    void DeclareFields(FieldVisitor& f) {
        f.Field("Amount", Amount);
        f.Field("Tier", Tier);
    }
};

struct Entry {
    std::string Name;
    // Null until set; as a shared pointer, several entries and the probe's own field may hold one
    // Price.
    std::shared_ptr<Price> Cost;
    TemplateRef Look;
    void DeclareFields(FieldVisitor& f) {
        f.Field("Name", Name);
        f.Field("Cost", Cost);
        f.Field("Look", Look);
    }
};

class ContentMarker : public Component {
public:
    int value = 0;
    void DeclareFields(FieldVisitor& f) override { f.Field("value", value); }
};

/// What a probe saw in Awake, to show that everything was filled before any Awake ran.
struct AwakeView {
    bool awoken = false;
    float speed = 0;
    std::string label;
    std::string targetPath;
    int markerValue = -1;  // the referenced marker's own field
    std::size_t entryCount = 0;
    float sharedAmount = 0;
};

class ContentProbe : public Component {
public:
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string label = "code default";
    // Tells three outcomes apart: the default text, other text, and no value at all.
    std::optional<std::string> note = "code default";
    Vector2 offset{};
    Vector3 spot{};
    Color tint{};
    TemplateRef spawn;
    Ref<GameObject> target;
    Ref<ContentMarker> marker;
    Price price;
    std::shared_ptr<Price> shared;
    std::vector<int> levels;
    std::vector<Entry> entries;
    std::vector<Ref<GameObject>> targets;
    float divisor = 0;

    AwakeView seen;

    void DeclareFields(FieldVisitor& f) override {
        f.Field("flag", flag);
        f.Field("count", count);
        f.Field("speed", speed);
        f.Field("label", label);
        f.Field("note", note);
        f.Field("offset", offset);
        f.Field("spot", spot);
        f.Field("tint", tint);
        f.Field("spawn", spawn);
        f.Field("target", target);
        f.Field("marker", marker);
        f.Field("price", price);
        f.Field("shared", shared);
        f.Field("levels", levels);
        f.Field("entries", entries);
        f.Field("targets", targets);
        f.NonZero("divisor", divisor);
    }

    void Awake() override {
        seen.awoken = true;
        seen.speed = speed;
        seen.label = label;
        seen.targetPath = target ? target->Path() : "";
        // Without a marker this gives -1, which a marker left at its default of 0 does not.
        seen.markerValue = marker ? marker->value : -1;
        seen.entryCount = entries.size();
        seen.sharedAmount = shared ? shared->Amount : 0;
    }
};

}  // namespace ContentTest
