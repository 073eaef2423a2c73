// The shoe workshop's particle effects and their textures: the laser's glow and the welding
// sparks at the cutter (endless: the scene removes them), the colour puff when a shoe changes,
// the fog from each spray can (white: the scene tints it with the paint) and the sparkle on a new
// decoration; the last three end by themselves and leave nothing behind.
#pragma once

#include "content/canvas.h"
#include "content/particles.h"

#include <string>
#include <vector>

namespace content {

std::vector<NamedParticle> shoeParticleDesigns();

// The particle textures, picture files of the pack.
std::vector<std::string> shoeParticleTextureNames();
Picture drawShoeParticleTexture(const std::string& file);

}  // namespace content
