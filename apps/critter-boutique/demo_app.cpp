// The engine demo: everything the platform has to draw and feed, on one screen. Its pictures are
// made here in code, so it runs without the content pack (the label's font and the particle file
// come from the pack when it is there).

#include <cmath>
#include <cstdio>
#include <memory>

#include "apps/critter-boutique/app_factory.h"
#include "engine/action/action.h"
#include "engine/assets/sprite_frame_cache.h"
#include "engine/assets/texture_cache.h"
#include "engine/core/log.h"
#include "engine/render/image.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/scene/clipping_node.h"
#include "engine/scene/draw_node.h"
#include "engine/scene/label.h"
#include "engine/scene/particles.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"

using namespace cb;

namespace {

// A w x h picture: `inside(x, y)` (0..1 each, y down) gives the straight-alpha colour.
template <class F>
Image makeImage(int w, int h, F inside) {
  Image image;
  image.width = w;
  image.height = h;
  // Four bytes per pixel, rows from the top with no padding. Both sides are widened to size_t
  // before multiplying, so a large picture cannot overflow int here.
  image.pixels.resize(size_t(w) * size_t(h) * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // The half pixel samples each pixel at its centre: with w = 8, x runs from 0.0625 to 0.9375
      // and never reaches 0 or 1.
      Color4B c = inside((x + 0.5f) / float(w), (y + 0.5f) / float(h));
      uint8_t* p = &image.pixels[(size_t(y) * size_t(w) + size_t(x)) * 4];
      p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    }
  }
  return image;
}

// A filled circle touching the picture's sides, with a soft rim. The distance d is 0 in the centre
// and 1 at the rim; alpha falls from full to nothing over the last 1/64 of the radius, which is
// half a pixel for a 64-pixel disc.
Image disc(int size, Color4B color) {
  return makeImage(size, size, [color](float x, float y) {
    float d = std::hypot(x - 0.5f, y - 0.5f) * 2.0f;
    float edge = std::clamp((1.0f - d) * float(64), 0.0f, 1.0f);
    Color4B c = color;
    c.a = uint8_t(float(color.a) * edge);
    return c;
  });
}

// A vertical gradient cut to a box with round corners. The corner radius is a fifth of each side,
// so a 200 x 72 button gets elliptical corners of 40 x 14.4 pixels. Alpha is either 255 or 0,
// whatever alpha the two colours carry.
Image roundedBox(int w, int h, Color4B top, Color4B bottom) {
  return makeImage(w, h, [=](float x, float y) {
    float r = 0.2f;
    // dx and dy are 0 in the middle band and grow to 1 at the sides, so only points in a corner
    // have both above 0. At x = y = 0.1 both are 0.5 and d is 0.71, inside; at 0.02 both are 0.9
    // and d is 1.27, cut away.
    float dx = std::max({r - x, 0.0f, x - (1 - r)}) / r;
    float dy = std::max({r - y, 0.0f, y - (1 - r)}) / r;
    float d = std::hypot(dx, dy);
    // The difference is worked out as an int, so it may be negative: from 120 to 40 at y = 0.5
    // gives 80.
    auto mix = [y](uint8_t a, uint8_t b) { return uint8_t(a + (b - a) * y); };
    return Color4B(mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b),
                   d <= 1.0f ? 255 : 0);
  });
}

// The colour depends on y alone, so a narrow picture can be stretched sideways without a visible
// change.
Image gradient(int w, int h, Color4B top, Color4B bottom) {
  return makeImage(w, h, [=](float, float y) {
    auto mix = [y](uint8_t a, uint8_t b) { return uint8_t(a + (b - a) * y); };
    return Color4B(mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), 255);
  });
}

Image stripes(int w, int h) {
  return makeImage(w, h, [](float x, float y) {
    // x + y is constant along a diagonal and stays below 2, which gives 16 bands in three
    // repeating colours. At x = 0.5, y = 0.3 the product is 6.4, band 6, and 6 % 3 picks the first
    // colour.
    int band = int((x + y) * 8) % 3;
    if (band == 0) return Color4B(240, 90, 110, 255);
    if (band == 1) return Color4B(255, 210, 80, 255);
    return Color4B(90, 180, 240, 255);
  });
}

// Stores the picture under one name in both the texture cache and the frame cache, which is how
// init() can then ask for sprites by that name. Without a texture it returns nullptr and adds no
// frame.
SpriteFramePtr addFrame(Engine& engine, const std::string& name, const Image& image) {
  auto frame = std::make_shared<SpriteFrame>();
  frame->name = name;
  frame->texture = engine.textures().addImage(image, name);
  if (!frame->texture) return nullptr;
  frame->rect = Rect(0, 0, float(image.width), float(image.height));
  frame->originalSize = Size(float(image.width), float(image.height));
  engine.frames().addSpriteFrame(frame);
  return frame;
}

}  // namespace

// Outside the unnamed namespace, so the log line reads "scene: DemoScene".
class DemoScene : public cb::Scene {
 public:
  static DemoScene* create() { return cb::createNode<DemoScene>(); }

