// Particle effects from particle plists, run on the headless harness: how many particles live
// over time at a fixed rate, a finite duration that ends, the file's colours, sizes, spins,
// motion and blend, the embedded picture, and the engine's random source.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/render/draw_list.h"
#include "engine/runtime/engine.h"
#include "engine/scene/particles.h"
#include "engine/scene/scene.h"
#include "platform/headless/harness.h"
#include "platform/headless/recording_renderer.h"
#include "tests/engine/assets_test_support.h"

using cb::Color4F;
using cb::ParticleSystem;
using cb::Vec2;
using cb::headless::DrawnQuad;
using cb::headless::Harness;
using cb::headless::HarnessOptions;

namespace {

// A world over the files of `dir` alone.
HarnessOptions inFolder(const assets_test::TempDir& dir) {
  HarnessOptions o;
  o.assets = dir.path();
  return o;
}

HarnessOptions options(std::vector<uint32_t> random = {}) {
  HarnessOptions o;
  o.assets = assets_test::fixtures();
  o.random = std::move(random);
  return o;
}

struct World {
  explicit World(HarnessOptions o = options()) : h(std::move(o)) {
    scene = cb::Scene::create();
    h.runScene(scene);
  }
  ParticleSystem* add(const std::string& file, Vec2 at = {200, 300}) {
    ParticleSystem* ps = ParticleSystem::create(file);
    ps->setPosition(at);
    scene->addChild(ps);
    return ps;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) h.step();
  }
  Harness h;
  cb::Scene* scene = nullptr;
};

bool near(float a, float b, float tolerance) {
  return std::fabs(a - b) <= tolerance;
}

TEST(Particles, AFixedRateFillsUpToRateTimesLife) {
  World w;
  // emissionRate 20/s, life 2 s, room for 100: 20 after 1 s, then a steady 40.
  ParticleSystem* ps = w.add("particles_gravity.plist");
  EXPECT_FLOAT_EQ(ps->getEmissionRate(), 20.f);
  EXPECT_EQ(ps->getTotalParticles(), 100u);
  EXPECT_FLOAT_EQ(ps->getDuration(), -1.f);
  w.frames(60);
  EXPECT_NEAR(static_cast<double>(ps->getParticleCount()), 20.0, 1.0);
  w.frames(60);
  EXPECT_NEAR(static_cast<double>(ps->getParticleCount()), 40.0, 1.0);
  w.frames(120);
  EXPECT_NEAR(static_cast<double>(ps->getParticleCount()), 40.0, 1.0);
  w.frames(600);  // a duration of -1 emits forever
  EXPECT_TRUE(ps->isActive());
  EXPECT_NEAR(static_cast<double>(ps->getParticleCount()), 40.0, 1.0);
  EXPECT_EQ(w.h.drawnNamed("particles_gravity.plist").size(), ps->getParticleCount());
}

TEST(Particles, TheRateFollowsFromCapacityAndLifeWhenTheFileGivesNone) {
  World w;
  ParticleSystem* ps = w.add("particles_radial.plist");  // 10 particles, 1 s life
  EXPECT_FLOAT_EQ(ps->getEmissionRate(), 10.f);
  ps->setEmissionRate(30.f);
  EXPECT_FLOAT_EQ(ps->getEmissionRate(), 30.f);
}

TEST(Particles, AFiniteDurationEnds) {
  World w;
  ParticleSystem* ps = w.add("particles_radial.plist");  // 10/s for 0.5 s, 1 s life
  ps->setAutoRemoveOnFinish(false);                      // kept, to be started again below
  EXPECT_TRUE(ps->isActive());
  w.frames(30);
  EXPECT_FALSE(ps->isActive());
  EXPECT_NEAR(static_cast<double>(ps->getParticleCount()), 5.0, 1.0);
  const size_t emitted = ps->getParticleCount();
  w.frames(30);
  EXPECT_EQ(ps->getParticleCount(), emitted);  // no new ones; none has died yet
  w.frames(40);                                // the last was born at 0.5 s and lives 1 s
  EXPECT_EQ(ps->getParticleCount(), 0u);
  EXPECT_TRUE(w.h.drawnNamed("particles_radial.plist").empty());

  ps->resetSystem();
  EXPECT_TRUE(ps->isActive());
  w.frames(12);
  EXPECT_GT(ps->getParticleCount(), 0u);
}

