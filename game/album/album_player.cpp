#include "game/album/album_player.h"

#include "engine/ui/button.h"
#include "game/album/album_scene.h"

namespace {

class AlbumPlayer : public ScenePlayer {
 public:
  explicit AlbumPlayer(AlbumScene* scene) : scene_(scene) {}

  void play(AutoplayHands& hands) override {
    const AlbumView v = scene_->view();
    if (v.turning) return;
    switch (step_) {
      case Step::Turn:
        if (v.play) {
          // Nothing made yet: off to the shop to make something.
          if (!hands.ready(v.play)) return;
          hands.tap(v.play);
          step_ = Step::Done;
          return;
        }
        if (v.next) {
          if (!hands.ready(v.next)) return;
          hands.tap(v.next);
        }
        step_ = Step::Look;
        return;
      case Step::Look: {
        if (v.cards.empty()) {
          step_ = Step::Leave;
          return;
        }
        if (!card_) card_ = v.cards[hands.random(static_cast<uint32_t>(v.cards.size()))];
        if (!hands.ready(card_)) return;
        cb::Node* card = card_;
        hands.tap(card);
        hands.wait(2.0);
        step_ = Step::PutBack;
        return;
      }
      case Step::PutBack:
        if (v.large) hands.tap(v.large);
        step_ = Step::Leave;
        return;
      case Step::Leave:
        if (v.large || !hands.ready(v.back)) return;
        hands.tap(v.back);
        step_ = Step::Done;
        return;
      case Step::Done:
        return;
    }
  }

 private:
  enum class Step { Turn, Look, PutBack, Leave, Done };
  AlbumScene* scene_;
  Step step_ = Step::Turn;
  cb::Node* card_ = nullptr;  // the card it means to look at
};

}  // namespace

std::unique_ptr<ScenePlayer> makeAlbumPlayer(AlbumScene* scene) {
  return std::make_unique<AlbumPlayer>(scene);
}
