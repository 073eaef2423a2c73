#include "content/particles.h"

namespace content {

PlistValue particlePlist(const ParticleDesign& d) {
  PlistValue m = PlistValue::dict();
  auto color = [&](const char* prefix, const ParticleColor& c) {
    const std::string p = prefix;
    m.set(p + "Red", c.r).set(p + "Green", c.g).set(p + "Blue", c.b).set(p + "Alpha", c.a);
  };
  m.set("configName", d.configName);
  m.set("emitterType", d.emitterType);
  m.set("maxParticles", d.maxParticles);
  m.set("duration", d.duration);
  m.set("particleLifespan", d.lifespan).set("particleLifespanVariance", d.lifespanVar);
  m.set("angle", d.angle).set("angleVariance", d.angleVar);
  m.set("speed", d.speed).set("speedVariance", d.speedVar);
  m.set("gravityx", d.gravityX).set("gravityy", d.gravityY);
  m.set("radialAcceleration", d.radialAccel).set("radialAccelVariance", d.radialAccelVar);
  m.set("tangentialAcceleration", d.tangentialAccel)
      .set("tangentialAccelVariance", d.tangentialAccelVar);
  m.set("sourcePositionx", 0.0).set("sourcePositiony", 0.0);
  m.set("sourcePositionVariancex", d.sourceVarX).set("sourcePositionVariancey", d.sourceVarY);
  m.set("maxRadius", d.maxRadius).set("maxRadiusVariance", d.maxRadiusVar);
  m.set("minRadius", d.minRadius).set("minRadiusVariance", d.minRadiusVar);
  m.set("rotatePerSecond", d.rotatePerSecond).set("rotatePerSecondVariance", d.rotatePerSecondVar);
  m.set("startParticleSize", d.startSize).set("startParticleSizeVariance", d.startSizeVar);
  m.set("finishParticleSize", d.finishSize).set("finishParticleSizeVariance", d.finishSizeVar);
  m.set("rotationStart", d.rotationStart).set("rotationStartVariance", d.rotationStartVar);
  m.set("rotationEnd", d.rotationEnd).set("rotationEndVariance", d.rotationEndVar);
  color("startColor", d.startColor);
  color("startColorVariance", d.startColorVar);
  color("finishColor", d.finishColor);
  color("finishColorVariance", d.finishColorVar);
  m.set("blendFuncSource", d.blendSource).set("blendFuncDestination", d.blendDestination);
  if (d.emissionRate > 0) m.set("emissionRate", d.emissionRate);
  m.set("yCoordFlipped", 1);
  m.set("textureFileName", d.texture);
  m.set("textureImageData", "");
  return m;
}

}  // namespace content
