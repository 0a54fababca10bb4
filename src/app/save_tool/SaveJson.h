#pragma once
// A save as JSON, for people: the four entries under their store names ("data", "tankData",
// "hangarData", "targetDriver"), every record with its fields by name. A record met for the
// first time carries "$id": n; where the same object is met again it is written {"$ref": n}, so
// a hangar's tank that is also in the tank list shows as a reference to that entry. Floats that
// are not finite are written "NaN", "Infinity" and "-Infinity".

#include "persistence/SavePayload.h"

#include <nlohmann/json.hpp>

namespace Tarnbolt::SaveTool {

nlohmann::ordered_json ToJson(const SavePayload& save);

/// The inverse of ToJson. Every field must be present with the right type; "$ref" must name a
/// record of the same class written earlier (in the order data, tankData, hangarData,
/// targetDriver). Throws std::runtime_error naming the place in the JSON.
SavePayload FromJson(const nlohmann::ordered_json& json);

}  // namespace Tarnbolt::SaveTool
