#pragma once
// Shared by the clothes workshop tests: opening a clothes scene for an item, a content pack whose
// "Data_V2.plist" is replaced by a test's own (the rest of the build's pack is linked in), and
// the touches a child makes on the scenes' nodes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/core/log.h"
#include "engine/core/value.h"
#include "engine/scene/node.h"
#include "game/app/scene_registry.h"
#include "game/core/game_state.h"
#include "linked_pack.h"
#include "shop_test_support.h"

namespace clothes_test {

namespace fs = std::filesystem;

// ---------------------------------------------------------------- level data

// The build pack's "Data_V2.plist", as the game reads it.
inline cb::Value packData() {
  const fs::path file = fs::path(CB_ASSETS) / "Data_V2.plist";
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return cb::parsePlistBytes(bytes.data(), bytes.size(), "Data_V2.plist");
}

inline std::string escaped(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else {
      out += c;
    }
  }
  return out;
}

inline void appendXml(const cb::Value& v, std::string& out) {
  switch (v.getType()) {
    case cb::Value::Type::Bool:
      out += v.asBool() ? "<true/>" : "<false/>";
      break;
    case cb::Value::Type::Int:
      out += "<integer>" + std::to_string(v.asInt64()) + "</integer>";
      break;
    case cb::Value::Type::Real:
      out += "<real>" + v.asString() + "</real>";
      break;
    case cb::Value::Type::String:
      out += "<string>" + escaped(v.asString()) + "</string>";
      break;
    case cb::Value::Type::Array:
      out += "<array>";
      for (const cb::Value& e : v.asValueVector()) appendXml(e, out);
      out += "</array>";
      break;
    case cb::Value::Type::Map:
      out += "<dict>";
      for (const auto& [k, e] : v.asValueMap()) {
        out += "<key>" + escaped(k) + "</key>";
        appendXml(e, out);
      }
      out += "</dict>";
      break;
    case cb::Value::Type::Null:
      out += "<string></string>";
      break;
  }
}

inline std::string plistXml(const cb::Value& root) {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">";
  appendXml(root, out);
  return out + "</plist>\n";
}

// Builders for the values a test writes.
inline cb::Value texts(const std::vector<std::string>& items) {
  cb::ValueVector v;
  for (const std::string& s : items) v.emplace_back(s);
  return cb::Value(std::move(v));
}
inline cb::Value ints(const std::vector<int>& items) {
  cb::ValueVector v;
  for (int i : items) v.emplace_back(i);
  return cb::Value(std::move(v));
}
inline cb::Value list(std::vector<cb::Value> items) {
  return cb::Value(cb::ValueVector(std::move(items)));
}

inline std::string pointText(cb::Vec2 p) {
  return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
}

// A straight line of n dots, 30 pixels apart.
inline std::vector<cb::Vec2> dotLine(int n, cb::Vec2 from = {150, 250}) {
  std::vector<cb::Vec2> out;
  for (int i = 0; i < n; ++i) out.push_back(from + cb::Vec2(30.f * i, 0));
  return out;
}

// The level data of one clothes item, the test's own: two wooden parts well apart, the cuts,
// the stitch path and the decoration choices.
struct ItemSpec {
  int line = 1;
  int item = 1;
  std::vector<std::vector<cb::Vec2>> cutLines = {dotLine(3, {150, 200}), dotLine(3, {150, 260})};
  std::vector<int> cutMoves = {1, 0};
  int pieces = 3;
  int lineCount = 0;  // 0: one picture a line
  int stitches = 4;   // points on a slanted line, the garment turning 5 degrees a point
  const char* thread = "200,40,90";
  int choices = 3;  // "Thumb_<i>" and "Deco_<i>"
};

inline cb::Value itemData(const ItemSpec& d) {
  cb::ValueVector dots, angles;
  for (const auto& line : d.cutLines) {
    std::vector<std::string> pts;
    std::vector<int> rot;
    for (size_t j = 0; j < line.size(); ++j) {
      pts.push_back(pointText(line[j]));
      rot.push_back(static_cast<int>(10 * j));
    }
    dots.push_back(texts(pts));
    angles.push_back(ints(rot));
  }
  cb::ValueMap item;
  item["CutDotV2"] = cb::Value(std::move(dots));
  item["CutRot"] = cb::Value(std::move(angles));
  item["CutMove"] = ints(d.cutMoves);
  item["Count_Cut"] = d.pieces;
  item["Count_Line"] = d.lineCount ? d.lineCount : static_cast<int>(d.cutLines.size());
  item["WoodenPart"] =
      list({list({0.5, 0.5}), texts({"150,120", "420,120"}), texts({"200,300", "420,320"})});
  std::vector<std::string> stitches;
  std::vector<int> turns;
  for (int i = 0; i < d.stitches; ++i) {
    stitches.push_back(std::to_string(60 + 20 * i) + "," + std::to_string(80 + 10 * i));
    turns.push_back(5 * i);
  }
  item["SavingDot"] = texts(stitches);
  item["SavingRot"] = ints(turns);
  item["DorCLR"] = d.thread;

  cb::ValueVector choices;
  for (int i = 0; i < d.choices; ++i) {
    cb::ValueMap c;
    c["Thumb_Img"] = "Thumb_" + std::to_string(i);
    c["Deco_Img"] = "Deco_" + std::to_string(i);
    choices.emplace_back(std::move(c));
  }
  cb::ValueMap deco;
  deco["DecoV2"] = texts({"120,140", "10,10"});
  deco["Deco_1"] = cb::Value(std::move(choices));

  const std::string key = std::to_string(d.line) + "_" + std::to_string(d.item);
  cb::ValueMap root;
  root["WEAR_" + key] = cb::Value(std::move(item));
  root["DECO_WEAR_" + key] = cb::Value(std::move(deco));
  return cb::Value(std::move(root));
}