TEST(Particles, StopSystemLetsTheLivingFinish) {
  World w;
  ParticleSystem* ps = w.add("particles_gravity.plist");
  w.frames(30);
  const size_t alive = ps->getParticleCount();
  ps->stopSystem();
  w.frames(30);
  EXPECT_FALSE(ps->isActive());
  EXPECT_EQ(ps->getParticleCount(), alive);
  w.frames(120);
  EXPECT_EQ(ps->getParticleCount(), 0u);
}

TEST(Particles, OneParticleColourSizeSpinAndMotionOverItsLife) {
  World w;
  ParticleSystem* ps = w.add("particles_gravity.plist");
  ps->setDuration(0.06f);  // just the first particle, born in frame 3
  w.frames(3 + 60);        // it is now 1 s old: half its life
  ASSERT_EQ(ps->getParticleCount(), 1u);
  const auto quads = w.h.drawnNamed("particles_gravity.plist");
  ASSERT_EQ(quads.size(), 1u);
  const DrawnQuad& q = quads[0];
  // Red, opaque at birth to blue, clear at death: half way it is purple and half clear.
  EXPECT_NEAR(q.color.r, 128, 2);
  EXPECT_EQ(q.color.g, 0);
  EXPECT_NEAR(q.color.b, 128, 2);
  EXPECT_NEAR(q.color.a, 128, 2);
  // Size 10 -> 30 and spin 0 -> 90 degrees: a 20 px square turned 45 degrees.
  EXPECT_NEAR(q.rect.size.width, 20.f * std::sqrt(2.f), 0.5f);
  EXPECT_NEAR(q.rect.size.height, 20.f * std::sqrt(2.f), 0.5f);
  // Up at 100 px/s against a gravity of 50 px/s^2: 75 px above the emitter after 1 s.
  EXPECT_NEAR(q.rect.center().x, 200.f, 0.01f);
  EXPECT_NEAR(q.rect.center().y, 300.f + 75.f, 1.0f);
}

TEST(Particles, SetColoursApplyToNewParticles) {
  World w;
  ParticleSystem* ps = w.add("particles_gravity.plist");
  ps->setStartColor(Color4F{0, 1, 0, 1});
  ps->setEndColor(Color4F{0, 1, 0, 1});
  EXPECT_EQ(ps->getStartColor(), (Color4F{0, 1, 0, 1}));
  w.frames(30);
  const auto quads = w.h.drawnNamed("particles_gravity.plist");
  ASSERT_FALSE(quads.empty());
  for (const auto& q : quads) EXPECT_EQ(q.color, (cb::Color4B{0, 255, 0, 255}));
}

TEST(Particles, DrawnWithTheFilesBlendOnPremultipliedTextures) {
  World w;
  w.add("particles_gravity.plist");             // SRC_ALPHA, ONE: additive glow
  w.add("particles_radial.plist", {600, 300});  // ONE, ONE_MINUS_SRC_ALPHA
  w.frames(12);
  bool sawGlow = false, sawNormal = false;
  for (const auto& c : w.h.renderer().lastCommands()) {
    if (c.type != cb::DrawCmd::Quads) continue;
    if (c.label == "particles_gravity.plist") {
      EXPECT_EQ(c.blend, (cb::BlendFunc{1, 1}));
      sawGlow = true;
    }
    if (c.label == "particles_radial.plist") {
      EXPECT_EQ(c.blend, (cb::BlendFunc{1, 771}));
      sawNormal = true;
    }
  }
  EXPECT_TRUE(sawGlow);
  EXPECT_TRUE(sawNormal);
}

