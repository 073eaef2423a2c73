#include "engine/scene/particles.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/assets/image_decoder.h"
#include "engine/assets/texture_cache.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time_reached.h"
#include "engine/core/value.h"
#include "engine/scene/node_world.h"

namespace cb {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.f;
// What a particle file may ask for, a few times what any effect of ours asks (90 particles, 750
// a second, 2.6 s of life, 1.2 s of emitting, 112 pixels): more would cost frames, not looks (a
// thousand quads of 512 pixels fill the window hundreds of times a frame).
constexpr double kMaxParticles = 500;
constexpr double kMaxEmissionRate = 5000;  // particles a second
constexpr double kMaxLifespan = 30;        // seconds
constexpr double kMaxDuration = 30;        // seconds of emitting; any negative one is forever
// Particles alive in every effect of the engine together (the game's busiest moment has a few
// hundred): a pile of endless emitters costs no more than this.
constexpr size_t kMaxLiveParticles = 1000;
constexpr double kMaxSize = 128;  // pixels a side
// Speeds, accelerations, angles, radii and offsets: any finite value up to this.
constexpr double kMaxMagnitude = 1e6;
// An embedded picture may inflate to at most this many bytes.
constexpr size_t kMaxInflated = 32u << 20;

float clamp01(float v) {
  return v < 0.f ? 0.f : (v > 1.f ? 1.f : v);
}

// Rounds to nearest, so 0.5 becomes 127.5 and then 128. The clamp matters because a colour built
// up from many small steps can drift slightly past 0 or 1.
uint8_t toByte(float v) {
  return static_cast<uint8_t>(std::lround(clamp01(v) * 255.f));
}

// Takes both the standard and the URL-safe alphabet, skips white space and stops at the first '='.
// Any other character fails the whole text, and so does a result of no bytes.
bool decodeBase64(const std::string& text, std::vector<unsigned char>& out) {
  out.clear();
  out.reserve(text.size() * 3 / 4);
  uint32_t acc = 0;
  int bits = 0;
  for (unsigned char c : text) {
    int v;
    if (c >= 'A' && c <= 'Z')
      v = c - 'A';
    else if (c >= 'a' && c <= 'z')
      v = c - 'a' + 26;
    else if (c >= '0' && c <= '9')
      v = c - '0' + 52;
    else if (c == '+' || c == '-')
      v = 62;
    else if (c == '/' || c == '_')
      v = 63;
    else if (c == '=')
      break;
    else if (c == ' ' || c == '\n' || c == '\r' || c == '\t')
      continue;
    else
      return false;
    // Each character adds 6 bits, and a byte goes out once 8 are waiting. For "TW" the values 19
    // and 22 give acc 1238 with 12 bits; shifting by the 4 left over gives 77, the letter M. Bits
    // already used shift off the top of acc.
    acc = (acc << 6) | static_cast<uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<unsigned char>((acc >> bits) & 0xFF));
    }
  }
  return !out.empty();
}

// Tells gzip and zlib data from a picture stored as it is. The zlib header 78 9C passes: low
// nibble 8, high nibble 7, and 0x789C = 30876 = 31 * 996. A PNG begins with 89 50 and fails on its
// low nibble, 9.
bool isCompressed(const std::vector<unsigned char>& b) {
  if (b.size() >= 2 && b[0] == 0x1F && b[1] == 0x8B) return true;
  // A zlib stream: deflate method, 32K window or less, header checksum.
  return b.size() >= 2 && (b[0] & 0x0F) == 8 && (b[0] >> 4) <= 7 && ((b[0] << 8) | b[1]) % 31 == 0;
}

// Only the source factor changes: the pair 770/771 becomes 1/771.
BlendFunc forPremultiplied(BlendFunc b) {
  // SRC_ALPHA with straight-alpha textures is ONE with premultiplied ones.
  if (b.src == 770) b.src = 1;
  return b;
}

}  // namespace

struct ParticleSystem::Impl {
  // The delta values are changes per second, chosen in spawn() so that a full life takes each
  // value from its start to its end.
  struct Particle {
    Vec2 pos;         // from the emitter's origin at birth, as authored (y up for yCoordFlipped 1)
    Vec2 birthWorld;  // the emitter's origin in window pixels at birth (free particles)
    Color4F color, deltaColor;
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0;
    float age = 0, life = 0;
    // gravity mode
    Vec2 velocity;
    float radialAccel = 0, tangentialAccel = 0;
    // radius mode
    float angle = 0, angularSpeed = 0, radius = 0, deltaRadius = 0;
  };