// A content pack: the build's pack with "Data_V2.plist" replaced (or left out when `data` is
// null). The folder goes with the object.
class PackWithData {
 public:
  explicit PackWithData(const cb::Value& data)
      : pack_(CB_ASSETS, {"Data_V2.plist"}, "cb-clothes-pack-") {
    write(data);
  }
  // Another "Data_V2.plist" (none when `data` is null): the scenes read it afresh.
  void write(const cb::Value& data) {
    if (data.isNull()) {
      pack_.forget("Data_V2.plist");
    } else {
      pack_.write("Data_V2.plist", plistXml(data));
    }
  }
  std::string path() const { return pack_.path(); }

 private:
  pack_test::LinkedPack pack_;
};

// ---------------------------------------------------------------- the fixture

class ClothesTest : public shop_test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    previousSink_ =
        cb::setLogSink([this](const std::string& line) { logLines_.push_back(line); }, false);
  }
  void TearDown() override {
    GameTest::TearDown();
    pack_.reset();
    cb::setLogSink(previousSink_, true);
  }

  // A fresh harness on `window` with sound on, showing a new scene of class T made for item
  // `item` of clothes line `line`, one frame in. The customer waits in the shop ("FAIL").
  template <class T>
  T* open(int line, int item, cb::Size window = {1024, 768}, std::string assets = "") {
    harness_.reset();
    shop_test::HarnessOptions o;
    o.window = window;
    o.assets = std::move(assets);
    harness_ = std::make_unique<shop_test::Harness>(o);
    harness_->engine().settings().setBoolForKey("SOUND_IS", true);
    gameState().line = *productLineNumbered(line);
    gameState().item = item;
    gameState().shopEntry = ShopEntry::Failed;
    gameState().customer = Animal::Monkey;
    T* s = createScene<T>();
    harness_->runScene(s);
    harness_->step();
    return s;
  }

  // The same, on a pack whose "Data_V2.plist" is `data`.
  template <class T>
  T* openWithData(const cb::Value& data, int line, int item, cb::Size window = {1024, 768}) {
    pack_ = std::make_unique<PackWithData>(data);
    return open<T>(line, item, window, pack_->path());
  }

  // Window pixels of a point in a node's own space.
  static cb::Vec2 onScreen(const cb::Node* node, cb::Vec2 local) {
    return node->convertToWorldSpace(local);
  }
  static cb::Vec2 centreOf(const cb::Node* node) {
    return shop_test::Harness::worldBox(node).center();
  }

  void down(cb::Vec2 p, int finger = 0) {
    h().touchDown(p, finger);
    h().step();
  }
  void move(cb::Vec2 p, int finger = 0) {
    h().touchMove(p, finger);
    h().step();
  }
  void up(cb::Vec2 p, int finger = 0) {
    h().touchUp(p, finger);
    h().step();
  }
  // Down at `from`, one move to `to`, up there.
  void dragTo(cb::Vec2 from, cb::Vec2 to) {
    down(from);
    move(to);
    up(to);
  }

  std::vector<std::string> linesStarting(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& l : logLines_) {
      if (shop_test::startsWith(l, prefix)) out.push_back(l);
    }
    return out;
  }

  size_t missingAssets() { return h().engine().assets().missingCount(); }

  // The effect's plays (game times), at or after `after`.
  std::vector<double> playTimes(const std::string& name, double after = -1) const {
    std::vector<double> out;
    for (const auto& s : harness_->soundsPlayed()) {
      if (s.name == name && s.time >= after) out.push_back(s.time);
    }
    return out;
  }

  // When the spoken praises played (any of the nine clips).
  std::vector<double> praiseTimes() const {
    static const std::vector<std::string> clips = {"Amazing.mp3",  "Awesome.mp3",  "Cool.mp3",
                                                   "Fabulous.mp3", "Gorgeous.mp3", "Great.mp3",
                                                   "Love it.mp3",  "Nice.mp3",     "Perfect.mp3"};
    std::vector<double> out;
    for (const auto& s : harness_->soundsPlayed()) {
      for (const std::string& c : clips) {
        if (s.name == c) out.push_back(s.time);
      }
    }
    return out;
  }
  size_t praises() const { return praiseTimes().size(); }

  std::unique_ptr<PackWithData> pack_;
  std::vector<std::string> logLines_;
  cb::LogSink previousSink_;
};

}  // namespace clothes_test