TEST(Particles, TheEmbeddedPictureIsUsedAndTheNamedFileNotLookedFor) {
  World w;
  ParticleSystem* ps = w.add("particles_radial.plist");
  ASSERT_TRUE(ps->getTexture());
  EXPECT_EQ(ps->getTexture()->width, 4);  // the gzipped 4 x 2 PNG inside the file
  EXPECT_EQ(ps->getTexture()->height, 2);
  EXPECT_EQ(w.h.engine().assets().missingCount(), 0u);  // not_shipped.png was never wanted
  EXPECT_EQ(ps->getConfigName(), "ring_burst");
  // A second effect of the same file shares the picture.
  ParticleSystem* again = w.add("particles_radial.plist");
  EXPECT_EQ(again->getTexture(), ps->getTexture());
}

TEST(Particles, RadialModeCirclesInAndMirrorsAYDownFile) {
  World w;
  w.add("particles_radial.plist", {500, 400});
  // The first particle is born in frame 6 at radius 100, angle 0: 100 px left of the emitter.
  w.frames(6);
  auto quads = w.h.drawnNamed("particles_radial.plist");
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_NEAR(quads[0].rect.center().x, 400.f, 0.1f);
  EXPECT_NEAR(quads[0].rect.center().y, 400.f, 0.1f);
  EXPECT_NEAR(quads[0].rect.size.width, 8.f, 0.01f);  // a finish size of -1 keeps the start size
  // Half a second later: turned 45 degrees at 90 deg/s, radius down to 50. The file is authored
  // y-down (yCoordFlipped -1), so the turn that went down there goes up here.
  w.frames(30);
  quads = w.h.drawnNamed("particles_radial.plist");
  bool found = false;
  for (const auto& q : quads) {
    if (near(q.rect.center().x, 500.f - 35.36f, 1.f) &&
        near(q.rect.center().y, 400.f + 35.36f, 1.f))
      found = true;
  }
  EXPECT_TRUE(found);
}

TEST(Particles, RandomDrawsGoThroughTheEnginesSource) {
  // The radial file has one non-zero variance (start red 0.5 +- 0.5): one draw per particle.
  World top(options({0xFFFFFFFFu}));
  ParticleSystem* ps = top.add("particles_radial.plist");
  top.frames(6);  // the first particle, just born
  auto quads = top.h.drawnNamed("particles_radial.plist");
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0].color.r, 255);  // 0.5 + 0.5 * (+1)
  top.frames(24);
  EXPECT_EQ(top.h.scriptedRandom()->drawCount(), ps->getParticleCount());

  World bottom(options({0u}));
  bottom.add("particles_radial.plist");
  bottom.frames(6);
  quads = bottom.h.drawnNamed("particles_radial.plist");
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0].color.r, 0);  // 0.5 + 0.5 * (-1)
}

TEST(Particles, FreeParticlesStayWhereTheyWereBorn) {
  for (auto type : {ParticleSystem::PositionType::Free, ParticleSystem::PositionType::Relative}) {
    World w;
    ParticleSystem* ps = w.add("particles_radial.plist", {500, 400});
    ps->setPositionType(type);
    w.frames(6);  // one particle, 100 px left of the emitter
    ps->setPosition(Vec2(700, 400));
    w.frames(1);
    const auto quads = w.h.drawnNamed("particles_radial.plist");
    ASSERT_EQ(quads.size(), 1u);
    const float expected = type == ParticleSystem::PositionType::Free ? 400.f : 600.f;
    EXPECT_NEAR(quads[0].rect.center().x, expected, 2.f);
  }
}

TEST(Particles, AFiniteBurstTakesItselfAwayAndAnEndlessOneStays) {
  World w;
  w.add("particles_radial.plist");  // emits for 0.5 s
  ParticleSystem* endless = w.add("particles_gravity.plist");
  ASSERT_LT(endless->getDuration(), 0.f);
  EXPECT_EQ(w.scene->getChildrenCount(), 2u);
  w.frames(120);
  EXPECT_EQ(w.scene->getChildrenCount(), 1u);
  EXPECT_EQ(w.scene->getChildren().front(), endless);
}

