// A tiny stand-in for the game's node tree, only for looking at the art: sprites with anchors,
// positions, rotation, scale, flip, opacity and z-order, drawn with cairo. The rigs below follow
// the character builders' tables, so the sheets show the animals as the game assembles them.
#include "content/preview.h"

#include "content/catalogue.h"
#include "content/characters.h"
#include "content/scene_art.h"
#include "content/text.h"
#include "content/workshop_art.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>

namespace content {
namespace {

// One part of a scene. x and y are where the anchor lands in the parent's own space, with y
// pointing up, and ax and ay give the anchor as a fraction of the node's size. A parent's rotation
// and scale carry over to its kids, but its opacity does not: a node with opacity 0 still shows
// its kids, which the rigs use for parts that only hold others.
struct Node {
  // Borrowed from the Library, which must outlive the nodes made from it.
  const Picture* picture = nullptr;
  double w = 0, h = 0;
  double ax = 0.5, ay = 0.5, x = 0, y = 0;
  double rotation = 0;  // degrees, clockwise
  double sx = 1, sy = 1;
  bool flipX = false;
  double opacity = 1;
  // Unlike opacity, false hides the kids as well.
  bool visible = true;
  int z = 0;
  std::string label;  // a text label drawn instead of a picture
  double labelSize = 0;
  std::vector<std::unique_ptr<Node>> kids;

  // Overwrites any z set before. The returned pointer stays good while more kids are added,
  // because the vector moves only the owning pointers and not the nodes.
  Node* add(std::unique_ptr<Node> n, int zOrder = 0) {
    n->z = zOrder;
    kids.push_back(std::move(n));
    return kids.back().get();
  }
  Node* at(double fx, double fy) {  // position as a fraction of the parent, set by the caller
    x = fx;
    y = fy;
    return this;
  }
};

// Owns the pictures and finds them by name. The order of calls matters: first every add and
// addFile, then index, then sprite. index stores pointers into frames_ and files_, and a later add
// could move the frames and leave those pointers dangling.
class Library {
 public:
  void add(std::vector<Frame> frames) {
    for (auto& f : frames) frames_.push_back(std::move(f));
  }
  // emplace keeps the first picture when a name comes twice.
  void addFile(const std::string& name, Picture p) { files_.emplace(name, std::move(p)); }
  void index() {
    // A later frame replaces an earlier one of the same name, and the files, indexed after the
    // frames, win over both.
    for (const auto& f : frames_) byName_[f.name] = &f.picture;
    for (const auto& [name, p] : files_) byName_[name] = &p;
  }
  // Lists frames whose drawing runs into the frame's edge (cut off when the part is shown).
  void reportClipped() const {
    // Four bytes make a pixel and the fourth is tested, so only pixels above 40 of 255 count and a
    // faint edge passes. Corners lie on a row and a column and count twice: a solid frame of 3 by
    // 2 reports 10, though it has 6 pixels. Pictures added through addFile are not checked.
    for (const auto& f : frames_) {
      const Rgba px = f.picture.rgba();
      int touching = 0;
      for (int x = 0; x < px.width; ++x) {
        touching += px.px[static_cast<size_t>(x) * 4 + 3] > 40;
        touching += px.px[(static_cast<size_t>(px.height - 1) * px.width + x) * 4 + 3] > 40;
      }
      for (int y = 0; y < px.height; ++y) {
        touching += px.px[static_cast<size_t>(y) * px.width * 4 + 3] > 40;
        touching += px.px[(static_cast<size_t>(y) * px.width + px.width - 1) * 4 + 3] > 40;
      }
      if (touching > 0)
        std::printf("preview: %s touches its frame edge (%d px)\n", f.name.c_str(), touching);
    }
  }

  std::unique_ptr<Node> sprite(const std::string& name) const {
    auto it = byName_.find(name);
    // An unknown name stops the whole preview, so a misspelt part can't go missing unnoticed.
    if (it == byName_.end()) throw std::runtime_error("preview: no picture named " + name);
    auto n = std::make_unique<Node>();
    n->picture = it->second;
    n->w = it->second->width();
    n->h = it->second->height();
    return n;
  }

