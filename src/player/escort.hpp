#pragma once
// The leader's battle-ant escort state: up to five soldiers following it into a spider's arena.
//
// Not built yet: the leader gathers no escort, so there is no state to keep.

namespace burrow {

struct LeaderEscort {};

}  // namespace burrow
