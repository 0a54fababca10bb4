#include "presentation/FloatingTextSpread.h"

#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Tarnbolt {
namespace {

/// An element outside any canvas is drawn as on a world canvas of this many world units per unit.
constexpr float kWorldUnitsPerCanvasUnit = 0.01f;
/// A text without a rectangle of its own is taken as this many canvas units wide.
constexpr float kDefaultWidth = 100;

/// Where the text stands, with y pointing up in both kinds of units.
Engine::Vector2 SpotOf(Engine::GameObject& text) {
    if (auto* rect = text.GetComponent<Engine::RectTransform>()) return {rect->Position.x, -rect->Position.y};
    const Engine::Vector3 p = text.LocalPosition();
    return {p.x, p.y};
}

void Lift(Engine::GameObject& text, float by) {
    if (auto* rect = text.GetComponent<Engine::RectTransform>()) {
        rect->Position.y -= by;  // canvas y runs down
        return;
    }
    text.SetLocalPosition(text.LocalPosition() + Engine::Vector3{0, by, 0});
}

/// Wide as the rectangle of its line, high as its line of text. A text in the scene may carry its
/// line on a child element (a wide rectangle keeps a long text on one line).
Engine::Vector2 BoxOf(Engine::GameObject& text) {
    const auto* label = text.GetComponentInChildren<Engine::Label>();
    const auto* rect =
        label ? label->Owner().GetComponent<Engine::RectTransform>() : text.GetComponent<Engine::RectTransform>();
    Engine::Vector2 box{rect ? rect->Size.x : kDefaultWidth, label ? label->FontSize() : rect ? rect->Size.y : 0};
    if (text.GetComponent<Engine::RectTransform>()) return box;
    const Engine::Vector3 scale = text.LossyScale();
    return {box.x * kWorldUnitsPerCanvasUnit * std::fabs(scale.x),
            box.y * kWorldUnitsPerCanvasUnit * std::fabs(scale.y)};
}

}  // namespace

void FloatingTextSpread::Add(Engine::GameObject& text) {
    if (columns_.empty()) box_ = BoxOf(text);
    const float x = SpotOf(text).x;
    // Columns began at least a width apart: only those within two widths of x can be within one.
    auto column = columns_.end();
    for (auto it = columns_.lower_bound(x - 2 * box_.x); it != columns_.end() && it->first <= x + 2 * box_.x; ++it)
        if (std::fabs(it->first - x) < box_.x &&
            (column == columns_.end() || it->second.sequence < column->second.sequence))
            column = it;
    if (column == columns_.end()) column = columns_.emplace(x, Column{columnsBegun_++, {}});
    column->second.texts.emplace_back(&text);
    KeepApart(column->second);
}

void FloatingTextSpread::KeepApart() {
    for (auto& [x, column] : columns_) KeepApart(column);
    std::erase_if(columns_, [](const auto& entry) { return entry.second.texts.empty(); });
}

void FloatingTextSpread::KeepApart(Column& column) const {
    std::erase_if(column.texts, [](const Engine::Ref<Engine::GameObject>& text) { return !text; });
    // From the newest down: each older text at least one height above the one after it.
    for (std::size_t i = column.texts.size(); i-- > 1;) {
        Engine::GameObject& newer = *column.texts[i];
        Engine::GameObject& older = *column.texts[i - 1];
        const float gap = SpotOf(older).y - SpotOf(newer).y;
        if (gap < box_.y) Lift(older, box_.y - gap);
    }
}

int FloatingTextSpread::Count() const {
    int count = 0;
    for (const auto& [x, column] : columns_) count += static_cast<int>(column.texts.size());
    return count;
}

}  // namespace Tarnbolt
