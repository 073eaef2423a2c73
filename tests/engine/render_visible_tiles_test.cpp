// A big picture with fully transparent parts is drawn as the pieces of its quad that cover its
// visible tiles: which tiles count as visible (filtering reaches one texel over), and which
// pieces a quad becomes.

#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "engine/render/batch_plan.h"
#include "engine/render/frame_stats.h"
#include "engine/render/visible_tiles.h"

using namespace cb;

namespace {

constexpr int T = VisibleTiles::kTile;

struct Picture {
  int width, height;
  std::vector<uint8_t> rgba;
  Picture(int w, int h) : width(w), height(h), rgba(size_t(w) * h * 4, 0) {}
  void show(int x, int y) { rgba[(size_t(y) * width + x) * 4 + 3] = 1; }
  void fill(int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) show(x, y);
  }
  VisibleTiles tiles() const { return VisibleTiles::of(rgba.data(), width, height); }
};

// The quad of `r` showing the whole picture upright (texture rows from the top).
std::vector<Vertex> quad(const Rect& r, bool flipX = false) {
  const Color4B c(255, 255, 255, 255);
  const float u0 = flipX ? 1.f : 0.f, u1 = flipX ? 0.f : 1.f;
  return {{r.getMinX(), r.getMinY(), u0, 1, c},
          {r.getMaxX(), r.getMinY(), u1, 1, c},
          {r.getMinX(), r.getMaxY(), u0, 0, c},
          {r.getMaxX(), r.getMaxY(), u1, 0, c}};
}

void addQuad(DrawList& list, TextureId texture, const std::vector<Vertex>& v) {
  const Vertex q[4] = {v[0], v[1], v[2], v[3]};
  list.addQuad(texture, BlendFunc::normal(), q, "picture", nullptr);
}

std::vector<Rect> boxesOf(std::span<const Vertex> pieces) {
  std::vector<Rect> out;
  for (size_t i = 0; i + 4 <= pieces.size(); i += 4) out.push_back(vertexBounds(&pieces[i], 4));
  return out;
}

}  // namespace

TEST(VisibleTiles, ATileShowsWhenAnyTexelInItOrNextToItDoes) {
  Picture p(8 * T, 8 * T);
  p.show(2 * T + 5, 3 * T + 5);  // inside tile (2, 3)
  p.show(5 * T - 1, 6 * T + 9);  // the last column of tile (4, 6): tile (5, 6) filters it too
  p.show(7 * T, 0);              // the first texel of tile (7, 0): and (6, 0)
  const VisibleTiles t = p.tiles();
  ASSERT_FALSE(t.empty());
  EXPECT_EQ(t.columns(), 8);
  EXPECT_EQ(t.rows(), 8);
  std::vector<std::pair<int, int>> shown;
  for (int r = 0; r < t.rows(); ++r)
    for (int c = 0; c < t.columns(); ++c)
      if (t.visible(c, r)) shown.push_back({c, r});
  EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{6, 0}, {7, 0}, {2, 3}, {4, 6}, {5, 6}}));

  // Nothing to gain: a small picture, or one visible everywhere.
  Picture small(VisibleTiles::kMinSide - 1, 400);
  EXPECT_TRUE(small.tiles().empty());
  Picture full(8 * T, 8 * T);
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c) full.show(c * T + 3, r * T + 3);
  EXPECT_TRUE(full.tiles().empty());
}

TEST(VisibleTiles, AQuadBecomesThePiecesOverItsVisibleTiles) {
  // 10 x 8 tiles, the picture's top two tile rows and a block of two tiles visible.
  Picture p(10 * T, 8 * T);
  p.fill(0, 0, 10 * T, 2 * T - 1);
  p.fill(2 * T + 1, 4 * T + 1, 4 * T - 1, 5 * T - 1);
  const VisibleTiles t = p.tiles();
  // Drawn twice its size at (100, 50): one texel is two pixels, y up.
  const Rect where(100, 50, 20 * T, 16 * T);
  std::vector<Vertex> pieces;
  ASSERT_TRUE(t.trim(quad(where).data(), pieces));
  const float top = where.getMaxY();
  EXPECT_EQ(boxesOf(pieces),
            (std::vector<Rect>{Rect(100, top - 4 * T, 20 * T, 4 * T),
                               Rect(100 + 4 * T, top - 10 * T, 4 * T, 2 * T)}));
  // Texture coordinates follow: the block's top-left corner is texel (2T, 4T).
  EXPECT_FLOAT_EQ(pieces[6].u, 0.2f);
  EXPECT_FLOAT_EQ(pieces[6].v, 0.5f);
  // Pieces that reach the quad's edges share its corners exactly.
  EXPECT_EQ(pieces[2].x, where.getMinX());
  EXPECT_EQ(pieces[3].y, where.getMaxY());

  // Mirrored, the block shows mirrored too.
  pieces.clear();
  ASSERT_TRUE(t.trim(quad(where, true).data(), pieces));
  EXPECT_EQ(boxesOf(pieces)[1], Rect(100 + 12 * T, top - 10 * T, 4 * T, 2 * T));

  // Drawn whole: turned by other than a quarter turn, or shaded corner by corner, or mostly
  // visible.
  std::vector<Vertex> turned = quad(where);
  turned[1].y += 1, turned[3].y += 1;
  std::vector<Vertex> shaded = quad(where);
  shaded[0].color.a = 10;
  Picture most(10 * T, 8 * T);
  most.fill(0, 0, 10 * T, 7 * T);
  pieces.clear();
  EXPECT_FALSE(t.trim(turned.data(), pieces));
  EXPECT_FALSE(t.trim(shaded.data(), pieces));
  EXPECT_FALSE(most.tiles().trim(quad(where).data(), pieces));
  EXPECT_TRUE(pieces.empty());
}

TEST(VisibleTiles, TheBatchPlanDrawsThePiecesOfPicturesTheRendererTrims) {
  Picture p(10 * T, 8 * T);
  p.fill(0, 0, 10 * T, 2 * T - 1);
  const VisibleTiles t = p.tiles();
  struct Trimming : Renderer {
    const VisibleTiles* tiles = nullptr;
    TextureId createTexture(const Image&) override { return 0; }
    TextureId createRenderTarget(int, int) override { return 0; }
    void destroyTexture(TextureId) override {}
    void render(const DrawList&, Size) override {}
    const VisibleTiles* visibleTiles(TextureId id) const override {
      return id == 7 ? tiles : nullptr;
    }
  } renderer;
  renderer.tiles = &t;
  const std::vector<Vertex> v = quad(Rect(0, 0, 10 * T, 8 * T));
  DrawList list;
  addQuad(list, 7, v);
  addQuad(list, 8, v);
  BatchPlan plan;
  plan.build(list, Size(10 * T, 8 * T), &renderer);
  ASSERT_EQ(plan.batches().size(), 2u);
  EXPECT_EQ(boxesOf(plan.vertices())[0], Rect(0, 6 * T, 10 * T, 2 * T));
  EXPECT_EQ(plan.batches()[1].count, 4u);  // the other picture whole
  // The overdraw counts the pieces: the clear, a quarter of the window, the whole window.
  EXPECT_NEAR(measureFrame(list, Size(10 * T, 8 * T), &renderer).overdraw, 2.25, 1e-6);
}