TEST(Particles, AMissingOrBrokenFileEmitsNothing) {
  World w;
  assets_test::LogCapture log;
  ParticleSystem* missing = w.add("Gone.plist");
  ParticleSystem* again = w.add("Gone.plist");
  ParticleSystem* notParticles = w.add("kinds.plist");
  ASSERT_TRUE(missing);
  ASSERT_TRUE(again);
  ASSERT_TRUE(notParticles);
  w.frames(60);
  EXPECT_EQ(missing->getParticleCount(), 0u);
  EXPECT_EQ(notParticles->getParticleCount(), 0u);
  EXPECT_FALSE(missing->isActive());
  EXPECT_EQ(w.h.engine().assets().missingCount(), 1u);
  EXPECT_EQ(log.countContaining("Gone.plist"), 1u);
}

TEST(Particles, AGarbageFileIsCountedOnceAndEmitsNothing) {
  assets_test::TempDir dir;
  assets_test::writeFile(dir.file("Part_Garbage.plist"), "\x01\x02 garbage, not a plist");
  World w(inFolder(dir));
  assets_test::LogCapture log;
  ParticleSystem* a = w.add("Part_Garbage.plist");
  ParticleSystem* b = w.add("Part_Garbage.plist");
  w.frames(30);
  EXPECT_EQ(a->getParticleCount() + b->getParticleCount(), 0u);
  EXPECT_EQ(w.h.engine().assets().unusableCount(), 1u);
  EXPECT_EQ(log.countContaining("Part_Garbage.plist"), 1u);
}

TEST(Particles, ABrokenEmbeddedPictureFallsBackToTheNamedFile) {
  assets_test::TempDir dir;
  assets_test::copyFixture("spark.png", dir);
  std::string plist = assets_test::readFile(assets_test::fixtures() + "/particles_gravity.plist");
  const std::string empty = "<key>textureImageData</key>\n\t<string></string>";
  const size_t at = plist.find(empty);
  ASSERT_NE(at, std::string::npos);
  // Gzip magic, then garbage.
  plist.replace(at, empty.size(),
                "<key>textureImageData</key><string>H4sIAAAAAAAAA2JkYGBgAAAAAP//</string>");
  assets_test::writeFile(dir.file("fx.plist"), plist);

  World w(inFolder(dir));
  assets_test::LogCapture log;
  ParticleSystem* ps = w.add("fx.plist");
  ASSERT_TRUE(ps->getTexture());
  EXPECT_EQ(ps->getTexture()->width, 8);  // spark.png
  EXPECT_EQ(log.countContaining("fx.plist"), 1u);
}

// The value of `key` in a particle plist replaced by `element` (the key's element as a whole).
std::string withValue(std::string plist, const std::string& key, const std::string& element) {
  const size_t k = plist.find("<key>" + key + "</key>");
  EXPECT_NE(k, std::string::npos) << key;
  const size_t open = plist.find('<', k + key.size() + 11);
  const size_t close = plist.find('>', plist.find("</", open));
  plist.replace(open, close + 1 - open, element);
  return plist;
}

