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

// A quantity of the emitter and how far each particle may differ from it, either way.
struct Varied {
  double value = 0, var = 0;
};

// Particles that leave in every direction.
constexpr Varied kEveryWay{90, 180};

struct ParticleDesign {
  std::string configName;
  std::string texture;  // picture file of the pack, e.g. "Part_Soft1.png"
  int emitterType = 0;  // 0 gravity, 1 radial
  int maxParticles = 50;
  double duration = 0.2;  // seconds of emission; -1 = forever
  Varied lifespan{1, 0};
  Varied angle{90, 0};  // degrees, 90 straight up
  Varied speed;
  double gravityX = 0, gravityY = 0;
  Varied radialAccel, tangentialAccel;
  double sourceVarX = 0, sourceVarY = 0;
  Varied maxRadius, minRadius, rotatePerSecond;
  Varied startSize{32, 0}, finishSize{32, 0};
  Varied rotationStart, rotationEnd;
  ParticleColor startColor, startColorVar{0, 0, 0, 0};
  ParticleColor finishColor{1, 1, 1, 0}, finishColorVar{0, 0, 0, 0};
  int blendSource = 770, blendDestination = 771;  // 770/771 normal
  double emissionRate = 0;                        // 0: maxParticles / lifespan
};

// The destination blend factor ONE: with the source factor 770, a glow that adds light.
constexpr int kParticleGlow = 1;

// A one-off burst: all `count` particles are born within `seconds`, and the effect ends by itself.
ParticleDesign particleBurst(const std::string& name, const std::string& texture, int count,
                             double seconds);
// A flow of at most `count` particles at a time that goes on until the scene takes it away.
ParticleDesign particleFlow(const std::string& name, const std::string& texture, int count);

// One particle file of the pack and the design it is written from.
struct NamedParticle {
  std::string file;  // "Tap_Part_1.plist"
  ParticleDesign design;
};

PlistValue particlePlist(const ParticleDesign& design);

}  // namespace content
