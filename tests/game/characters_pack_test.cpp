// Against the real content pack: the atlases load once, and every picture and sound the toolkit
// and the characters name is there. A pack that is not there is a fault, like a lost picture.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/assets/sprite_frame_cache.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "characters_test_support.h"
#include "game/toolkit/atlases.h"
#include "game/toolkit/effects.h"
#include "platform/headless/harness.h"

namespace {

// The pack of this build: the CB_ASSETS environment variable, else the folder the build makes.
cb::headless::HarnessOptions packOptions() {
  cb::headless::HarnessOptions o;
  const char* env = std::getenv("CB_ASSETS");
#ifdef CB_ASSETS
  // An unset and an empty CB_ASSETS count the same: both fall back to the macro the build defines.
  // With a non-empty variable, or no macro, o.assets keeps the default of HarnessOptions.
  if (env == nullptr || *env == '\0') o.assets = CB_ASSETS;
#endif
  return o;
}

// One atlas stands for the whole pack. Both tests assert this before loading anything, so a lost
// pack ends them with one message instead of a failure for each picture.
bool packIsThere(cb::headless::Harness& h) {
  return h.engine().assets().contains("Char_Sprite1.plist");
}

std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

}  // namespace

TEST(CharactersPack, AtlasesAreReadOnceWhateverTheNumberOfScenes) {
  cb::headless::Harness h(packOptions());
  ASSERT_TRUE(packIsThere(h)) << "no content pack at " << h.engine().assets().describe();
  cb::SpriteFrameCache& frames = h.engine().frames();
  loadGameAtlases();
  const size_t read = frames.atlasFilesRead();
  const size_t missing = h.engine().assets().missingCount();
  EXPECT_EQ(read, 49u);
  EXPECT_EQ(missing, 0u) << joined(h.engine().assets().missingNames());
  for (const char* atlas : {"Main_Sprite1.plist", "Char_Sprite2.plist", "G1L2_Wear4_Sprite4.plist",
                            "STKR_Sprite3.plist"}) {
    EXPECT_TRUE(frames.isAtlasLoaded(atlas)) << atlas;
  }
  loadGameAtlases();
  EXPECT_EQ(frames.atlasFilesRead(), read);
  EXPECT_EQ(h.engine().assets().missingCount(), missing);
}

TEST(CharactersPack, EveryPictureTheAnimalsAndHintsShowIsInThePack) {
  cb::headless::Harness h(packOptions());
  ASSERT_TRUE(packIsThere(h)) << "no content pack at " << h.engine().assets().describe();
  loadGameAtlases();
  const size_t before = h.engine().assets().missingCount();
  cb::Scene* scene = cb::Scene::create();
  h.runScene(scene);

  using Builder = void (*)(cb::Node*, std::string);
  const Builder front[] = {toolkit_test::front<Animal::Rabbit>, toolkit_test::front<Animal::Monkey>,
                           toolkit_test::front<Animal::Bear>, toolkit_test::front<Animal::Cat>};
  const Builder side[] = {toolkit_test::side<Animal::Rabbit>, toolkit_test::side<Animal::Monkey>,
                          toolkit_test::side<Animal::Bear>, toolkit_test::side<Animal::Cat>};
  for (Builder b : front) {
    for (const char* e : {"NORMAL", "WAITING", "HEY", "HAPPY", "SAD"}) {
      cb::Node* holder = cb::Node::create();
      scene->addChild(holder);
      b(holder, e);
    }
  }
  for (Builder b : side) {
    for (const char* e : {"NORMAL", "HAPPY", "SAD"}) {
      cb::Node* holder = cb::Node::create();
      scene->addChild(holder);
      b(holder, e);
    }
  }
  showTapHint(scene, {100, 100}, 1, 0, 1);
  showSlideHint(scene, {100, 100}, {200, 100}, 1, 1, 0, 1);
  h.advance(7.0f);  // through the talking mouths of "WAITING"

  EXPECT_EQ(h.engine().assets().missingCount(), before)
      << joined(h.engine().assets().missingNames());
  for (const char* file :
       {"Amazing.mp3", "Awesome.mp3", "Cool.mp3", "Fabulous.mp3", "Gorgeous.mp3", "Great.mp3",
        "Love it.mp3", "Nice.mp3", "Perfect.mp3", "BTN_Sound1.png", "BTN_Sound2.png"}) {
    EXPECT_TRUE(h.engine().assets().contains(file)) << file;
  }
}