  // ---- the definition
  std::string file;
  Name label;  // the file's name, as each quad is labelled
  std::string configName;
  EmitterMode mode = EmitterMode::Gravity;
  PositionType positionType = PositionType::Free;
  // Stays 0 when the file could not be read, which keeps the system inactive.
  size_t maxParticles = 0;
  float life = 0, lifeVar = 0;
  // In seconds; negative means it emits without end.
  float duration = -1;
  float angle = 0, angleVar = 0;
  float speed = 0, speedVar = 0;
  Vec2 gravity;
  float radialAccel = 0, radialAccelVar = 0;
  float tangentialAccel = 0, tangentialAccelVar = 0;
  Vec2 posVar;
  float maxRadius = 0, maxRadiusVar = 0, minRadius = 0, minRadiusVar = 0;
  float rotatePerSecond = 0, rotatePerSecondVar = 0;
  float startSize = 0, startSizeVar = 0, endSize = 0, endSizeVar = 0;
  float startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;
  Color4F startColor, startColorVar{0, 0, 0, 0}, endColor, endColorVar{0, 0, 0, 0};
  float emissionRate = 0;
  bool rotationIsDir = false;
  float ySign = 1.f;  // -1: authored for a y-down stage, mirrored about the emitter
  BlendFunc blend = BlendFunc::normal();
  TexturePtr texture;

  // ---- the state
  std::vector<Particle> particles;
  NodeWorld* engine = &NodeWorld::current();  // whose count of live particles they are in
  bool active = false;
  bool autoRemove = false;
  double elapsed = 0;
  double emitCounter = 0;

  // The values of one particle file, each checked as it is read: a value that is not a finite
  // number, or out of its range, gives its fallback or the nearest bound, and the first such value
  // (in the order they are read) is what the file's one line names.
  struct FileValues {
    const ValueMap& m;
    std::string firstFault;

    void fault(const std::string& what) {
      if (firstFault.empty()) firstFault = what;
    }
    bool has(const char* key) const { return m.count(key) != 0; }
    float num(const char* key, float fallback, double min, double max) {
      auto it = m.find(key);
      if (it == m.end()) return fallback;
      const Value::Type t = it->second.getType();
      if (t != Value::Type::Int && t != Value::Type::Real && t != Value::Type::Bool) {
        fault(format("%s is %s, not a number; %g is used", key, Value::kindName(t), fallback));
        return fallback;
      }
      const double d = it->second.asDouble();
      if (!std::isfinite(d)) {
        fault(format("%s is %s; %g is used", key, std::isnan(d) ? "not a number" : "infinite",
                     fallback));
        return fallback;
      }
      if (d < min || d > max) {
        const double held = std::clamp(d, min, max);
        fault(format("%s %g is out of its range (%g to %g); %g is used", key, d, min, max, held));
        return static_cast<float>(held);
      }
      return static_cast<float>(d);
    }
    // Speeds, accelerations, angles, radii, offsets: finite and of a sane magnitude.
    float free(const char* key, float fallback = 0.f) {
      return num(key, fallback, -kMaxMagnitude, kMaxMagnitude);
    }
    // One of `allowed` (GL blend factors, emitter types), else the fallback.
    uint32_t choice(const char* key, uint32_t fallback, std::initializer_list<uint32_t> allowed,
                    const char* what) {
      if (!has(key)) return fallback;
      const float v = free(key, static_cast<float>(fallback));
      for (uint32_t a : allowed)
        if (v == static_cast<float>(a)) return a;
      fault(format("%s %g is not %s; %u is used", key, v, what, fallback));
      return fallback;
    }
  };

