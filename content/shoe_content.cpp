#include "content/shoe_content.h"

#include "content/shoe_cutting.h"
#include "content/shoe_deco.h"
#include "content/shoe_geometry.h"
#include "content/shoe_particles.h"
#include "content/shoe_rooms.h"
#include "content/shoe_tools.h"
#include "content/shoe_upper.h"
#include "content/workshop_art.h"

#include <cmath>
#include <stdexcept>

namespace content {
namespace {

// Taken by value so that the frames can be moved out one by one instead of copied.
void append(std::vector<Frame>& out, std::vector<Frame> more) {
  for (Frame& f : more) out.push_back(std::move(f));
}

// "12,34": a point text of two whole numbers.
std::string pointText(Pt p) {
  // Halves round away from zero, so (12.4, 33.5) becomes "12,34".
  return std::to_string(std::lround(p.x)) + "," + std::to_string(std::lround(p.y));
}

}  // namespace

// Tests prefixes only, so a name can pass here and still make shoeAtlasFrames throw.
bool isShoeAtlas(const std::string& atlas) {
  return atlas.rfind("G2L", 0) == 0 || atlas.rfind("STKR_", 0) == 0;
}

std::vector<Frame> shoeAtlasFrames(const std::string& atlas) {
  std::vector<Frame> out;
  if (atlas == "G2L1_Sprite1") {
    // the shoe workshop's shared shelf, the sole cutting, and the nailing tools
    append(out, shoeWorkshopFrames());
    append(out, soleCuttingFrames());
    append(out, nailingToolFrames());
  } else if (atlas == "G2L1_Sprite2") {
    append(out, soleFrames());
    append(out, upperFrames());
  } else if (atlas == "G2L2_Sprite1") {
    append(out, paintingToolFrames());
  } else if (atlas == "G2L2_Sprite2") {
    append(out, pieceAndTrimmingFrames());
  } else if (atlas.rfind("STKR_Sprite", 0) == 0) {
    // "STKR_Sprite" is 11 characters long, so "STKR_Sprite2" asks for set 2. std::stoi throws its
    // own exception if no number follows.
    append(out, stickerFrames(std::stoi(atlas.substr(11))));
  }
  // Catches unknown names as well as sticker sets that came back without frames.
  if (out.empty()) throw std::runtime_error("no shoe atlas named " + atlas);
  return out;
}

std::vector<std::string> shoePictureFileNames() {
  std::vector<std::string> names = {"G2L1_Lather1.png"};
  for (const std::string& n : shoeRoomFileNames()) names.push_back(n);
  for (const std::string& n : shoeParticleTextureNames()) names.push_back(n);
  return names;
}

// A name that is neither the leather nor a room is passed on as a particle texture, so a new kind
// of picture needs its own test before the last line.
Picture drawShoePicture(const std::string& file) {
  if (file == "G2L1_Lather1.png") return leatherSheet();
  for (const std::string& n : shoeRoomFileNames()) {
    if (n == file) return drawShoeRoom(file);
  }
  return drawShoeParticleTexture(file);
}

std::vector<NamedParticle> shoeParticles() {
  return shoeParticleDesigns();
}

// Writes one entry per shoe item, keyed by its index: item 2 becomes "DECO_WEAR_3_2".
void addShoeLevelData(PlistValue& dataV2) {
  for (const ShoeItem& item : shoeItems()) {
    PlistValue places = PlistValue::array();
    for (const DecoPlace& p : item.places) places.push(PlistValue::string(pointText(p.at)));
    PlistValue choices = PlistValue::array();
    for (const DecoChoice& c : decoChoices(item.index)) {
      PlistValue entry = PlistValue::dict();
      entry.set("Thumb_Img", c.thumb);
      entry.set("Deco_Img", c.deco);
      entry.set("Parent_Deco", c.place);
      entry.set("Scale", c.scale);
      // Anchors go through realText because pointText would round a value such as 0.5 to 1.
      entry.set("APoint", realText(c.anchorX) + "," + realText(c.anchorY));
      choices.push(std::move(entry));
    }
    PlistValue deco = PlistValue::dict();
    deco.set("DecoV2", std::move(places));
    deco.set("Deco_1", std::move(choices));
    dataV2.set("DECO_WEAR_3_" + std::to_string(item.index), std::move(deco));
  }
}

PlistValue shoeDataMap1() {
  PlistValue cutting = PlistValue::dict();
  for (const ShoeItem& item : shoeItems()) {
    PlistValue dots = PlistValue::array();
    for (const Pt& p : laserPath(item)) dots.push(PlistValue::string(pointText(p)));
    cutting.set(cutSoleName("DOT_V2", item.index), std::move(dots));
  }
  PlistValue root = PlistValue::dict();
  root.set("G2L1_V2", std::move(cutting));
  return root;
}

}  // namespace content
