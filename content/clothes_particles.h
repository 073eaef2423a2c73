// The clothes workshop's particle effects and their small textures: a puff where a wooden part
// lands, a sweep of sparkles when a cut ends, the finish burst, steam from the iron, a twinkle on
// a decoration, and the hearts and confetti of the finished garment (shared with the shoes).
#pragma once

#include "content/canvas.h"
#include "content/particles.h"

#include <string>
#include <vector>

namespace content {

// The effects themselves are clothesParticles() (clothes_content.h).

// The textures' picture files ("G1_PTX_Puff.png", ...).
std::vector<std::string> clothesParticleTextureNames();
Picture drawClothesParticleTexture(const std::string& file);

}  // namespace content
