#include "game/workshop_shoes/shoe_item.h"

#include <map>
#include <utility>

#include "engine/core/log.h"

using namespace level_data;

namespace {

constexpr float kMaxScale = 8;
constexpr float kAnchorLimit = 4;

void refuseAnItemNotAShoe(const char* file, const std::string& key, int item) {
  if (!isShoeItem(item)) {
    throw cb::DataError(cb::format("%s: %s: item %d is not a shoe item (1 to %d)", file,
                                   key.c_str(), item, SHOE_ITEM_COUNT));
  }
}

LaserPath readLaserPath(const cb::Value& root, int item) {
  const std::string key = cutSoleName("DOT_V2", item);
  refuseAnItemNotAShoe(LASER_PATH_FILE, "G2L1_V2/" + key, item);
  const cb::Value& level = entry(root, "G2L1_V2");
  const cb::Value& dots = level.at(key);
  const cb::ValueVector& values = dots.asArrayChecked();
  LaserPath path;
  for (const cb::Value& dot : values) {
    if (path.points.size() == static_cast<size_t>(LaserPath::kMaxPoints)) {
      dots.fail(cb::format("the laser path has %zu points, at most %d", values.size(),
                           LaserPath::kMaxPoints));
    }
    path.points.push_back(point(dot));
  }
  if (path.points.size() < static_cast<size_t>(LaserPath::kLastDot + 1)) {
    dots.fail(cb::format("the laser path has %zu points, it needs at least %d", path.points.size(),
                         LaserPath::kLastDot + 1));
  }
  float length = 0;
  for (int i = 0; i < LaserPath::kLastDot; ++i) {
    length += path.points[static_cast<size_t>(i)].distance(path.points[static_cast<size_t>(i) + 1]);
  }
  if (length > LaserPath::kMaxLength) {
    dots.fail(cb::format("the laser path is %.0f pixels long, at most %.0f", length,
                         LaserPath::kMaxLength));
  }
  return path;
}

ShoeDecorating readDecorating(const cb::Value& root, int line, int item) {
  const std::string key = cb::format("DECO_WEAR_%d_%d", line, item);
  refuseAnItemNotAShoe(SHOE_DECORATION_FILE, key, item);
  const cb::Value& deco = entry(root, key);
  const cb::Value& placeList = deco.at("DecoV2");
  const cb::Value& choiceList = deco.at("Deco_1");
  ShoeDecorating d;
  const cb::ValueVector& places = placeList.asArrayChecked();
  if (places.size() > static_cast<size_t>(ShoeDecorating::kMaxPlaces)) {
    placeList.fail(
        cb::format("%zu decoration places, at most %d", places.size(), ShoeDecorating::kMaxPlaces));
  }
  for (const cb::Value& place : places) d.places.push_back(point(place));
  if (d.places.empty()) placeList.fail("no decoration place");
  const cb::ValueVector& choices = choiceList.asArrayChecked();
  if (choices.empty()) choiceList.fail("no decoration to choose");
  if (choices.size() > static_cast<size_t>(ShoeDecorating::kMaxChoices)) {
    choiceList.fail(cb::format("%zu decorations to choose, at most %d", choices.size(),
                               ShoeDecorating::kMaxChoices));
  }
  for (const cb::Value& choice : choices) {
    choice.asMapChecked();
    ShoeDecorationChoice c;
    c.thumbnail = name(choice.at("Thumb_Img"));
    c.decoration = name(choice.at("Deco_Img"));
    const cb::Value& parent = choice.at("Parent_Deco");
    c.place = integer(parent);
    if (c.place < 0 || static_cast<size_t>(c.place) >= d.places.size()) {
      parent.fail(cb::format("%d names no decoration place (DecoV2 has %zu, from 0)", c.place,
                             d.places.size()));
    }
    c.scale = numberWithin(choice.at("Scale"), 0.01f, kMaxScale, "a scale");
    c.anchor = realPoint(choice.at("APoint"), -kAnchorLimit, kAnchorLimit);
    d.choices.push_back(std::move(c));
  }
  return d;
}

}  // namespace

std::string cutSoleName(const std::string& name, int item) {
  return item == 1 ? name : name + "_" + std::to_string(item);
}

const Checked<LaserPath>& laserPath(int item) {
  static ItemsOfFile<int, Checked<LaserPath>> paths(LASER_PATH_FILE);
  return paths.get(item, [&](const cb::Value& root) {
    return checked<LaserPath>([&] { return readLaserPath(root, item); });
  });
}

const Checked<ShoeDecorating>& shoeDecorating(int line, int item) {
  static ItemsOfFile<std::pair<int, int>, Checked<ShoeDecorating>> items(SHOE_DECORATION_FILE);
  return items.get({line, item}, [&](const cb::Value& root) {
    return checked<ShoeDecorating>([&] { return readDecorating(root, line, item); });
  });
}
