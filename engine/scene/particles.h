#pragma once
// A particle effect read from a particle plist (gravity and radial emitters), simulated on the
// engine clock with the engine's random source and drawn as textured quads with the file's blend
// functions. A duration of -1 emits forever.

#include <memory>
#include <string>

#include "engine/assets/texture.h"
#include "engine/core/color.h"
#include "engine/render/draw_list.h"
#include "engine/scene/node.h"

namespace cb {

class ParticleSystem : public Node {
 public:
  enum class EmitterMode { Gravity = 0, Radius = 1 };
  // Free: a particle stays where it was born when the emitter moves afterwards (the default).
  // Relative / Grouped: particles move with the emitter.
  enum class PositionType { Free = 0, Relative = 1, Grouped = 2 };

  // A missing or broken file is counted / logged and gives an effect that emits nothing. An
  // effect whose file gives a duration of 0 or more removes itself from its parent once it has
  // stopped emitting and its last particle has died (setAutoRemoveOnFinish(false) keeps it).
  static ParticleSystem* create(const std::string& plistFile);
  ParticleSystem();
  ~ParticleSystem() override;

  void setStartColor(const Color4F& c);
  void setEndColor(const Color4F& c);
  void setStartColorVar(const Color4F& c);
  void setEndColorVar(const Color4F& c);
  Color4F getStartColor() const;
  Color4F getEndColor() const;
  void setDuration(float seconds);
  float getDuration() const;
  void setEmissionRate(float perSecond);
  float getEmissionRate() const;
  void setAutoRemoveOnFinish(bool on);
  void setPositionType(PositionType t);
  PositionType getPositionType() const;
  EmitterMode getEmitterMode() const;
  // The blend the quads are drawn with: the file's, with SRC_ALPHA turned into ONE because our
  // textures and vertex colours reach the GPU premultiplied.
  BlendFunc getBlendFunc() const;
  void setBlendFunc(BlendFunc b);
  const TexturePtr& getTexture() const;
  // The file's "configName" ("" when absent).
  const std::string& getConfigName() const;

  void stopSystem();
  void resetSystem();
  bool isActive() const;
  size_t getParticleCount() const;
  size_t getTotalParticles() const;

  void onEnter() override;
  void update(float dt) override;
  void draw(DrawList& list, const Affine& nodeToWorld) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace cb