 private:
  std::vector<Frame> frames_;
  std::map<std::string, Picture> files_;
  std::map<std::string, const Picture*> byName_;
};

// A holder without a picture. Its size still matters: put places kids by fractions of it, and its
// anchor is measured on it.
std::unique_ptr<Node> empty(double w, double h) {
  auto n = std::make_unique<Node>();
  n->w = w;
  n->h = h;
  n->opacity = 0;
  return n;
}

// Adds a child placed at (fx W, fy H) of its parent with the given anchor.
Node* put(Node* parent, std::unique_ptr<Node> child, double ax, double ay, double fx, double fy,
          int z = 0) {
  // The fractions become pixels here, once, so resizing the parent later does not move the child.
  // In a holder of 200 by 300, fx 0.5 and fy 0 give the point (100, 0), the middle of its lower
  // edge.
  child->ax = ax;
  child->ay = ay;
  child->x = fx * parent->w;
  child->y = fy * parent->h;
  return parent->add(std::move(child), z);
}

// Draws a node and its kids in the order kids with negative z, own picture, own label, other kids.
// z therefore sorts only among siblings: a high z can't lift a node over something that is drawn
// after its parent.
void draw(cairo_t* cr, const Node& n) {
  if (!n.visible) return;
  cairo_save(cr);
  // Cairo applies the last of these calls to the drawing first. The anchor is moved to the origin,
  // then scale and rotation turn around it, and only then does it go to x, y.
  cairo_translate(cr, n.x, n.y);
  cairo_rotate(cr, -n.rotation * M_PI / 180);
  cairo_scale(cr, n.sx, n.sy);
  cairo_translate(cr, -n.ax * n.w, -n.ay * n.h);
  std::vector<const Node*> order;
  for (const auto& k : n.kids) order.push_back(k.get());
  // The sort must be stable: kids of equal z keep the order they were added in, and the rigs rely
  // on that for nearly all their layering.
  std::stable_sort(order.begin(), order.end(),
                   [](const Node* a, const Node* b) { return a->z < b->z; });
  for (const Node* k : order) {
    if (k->z < 0) draw(cr, *k);
  }
  if (n.picture && n.opacity > 0) {
    cairo_save(cr);
    // Mirrors the picture inside its own box, so the anchor and the kids stay as they are. A
    // negative sx mirrors the kids too.
    if (n.flipX) {
      cairo_translate(cr, n.w, 0);
      cairo_scale(cr, -1, 1);
    }
    // Cairo keeps the first row of a surface at y 0, and here y points up, so the picture is
    // turned over to stand upright.
    cairo_translate(cr, 0, n.h);
    cairo_scale(cr, 1, -1);
    cairo_set_source_surface(cr, n.picture->surface(), 0, 0);
    cairo_paint_with_alpha(cr, n.opacity);
    cairo_restore(cr);
  }
  if (!n.label.empty() && n.opacity > 0) {
    useFont(cr, n.labelSize);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    // Raising the baseline by the descent puts the font's lowest reach at y 0, so the text fills a
    // box as high as ascent plus descent.
    textPath(cr, n.label, 0, fe.descent);
    setColor(cr, kInk, n.opacity);
    cairo_fill(cr);
  }
  for (const Node* k : order) {
    if (k->z >= 0) draw(cr, *k);
  }
  cairo_restore(cr);
}

// ---------------------------------------------------------------- front rig

struct FrontRig {
  // Put before each part name: MNK1_ and Face give MNK1_Face.png.
  const char* pre;
  double faceY;
  // The ears hang on the back face, so their positions are fractions of the face and not of the
  // body.
  double ear1[4], ear2[4];  // anchor x, y, position x, y (of the back face)
  // handX is for the left hand; the right one goes to 1 - handX. With 0.32 they sit at 0.32 and
  // 0.68 of the width.
  double handX, handY, legX2, legX1, legY, bodyY;
  // The second eye mirrors eyeX the same way. The nose sits at mouthY too, and noseAy, its
  // vertical anchor, sets how far it reaches above that point.
  double eyeX, eyeY, mouthY, noseAy, browY;
  int top;  // 0 hair (0, 0.25) at (0.47, 0.94); 1 hair (1, 0.25) at (0.53, 0.94); 2 bow; 3 none
  // A full picture name with prefix and extension, as it goes to the library unchanged.
  const char* sad;
  // Whether the greeting raises both hands or just the left one.
  bool heyBoth;
  double raiseX, raiseY;
};

// The rows fill the struct by position, so a new field needs a value at the same place in each
// row. Their order, monkey, rabbit, bear, cat, must match kSide and the names in writePreview,
// which share one index.
const FrontRig kFront[] = {
    {"MNK1_",
     0.42,
     {0.85, 0.4, 0.1, 0.44},
     {0.15, 0.4, 0.9, 0.44},
     0.32,
     0.45,
     0.4,
     0.6,
     0.23,
     0.35,
     0.24,
     0.46,
     0.2,
     0.25,
     0.62,
     0,
     "MNK1_Mouth5.png",
     true,
     0.8,
     0.6},
    {"RBT1_",
     0.35,
     {1, 0, 0.38, 0.82},
     {0, 0, 0.62, 0.82},
     0.32,
     0.4,
     0.39,
     0.61,
     0.19,
     0.29,
     0.27,
     0.44,
     0.24,
     0.2,
     0.64,
     2,
     "RBT1_Mouth4.png",
     true,
     0.8,
     0.6},
    {"BR1_",
     0.42,
     {0.7, 0.4, 0.1, 0.7},
     {0.3, 0.4, 0.9, 0.7},
     0.32,
     0.45,
     0.4,
     0.6,
     0.23,
     0.35,
     0.24,
     0.46,
     0.2,
     0.25,
     0.62,
     1,
     "BR1_Mouth5.png",
     false,
     0.8,
     0.6},
    {"CAT1_",
     0.44,
     {0.7, 0.4, 0.2, 0.75},
     {0.3, 0.4, 0.8, 0.75},
     0.3,
     0.47,
     0.4,
     0.6,
     0.23,
     0.37,
     0.24,
     0.46,
     0.2,
     0.25,
     0.62,
     3,
     "CAT1_Mouth4.png",
     false,
     0.9,
     0.7},
};

// buildFront draws each of these differently; buildSide reacts to Happy, Sad and Blink and shows
// its normal pose for the rest.
enum class Look { Normal, Hey, Happy, Sad, Blink, Talk1, Talk3 };

// Assembles an animal in its holder from the table row, then changes the parts that the look
// needs. Nearly all parts have z 0, so the order of the put calls is the layering from back to
// front; moving a call changes what covers what.
void buildFront(const Library& lib, Node* holder, const FrontRig& r, Look look) {
  auto f = [&](const char* part) { return lib.sprite(std::string(r.pre) + part + ".png"); };
  // Starts afresh, so a holder can be built again with another look. Pointers to its former parts
  // are gone after this.
  holder->kids.clear();
  Node* demo = put(holder, f("Demo"), 0.5, 0, 0.5, 0);
  // Never seen itself; its size is the frame that the body parts are placed in.
  demo->opacity = 0;
  // An unseen copy of the face at the same spot, added before the limbs and the body. It lets the
  // ears be placed on the face and still be drawn behind everything else.
  Node* back = put(demo, f("Face"), 0.5, 0, 0.5, r.faceY);
  back->opacity = 0;
  put(back, f("Ear1"), r.ear1[0], r.ear1[1], r.ear1[2], r.ear1[3]);
  put(back, f("Ear2"), r.ear2[0], r.ear2[1], r.ear2[2], r.ear2[3]);
  Node* left = put(demo, f("Hand1"), 0.8, 1, r.handX, r.handY);
  // The same hand picture, mirrored. flipX leaves the anchor alone, so the anchor is mirrored by
  // hand as well, from 0.8 to 0.2.
  Node* right = put(demo, f("Hand1"), 0.2, 1, 1 - r.handX, r.handY);
  right->flipX = true;
  put(demo, f("Leg2"), 0.5, 1, r.legX2, r.legY);
  put(demo, f("Leg1"), 0.5, 1, r.legX1, r.legY);
  put(demo, f("Body"), 0.5, 0.5, 0.5, r.bodyY);
  Node* face = put(demo, f("Face"), 0.5, 0, 0.5, r.faceY);
  Node* weyes = put(face, f("WEyes"), 0.5, 0.5, 0.5, 0.4);
  put(weyes, f("Eye1"), 0.5, 0.5, r.eyeX, r.eyeY);
  put(weyes, f("Eye2"), 0.5, 0.5, 1 - r.eyeX, r.eyeY);
  Node* ceyes = put(face, f("CEyes"), 0.5, 0.5, 0.5, 0.4);
  // Open and closed eyes share one spot and just one pair is shown. It has to be visible and not
  // opacity, because Eye1 and Eye2 are kids of the open eyes and would stay on screen.
  ceyes->visible = look == Look::Blink;
  weyes->visible = look != Look::Blink;
  put(face, f("Chick"), 0.5, 0.9, 0.5, 0.24);
  put(face, f("Makeup"), 0.5, 0.5, 0.5, 0.5);
  Node* mouth = put(face, f("Mouth1"), 0.5, 1, 0.5, r.mouthY);
  put(face, f("Nose"), 0.5, r.noseAy, 0.5, r.mouthY);
  Node* brow = put(face, f("EBrow1"), 0.5, 0.5, 0.5, r.browY);
  if (r.top == 0) put(face, f("Hair"), 0, 0.25, 0.47, 0.94);
  if (r.top == 1) put(face, f("Hair"), 1, 0.25, 0.53, 0.94);
  if (r.top == 2) put(face, f("Bow"), 0.5, 0.5, 0.3, 0.95);

  // Swaps a lowered hand for a raised one. z 1 brings it over the body and the face, which have z
  // 0. The lowered hand turns clear but stays as the parent, so raiseX and raiseY are fractions of
  // its size.
  auto raise = [&](bool both) {
    left->z = 1;
    left->opacity = 0;
    put(left, f("Hand2"), 1, 0, r.raiseX, r.raiseY);
    if (both) {
      right->z = 1;
      right->opacity = 0;
      // Mirror of the left side: anchor 1 becomes 0, and a raiseX of 0.8 becomes 0.2.
      Node* rr = put(right, f("Hand2"), 0, 0, 1 - r.raiseX, r.raiseY);
      rr->flipX = true;
    } else {
      // The hand that stays down swings 15 degrees counterclockwise, as positive angles turn
      // clockwise.
      right->rotation = -15;
    }
  };
  switch (look) {
    case Look::Hey:
      raise(r.heyBoth);
      // The new mouth becomes a kid of the clear old one, so it follows the place the table gives.
      // Top anchor on top edge lines up both upper edges.
      mouth->opacity = 0;
      put(mouth, f("Mouth3"), 0.5, 1, 0.5, 1.0);
      break;
    case Look::Happy:
      raise(true);
      mouth->opacity = 0;
      put(mouth, lib.sprite("CHAR_Mouth2.png"), 0.5, 1, 0.5, 0.5);
      // Tilts the whole animal around its anchor, the middle of the lower edge, so it leans
      // without leaving its spot.
      demo->rotation = 3;
      break;
    case Look::Sad: {
      mouth->opacity = 0;
      put(mouth, lib.sprite(r.sad), 0.5, 1, 0.5, 0.5);
      brow->opacity = 0;
      put(brow, f("EBrow2"), 0.5, 0.5, 0.5, 0.5);
      break;
    }
    case Look::Talk1:
    case Look::Talk3:
      mouth->opacity = 0;
      put(mouth, lib.sprite(look == Look::Talk1 ? "CHAR_Mouth1.png" : "CHAR_Mouth3.png"), 0.5, 0.8,
          0.5, 0.5);
      break;
    case Look::Normal:
    case Look::Blink:
      break;
  }
}

// ---------------------------------------------------------------- side rig

struct SideRig {
  const char* pre;
  double leg1X, leg2X, legY;
  double tail[4];
  double bodyY, handX, handY, faceY;
  double ear[4];  // on the face (the rabbit's are on the back face)
  // Not the numbering of the front rig: a bow is 1 here and 2 there.
  int top;        // 0 hair, 1 bow, 2 none
};

// Same order of animals as kFront. The rabbit's ear numbers are zeros because buildSide has its
// own places for them.
const SideRig kSide[] = {
    {"MNK2_",
     0.53,
     0.39,
     0.17,
     {0.9, 0, 0.4, 0.18},
     0.3,
     0.47,
     0.38,
     0.41,
     {0.81, 0.5, 0.35, 0.73},
     0},
    {"RBT2_", 0.51, 0.37, 0.14, {1, 0.25, 0.28, 0.15}, 0.25, 0.48, 0.31, 0.33, {0, 0, 0, 0}, 1},
    {"BR2_",
     0.53,
     0.39,
     0.17,
     {0.9, 0.5, 0.3, 0.18},
     0.3,
     0.47,
     0.38,
     0.41,
     {0.81, 0.5, 0.35, 0.75},
     0},
    {"CAT2_",
     0.53,
     0.39,
     0.19,
     {0.8, 0, 0.3, 0.18},
     0.32,
     0.47,
     0.38,
     0.43,
     {0.65, 0.12, 0.34, 0.73},
     2},
};

// Works like buildFront: put order is layering, and clear parts carry their replacements. The
// animal is built in its normal pose first; Happy and Sad then adjust it.
void buildSide(const Library& lib, Node* holder, const SideRig& r, Look look) {
  auto f = [&](const char* part) { return lib.sprite(std::string(r.pre) + part + ".png"); };
  // Compares with the table's prefix, so renaming the rabbit's parts there means changing this
  // text too. Otherwise its ears would be placed by the zeros of its row.
  const bool rabbit = std::string(r.pre) == "RBT2_";
  holder->kids.clear();
  Node* demo = put(holder, f("Demo"), 0.5, 0, 0.5, 0);
  demo->opacity = 0;
  Node* back = nullptr;
  if (rabbit) {
    // This 0.33 repeats the rabbit's faceY. The two must stay equal, or the ears come off the
    // head.
    back = put(demo, f("Face"), 0.5, 0, 0.5, 0.33);
    back->opacity = 0;
    put(back, f("Ear2"), 0.95, 0, 0.45, 0.92);
    put(back, f("Ear1"), 1, 0, 0.4, 0.88);
  }
  put(demo, f("Leg1"), 0.3, 1, r.leg1X, r.legY);
  put(demo, f("Tail"), r.tail[0], r.tail[1], r.tail[2], r.tail[3]);
  put(demo, f("Leg2"), 0.5, 1, r.leg2X, r.legY);
  put(demo, f("Body"), 0.53, 0.5, 0.5, r.bodyY);
  Node* hand = put(demo, f("Hand1"), 0.1, 0.9, r.handX, r.handY);
  Node* face = put(demo, f("Face"), 0.5, 0, 0.5, r.faceY);
  if (!rabbit) put(face, f("Ear1"), r.ear[0], r.ear[1], r.ear[2], r.ear[3]);
  Node* weyes = put(face, f("WEyes"), 0.5, 0.5, 0.72, 0.45);
  put(weyes, f("Eye1"), 0.5, 0.5, 0.6, 0.5);
  Node* ceyes = put(face, f("CEyes"), 0.5, 0.5, 0.72, 0.45);
  ceyes->visible = look == Look::Blink;
  weyes->visible = look != Look::Blink;
  put(face, f("Chick"), 0.5, 0.9, 0.8, 0.3);
  Node* mouth = put(face, f("Mouth1"), 0.9, 1, 1.0, 0.38);
  Node* brow = put(face, f("EBrow1"), 0.5, 0.5, 0.68, 0.68);
  if (r.top == 0) put(face, f("Hair"), 0, 0.25, 0.48, 0.97);
  if (r.top == 1) put(face, f("Bow"), 0.5, 0.5, 0.38, 0.97);
  if (look == Look::Happy) {
    // Turns the whole animal to face the other way, with everything it holds. The anchor lies in
    // the middle, so it stays in place.
    demo->sx = -1;
    // The bag covers the hand it hangs from, and a second copy of the hand, centred on the first,
    // then covers the bag, so it looks gripped.
    Node* bag = put(hand, lib.sprite("Bag_Img2.png"), 0.1, 0.9, 0.5, 0);
    bag->rotation = -40;
    put(hand, f("Hand1"), 0.5, 0.5, 0.5, 0.5);
    // Turns the bag along with the hand: its own -40 and these 30 leave it at -10 before the
    // mirroring.
    hand->rotation = 30;
  } else if (look == Look::Sad) {
    demo->sx = -1;
    mouth->opacity = 0;
    put(mouth, f("Mouth2"), 0.5, 1, 0.5, 1.0);
    brow->opacity = 0;
    put(brow, f("EBrow2"), 0.5, 0.5, 0.5, 0.5);
    const double fy = rabbit ? 0.33 : r.faceY;
    // put has already turned the fractions into pixels, so the new place is worked out in pixels
    // too. The head moves from 0.5 to 0.45 of the width.
    face->x = 0.45 * demo->w;
    face->y = fy * demo->h;
    face->rotation = 12;
    // The rabbit's ears sit on the back face, which must take the same shift and tilt as the head.
    // Its height already matches.
    if (back) {
      back->x = face->x;
      back->rotation = 12;
    }
    hand->rotation = 30;
  }
}

// ---------------------------------------------------------------- sheets

void writeSheet(const std::string& path, int w, int h, Rgb background,
                const std::function<void(cairo_t*)>& paint) {
  // The background goes first because paint draws over it. paint has finished when this returns,
  // so callers may hand in lambdas that capture locals by reference. If it throws, writePng is not
  // reached.
  Picture p(w, h);
  cairo_t* cr = p.cr();
  cairo_rectangle(cr, 0, 0, w, h);
  setColor(cr, background);
  cairo_fill(cr);
  paint(cr);
  writePng(path, p.rgba());
}

// Centres the text on x with its baseline at y. A text 60 wide at x 165 starts at 135. The font is
// set first, so measuring and drawing use the same size.
void caption(cairo_t* cr, const std::string& text, double x, double y) {
  useFont(cr, 17);
  textPath(cr, text, x - textWidth(cr, text) / 2, y);
  setColor(cr, kInk);
  cairo_fill(cr);
}

// Scale factors of a window against two layouts, 1024 and 1385 wide, both 768 high. A window of
// 1385 has bx 1 and kx about 1.35; one of 1024 has kx 1 and bx about 0.74. ky and by are equal.
struct Window {
  double W, H;
  double kx() const { return W / 1024; }
  double ky() const { return H / 768; }
  double bx() const { return W / 1385; }
  double by() const { return H / 768; }
};

Node* place(Node* parent, std::unique_ptr<Node> n, double ax, double ay, double x, double y,
            double scale, int z) {
  // Takes x and y in pixels of the parent, where put takes fractions. The scale is the same both
  // ways; callers that stretch a background set sx and sy afterwards.
  n->ax = ax;
  n->ay = ay;
  n->x = x;
  n->y = y;
  n->sx = n->sy = scale;
  return parent->add(std::move(n), z);
}

// Lays out the room and the counter without a customer. The front layer gets z 3 so that
// writePreview can put the customer at 1 and the bubble at 2 behind the counter, and the coins at
// 4 on top of it.
void shopScene(const Library& lib, Node* scene, const Window& win) {
  const double W = win.W, H = win.H;
  Node* bg = place(scene, lib.sprite("BG_ML1.png"), 0.5, 0, W / 2, 0, 1, 0);
  bg->sx = win.bx();
  bg->sy = win.by();
  Node* backLayer = scene->add(empty(W, H), 0);
  backLayer->opacity = 1;
  // With the default anchor of 0.5 the layer would shift by half a window; at 0 its pixels are
  // those of the scene.
  backLayer->ax = backLayer->ay = 0;
  Node* wall1 = place(backLayer, lib.sprite("BG_SideW1.png"), 1, 1, W, H, win.by(), 0);
  // put multiplies by the wall's width again, so this places the part 40 pixels from the wall's
  // left edge, in the wall's own scale. The -70 below lies outside it, to the left.
  put(wall1, lib.sprite("MS_Deco8.png"), 0.5, 0.9, 40 / wall1->w, 1.0);
  put(wall1, lib.sprite("MS_Deco7.png"), 0.5, 0.9, -70 / wall1->w, 1.0);
  put(wall1, lib.sprite("BG_SideD1.png"), 0.85, 1, 1.0, 0.85);
  Node* wall2 = place(backLayer, lib.sprite("BG_SideW2.png"), 0, 1, 0, H, win.by(), 0);
  put(wall2, lib.sprite("MS_Deco10.png"), 0.5, 0, 0.74, 0.47);
  place(backLayer, lib.sprite("MS_Deco9.png"), 0.5, 0, W / 2, 450 * win.ky(), win.by(), 0);
  Node* front = scene->add(empty(W, H), 3);
  front->ax = front->ay = 0;
  Node* table = place(front, lib.sprite("Table_A2.png"), 0.5, 0, W / 2, 0, 1, 0);
  table->sx = win.bx();
  table->sy = win.by();
  place(front, lib.sprite("MS_Deco11.png"), 0.5, 0, 750 * win.kx(), 120 * win.ky(), win.by(), 0);
  Node* display = place(front, lib.sprite("MS_Deco13.png"), 0.5, 0.2, 800 * win.kx(), 90 * win.ky(),
                        win.by(), 0);
  auto label = std::make_unique<Node>();
  label->label = "2";
  label->labelSize = 60;
  label->opacity = 200.0 / 255;
  {
    // Measuring text needs a cairo context, so a throwaway surface of one pixel provides it;
    // nothing is drawn there. The font size must equal labelSize, or the label's box would not fit
    // what draw paints.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(s);
    useFont(cr, 60);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    label->w = textWidth(cr, "2");
    label->h = fe.ascent + fe.descent;
    cairo_destroy(cr);
    cairo_surface_destroy(s);
  }
  // The anchor at the right edge keeps the end of the number fixed and lets longer text grow to
  // the left.
  put(display, std::move(label), 1, 0.5, 0.55, 0.885);
  place(front, lib.sprite("MS_Deco14.png"), 0.5, 0.2, 300 * win.kx(), 120 * win.ky(), win.by(), 0);
  place(front, lib.sprite("MS_Deco12.png"), 0.5, 0.5, 80 * win.kx(), 150 * win.ky(), win.by(), 0);
  place(scene, lib.sprite("BTN_Back.png"), 0.5, 0.5, 60 * win.kx(), 708 * win.ky(), win.ky(), 9);
}

// Lays out the title screen. Room and table lie at z 0 and 3, and the title at 5, the monkey at 6
// and the buttons at 7 follow above them.
void titleScene(const Library& lib, Node* scene, const Window& win) {
  const double W = win.W, H = win.H;
  Node* bg = place(scene, lib.sprite("BG_M1.png"), 0.5, 0, W / 2, 0, 1, 0);
  bg->sx = win.bx();
  bg->sy = win.by();
  Node* back = scene->add(empty(W, H), 0);
  back->ax = back->ay = 0;
  place(back, lib.sprite("MS_Deco1.png"), 0.9, 0.9, W, H, win.by(), 0);
  Node* wall = place(back, lib.sprite("BG_SideW3.png"), 0, 1, 0, H, win.by(), 0);
  Node* deco2 = put(wall, lib.sprite("MS_Deco2.png"), 0.45, 0, 0, 0);
  // In pixels of the wall before its scaling, so the part starts from 20 beyond the wall's right
  // edge and shrinks along with it.
  deco2->x = wall->w + 20;
  deco2->y = 40;
  Node* front = scene->add(empty(W, H), 3);
  front->ax = front->ay = 0;
  Node* table = place(front, lib.sprite("Table_A1.png"), 1, 0, W, 0, 1, 0);
  table->sx = win.bx();
  table->sy = win.by();
  Node* d0 =
      place(front, lib.sprite("MS_Deco0.png"), 0.45, 0, 0.65 * W, 60 * win.by(), win.by(), 0);
  put(d0, lib.sprite("MS_Deco4.png"), 0.5, 0.3, 0.75, 0.55);
  Node* d5 = put(d0, lib.sprite("MS_Deco5.png"), 0.5, 0.3, 0, 0.8);
  d5->x = -50;
  Node* d6 = put(d0, lib.sprite("MS_Deco6.png"), 0.5, 0.3, 0, 0.1);
  d6->x = -50;
  Node* title = place(scene, lib.sprite("Main_Title.png"), 0.5, 0.5, 550 * win.kx(), 550 * win.ky(),
                      win.ky(), 5);
  // The full title picture is hidden and only lends its frame; the two halves are placed in its
  // pixels.
  title->opacity = 0;
  Node* t1 = put(title, lib.sprite("MTitle1.png"), 0.5, 0.5, 0, 0, 5);
  t1->x = 330;
  t1->y = 250;
  Node* t2 = put(title, lib.sprite("MTitle2.png"), 0.5, 0.5, 0, 0, 5);
  t2->x = 280;
  t2->y = 83;
  Node* monkey =
      place(scene, empty(200, 300), 0.5, 0, 150 * win.kx(), 50 * win.ky(), 1.2 * win.by(), 6);
  buildFront(lib, monkey, kFront[0], Look::Hey);
  Node* buttons = scene->add(empty(W, H), 7);
  buttons->ax = buttons->ay = 0;
  place(buttons, lib.sprite("BTN_Play.png"), 0.5, 0.5, 550 * win.kx(), 200 * win.ky(), win.ky(), 0);
  // x uses ky and not kx, so the small buttons keep their distance from the left edge on a wider
  // window. They stay at 100, 210 and 320 on both sizes, while the play button moves from 550 to
  // about 744.
  place(buttons, lib.sprite("BTN_Sound1.png"), 0.5, 0.5, 210 * win.ky(), 70 * win.ky(), win.ky(),
        0);
  place(buttons, lib.sprite("BTN_Rate.png"), 0.5, 0.5, 100 * win.ky(), 70 * win.ky(), win.ky(), 0);
  place(buttons, lib.sprite("BTN_More.png"), 0.5, 0.5, 320 * win.ky(), 70 * win.ky(), win.ky(), 0);
}

void pickerScene(const Library& lib, Node* scene, const Window& win, int line) {
  const double W = win.W;
  Node* bg = place(scene, lib.sprite("BG_P2.png"), 0.5, 0, 512 * win.kx(), 0, 1, 0);
  bg->sx = win.bx();
  bg->sy = win.by();
  Node* q = place(scene, lib.sprite("BG_Q3.png"), 0.5, 0, W / 2, 0, 1, 0);
  q->sx = win.bx();
  q->sy = win.by();
  const int n = line == 3 ? 4 : 6;
  for (int i = 1; i <= n; ++i) {
    // Centres lie 440 apart: 220, 660, 1100 and so on. Those past the window's width fall off the
    // sheet, so a window of 1024 shows two full centres and one beyond its edge.
    Node* b = place(scene, lib.sprite("Level_BTN.png"), 0.5, 0.5, (220 + 440 * (i - 1)) * win.ky(),
                    320 * win.ky(), win.ky(), 5);
    b->opacity = 0;
    put(b, lib.sprite("LVL_Shadow1.png"), 0.5, 1, 0.5, 0);
    // The anchor near the top edge acts as the nail: the tilt below turns the frame around it, one
    // degree clockwise for odd items and the other way for even ones.
    Node* fr = put(b, lib.sprite("LVL_Frame.png"), 0.5, 0.96, 0.5, 1.2);
    fr->rotation = i % 2 ? 1 : -1;
    put(fr, lib.sprite("LVL" + std::to_string(line) + "_Icon" + std::to_string(i) + ".png"), 0.5,
        0.5, 0.5, 0.4);
  }
  place(scene, lib.sprite("BTN_Back.png"), 0.5, 0.5, 60 * win.kx(), 708 * win.ky(), win.ky(), 9);
}

// The first clothes workshop scene without its cloth: room, desk and decorations, tool shelf.
void cuttingScene(const Library& lib, Node* scene, const Window& win) {
  Node* bg = place(scene, lib.sprite("BG_A1.png"), 0.5, 0, 512 * win.kx(), 0, 1, 0);
  bg->sx = win.bx();
  bg->sy = win.by();
  Node* desk = place(scene, lib.sprite("G1L1_Desk.png"), 0.6, 0.5, 612 * win.kx(), 384 * win.ky(),
                     win.ky(), 0);
  place(scene, lib.sprite("TableDeco_1.png"), 0, 0.5, 0, win.H / 2, win.ky(), 0);
  // Placed in the desk's own pixels with scale 1, since the desk passes its scale on to them.
  place(desk, lib.sprite("G1L1_Deco1.png"), 0.5, 0.5, 330, 325, 1, 0);
  place(desk, lib.sprite("G1L1_Deco2.png"), 0.5, 0.5, 1115, 300, 1, 0);
  place(desk, lib.sprite("G1L1_Deco3.png"), 0.5, 0.5, 1115, 100, 1, 0);
  place(scene, lib.sprite("BTN_Back.png"), 0.5, 0.5, 60 * win.kx(), 700 * win.ky(), win.ky(), 5);
}

// The first shoe workshop scene before the leather slides in: room with workbench, tool rack.
void soleCuttingScene(const Library& lib, Node* scene, const Window& win) {
  Node* bg = place(scene, lib.sprite("BG_B1.png"), 0.5, 0, win.W / 2, 0, 1, 0);
  bg->sx = win.bx();
  bg->sy = win.by();
  place(scene, lib.sprite("TableDeco_3.png"), 0, 0.5, 0, win.H / 2, win.ky(), 0);
  place(scene, lib.sprite("BTN_Back.png"), 0.5, 0.5, 60 * win.kx(), 700 * win.ky(), win.ky(), 5);
}

}  // namespace

// Draws every sheet into the directory, which is made if needed. The library is filled and indexed
// first, as all scenes take their pictures from it. Sheets follow for the front views, the side
// views, both window sizes and the icons; an exception ends the run and leaves the sheets already
// written.
void writePreview(const std::string& dirName) {
  const std::filesystem::path dir(dirName);
  std::filesystem::create_directories(dir);
  Library lib;
  lib.add(frontFrames());
  lib.add(sideFrames());
  lib.add(mainFrames());
  lib.add(pickerFrames());
  lib.add(commonFrames());
  lib.add(clothesWorkshopFrames());
  lib.add(shoeWorkshopFrames());
  for (const auto& file : pictureFileNames()) lib.addFile(file, drawPictureFile(file));
  // Has to come after the last add, because the index points into the stored pictures.
  lib.index();
  lib.reportClipped();

  const char* names[] = {"monkey", "rabbit", "bear", "cat"};
  // Front view: every expression of each animal, plus blink and two talking frames.
  const Look looks[] = {Look::Normal, Look::Hey,   Look::Happy, Look::Sad,
                        Look::Blink,  Look::Talk1, Look::Talk3};
  const char* lookNames[] = {"NORMAL", "HEY", "HAPPY", "SAD", "blink", "talk 1", "talk 3"};
  for (int a = 0; a < 4; ++a) {
    writeSheet((dir / (std::string("front_") + names[a] + ".png")).string(), 7 * 330, 560,
               hex(0xfdf6ee), [&](cairo_t* cr) {
                 for (int i = 0; i < 7; ++i) {
                   // The root has no size, so its anchor shifts nothing and place can work in
                   // sheet pixels. Columns are 330 wide, and the third is centred on 825.
                   Node root;
                   Node* holder = place(&root, empty(200, 300), 0.5, 0, 165 + i * 330, 50, 1, 0);
                   buildFront(lib, holder, kFront[a], looks[i]);
                   draw(cr, root);
                   caption(cr, lookNames[i], 165 + i * 330, 14);
                 }
               });
  }
  // Side view: walking in, leaving happy with the bag, leaving sad.
  const Look sideLooks[] = {Look::Normal, Look::Happy, Look::Sad, Look::Blink};
  const char* sideNames[] = {"NORMAL", "HAPPY", "SAD", "blink"};
  writeSheet((dir / "side_all.png").string(), 4 * 330, 4 * 500, hex(0xfdf6ee), [&](cairo_t* cr) {
    for (int a = 0; a < 4; ++a) {
      for (int i = 0; i < 4; ++i) {
        Node root;
        Node* holder =
            place(&root, empty(200, 300), 0.5, 0, 165 + i * 330, (3 - a) * 500 + 40, 1, 0);
        buildSide(lib, holder, kSide[a], sideLooks[i]);
        draw(cr, root);
        caption(cr, std::string(names[a]) + " " + sideNames[i], 165 + i * 330, (3 - a) * 500 + 10);
      }
    }
  });

  const Window windows[] = {{1385, 768}, {1024, 768}};
  for (const Window& win : windows) {
    const std::string size = std::to_string(static_cast<int>(win.W));
    for (int a = 0; a < 4; ++a) {
      writeSheet((dir / ("shop_" + std::string(names[a]) + "_" + size + ".png")).string(),
                 static_cast<int>(win.W), static_cast<int>(win.H), kInk, [&](cairo_t* cr) {
                   Node scene;
                   scene.w = win.W;
                   scene.h = win.H;
                   // This root does have a size, so its anchor must be 0 or the scene would start
                   // half a window off.
                   scene.ax = scene.ay = 0;
                   shopScene(lib, &scene, win);
                   Node* holder = place(&scene, empty(200, 300), 0.5, 0, 550 * win.kx(),
                                        100 * win.ky(), win.by(), 1);
                   // Each animal shows a different look, so that the four shop sheets cover more
                   // poses together.
                   const Look look = a == 0   ? Look::Hey
                                     : a == 1 ? Look::Talk3
                                     : a == 2 ? Look::Normal
                                              : Look::Happy;
                   buildFront(lib, holder, kFront[a], look);
                   if (a <= 1) {  // the order in the bubble
                     Node* bubble = place(&scene, lib.sprite("Chat_Bbl1.png"), 0.5, 0.5,
                                          712 * win.kx(), 550 * win.ky(), win.by(), 2);
                     Node* icon =
                         put(bubble, lib.sprite(a == 0 ? "LVL1_Icon2.png" : "LVL3_Icon1.png"), 0.5,
                             0.5, 0.55, 0.45);
                     icon->sx = icon->sy = 0.6;
                   }
                   if (a == 2) {  // the coin waiting to be tapped, with the hint
                     // z 4 lifts the coin over the counter's layer at 3. The hand's z of 10 counts
                     // only among the kids of the coin.
                     Node* coin = place(&scene, lib.sprite("CoinImg1.png"), 0.5, 0.5,
                                        550 * win.kx(), 100 * win.ky(), win.by(), 4);
                     put(coin, lib.sprite("Hint_Hand2.png"), 0.25, 0.75, 0.5, 0.7, 10);
                     // and one already paid, on the counter display
                     place(&scene, lib.sprite("CoinImg1.png"), 0.5, 0.5, 770 * win.kx(),
                           90 * win.ky(), win.by(), 4);
                   }
                   if (a == 3) {  // the parcel handed over, behind the counter
                     // Same z as the customer but added later, so the parcel is drawn in front of
                     // the animal and still behind the counter.
                     place(&scene, lib.sprite("Bag_Img1.png"), 0.5, 0, 550 * win.kx(),
                           70 * win.ky(), win.by(), 1);
                   }
                   // a customer walking in, half way
                   if (a == 1) {
                     // Smaller and standing higher than the customer at the counter, which makes
                     // the walker look further away.
                     Node* walker = place(&scene, empty(200, 300), 0.5, 0, 150 * win.kx(),
                                          200 * win.ky(), 0.6 * win.by(), 1);
                     buildSide(lib, walker, kSide[2], Look::Normal);
                   }
                   draw(cr, scene);
                 });
    }
    writeSheet((dir / ("title_" + size + ".png")).string(), static_cast<int>(win.W),
               static_cast<int>(win.H), kInk, [&](cairo_t* cr) {
                 Node scene;
                 scene.w = win.W;
                 scene.h = win.H;
                 scene.ax = scene.ay = 0;
                 titleScene(lib, &scene, win);
                 draw(cr, scene);
               });
    // Scenes that need nothing but the library, the root and the window share one loop. Another
    // one with the same parameters needs only a row here.
    const std::pair<const char*, void (*)(const Library&, Node*, const Window&)> workshops[] = {
        {"workshop_cutting_", cuttingScene}, {"workshop_soles_", soleCuttingScene}};
    for (const auto& workshop : workshops) {
      const auto build = workshop.second;
      writeSheet((dir / (workshop.first + size + ".png")).string(), static_cast<int>(win.W),
                 static_cast<int>(win.H), kInk, [&](cairo_t* cr) {
                   Node scene;
                   scene.w = win.W;
                   scene.h = win.H;
                   scene.ax = scene.ay = 0;
                   build(lib, &scene, win);
                   draw(cr, scene);
                 });
    }
    for (int line = 1; line <= 3; ++line) {
      writeSheet((dir / ("picker" + std::to_string(line) + "_" + size + ".png")).string(),
                 static_cast<int>(win.W), static_cast<int>(win.H), kInk, [&](cairo_t* cr) {
                   Node scene;
                   scene.w = win.W;
                   scene.h = win.H;
                   scene.ax = scene.ay = 0;
                   pickerScene(lib, &scene, win, line);
                   draw(cr, scene);
                 });
    }
  }
  // All sixteen icons with their names.
  writeSheet((dir / "icons.png").string(), 8 * 240, 2 * 280, hex(0xfdf6ee), [&](cairo_t* cr) {
    const auto& items = catalogue();
    for (size_t i = 0; i < items.size(); ++i) {
      // Eight items to a row, the first row on top. Item 9 lands in column 1 of the lower row, at
      // x 240 and y 0. The sheet has room for sixteen; a further row would get a negative y and
      // fall off it.
      const double x = static_cast<double>(i % 8) * 240, y = (1 - static_cast<double>(i / 8)) * 280;
      // An icon of 220 in a cell of 240 leaves 10 on either side, and the 44 below it is for the
      // caption.
      drawItem(cr, items[i], x + 10, y + 44, 220);
      caption(cr, iconName(items[i]) + " " + items[i].name, x + 120, y + 14);
    }
  });
}

}  // namespace content
