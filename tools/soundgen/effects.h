#pragma once
// The recipes of the game's sound effects, one per SOUND_TYPE resource name.
#include <functional>
#include <string>
#include <vector>

#include "tools/soundgen/synth.h"

namespace soundgen {

struct SoundRecipe {
  std::string resource;  ///< path below Sounds/, without extension (e.g. "Effects/Cars/Car_Move")
  bool loop;             ///< loops seamlessly over the whole file
  std::function<Buffer()> make;
};

/// Every effect of the game, in SOUND_TYPE order.
std::vector<SoundRecipe> effectRecipes();

}  // namespace soundgen
