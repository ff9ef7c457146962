#pragma once
// The background tune: a cheerful C-major loop at 120 beats per minute, 16 bars (32 s),
// rendered so that note tails wrap around the seam and the loop is the whole file.
#include "tools/soundgen/synth.h"

namespace soundgen {

Buffer backgroundMusic();

}  // namespace soundgen
