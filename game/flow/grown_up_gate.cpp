#include "game/flow/grown_up_gate.h"

namespace game {

GrownUpGate::Ask GrownUpGate::ask;

} // namespace game
