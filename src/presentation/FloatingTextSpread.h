#pragma once
// Keeps floating texts that rise from about the same place from covering one another. Texts are
// kept in columns (those that start within a text's width of each other); in each column every
// text stays at least one text height above the next newer one, older texts being pushed up. The
// newest text always appears where it was asked for.

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Object.h"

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
        float x = 0;
        /// Oldest first.
        std::vector<Engine::Ref<Engine::GameObject>> texts;
    };
    std::vector<Column> columns_;
    /// A text's width and height, taken from the first text: canvas units inside a canvas, world
    /// units in the scene.
    Engine::Vector2 box_;
};

}  // namespace Tarnbolt
