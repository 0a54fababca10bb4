#pragma once
// The sample save: every feature the file format has in one small graph. The peer's Sample.cs
// builds the same graph with the original runtime's classes; the two must stay equal.

#include "persistence/SavePayload.h"

namespace Tarnbolt::Testing {

SavePayload SampleSave();

/// hangarCount hangars, each with a bought tank (also in the tank list) and two target types: the
/// benchmark's payload, which the peer's Bench.cs builds the same way.
SavePayload LargeSave(int hangarCount);

}  // namespace Tarnbolt::Testing