  void load(const std::string& plistFile) {
    file = plistFile;
    label = Name(plistFile);
    AssetStore& assets = NodeWorld::current().assets();
    const Value root = assets.readPlist(plistFile);
    if (root.getType() != Value::Type::Map) {
      assets.reportBroken(plistFile, std::string("expected a dictionary, found ") +
                                         Value::kindName(root.getType()));
      return;
    }
    const ValueMap& m = root.asValueMap();
    if (m.empty()) return;  // missing or unreadable: reported by the reader
    FileValues f{m, std::string()};

    auto text = [&](const char* key) {
      auto it = m.find(key);
      return it == m.end() ? std::string() : it->second.asString();
    };
    configName = text("configName");
    mode = f.choice("emitterType", 0, {0, 1}, "an emitter type (0 gravity, 1 radial)") == 1
               ? EmitterMode::Radius
               : EmitterMode::Gravity;
    maxParticles = static_cast<size_t>(f.num("maxParticles", 0, 0, kMaxParticles));
    life = f.num("particleLifespan", 0, 0, kMaxLifespan);
    lifeVar = f.num("particleLifespanVariance", 0, -kMaxLifespan, kMaxLifespan);
    duration = f.num("duration", -1.f, -std::numeric_limits<double>::max(), kMaxDuration);
    if (duration < 0.f) duration = -1.f;
    angle = f.free("angle");
    angleVar = f.free("angleVariance");
    speed = f.free("speed");
    speedVar = f.free("speedVariance");
    gravity = Vec2(f.free("gravityx"), f.free("gravityy"));
    radialAccel = f.free("radialAcceleration");
    radialAccelVar = f.free("radialAccelVariance");
    tangentialAccel = f.free("tangentialAcceleration");
    tangentialAccelVar = f.free("tangentialAccelVariance");
    posVar = Vec2(f.free("sourcePositionVariancex"), f.free("sourcePositionVariancey"));
    maxRadius = f.free("maxRadius");
    maxRadiusVar = f.free("maxRadiusVariance");
    minRadius = f.free("minRadius");
    minRadiusVar = f.free("minRadiusVariance");
    rotatePerSecond = f.free("rotatePerSecond");
    rotatePerSecondVar = f.free("rotatePerSecondVariance");
    startSize = f.num("startParticleSize", 0, 0, kMaxSize);
    startSizeVar = f.num("startParticleSizeVariance", 0, -kMaxSize, kMaxSize);
    // A finish size of -1 keeps the start size.
    endSize = f.num("finishParticleSize", 0, -1, kMaxSize);
    if (endSize < 0.f && endSize != -1.f) endSize = 0.f;
    endSizeVar = f.num("finishParticleSizeVariance", 0, -kMaxSize, kMaxSize);
    startSpin = f.free("rotationStart");
    startSpinVar = f.free("rotationStartVariance");
    endSpin = f.free("rotationEnd");
    endSpinVar = f.free("rotationEndVariance");
    auto colour = [&](const char* prefix) {
      const std::string p = prefix;
      return Color4F{f.free((p + "Red").c_str()), f.free((p + "Green").c_str()),
                     f.free((p + "Blue").c_str()), f.free((p + "Alpha").c_str())};
    };
    startColor = colour("startColor");
    startColorVar = colour("startColorVariance");
    endColor = colour("finishColor");
    endColorVar = colour("finishColorVariance");
    rotationIsDir = m.count("rotationIsDir") && m.at("rotationIsDir").asBool();
    ySign = f.free("yCoordFlipped", 1.f) < 0 ? -1.f : 1.f;
    if (f.has("positionType")) {
      const uint32_t t = f.choice("positionType", 0, {0, 1, 2}, "a position type (0 to 2)");
      positionType = (t == 1)   ? PositionType::Relative
                     : (t == 2) ? PositionType::Grouped
                                : PositionType::Free;
    }
    auto blendFactor = [&](const char* key, uint32_t fallback) {
      return f.choice(key, fallback, {0, 1, 768, 769, 770, 771, 772, 773, 774, 775, 776},
                      "a GL blend factor");
    };
    const uint32_t src = blendFactor("blendFuncSource", 1);
    const uint32_t dst = blendFactor("blendFuncDestination", 771);
    blend = forPremultiplied({src, dst});
    const float rate = f.num("emissionRate", 0, 0, kMaxEmissionRate);
    emissionRate = rate > 0 ? rate : std::min(derivedRate(), static_cast<float>(kMaxEmissionRate));

    const std::string textureName = text("textureFileName"), embedded = text("textureImageData");
    if (textureName.empty() && embedded.empty())
      f.fault("textureFileName is empty and there is no textureImageData; nothing is drawn");
    // Said before the picture is looked at, so that the file's own fault comes first.
    if (!f.firstFault.empty()) assets.reportBroken(plistFile, f.firstFault);
    loadTexture(textureName, embedded);
    active = maxParticles > 0;
  }

  // The rate that keeps the system just full: 100 particles living 2 seconds need 50 per second.
  // The floor of 0.01 prevents a division by zero.
  float derivedRate() const {
    return maxParticles > 0 ? static_cast<float>(maxParticles) / std::max(life, 0.01f) : 0.f;
  }

