// The animals the game assembles from the pack's parts are the animals the generator drew: every
// part the character builders place lands on the box the generator painted it in (the pupils on
// the eye whites, the mouth on the muzzle, the ears on the head), for all four animals in both
// views. The generator lists those boxes with `contentgen --part-boxes`.
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/characters/animal_views.h"
#include "game/core/game_state.h"
#include "game/toolkit/atlases.h"
#include "platform/headless/harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Box {
  double x, y, w, h;
};

// frame name -> every box it was drawn in, in its animal's layout box
std::map<std::string, std::vector<Box>> generatorBoxes() {
  const fs::path file = fs::path(::testing::TempDir()) / "critter_part_boxes.txt";
  const std::string command = std::string("'") + CB_BINARY_DIR +
                              "/content/contentgen' --part-boxes '" + file.string() + "'";
  std::map<std::string, std::vector<Box>> out;
  if (std::system(command.c_str()) != 0) return out;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string name;
    Box b{};
    if (fields >> name >> b.x >> b.y >> b.w >> b.h) out[name].push_back(b);
  }
  fs::remove(file);
  return out;
}

using Builder = void (*)(cb::Node*, std::string);

template <Animal A>
void front(cb::Node* holder, std::string expression) {
  showFrontView(holder, A, expression);
}
template <Animal A>
void side(cb::Node* holder, std::string expression) {
  showSideView(holder, A, expression);
}

struct AnimalCase {
  const char* prefix;
  Builder build;
};

const AnimalCase kAnimals[] = {
    {"RBT1_", front<Animal::Rabbit>}, {"MNK1_", front<Animal::Monkey>},
    {"BR1_", front<Animal::Bear>},    {"CAT1_", front<Animal::Cat>},
    {"RBT2_", side<Animal::Rabbit>},  {"MNK2_", side<Animal::Monkey>},
    {"BR2_", side<Animal::Bear>},     {"CAT2_", side<Animal::Cat>},
};

bool startsWith(const std::string& s, const std::string& prefix) {
  return s.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

TEST(CharacterParts, EveryPartLandsWhereTheGeneratorDrewIt) {
  const auto boxes = generatorBoxes();
  ASSERT_FALSE(boxes.empty()) << "contentgen --part-boxes gave nothing";

  cb::headless::HarnessOptions options;
  options.assets = CB_ASSETS;
  cb::headless::Harness h(options);
  loadGameAtlases();
  cb::Scene* scene = cb::Scene::create();
  h.runScene(scene);

  const cb::Vec2 holderAt{512, 100};
  // Half a pixel of rounding per nesting level of the rig.
  constexpr double kSlack = 1.5;
  for (const AnimalCase& a : kAnimals) {
    SCOPED_TRACE(a.prefix);
    const std::string demo = std::string(a.prefix) + "Demo.png";
    ASSERT_EQ(boxes.count(demo), 1u);
    const Box& d = boxes.at(demo).front();

    scene->removeAllChildren();
    cb::Node* holder = cb::Node::create();
    holder->setPosition(holderAt);
    scene->addChild(holder);
    a.build(holder, "STANDING");  // no expression: the still rig
    h.step();

    // Demo stands on the holder, its bottom centre on the holder's point.
    const double ox = holderAt.x - d.w / 2, oy = holderAt.y;
    std::set<std::string> seen;
    for (const auto& q : h.drawn()) {
      if (q.inRenderTarget || !startsWith(q.label, a.prefix)) continue;
      seen.insert(q.label);
      const auto it = boxes.find(q.label);
      ASSERT_NE(it, boxes.end()) << q.label << " is shown but the generator never placed it";
      const cb::Rect r = cb::headless::Harness::worldBox(q.node);
      bool matched = false;
      for (const Box& b : it->second) {
        matched = matched || (std::abs(r.origin.x - (ox + b.x)) <= kSlack &&
                              std::abs(r.origin.y - (oy + b.y)) <= kSlack &&
                              std::abs(r.size.width - b.w) <= kSlack &&
                              std::abs(r.size.height - b.h) <= kSlack);
      }
      EXPECT_TRUE(matched) << q.label << " drawn at (" << r.origin.x - ox << ", " << r.origin.y - oy
                           << ") size " << r.size.width << " x " << r.size.height
                           << " in its layout box; the generator drew it at ("
                           << it->second.front().x << ", " << it->second.front().y << ") size "
                           << it->second.front().w << " x " << it->second.front().h;
    }
    // Every part the generator drew is on screen (the closed eyes wait for the blink).
    for (const auto& [name, list] : boxes) {
      if (!startsWith(name, a.prefix) || name == demo) continue;
      if (name == std::string(a.prefix) + "CEyes.png") continue;
      EXPECT_TRUE(seen.count(name) == 1) << name << " is never shown";
    }
  }
}
