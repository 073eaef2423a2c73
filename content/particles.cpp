/*
 * Fills particle designs with the values a caller picks and turns a finished design into the tree
 * of keys and values that becomes its plist. A burst and a flow differ in duration and emission
 * rate; whatever they don't set keeps the struct's defaults, and a caller can still change it
 * before particlePlist reads the design.
 */
#include "content/particles.h"

namespace content {

ParticleDesign particleBurst(const std::string& name, const std::string& texture, int count,
                             double seconds) {
  ParticleDesign d;
  d.configName = name;
  d.texture = texture;
  d.maxParticles = count;
  d.duration = seconds;
  // 50 particles in 0.2 seconds give 250 a second. seconds must not be 0: the rate would become
  // infinite, and PlistValue::real throws on that once the plist is built.
  d.emissionRate = count / seconds;
  return d;
}

ParticleDesign particleFlow(const std::string& name, const std::string& texture, int count) {
  ParticleDesign d;
  d.configName = name;
  d.texture = texture;
  d.maxParticles = count;
  d.duration = -1;
  return d;
}

PlistValue particlePlist(const ParticleDesign& d) {
  PlistValue m = PlistValue::dict();
  auto color = [&](const char* prefix, const ParticleColor& c) {
    const std::string p = prefix;
    m.set(p + "Red", c.r).set(p + "Green", c.g).set(p + "Blue", c.b).set(p + "Alpha", c.a);
  };
  // Takes both keys in full because the second can't be derived from the first: radialAcceleration
  // goes with radialAccelVariance.
  auto varied = [&](const char* key, const char* varKey, const Varied& v) {
    m.set(key, v.value).set(varKey, v.var);
  };
  m.set("configName", d.configName);
  m.set("emitterType", d.emitterType);
  m.set("maxParticles", d.maxParticles);
  m.set("duration", d.duration);
  varied("particleLifespan", "particleLifespanVariance", d.lifespan);
  varied("angle", "angleVariance", d.angle);
  varied("speed", "speedVariance", d.speed);
  m.set("gravityx", d.gravityX).set("gravityy", d.gravityY);
  varied("radialAcceleration", "radialAccelVariance", d.radialAccel);
  varied("tangentialAcceleration", "tangentialAccelVariance", d.tangentialAccel);
  // Written as 0.0 because a plain 0 would pick the int overload of set and come out as an integer
  // element.
  m.set("sourcePositionx", 0.0).set("sourcePositiony", 0.0);
  m.set("sourcePositionVariancex", d.sourceVarX).set("sourcePositionVariancey", d.sourceVarY);
  varied("maxRadius", "maxRadiusVariance", d.maxRadius);
  varied("minRadius", "minRadiusVariance", d.minRadius);
  varied("rotatePerSecond", "rotatePerSecondVariance", d.rotatePerSecond);
  varied("startParticleSize", "startParticleSizeVariance", d.startSize);
  varied("finishParticleSize", "finishParticleSizeVariance", d.finishSize);
  varied("rotationStart", "rotationStartVariance", d.rotationStart);
  varied("rotationEnd", "rotationEndVariance", d.rotationEnd);
  color("startColor", d.startColor);
  color("startColorVariance", d.startColorVar);
  color("finishColor", d.finishColor);
  color("finishColorVariance", d.finishColorVar);
  m.set("blendFuncSource", d.blendSource).set("blendFuncDestination", d.blendDestination);
  // A flow keeps the default rate of 0, so its plist has no such key at all.
  if (d.emissionRate > 0) m.set("emissionRate", d.emissionRate);
  m.set("yCoordFlipped", 1);
  m.set("textureFileName", d.texture);
  m.set("textureImageData", "");
  return m;
}

}  // namespace content
