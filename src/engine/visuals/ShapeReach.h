#pragma once
// How far from its object's origin a shape can reach in the world: the sphere that the drawing's
// culling tests, and that the index of drawn objects files the object by. Both take it from here,
// so that what the index leaves out the culling would have left out too.

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Visuals.h"

namespace Engine {

/// The shape's local extent around its offset: half its size, or for a polygon what its points reach.
Vector2 HalfExtent(const Shape& shape);

/// The most any vector of the object's local space is stretched on its way to the world: the
/// product of each level's largest scale (rotations keep lengths).
float LargestStretch(const GameObject& object);

/// The radius about its object's origin, in the object's own units, of a ball that holds the shape:
/// its local box about its offset.
float LocalReach(const Shape& shape);

/// The radius about the object's world position (Position()) of a ball that holds a shape of this
/// LocalReach, stretched at most as the object's levels stretch: `stretch` is LargestStretch(object).
/// The margin covers the rounding between that position and the points the drawing transforms. It
/// grows with the local reach, so the largest local reach of an object's shapes gives the ball that
/// holds them all.
float WorldReach(float localReach, Vector3 origin, float stretch);

}  // namespace Engine
