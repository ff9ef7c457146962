#pragma once
// Teaches Resources to load textures (PNG/JPEG bytes), sprites (a whole
// texture, pivot at the centre, 400 pixels per unit) and audio clips (WAV/OGG).
namespace eng {

class Resources;

void registerResourceLoaders(Resources& resources);

} // namespace eng
