/*
 * Describes the particle effects of the clothes scenes and draws the small pictures they use. Each
 * effect is built by a function that starts from a burst or flow helper and then sets its life,
 * movement, size and colour. clothesParticles pairs the designs with the plist names they are
 * stored under. The texture name constants tie the two halves together: the designs refer to them,
 * the name list returns them, and the drawing function chooses its picture by them.
 */
#include "content/clothes_particles.h"

#include "content/clothes_content.h"

#include <cmath>
#include <stdexcept>

namespace content {
namespace {

constexpr const char* kPuff = "G1_PTX_Puff.png";
constexpr const char* kSpark = "G1_PTX_Spark.png";
constexpr const char* kStar = "G1_PTX_Star.png";
constexpr const char* kHeart = "G1_PTX_Heart.png";
constexpr const char* kConfetti = "G1_PTX_Confetti.png";
constexpr const char* kSteam = "G1_PTX_Steam.png";

// Where a wooden part lands on the cloth: a soft puff of dust from under its edges.
ParticleDesign landingPuff() {
  ParticleDesign d = particleBurst("WoodLanding", kPuff, 36, 0.06);
  d.lifespan = {0.55, 0.15};
  d.angle = kEveryWay;
  d.speed = {150, 60};
  d.gravityY = -160;
  d.sourceVarX = 60;
  d.sourceVarY = 60;
  d.startSize = {46, 12};
  d.finishSize = {14};
  d.startColor = {0.96, 0.82, 0.6, 0.95};
  d.startColorVar = {0.03, 0.06, 0.1, 0.05};
  d.finishColor = {1.0, 0.9, 0.72, 0};
  return d;
}

// A cut is done: sparkles sweep round the cloth and out.
ParticleDesign cleanSweep() {
  ParticleDesign d = particleBurst("CutSweep", kStar, 48, 0.4);
  d.emitterType = 1;
  d.lifespan = {0.8, 0.15};
  d.angle = kEveryWay;
  // In this emitter type particles travel from maxRadius to minRadius, whatever the names suggest,
  // so the stars start about 40 from the centre and end about 300 out. At 240 degrees a second for
  // 0.8 seconds they turn about 190 degrees on the way.
  d.maxRadius = {40, 20};
  d.minRadius = {300, 40};
  d.rotatePerSecond = {240, 40};
  d.startSize = {40, 12};
  d.finishSize = {12};
  d.rotationStart = {0, 45};
  d.rotationEnd = {180};
  d.startColor = {1, 0.88, 0.35, 1};
  d.startColorVar = {0, 0.1, 0.3, 0};
  d.finishColor = {1, 0.95, 0.7, 0};
  return d;
}

// A step is finished: a big bright burst of stars in every colour, falling as they fade.
ParticleDesign finishBurst() {
  ParticleDesign d = particleBurst("StepDone", kStar, 90, 0.12);
  d.lifespan = {1.5, 0.35};
  d.angle = kEveryWay;
  d.speed = {460, 170};
  d.gravityY = -380;
  d.sourceVarX = 30;
  d.sourceVarY = 30;
  d.startSize = {44, 14};
  d.finishSize = {20, 6};
  d.rotationStart = {0, 180};
  d.rotationEnd = {0, 360};
  // The variation goes both ways, so red falls between 0.4 and 1 and green and blue between 0.2
  // and 1. The three channels vary separately, which gives the mixed colours.
  d.startColor = {0.7, 0.6, 0.6, 1};
  d.startColorVar = {0.3, 0.4, 0.4, 0};
  d.finishColor = {0.7, 0.6, 0.6, 0.2};
  d.finishColorVar = {0.3, 0.4, 0.4, 0};
  return d;
}

// Steam from under the iron for as long as it is held; the scene takes it away.
ParticleDesign ironSteam() {
  ParticleDesign d = particleFlow("IronSteam", kSteam, 40);
  // At 34 a second and a longest life of 1.15 seconds, about 39 puffs exist at once, just within
  // the 40 passed above. Raise them together.
  d.emissionRate = 34;
  d.lifespan = {0.9, 0.25};
  d.angle = kEveryWay;
  d.speed = {55, 25};
  d.sourceVarX = 34;
  d.sourceVarY = 26;
  d.startSize = {40, 10};
  d.finishSize = {96, 16};
  d.rotationStart = {0, 180};
  d.rotationEnd = {0, 180};
  d.startColor = {1, 1, 1, 0.85};
  d.startColorVar = {0, 0, 0, 0.1};
  d.finishColor = {0.95, 0.97, 1, 0};
  return d;
}

// A decoration goes on: a quick twinkle around it.
ParticleDesign decorationTwinkle() {
  ParticleDesign d = particleBurst("DecoTwinkle", kSpark, 24, 0.08);
  d.lifespan = {0.7, 0.2};
  d.angle = kEveryWay;
  d.speed = {170, 60};
  d.sourceVarX = 24;
  d.sourceVarY = 24;
  d.startSize = {52, 14};
  d.finishSize = {8};
  d.rotationStart = {0, 45};
  d.rotationEnd = {90};
  d.startColor = {1, 0.95, 0.6, 1};
  d.startColorVar = {0, 0.05, 0.4, 0};
  d.finishColor = {1, 0.85, 0.4, 0};
  // The only design here that sets its own blend; the others keep what their helper gives them.
  d.blendDestination = kParticleGlow;
  return d;
}

// The garment is done: hearts float up from the bottom of the window.
ParticleDesign risingHearts() {
  ParticleDesign d = particleBurst("Hearts", kHeart, 36, 1.2);
  d.lifespan = {2.6, 0.5};
  // Straight up, give or take 22 degrees. At 330 a second for 2.6 seconds, with the slight
  // downward pull, a typical heart climbs roughly 720.
  d.angle = {90, 22};
  d.speed = {330, 90};
  d.gravityY = -40;
  // Only the variation is set, so some hearts drift to one side and some to the other.
  d.tangentialAccel.var = 30;
  d.sourceVarX = 280;
  d.sourceVarY = 10;
  d.startSize = {56, 18};
  d.finishSize = {36, 10};
  d.rotationStart = {0, 20};
  d.rotationEnd = {0, 30};
  d.startColor = {1, 0.4, 0.6, 1};
  d.startColorVar = {0, 0.2, 0.2, 0};
  d.finishColor = {1, 0.55, 0.7, 0};
  d.finishColorVar = {0, 0.15, 0.15, 0};
  return d;
}

// Confetti shot up from a bottom corner of the window, towards the middle.
ParticleDesign confetti(const char* name, double angle) {
  // The angle is counted from the right, anticlockwise: 118 leans left and 62, its mirror image
  // (180 - 118), leans right. With this speed and gravity a typical piece rises about 430 and
  // turns downwards after some 1.3 seconds.
  ParticleDesign d = particleBurst(name, kConfetti, 80, 0.5);
  d.lifespan = {2.3, 0.4};
  d.angle = {angle, 14};
  d.speed = {760, 170};
  d.gravityY = -520;
  d.sourceVarX = 10;
  d.sourceVarY = 10;
  d.startSize = {34, 8};
  d.finishSize = {30, 8};
  d.rotationStart = {0, 180};
  d.rotationEnd = {0, 900};
  d.startColor = {0.6, 0.6, 0.6, 1};
  d.startColorVar = {0.4, 0.4, 0.4, 0};
  d.finishColor = {0.6, 0.6, 0.6, 0.6};
  d.finishColorVar = {0.4, 0.4, 0.4, 0.2};
  return d;
}

void puff(cairo_t* cr, double cx, double cy, double r, double alpha) {
  softDot(cr, cx, cy, r, alpha, 0.55, alpha * 0.6);
}

}  // namespace

std::vector<NamedParticle> clothesParticles() {
  return {
      {"Tap_Part_1.plist", landingPuff()},
      {"ALL_Clean.plist", cleanSweep()},
      {"LC_Part_3.plist", finishBurst()},
      {"Iron_Part.plist", ironSteam()},
      {"Spark_Part_1.plist", decorationTwinkle()},
      {"Part_Heart1.plist", risingHearts()},
      {"Part_Confatti1.plist", confetti("ConfettiRight", 118)},
      {"Part_Confatti2.plist", confetti("ConfettiLeft", 62)},
  };
}

// Any texture a design uses must be listed here and have a branch in drawClothesParticleTexture,
// which throws for a name it does not know.
std::vector<std::string> clothesParticleTextureNames() {
  return {kPuff, kSpark, kStar, kHeart, kConfetti, kSteam};
}

// The pictures are white or nearly so, which leaves the colouring to the start and finish colours
// of the designs.
Picture drawClothesParticleTexture(const std::string& file) {
  Picture p(64, 64);
  cairo_t* cr = p.cr();
  if (file == kPuff) {
    puff(cr, 32, 32, 31, 1);
  } else if (file == kSteam) {
    // Three overlapping puffs make an uneven cloud. Their edges stay between 4 and 62, inside the
    // 64 pixel picture.
    puff(cr, 26, 28, 22, 0.8);
    puff(cr, 40, 36, 22, 0.8);
    puff(cr, 32, 24, 18, 0.7);
  } else if (file == kSpark) {
    puff(cr, 32, 32, 20, 0.6);
    starPath(cr, 32, 32, 31, 0.2, 4);
    setColor(cr, kWhite);
    cairo_fill(cr);
  } else if (file == kStar) {
    // The slightly darker star of 30 is drawn first, and the white one of 25 on top leaves it
    // showing as a rim.
    starPath(cr, 32, 32, 30, 0.48, 5);
    setColor(cr, mix(kWhite, kInk, 0.25));
    cairo_fill(cr);
    starPath(cr, 32, 32, 25, 0.48, 5);
    setColor(cr, kWhite);
    cairo_fill(cr);
    shine(cr, 25, 38, 5, 3, 0.8);
  } else if (file == kHeart) {
    // Traces a closed heart curve in 64 short steps. At full scale x reaches 16 * 1.85 = 29.6
    // either side of 32, and the tip lies 17 * 1.85, about 31, below 34, so the heart just fits
    // the picture. The first cairo_line_to acts as a move, because the new sub-path has no current
    // point.
    auto heart = [&](double s) {
      cairo_new_sub_path(cr);
      for (int i = 0; i < 64; ++i) {
        const double t = i * 2 * M_PI / 64, st = std::sin(t);
        const double x = 16 * st * st * st;
        const double y =
            13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        cairo_line_to(cr, 32 + x * 1.85 * s, 34 + y * 1.85 * s);
      }
      cairo_close_path(cr);
    };
    heart(1.0);
    setColor(cr, mix(kWhite, kInk, 0.3));
    cairo_fill(cr);
    heart(0.86);
    setColor(cr, kWhite);
    cairo_fill(cr);
    shine(cr, 21, 41, 6, 4, 0.9);
  } else if (file == kConfetti) {
    roundRectPath(cr, 8, 24, 48, 16, 3);
    setColor(cr, kWhite);
    cairo_fill(cr);
    cairo_rectangle(cr, 8, 24, 48, 5);
    setColor(cr, mix(kWhite, kInk, 0.2));
    cairo_fill(cr);
  } else {
    throw std::runtime_error("no particle texture " + file);
  }
  return p;
}

}  // namespace content
