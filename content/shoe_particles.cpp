#include "content/shoe_particles.h"

#include "content/shoe_geometry.h"

#include <cmath>
#include <stdexcept>

namespace content {
namespace {

const char* const kGlow = "G2_PartGlow.png";
const char* const kSpark = "G2_PartSpark.png";
const char* const kStar = "G2_PartStar.png";
const char* const kPuff = "G2_PartPuff.png";

// A white dot that fades to its rim, painted over its whole square picture (not filled inside a
// circle like softDot, so the faint rim reaches the picture's edge); `peak` is its middle's
// opacity.
Picture dotTexture(int size, double core, double peak = 1) {
  Picture p(size, size);
  cairo_t* cr = p.cr();
  const double c = size / 2.0;
  cairo_pattern_t* g = cairo_pattern_create_radial(c, c, 0, c, c, c);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, peak);
  cairo_pattern_add_color_stop_rgba(g, core, 1, 1, 1, 0.8 * peak);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  return p;
}

Picture starTexture() {
  Picture p(32, 32);
  cairo_t* cr = p.cr();
  starPath(cr, 16, 16, 15, 0.3, 4);
  setColor(cr, kWhite);
  cairo_fill(cr);
  return p;
}

ParticleDesign laserGlow() {
  ParticleDesign d = particleFlow("Part_Laser1", kGlow, 40);
  d.lifespan = {0.22, 0.05};
  d.angle = {270, 8};
  d.speed = {150, 20};
  d.sourceVarX = 2;
  d.startSize = {26, 6};
  d.finishSize = {8};
  d.startColor = {1.0, 0.75, 0.4, 1};
  d.finishColor = {1.0, 0.25, 0.1, 0.2};
  d.blendDestination = kParticleGlow;
  return d;
}

ParticleDesign weldingSparks() {
  ParticleDesign d = particleFlow("Part_Welding1", kSpark, 60);
  d.lifespan = {0.5, 0.2};
  d.angle = {90, 65};
  d.speed = {170, 60};
  d.gravityY = -520;
  d.sourceVarX = 3;
  d.startSize = {10, 3};
  d.finishSize = {3};
  d.startColor = {1, 0.95, 0.6, 1};
  d.finishColor = {1, 0.45, 0.1, 0};
  d.blendDestination = kParticleGlow;
  return d;
}

ParticleDesign colourPuff() {
  ParticleDesign d = particleBurst("Part_Change1", kStar, 90, 0.15);
  d.lifespan = {1.0, 0.3};
  d.angle = kEveryWay;
  d.speed = {280, 90};
  d.gravityY = -160;
  d.sourceVarX = 40;
  d.sourceVarY = 40;
  d.startSize = {34, 10};
  d.finishSize = {10};
  d.rotationEnd = {270, 90};
  d.startColor = {0.9, 0.7, 0.8, 1};
  d.startColorVar = {0.1, 0.3, 0.2, 0};
  d.finishColor = {1, 1, 1, 0};
  return d;
}

// Puffs out of the can's valve towards the shoe: they start inside the can (hidden behind it),
// come out over its top and swell. The scene turns the right-hand can's fog by 60 degrees, so
// the two puffs lean towards each other over the shoe.
ParticleDesign sprayFog() {
  ParticleDesign d = particleBurst("Part_Fog1", kPuff, 30, 0.5);
  d.emissionRate = 56;  // a little slower: 28 puffs in the half second
  d.lifespan = {1.2, 0.2};
  d.angle = {125, 22};
  d.speed = {250, 50};
  d.gravityY = -150;
  d.sourceVarX = 8;
  d.sourceVarY = 8;
  d.startSize = {40, 10};
  d.finishSize = {76, 16};
  d.rotationEnd = {180, 180};
  // the scene sets both colours to the paint; white here
  d.startColor = {1, 1, 1, 1};
  d.finishColor = {1, 1, 1, 1};
  return d;
}

ParticleDesign decorationSparkle() {
  ParticleDesign d = particleBurst("Spark_Part_P1", kStar, 30, 0.2);
  d.lifespan = {0.7, 0.2};
  d.angle = kEveryWay;
  d.speed = {130, 40};
  d.sourceVarX = 10;
  d.sourceVarY = 10;
  d.startSize = {26, 8};
  d.finishSize = {4};
  d.rotationEnd = {180};
  d.startColor = {1, 0.95, 0.6, 1};
  d.startColorVar = {0, 0.05, 0.3, 0};
  d.finishColor = {1, 0.6, 0.85, 0};
  d.blendDestination = kParticleGlow;
  return d;
}

}  // namespace

std::vector<NamedParticle> shoeParticleDesigns() {
  return {{"Part_Laser1.plist", laserGlow()},
          {"Part_Welding1.plist", weldingSparks()},
          {"Part_Change1.plist", colourPuff()},
          {"Part_Fog1.plist", sprayFog()},
          {"Spark_Part_P1.plist", decorationSparkle()}};
}

std::vector<std::string> shoeParticleTextureNames() {
  return {kGlow, kSpark, kStar, kPuff};
}

Picture drawShoeParticleTexture(const std::string& file) {
  if (file == kGlow) return dotTexture(32, 0.35);
  if (file == kSpark) return dotTexture(16, 0.5);
  if (file == kStar) return starTexture();
  // The spray's mist: see-through, so the shoe's outline shows through the cloud of puffs.
  if (file == kPuff) return dotTexture(48, 0.4, 0.4);
  throw std::runtime_error("no shoe particle texture named " + file);
}

}  // namespace content
