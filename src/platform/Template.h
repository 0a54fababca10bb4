#pragma once
// Templates: editor-made objects that are copied into the scene (see Scene.h, Instantiate).

#include <string>
#include <utility>

namespace Engine {

class GameObject;

class Template {
public:
    virtual ~Template() = default;
    const std::string& Name() const { return name_; }

    /// Gives a freshly created object (not yet awoken) the template's values, components and
    /// children. Called by Instantiate; the scene wakes the copy up afterwards.
    virtual void Fill(GameObject& root) const = 0;

protected:
    explicit Template(std::string name) : name_(std::move(name)) {}

private:
    std::string name_;
};

/// An editor-set reference to a template. Templates live as long as the content they came from
/// (the whole run), so holding one across frames is safe.
class TemplateRef {
public:
    TemplateRef() = default;
    TemplateRef(const Template* t) : template_(t) {}
    explicit operator bool() const { return template_ != nullptr; }
    const Template* Get() const { return template_; }
    const Template& operator*() const { return *template_; }
    const Template* operator->() const { return template_; }
    bool operator==(const TemplateRef&) const = default;

private:
    const Template* template_ = nullptr;
};

}  // namespace Engine