  void loadTexture(const std::string& fileName, const std::string& data) {
    NodeWorld& engine = NodeWorld::current();
    if (!data.empty()) {
      const std::string key = "embedded:" + file;
      if ((texture = engine.textures().getTexture(key))) return;
      std::string error;
      std::vector<unsigned char> bytes;
      if (!decodeBase64(data, bytes)) {
        error = "textureImageData is not base64";
      } else {
        std::vector<unsigned char> inflated;
        if (isCompressed(bytes)) {
          if (engine.images().inflate(bytes.data(), bytes.size(), kMaxInflated, inflated, error))
            bytes.swap(inflated);
          else
            bytes.clear();
        }
        if (!bytes.empty())
          texture = engine.textures().addEncodedImage(bytes.data(), bytes.size(), key, error);
      }
      if (texture) return;
      engine.assets().reportBroken(file, "the embedded picture is unusable" +
                                             (error.empty() ? std::string() : ": " + error));
    }
    if (!fileName.empty()) texture = engine.textures().addImage(fileName);
  }

  float rnd(float var) {
    if (var == 0.f) return 0.f;
    return var * NodeWorld::current().random().minusOneToOne();
  }

  ~Impl() { engine->liveParticles() -= particles.size(); }

  void spawn(const Vec2& emitterWorld) {
    if (engine->liveParticles() >= kMaxLiveParticles) return;
    Particle p;
    p.life = life + rnd(lifeVar);
    if (p.life <= 0.f) return;  // dead at birth
    p.birthWorld = emitterWorld;
    p.pos = Vec2(rnd(posVar.x), rnd(posVar.y));

    Color4F s{
        clamp01(startColor.r + rnd(startColorVar.r)), clamp01(startColor.g + rnd(startColorVar.g)),
        clamp01(startColor.b + rnd(startColorVar.b)), clamp01(startColor.a + rnd(startColorVar.a))};
    Color4F e{clamp01(endColor.r + rnd(endColorVar.r)), clamp01(endColor.g + rnd(endColorVar.g)),
              clamp01(endColor.b + rnd(endColorVar.b)), clamp01(endColor.a + rnd(endColorVar.a))};
    p.color = s;
    p.deltaColor = {(e.r - s.r) / p.life, (e.g - s.g) / p.life, (e.b - s.b) / p.life,
                    (e.a - s.a) / p.life};

    p.size = std::max(0.f, startSize + rnd(startSizeVar));
    // A finish size of -1 keeps the start size.
    const float finish = endSize == -1.f ? p.size : std::max(0.f, endSize + rnd(endSizeVar));
    p.deltaSize = (finish - p.size) / p.life;

    p.rotation = startSpin + rnd(startSpinVar);
    const float spinEnd = endSpin + rnd(endSpinVar);
    p.deltaRotation = (spinEnd - p.rotation) / p.life;

    const float a = (angle + rnd(angleVar)) * kDegToRad;
    if (mode == EmitterMode::Gravity) {
      const float v = speed + rnd(speedVar);
      p.velocity = Vec2(std::cos(a), std::sin(a)) * v;
      p.radialAccel = radialAccel + rnd(radialAccelVar);
      p.tangentialAccel = tangentialAccel + rnd(tangentialAccelVar);
      if (rotationIsDir) p.rotation = -std::atan2(p.velocity.y, p.velocity.x) / kDegToRad;
    } else {
      p.radius = maxRadius + rnd(maxRadiusVar);
      const float end = minRadius + rnd(minRadiusVar);
      p.deltaRadius = (end - p.radius) / p.life;
      p.angle = a;
      p.angularSpeed = (rotatePerSecond + rnd(rotatePerSecondVar)) * kDegToRad;
      p.pos = Vec2(-std::cos(p.angle), -std::sin(p.angle)) * p.radius;
    }
    particles.push_back(p);
    ++engine->liveParticles();
  }