  // Builds the whole screen in one pass. The frames are registered first because the sprites and
  // the button below look them up by name.
  bool init() override {
    if (!Scene::init()) return false;
    Engine& engine = Engine::current();
    Size win = engine.director().getWinSize();
    addFrame(engine, "demo_bg.png", gradient(8, 64, {60, 127, 211, 255}, {20, 40, 90, 255}));
    addFrame(engine, "demo_disc.png", disc(64, {255, 255, 255, 255}));
    addFrame(engine, "demo_button.png",
             roundedBox(200, 72, {120, 220, 120, 255}, {40, 150, 60, 255}));
    addFrame(engine, "demo_button_down.png",
             roundedBox(200, 72, {40, 150, 60, 255}, {20, 100, 40, 255}));
    addFrame(engine, "demo_tile.png",
             roundedBox(96, 96, {255, 240, 200, 255}, {240, 180, 120, 255}));
    addFrame(engine, "demo_stripes.png", stripes(256, 256));

    // The sky: one picture stretched over the window.
    Sprite* bg = Sprite::createWithSpriteFrameName("demo_bg.png");
    bg->setAnchorPoint({0, 0});
    // The divisors are the picture's own size, 8 x 64; a 1280 x 720 window gives scales of 160 and
    // 11.25.
    bg->setScale(win.width / 8.0f, win.height / 64.0f);
    addChild(bg, -10);

    // Sprites with actions: a bouncing ball, a turning, pulsing one and one that fades.
    Sprite* ball = Sprite::createWithSpriteFrameName("demo_disc.png");
    ball->setColor({255, 120, 80});
    ball->setPosition(win.width * 0.12f, win.height * 0.25f);
    // The jump has no offset of its own, so each round of two hops lands where it began and the
    // ball does not drift.
    ball->runAction(RepeatForever::create(JumpBy::create(1.6f, Vec2(0, 0), win.height * 0.2f, 2)));
    addChild(ball, 1);

    Sprite* box = Sprite::createWithSpriteFrameName("demo_tile.png");
    box->setPosition(win.width * 0.25f, win.height * 0.25f);
    box->runAction(RepeatForever::create(RotateBy::create(3.0f, 360)));
    // A second action on the same sprite: it changes the scale while the one above changes the
    // rotation, so the two run side by side. The pulse takes 1.2 s and ends at the scale it
    // started from.
    box->runAction(
        RepeatForever::create(Sequence::create(EaseSineOut::create(ScaleTo::create(0.6f, 1.25f)),
                                               EaseSineIn::create(ScaleTo::create(0.6f, 1.0f)))));
    addChild(box, 1);

    Sprite* ghost = Sprite::createWithSpriteFrameName("demo_disc.png");
    ghost->setColor({200, 120, 255});
    ghost->setScale(1.5f);
    ghost->setPosition(win.width * 0.38f, win.height * 0.25f);
    ghost->runAction(
        RepeatForever::create(Sequence::create(FadeOut::create(1.0f), FadeIn::create(1.0f))));
    addChild(ghost, 1);

    // A clipping node: stripes that slide under a round window.
    Sprite* hole = Sprite::createWithSpriteFrameName("demo_disc.png");
    hole->setScale(3.0f);
    ClippingNode* clip = ClippingNode::create(hole);
    // The disc picture is a square with transparent corners; going by alpha is what makes the
    // opening round.
    clip->setAlphaThreshold(0.5f);
    clip->setPosition(win.width * 0.55f, win.height * 0.28f);
    Sprite* striped = Sprite::createWithSpriteFrameName("demo_stripes.png");
    // The two moves cancel out, so the stripes are back at their start every 4 s.
    striped->runAction(RepeatForever::create(Sequence::create(
        MoveBy::create(2.0f, Vec2(60, 40)), MoveBy::create(2.0f, Vec2(-60, -40)))));
    clip->addChild(striped);
    addChild(clip, 1);

    // A scroll view of tiles along the top.
    ScrollView* scroll = ScrollView::create();
    scroll->setDirection(ScrollView::Direction::HORIZONTAL);
    scroll->setContentSize(Size(win.width * 0.8f, 120));
    // Twelve tiles at a step of 110 plus a margin of 10 make 1330 units. In a window 1280 wide the
    // view shows 1024 of them, which leaves 306 to scroll.
    scroll->setInnerContainerSize(Size(12 * 110.0f + 10, 120));
    scroll->setPosition(Vec2(win.width * 0.1f, win.height - 150));
    for (int i = 0; i < 12; ++i) {
      Sprite* tile = Sprite::createWithSpriteFrameName("demo_tile.png");
      // A position is the tile's centre, so the first one sits at the margin of 10 plus half of
      // its 96 units.
      tile->setPosition(10 + 48 + i * 110.0f, 60);
      // With i up to 11 the channels end at 238 and 145. Red would pass 255 from i = 14 on and
      // wrap in the cast, so more tiles need a smaller step.
      tile->setColor(Color3B{uint8_t(150 + i * 8), uint8_t(255 - i * 10), 200});
      scroll->addChild(tile);
    }
    addChild(scroll, 2);

    // A label and a button that changes it.
    label_ = Label::createWithTTF("Critter Boutique: engine demo", "ARLRDBD.ttf", 40);
    label_->setPosition(win.width * 0.5f, win.height - 200);
    label_->setTextColor(Color4B(255, 255, 255, 255));
    addChild(label_, 3);

    Button* button = Button::create("demo_button.png", "demo_button_down.png", "",
                                    Button::TextureResType::PLIST);
    button->setPosition(Vec2(win.width * 0.85f, win.height * 0.12f));
    button->setPressedActionEnabled(true);
    button->addClickEventListener([this](Node*) {
      ++clicks_;
      label_->setString(cb::format("Button pressed %d time%s", clicks_, clicks_ == 1 ? "" : "s"));
    });
    addChild(button, 3);

    // Particles from the content pack, when it is there.
    ParticleSystem* confetti = ParticleSystem::create("Part_Confatti1.plist");
    confetti->setPosition(win.width * 0.5f, win.height * 0.6f);
    addChild(confetti, 4);

    // A drawing board: touches stamp dots into a render texture that keeps them.
    board_ = RenderTexture::create(int(win.width * 0.3f), int(win.height * 0.3f));
    board_->setPosition(win.width * 0.66f, win.height * 0.33f);
    // A faint white fill lets the empty board be seen before the first touch.
    board_->clear(1, 1, 1, 0.25f);
    addChild(board_, 2);
    DrawNode* frame = DrawNode::create();
    Size b = board_->getContentSize();
    Color4F white{1, 1, 1, 1};
    // The outline is a child of the board, so its corners are in the board's own coordinates, the
    // same ones stamp() checks against.
    frame->drawLine({0, 0}, {b.width, 0}, white);
    frame->drawLine({b.width, 0}, {b.width, b.height}, white);
    frame->drawLine({b.width, b.height}, {0, b.height}, white);
    frame->drawLine({0, b.height}, {0, 0}, white);
    board_->addChild(frame, 1);
    brush_ = Sprite::createWithSpriteFrameName("demo_disc.png");
    brush_->setScale(0.4f);
    brush_->setColor({255, 80, 160});
    // The brush is a child of the scene but stays hidden; stamp() shows it just long enough to
    // draw it into the board.
    addChild(brush_, -20);
    brush_->setVisible(false);

    listenToTouches();
    listenToBackKey();
    return true;
  }

