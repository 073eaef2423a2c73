// The album's card draws the item the child made from its recipe with the workshop's own code:
// for each of the 16 items, made in its decorating scene as a child makes it (decorations tapped
// on in the palette, a wing last where the item offers one), the item drawn again from the recipe
// the scene hands on, at the size and place of the workshop's last scene, is the scene's item
// pixel for pixel on the real GL ES 2 renderer. And that recipe is the album's record.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/image.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "game/album/album.h"
#include "game/album/album_card.h"
#include "game/album/album_scene.h"
#include "game/album/card_picture.h"
#include "game/album/made_item_picture.h"
#include "game/core/catalogue.h"
#include "game/workshop_clothes/clothes_decorating.h"
#include "game/workshop_clothes/clothes_item.h"
#include "game/workshop_shoes/shoe_decorating.h"
#include "game/workshop_shoes/shoe_upper.h"
#include "platform/core/stb_image_decoder.h"
#include "platform/gles2/gles2_renderer.h"
#include "platform/sdl/sdl_view.h"
#include "tests/game/shoe_test_support.h"

namespace {

struct ItemCase {
  int line;
  int item;
};

void PrintTo(const ItemCase& c, std::ostream* os) {
  *os << "line " << c.line << " item " << c.item;
}

std::vector<ItemCase> everyItem() {
  std::vector<ItemCase> out;
  for (int line = 1; line <= PRODUCT_LINE_COUNT; ++line)
    for (int item = 1; item <= lineItemCount(line); ++item) out.push_back({line, item});
  return out;
}

// One choice of the palette: its button, what it puts on and where.
struct Choice {
  int index;
  std::string decoration;
  int place;
  bool wing;
};

// The game on the headless harness, drawn by the real GL ES 2 renderer in a hidden window.
class DrawnOnGl : public shoe_test::ShoeTest {
 protected:
  void SetUp() override {
    ShoeTest::SetUp();
    cb::sdl::WindowOptions options;
    options.size = cb::Size(320, 240);
    options.hidden = true;
    std::string error;
    view_ = cb::sdl::SdlView::create(options, cb::GLContextAttrs{}, error);
    ASSERT_TRUE(view_) << "no GL ES 2 context: " << error;
    renderer_ = std::make_unique<cb::gles2::Gles2Renderer>();
    ASSERT_TRUE(renderer_->isReady()) << renderer_->error();
    // Every picture one quad, so that nothing but the nodes decides what is drawn.
    renderer_->setTrimPictures(false);
    drawWith(renderer_.get());
  }
  void TearDown() override {
    ShoeTest::TearDown();  // the harness and its textures go while the context stands
    renderer_.reset();
    view_.reset();
  }

  // A new frame of no time: input is dispatched, nothing moves on.
  void stillFrame() { h().engine().director().stepFrame(0.f, true); }

  // The node and its subtree as drawn where it sits, into a picture of the window's size.
  cb::RenderTexture* drawInto(cb::Node* node) {
    const cb::Size win = h().engine().director().getWinSize();
    cb::RenderTexture* rt =
        cb::RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
    rt->setVisible(false);
    h().runningScene()->addChild(rt);
    rt->beginWithClear(0, 0, 0, 0);
    rt->drawNode(node);
    rt->end();
    return rt;
  }

  cb::Image pixelsOf(cb::RenderTexture* rt) {
    cb::Image image;
    EXPECT_TRUE(renderer_->readTargetPixels(rt->getTexture()->id, image));
    return image;
  }

