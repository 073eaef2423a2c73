#include "game/album/card_picture.h"

#include <cctype>
#include <memory>

#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"
#include "engine/services/picture_saver.h"
#include "game/album/album_card.h"
#include "game/core/catalogue.h"

namespace {

constexpr const char* kWaitKey = "card-picture";

// "Ballet Flats" -> "ballet-flats"
std::string plainWords(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    } else if (!out.empty() && out.back() != '-') {
      out += '-';
    }
  }
  while (!out.empty() && out.back() == '-') out.pop_back();
  return out;
}

}  // namespace

std::string cardPictureName(const AlbumRecord& record) {
  const std::string item = plainWords(itemName(lineNumber(record.made.line), record.made.item));
  return "album-" + record.date.text() + "-" + (item.empty() ? "item" : item) + ".png";
}

void saveCardPicture(cb::Node* owner, const AlbumRecord& record,
                     std::function<void(bool saved, const std::string& said)> done) {
  cb::Engine& engine = cb::Engine::current();
  cb::RenderTexture* target = cb::RenderTexture::create(CARD_PICTURE_WIDTH, CARD_PICTURE_HEIGHT);
  target->setVisible(false);  // a picture of its own, never on the screen
  owner->addChild(target);

  // The card on the album's paper, drawn once. It stays (out of sight, with the target) until
  // the picture is read: its day is a texture of its own, which must outlive the drawing.
  AlbumCard card = buildAlbumCard(record, CARD_PICTURE_SCALE, "HAPPY");
  card.card->setPosition(CARD_PICTURE_WIDTH / 2.f, CARD_PICTURE_HEIGHT / 2.f);
  target->addChild(card.card);
  target->beginWithClear(CARD_PICTURE_PAPER.r / 255.f, CARD_PICTURE_PAPER.g / 255.f,
                         CARD_PICTURE_PAPER.b / 255.f, 1.f);
  card.card->visit(target->passList(), cb::Affine::identity());
  target->end();

  // The picture is in the target once the next frame is drawn.
  const uint64_t asked = engine.director().getTotalFrames();
  const std::string name = cardPictureName(record);
  target->schedule(
      [target, asked, name, done](float) {
        cb::Engine& e = cb::Engine::current();
        if (e.director().getTotalFrames() < asked + 2) return;
        target->unschedule(kWaitKey);
        cb::Image picture;
        std::string said, where, error;
        bool saved = false;
        if (!e.renderer().readTargetPixels(target->getTexture()->id, picture)) {
          said = "album: " + name + " not saved: this run draws no pixels";
        } else {
          // Drawn on opaque paper: its premultiplied pixels are its straight ones.
          picture.premultiplied = false;
          saved = e.pictures().savePicture(name, picture, where, error);
          said = saved ? "album: a card saved as " + where
                       : "album: " + name + " not saved (" + error + ")";
        }
        cb::log("%s", said.c_str());
        target->removeFromParent();
        if (done) done(saved, said);
      },
      0.f, kWaitKey);
}
