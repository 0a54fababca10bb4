#pragma once
// Keeps floating texts that rise from about the same place from covering one another. Texts are
// kept in columns (those that start within a text's width of each other); in each column every
// text stays at least one text height above the next newer one, older texts being pushed up. The
// newest text always appears where it was asked for.
//
// Columns stand at least a text's width apart, so finding a text's column and pushing its texts
// apart cost what that column holds, not what the whole spread holds.

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Object.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Tarnbolt {

class FloatingTextSpread {
public:
    /// Takes `text` into its column, as the newest there, and pushes the older ones apart at once.
    /// Texts inside a canvas (with a RectTransform) and texts in the scene may not be mixed in one
    /// spread: their units differ.
    void Add(Engine::GameObject& text);
    /// Pushes apart what the frame's rise brought together and forgets removed texts. Once a frame.
    void KeepApart();
    /// Texts still followed.
    int Count() const;

private:
    struct Column {
        /// When the column began: of two columns within a text's width of a new text, the older
        /// takes it.
        std::uint64_t sequence = 0;
        /// Oldest first.
        std::vector<Engine::Ref<Engine::GameObject>> texts;
    };
    /// Forgets removed texts of the column and keeps the rest apart.
    void KeepApart(Column& column) const;

    /// By the x where each column began.
    std::multimap<float, Column> columns_;
    std::uint64_t columnsBegun_ = 0;
    /// A text's width and height, taken from the first text: canvas units inside a canvas, world
    /// units in the scene.
    Engine::Vector2 box_;
};

}  // namespace Tarnbolt