  void step(Particle& p, float dt) {
    if (mode == EmitterMode::Gravity) {
      Vec2 radial;
      const float len = p.pos.length();
      // At the emitter's origin there is no outward direction. radial then stays zero, tangential
      // with it, and only gravity acts.
      if (len > 0.01f) radial = p.pos / len;
      // radial turned a quarter counter-clockwise: (1, 0) becomes (0, 1).
      const Vec2 tangential(-radial.y, radial.x);
      const Vec2 accel = gravity + radial * p.radialAccel + tangential * p.tangentialAccel;
      // Velocity changes before position, so this step already moves with the new speed. Swapping
      // the two lines would alter the path of every effect.
      p.velocity += accel * dt;
      p.pos += p.velocity * dt;
      if (rotationIsDir) p.rotation = -std::atan2(p.velocity.y, p.velocity.x) / kDegToRad;
    } else {
      p.angle += p.angularSpeed * dt;
      // Held at 0, since a negative radius would bring the particle out on the opposite side.
      p.radius = std::max(0.f, p.radius + p.deltaRadius * dt);
      p.pos = Vec2(-std::cos(p.angle), -std::sin(p.angle)) * p.radius;
    }
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    p.size = std::max(0.f, p.size + p.deltaSize * dt);
    // When the rotation follows the velocity, the spin rate must not be added on top.
    if (!rotationIsDir) p.rotation += p.deltaRotation * dt;
  }

  void update(float dt, const Vec2& emitterWorld) {
    // Age and move the living first, swap-removing the dead.
    for (size_t i = 0; i < particles.size();) {
      Particle& p = particles[i];
      p.age += dt;
      if (p.age >= p.life) {
        particles[i] = particles.back();
        particles.pop_back();
        --engine->liveParticles();
        continue;
      }
      step(p, dt);
      ++i;
    }
    if (active && emissionRate > 0.f) {
      const double interval = 1.0 / emissionRate;
      if (particles.size() < maxParticles) emitCounter += dt;
      while (particles.size() < maxParticles && emitCounter + 1e-9 >= interval) {
        spawn(emitterWorld);
        emitCounter -= interval;
      }
      if (particles.size() >= maxParticles) emitCounter = 0;
    }
    if (active) {
      elapsed += dt;
      if (duration >= 0.f && timeReached(elapsed, duration)) active = false;
    }
  }
};

// An unreadable file still gives a node, an inactive one whose duration of -1 leaves autoRemove
// off.
ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
  ParticleSystem* ps = createNode<ParticleSystem>();
  if (!ps) return nullptr;
  ps->impl_->load(plistFile);
  // A burst of limited duration goes away by itself once its last particle has died, so effects
  // shown again and again leave no spent emitters behind.
  ps->impl_->autoRemove = ps->impl_->duration >= 0.f;
  return ps;
}

ParticleSystem::ParticleSystem() : impl_(std::make_unique<Impl>()) {
  setAnchorPoint(Vec2(0.5f, 0.5f));
}

// Defined here, where Impl is complete: the unique_ptr needs the full type to delete it.
ParticleSystem::~ParticleSystem() = default;

// Affects particles born from now on; living ones keep the colours and rates they got in spawn().
void ParticleSystem::setStartColor(const Color4F& c) {
  impl_->startColor = c;
}
void ParticleSystem::setEndColor(const Color4F& c) {
  impl_->endColor = c;
}
void ParticleSystem::setStartColorVar(const Color4F& c) {
  impl_->startColorVar = c;
}
void ParticleSystem::setEndColorVar(const Color4F& c) {
  impl_->endColorVar = c;
}
Color4F ParticleSystem::getStartColor() const {
  return impl_->startColor;
}
Color4F ParticleSystem::getEndColor() const {
  return impl_->endColor;
}
// Compared with the time since the start or the last reset. autoRemove was chosen in create() and
// does not follow a change made here.
void ParticleSystem::setDuration(float seconds) {
  impl_->duration = seconds;
}
float ParticleSystem::getDuration() const {
  return impl_->duration;
}
// A rate of 0, also used for negative or non-finite input, pauses emission without ending it: the
// system stays active and its duration runs on.
void ParticleSystem::setEmissionRate(float perSecond) {
  impl_->emissionRate = std::isfinite(perSecond) && perSecond > 0 ? perSecond : 0.f;
}
float ParticleSystem::getEmissionRate() const {
  return impl_->emissionRate;
}
void ParticleSystem::setAutoRemoveOnFinish(bool on) {
  impl_->autoRemove = on;
}
void ParticleSystem::setPositionType(PositionType t) {
  // Read only when drawing, so living particles switch over at once.
  impl_->positionType = t;
}
ParticleSystem::PositionType ParticleSystem::getPositionType() const {
  return impl_->positionType;
}
ParticleSystem::EmitterMode ParticleSystem::getEmitterMode() const {
  return impl_->mode;
}
BlendFunc ParticleSystem::getBlendFunc() const {
  return impl_->blend;
}
// Stored as given. A source factor of 770 is not turned into 1 here, as it is for factors read
// from a file.
void ParticleSystem::setBlendFunc(BlendFunc b) {
  impl_->blend = b;
}
const TexturePtr& ParticleSystem::getTexture() const {
  return impl_->texture;
}
const std::string& ParticleSystem::getConfigName() const {
  return impl_->configName;
}