  // A tap alone leaves a dot. The result is true wherever the touch lands, since stamp() does the
  // bounds check itself.
  bool onTouchBegan(Touch* touch, Event*) override {
    stamp(touch->getLocation());
    return true;
  }
  // One dot per move event with nothing drawn between them, so a fast drag leaves separate dots.
  void onTouchMoved(Touch* touch, Event*) override { stamp(touch->getLocation()); }
  void onBackKeyReleased() override { Engine::current().director().end(); }

 private:
  // Draws the brush once into the board's texture at a point given in world coordinates. A point
  // outside the board is ignored; one exactly on its edge counts as inside.
  void stamp(Vec2 world) {
    Vec2 local = board_->convertToNodeSpace(world);
    Size b = board_->getContentSize();
    if (local.x < 0 || local.y < 0 || local.x > b.width || local.y > b.height) return;
    brush_->setVisible(true);
    brush_->setPosition(local);
    board_->begin();
    // The brush's position is already in board coordinates, so it is drawn with the identity
    // transform and not with that of its parent, the scene. The draw has to stay between begin()
    // and end() to land in the texture.
    brush_->visit(board_->passList(), Affine::identity());
    board_->end();
    brush_->setVisible(false);
  }

  // These pointers are null until init() has made the nodes and added them to the scene.
  Label* label_ = nullptr;
  RenderTexture* board_ = nullptr;
  Sprite* brush_ = nullptr;
  int clicks_ = 0;
};

namespace {

class DemoApp : public Application {
 public:
  // Keeps a copy, so the caller's options need not outlive this call.
  explicit DemoApp(const LaunchOptions& options) : options_(options) {}

  void initGLContextAttrs() override {
    GLContextAttrs attrs;  // RGBA 8-8-8-8, depth 24, stencil 8, no multisampling
    Application::setGLContextAttrs(attrs);
  }
  bool applicationDidFinishLaunching() override {
    Director& director = Engine::current().director();
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0 / 60.0);
    // A start scene is only mentioned in the log and the demo runs anyway, whereas
    // makeGameApplication() returns nullptr for a scene it refuses.
    if (!options_.startScene.empty()) {
      cb::log("demo: --start %s is for the game; showing the engine demo",
              options_.startScene.c_str());
    }
    director.runWithScene(DemoScene::create());
    return true;
  }
  void applicationDidEnterBackground() override { Engine::current().director().stopAnimation(); }
  void applicationWillEnterForeground() override { Engine::current().director().startAnimation(); }

 private:
  LaunchOptions options_;
};

}  // namespace

// Does not return nullptr, since no option is refused here.
std::unique_ptr<cb::Application> makeDemoApplication(const LaunchOptions& options) {
  return std::make_unique<DemoApp>(options);
}
