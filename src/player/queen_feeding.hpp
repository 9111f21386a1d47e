#pragma once
// The leader's queen feeding state: the queen eats the sell pile and lays eggs.
//
// Not built yet: the queen eats nothing, so there is no state to keep.

namespace burrow {

struct LeaderFeeding {};

}  // namespace burrow
