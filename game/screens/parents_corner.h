#pragma once
// The parents' corner, opened from the title through the grown-ups' gate: the sound effects and
// the music switched on and off apart ("SOUND_IS" and "MUSIC_IS", kept across launches), a short
// plain word on privacy (the game collects nothing, sends nothing, needs no network and no
// account), a row for each grown-up action other parts of the game offer (cornerActions), and a
// back button (and the back key) to the title.

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace cb {
class Button;
class Label;
class Sprite;
}  // namespace cb

// A grown-up's action in the corner: its words on the left of its row, the word on its button,
// and what a press does (the grown-up has passed the gate to be here). An action that cannot be
// undone has a question: the first press asks it on the button, a second one runs the action.
struct CornerAction {
  std::string what;    // "The album"
  std::string button;  // "Clear"
  std::function<void()> run;
  std::string question = {};  // "Sure?"
};

// The actions the corner shows under the sound switches, in order (there is room for two).
// Another part of the game adds its own here.
std::vector<CornerAction> cornerActions();

class ParentsCornerScene : public cb::Scene {
 public:
  static constexpr int kActionRowsRoom = 2;

  bool init() override;
  void onBackKeyReleased() override;

  // One more row of an action under the ones shown (nothing once the room is taken).
  cb::Button* addActionRow(CornerAction action);

  cb::Button* backButton() const { return backButton_; }
  cb::Button* effectsSwitch() const { return effectsSwitch_; }
  cb::Button* musicSwitch() const { return musicSwitch_; }

 private:
  cb::Label* addText(const std::string& text, float size, cb::Vec2 at, cb::Vec2 anchor,
                     bool heading);
  cb::Button* addButton(const std::string& picture, cb::Vec2 at, std::function<void()> onClick);
  void flipEffects();
  void flipMusic();
  void goBack();

  cb::Sprite* panel_ = nullptr;
  float scale_ = 1;
  cb::Button* backButton_ = nullptr;
  cb::Button* effectsSwitch_ = nullptr;
  cb::Button* musicSwitch_ = nullptr;
  std::vector<CornerAction> actions_;
};
