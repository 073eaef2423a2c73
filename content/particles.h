// Particle effects of the pack, written as Particle Designer plists (the format the engine's
// particle system reads). A design names its texture, a small picture file of the pack that the
// generator draws too.
#pragma once

#include "content/canvas.h"
#include "content/plist_writer.h"

#include <string>
#include <vector>

namespace content {

struct ParticleColor {
  double r = 1, g = 1, b = 1, a = 1;
};

struct ParticleDesign {
  std::string configName;
  std::string texture;  // picture file of the pack, e.g. "Part_Soft1.png"
  int emitterType = 0;  // 0 gravity, 1 radial
  int maxParticles = 50;
  double duration = 0.2;  // seconds of emission; -1 = forever
  double lifespan = 1, lifespanVar = 0;
  double angle = 90, angleVar = 0;
  double speed = 0, speedVar = 0;
  double gravityX = 0, gravityY = 0;
  double radialAccel = 0, radialAccelVar = 0;
  double tangentialAccel = 0, tangentialAccelVar = 0;
  double sourceVarX = 0, sourceVarY = 0;
  double maxRadius = 0, maxRadiusVar = 0, minRadius = 0, minRadiusVar = 0;
  double rotatePerSecond = 0, rotatePerSecondVar = 0;
  double startSize = 32, startSizeVar = 0, finishSize = 32, finishSizeVar = 0;
  double rotationStart = 0, rotationStartVar = 0, rotationEnd = 0, rotationEndVar = 0;
  ParticleColor startColor, startColorVar{0, 0, 0, 0};
  ParticleColor finishColor{1, 1, 1, 0}, finishColorVar{0, 0, 0, 0};
  int blendSource = 770, blendDestination = 771;  // 770/1 additive glow, 770/771 normal
  double emissionRate = 0;                        // 0: maxParticles / lifespan
};

// One particle file of the pack and the design it is written from.
struct NamedParticle {
  std::string file;  // "Tap_Part_1.plist"
  ParticleDesign design;
};

PlistValue particlePlist(const ParticleDesign& design);

}  // namespace content