// An absurd value is held to its range (or its fallback), the file's first faulty value is named
// in one line, the file is counted once, and the effect plays on within its bounds.
TEST(Particles, AbsurdValuesAreHeldToTheirRangesAndTheFirstIsSaid) {
  struct Case {
    const char* key;
    const char* element;
    const char* says;
    const char* alsoFaulty = nullptr;  // a value read later, made NaN: held, not said
  };
  const Case cases[] = {
      {"maxParticles", "<real>1e9</real>",
       "maxParticles 1e+09 is out of its range (0 to 500); 500 is used", "startParticleSize"},
      {"emissionRate", "<real>1e9</real>",
       "emissionRate 1e+09 is out of its range (0 to 5000); 5000 is used"},
      {"startParticleSize", "<real>1e9</real>",
       "startParticleSize 1e+09 is out of its range (0 to 128); 128 is used"},
      {"particleLifespan", "<real>1e6</real>",
       "particleLifespan 1e+06 is out of its range (0 to 30); 30 is used"},
      {"duration", "<real>1e6</real>", "duration 1e+06 is out of its range"},
      {"speed", "<real>nan</real>", "speed is not a number; 0 is used", "gravityy"},
      {"gravityy", "<real>-inf</real>", "gravityy is infinite; 0 is used"},
      {"maxParticles", "<string>lots</string>", "maxParticles is a text, not a number; 0 is used"},
      {"emitterType", "<integer>7</integer>",
       "emitterType 7 is not an emitter type (0 gravity, 1 radial); 0 is used"},
      {"blendFuncSource", "<integer>5</integer>",
       "blendFuncSource 5 is not a GL blend factor; 1 is used"},
      {"textureFileName", "<string></string>",
       "textureFileName is empty and there is no textureImageData; nothing is drawn"},
  };
  const std::string good =
      assets_test::readFile(assets_test::fixtures() + "/particles_gravity.plist");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    assets_test::TempDir dir;
    assets_test::copyFixture("spark.png", dir);
    std::string plist = withValue(good, c.key, c.element);
    if (c.alsoFaulty) plist = withValue(plist, c.alsoFaulty, "<real>nan</real>");
    assets_test::writeFile(dir.file("fx.plist"), plist);
    World w(inFolder(dir));
    assets_test::LogCapture log;
    ParticleSystem* a = w.add("fx.plist");
    ParticleSystem* b = w.add("fx.plist");
    w.frames(120);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].rfind(std::string("fx.plist: ") + c.says, 0), 0u) << log.lines()[0];
    EXPECT_EQ(w.h.engine().assets().unusableCount(), 1u);
    for (ParticleSystem* ps : {a, b}) {
      EXPECT_LE(ps->getTotalParticles(), 500u);
      EXPECT_LE(ps->getParticleCount(), 500u);
      EXPECT_LE(ps->getEmissionRate(), 5000.f);
    }
  }
}

// Endless emitters piled up (a burst's file made endless, shown again and again) share one budget
// of live particles: together they hold no more than 1,000.
TEST(Particles, EndlessEmittersShareOneBudget) {
  assets_test::TempDir dir;
  assets_test::copyFixture("spark.png", dir);
  std::string plist = assets_test::readFile(assets_test::fixtures() + "/particles_gravity.plist");
  plist = withValue(plist, "maxParticles", "<real>500</real>");
  plist = withValue(plist, "emissionRate", "<real>5000</real>");
  plist = withValue(plist, "particleLifespan", "<real>30</real>");
  plist = withValue(plist, "duration", "<real>-1</real>");
  assets_test::writeFile(dir.file("fx.plist"), plist);
  World w(inFolder(dir));
  std::vector<ParticleSystem*> effects;
  for (int i = 0; i < 6; ++i) effects.push_back(w.add("fx.plist"));
  w.frames(60);
  size_t alive = 0;
  for (ParticleSystem* ps : effects) alive += ps->getParticleCount();
  EXPECT_EQ(alive, 1000u);
  EXPECT_EQ(w.h.engine().liveParticles(), 1000u);
  // One taken away leaves room for the others.
  const size_t first = effects[0]->getParticleCount();
  effects[0]->removeFromParent();
  w.frames(2);
  EXPECT_EQ(w.h.engine().liveParticles(), 1000u);
  EXPECT_GT(first, 0u);
}

// Every particle file of the content pack is within the ranges: none says a word.
TEST(Particles, ThePacksFilesAreWithinTheRanges) {
  const char* pack = std::getenv("CB_ASSETS");
  ASSERT_TRUE(pack && *pack);
  HarnessOptions o;
  o.assets = pack;
  World w(o);
  assets_test::LogCapture log;
  size_t files = 0;
  for (const auto& e : assets_test::fs::directory_iterator(pack)) {
    const std::string name = e.path().filename().string();
    if (name.find("Part") == std::string::npos || e.path().extension() != ".plist") continue;
    ++files;
    EXPECT_GT(w.add(name)->getTotalParticles(), 0u) << name;
  }
  EXPECT_GE(files, 10u);
  EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
}

}  // namespace