// Ends emission only. Living particles play out, and with autoRemove set the node goes once the
// last has died.
void ParticleSystem::stopSystem() {
  impl_->active = false;
  impl_->emitCounter = 0;
}

void ParticleSystem::resetSystem() {
  impl_->engine->liveParticles() -= impl_->particles.size();
  impl_->particles.clear();
  impl_->active = impl_->maxParticles > 0;
  impl_->elapsed = 0;
  impl_->emitCounter = 0;
}

bool ParticleSystem::isActive() const {
  return impl_->active;
}
size_t ParticleSystem::getParticleCount() const {
  return impl_->particles.size();
}
size_t ParticleSystem::getTotalParticles() const {
  return impl_->maxParticles;
}

void ParticleSystem::onEnter() {
  Node::onEnter();
  // Removal with cleanup cancels the update, so it is requested again at every entry.
  scheduleUpdate();
}

void ParticleSystem::update(float dt) {
  // Written this way round so that a NaN is turned away along with zero and negative steps.
  if (!(dt > 0.f)) return;
  const Vec2 emitterWorld = getNodeToWorldTransform().apply(Vec2(0, 0));
  impl_->update(dt, emitterWorld);
  // Must come last. The node leaves the tree here, in the middle of its own update, and stays
  // alive in the loose pool.
  if (impl_->autoRemove && !impl_->active && impl_->particles.empty() && getParent())
    removeFromParent();
}

void ParticleSystem::draw(DrawList& list, const Affine& nodeToWorld) {
  Impl& im = *impl_;
  if (!im.texture || im.particles.empty()) return;
  const TextureId texture = im.texture->drawId();
  if (texture == 0) return;
  const Vec2 emitterWorld = nodeToWorld.apply(Vec2(0, 0));
  // Only Free is told apart; Relative and Grouped particles both move along with the emitter.
  const bool free = im.positionType == PositionType::Free;
  const Color3B& tint = getColor();
  const float opacity = getOpacity() / 255.f;
  const Name& label = im.label;
  for (const auto& p : im.particles) {
    // Cancels the emitter's movement since birth: born at (100, 100) with the emitter now at (130,
    // 100), the shift is (-30, 0). Both points are in window pixels, so it is added after
    // nodeToWorld.
    const Vec2 shift = free ? p.birthWorld - emitterWorld : Vec2();
    const Vec2 centre(p.pos.x, p.pos.y * im.ySign);
    const float half = p.size * 0.5f;
    // Mirroring reverses the sense of a turn, so the spin changes sign together with y.
    const float spin = p.rotation * im.ySign * kDegToRad;  // clockwise on screen
    const float cs = std::cos(spin), sn = std::sin(spin);
    auto corner = [&](float x, float y) {
      // Turns the corner clockwise about the centre: at 90 degrees the offset (1, 0) becomes (0,
      // -1).
      const Vec2 local(centre.x + x * cs + y * sn, centre.y - x * sn + y * cs);
      return nodeToWorld.apply(local) + shift;
    };
    // The node's colour tints red, green and blue, while its opacity scales alpha alone; the two
    // are not multiplied together here.
    const Color4B c(toByte(p.color.r * tint.r / 255.f), toByte(p.color.g * tint.g / 255.f),
                    toByte(p.color.b * tint.b / 255.f), toByte(p.color.a * opacity));
    const Vec2 bl = corner(-half, -half), br = corner(half, -half), tl = corner(-half, half),
               tr = corner(half, half);
    // The corners go bottom left, bottom right, top left, top right. The texture's v is 1 at the
    // bottom and 0 at the top, which keeps the picture upright.
    const Vertex v[4] = {
        {bl.x, bl.y, 0.f, 1.f, c},
        {br.x, br.y, 1.f, 1.f, c},
        {tl.x, tl.y, 0.f, 0.f, c},
        {tr.x, tr.y, 1.f, 0.f, c},
    };
    list.addQuad(texture, im.blend, v, label, this);
  }
}

}  // namespace cb