  std::unique_ptr<cb::sdl::SdlView> view_;
  std::unique_ptr<cb::gles2::Gles2Renderer> renderer_;
};

class FinishedItemPixels : public DrawnOnGl, public ::testing::WithParamInterface<ItemCase> {
 protected:
  // A choice button tapped as a child taps it; with `still`, its lift comes in a frame of no
  // time (what it puts on starts moving from the next frame).
  void tapChoice(const cb::ScrollView* palette, const cb::Button* button, bool still) {
    if (palette) showInPalette(palette, button);
    ASSERT_TRUE(advanceUntil([&] { return !palette || !palette->isScrolling(); }, 3.f));
    const cb::Vec2 at = box(button).center();
    h().touchDown(at);
    h().step();
    h().touchUp(at);
    if (still) {
      stillFrame();
    } else {
      h().step();
    }
  }
};

TEST_P(FinishedItemPixels, TheCardsItemIsTheWorkshopsPixelForPixel) {
  const ItemCase c = GetParam();
  const bool shoes = c.line == lineNumber(ProductLine::Shoes);
  const cb::Color3B paint = shoeColourTable()[static_cast<size_t>(c.item * 4) % SHOE_COLOUR_COUNT];

  // The scene, as the workshop opens it, and what its palette offers.
  const cb::ScrollView* palette = nullptr;
  std::vector<const cb::Button*> buttons;
  std::vector<Choice> choices;
  const cb::Sprite* item = nullptr;
  if (shoes) {
    gameState().shoeColour = paint;
    auto* s = open<ShoeDecoratingScene>(c.item);
    palette = s->view().palette;
    buttons = s->view().choiceButtons;
    item = s->view().sole;
    int k = 0;
    for (const ShoeDecorationChoice& d : s->decorations().choices) {
      choices.push_back({k++, d.decoration, d.place, d.decoration.rfind("Deco_Wing", 0) == 0});
    }
  } else {
    start({1024, 768});
    gameState().line = *productLineNumbered(c.line);
    gameState().item = c.item;
    gameState().shopEntry = ShopEntry::Failed;
    gameState().customer = Animal::Bear;
    auto* s = createScene<ClothesDecoratingScene>();
    h().runScene(s);
    h().step();
    palette = s->view().panel;
    buttons = s->view().choiceButtons;
    item = s->view().garment;
    int k = 0;
    for (const ClothesDecorationChoice& d : clothesItem(c.line, c.item).decorating->choices)
      choices.push_back({k++, d.decoration, 0, false});
  }
  ASSERT_NE(item, nullptr);
  ASSERT_FALSE(buttons.empty());
  waitForPalette(palette);

  // The recipe: a decoration on every place (a garment's last choice), then one wing last.
  MadeItem recipe{*productLineNumbered(c.line), c.item, std::nullopt, {}};
  if (shoes) recipe.colour = paint;
  std::vector<const Choice*> onPlace;
  const Choice* wing = nullptr;
  for (const Choice& choice : choices) {
    if (choice.wing) {
      if (!wing) wing = &choice;
      continue;
    }
    if (static_cast<size_t>(choice.place) >= onPlace.size())
      onPlace.resize(static_cast<size_t>(choice.place) + 1, nullptr);
    if (!onPlace[static_cast<size_t>(choice.place)] || !shoes)
      onPlace[static_cast<size_t>(choice.place)] = &choice;
  }
  if (wing && static_cast<size_t>(wing->place) < onPlace.size())
    onPlace[static_cast<size_t>(wing->place)] = nullptr;  // the wing's place keeps the wing
  for (const Choice* choice : onPlace) {
    if (choice) tapChoice(palette, buttons[static_cast<size_t>(choice->index)], false);
  }
  h().advance(2.5f);  // the sparkles have gone
  if (wing) tapChoice(palette, buttons[static_cast<size_t>(wing->index)], true);
  if (wing && static_cast<size_t>(wing->place) >= onPlace.size())
    onPlace.resize(static_cast<size_t>(wing->place) + 1, nullptr);
  for (size_t p = 0; p < onPlace.size(); ++p) {
    const Choice* choice = wing && static_cast<size_t>(wing->place) == p ? wing : onPlace[p];
    if (choice) recipe.decorations.push_back({static_cast<int>(p), choice->decoration});
  }

  // The item again from the recipe, where the scene's stands, drawn in the same frame.
  MadeItemPicture again = buildMadeItemPicture(recipe);
  ASSERT_NE(again.node, nullptr);
  EXPECT_TRUE(again.problems.empty()) << again.problems.front();
  again.node->setPosition(item->getPosition());
  again.node->setScale(item->getScale());
  h().runningScene()->addChild(again.node, -1);
  cb::RenderTexture* workshop = drawInto(const_cast<cb::Sprite*>(item));
  cb::RenderTexture* card = drawInto(again.node);
  stillFrame();
  const cb::Image a = pixelsOf(workshop);
  const cb::Image b = pixelsOf(card);
  ASSERT_EQ(a.pixels.size(), b.pixels.size());
  size_t differ = 0, drawn = 0;
  for (size_t i = 0; i < a.pixels.size(); i += 4) {
    if (a.pixels.data()[i + 3] != 0) ++drawn;
    for (size_t k = 0; k < 4; ++k) {
      if (a.pixels.data()[i + k] != b.pixels.data()[i + k]) {
        ++differ;
        break;
      }
    }
  }
  EXPECT_GT(drawn, 10000u);  // the item is there
  EXPECT_EQ(differ, 0u) << "of " << drawn << " pixels drawn";

  // The recipe is what the scene hands on, and what the album keeps once the customer pays.
  again.node->removeFromParent();
  h().tap(shoes ? dynamic_cast<ShoeDecoratingScene*>(h().runningScene())->view().nextButton
                : dynamic_cast<ClothesDecoratingScene*>(h().runningScene())->view().doneButton);
  advanceUntil([&] { return h().runningSceneName() == "Main_Level"; }, 6.f);
  const Album album = Album::ofThisGame();
  ASSERT_EQ(album.items().size(), 1u);
  EXPECT_EQ(album.items()[0].made, recipe);
}

INSTANTIATE_TEST_SUITE_P(Items, FinishedItemPixels, ::testing::ValuesIn(everyItem()));

// What a grown-up saves is the card as the album draws it, every part of it there: the item, the
// animal's face and the day (a text the card owns, drawn a frame after the card was built). The
// file is read back as any picture viewer would read it.
TEST_F(DrawnOnGl, ASavedCardIsTheCardAsDrawnWithItsItemFaceAndDay) {
  start({1024, 768});
  h().runScene(createScene<AlbumScene>());  // the album as a grown-up opens it, empty
  h().step();
  AlbumRecord record;
  record.made = {ProductLine::Clothes2, 3, std::nullopt, {{0, "G1L2_Wear3_Deco3"}}};
  record.animal = Animal::Rabbit;
  record.date = {2024, 6, 7};

  std::optional<bool> saved;
  saveCardPicture(h().runningScene(), record,
                  [&saved](bool ok, const std::string&) { saved = ok; });
  for (int frame = 0; frame < 5 && !saved; ++frame) h().step();
  ASSERT_TRUE(saved.has_value()) << "the picture was never read";
  ASSERT_TRUE(*saved);
  const std::string file = h().options().dataDir + "/album/" + cardPictureName(record);
  std::ifstream in(file, std::ios::binary);
  ASSERT_TRUE(in) << file;
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
  cb::Image fromFile;
  std::string error;
  ASSERT_TRUE(cb::core::StbImageDecoder::decodePixels(
      bytes.data(), bytes.size(), cb::core::StbImageDecoder::Alpha::Straight, fromFile, error))
      << error;

  // The same card on the same paper, kept on the scene while it is drawn and read.
  AlbumCard card = buildAlbumCard(record, CARD_PICTURE_SCALE, "HAPPY");
  card.card->setPosition(CARD_PICTURE_WIDTH / 2.f, CARD_PICTURE_HEIGHT / 2.f);
  h().runningScene()->addChild(card.card, -1);
  cb::RenderTexture* rt = cb::RenderTexture::create(CARD_PICTURE_WIDTH, CARD_PICTURE_HEIGHT);
  rt->setVisible(false);
  h().runningScene()->addChild(rt);
  rt->beginWithClear(CARD_PICTURE_PAPER.r / 255.f, CARD_PICTURE_PAPER.g / 255.f,
                     CARD_PICTURE_PAPER.b / 255.f, 1.f);
  card.card->visit(rt->passList(), cb::Affine::identity());
  rt->end();
  stillFrame();
  const cb::Image drawn = pixelsOf(rt);

  ASSERT_EQ(fromFile.width, CARD_PICTURE_WIDTH);
  ASSERT_EQ(fromFile.height, CARD_PICTURE_HEIGHT);
  ASSERT_EQ(fromFile.pixels.size(), drawn.pixels.size());
  size_t differ = 0;
  for (size_t i = 0; i < drawn.pixels.size(); i += 4) {
    if (!std::equal(drawn.pixels.begin() + i, drawn.pixels.begin() + i + 3,
                    fromFile.pixels.begin() + i))
      ++differ;
  }
  EXPECT_EQ(differ, 0u);
  // And the day is on it: the text's ink under the face badge, in the picture's rows from the top.
  const cb::Vec2 dayAt = card.card->convertToWorldSpace({296, 58});
  size_t ink = 0;
  for (int y = -12; y <= 12; ++y) {
    for (int x = -60; x <= 60; ++x) {
      const size_t row =
          static_cast<size_t>(CARD_PICTURE_HEIGHT - 1 - (static_cast<int>(dayAt.y) + y));
      const size_t at = (row * CARD_PICTURE_WIDTH + static_cast<size_t>(dayAt.x + x)) * 4;
      if (fromFile.pixels[at] < 160 && fromFile.pixels[at + 1] < 140) ++ink;
    }
  }
  EXPECT_GT(ink, 200u) << "no day on the saved card";
}

}  // namespace
