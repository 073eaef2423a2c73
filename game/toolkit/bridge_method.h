#pragma once
// The toolkit: a class of static functions with no state of its own. Atlas preloading, effects
// and hints, sounds, value splitting and the characters.

#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/geometry.h"

namespace cb {
class Button;
class Node;
class Sprite;
}  // namespace cb

class Bridge_Method {
 public:
  Bridge_Method() = delete;

  // ---- atlases: adds the game's 49 sprite atlases to the frame cache, in their fixed order.
  static void Sprite_Frame();

  // ---- effects, hints and motion presets
  static void HINT_TAP(cb::Node* parent, cb::Vec2 position, float scale, float rotation, int z);
  static void HINT_MOVER(cb::Node* parent, cb::Vec2 start, cb::Vec2 end, float travelTime,
                         float scale, float rotation, int z);
  static void UNSTOP_ANIM1(cb::Sprite* holder, std::string prefix, int count);
  static void Click_Act(cb::Node* node, int kind);
  static void SPRITE_ZOREDER(cb::Node* child, cb::Node* parent, int z);
  static void BRIDGE_SET_NAME(cb::Node* node, std::string name);
  static void ROTATE_ACT_1(cb::Node* node, float delay, float step, float first, float second,
                           bool forever);
  static void SCALE_ACT_1(cb::Node* node, float delay, float step, float first, float second,
                          bool forever);
  static void SHOW_PART(cb::Node* parent, std::string plistFile, cb::Vec2 position, float scale,
                        int z);

  // ---- sound and voice praise
  static void Obj_Sound(std::string file, bool loop);
  static void Delay_Sound(cb::Node* node, float delay, std::string file, bool loop);
  static void Vocal_Sound();
  static void SOUND_CLICK(cb::Button* button, bool on);

  // ---- value splitting and the text forms of the level data
  static std::vector<std::string> STR_SAPRATE(const std::string& text, char delimiter);
  // "412,300" -> (412, 300) by the leading-integer rule; throws cb::DataError when the text has
  // fewer than two pieces or a piece has no leading number. `where` names the value in errors.
  static cb::Vec2 POINT_TEXT(const std::string& text, const std::string& where = "");
  // "0.5,0.25" by the leading-decimal rule.
  static cb::Vec2 REAL_POINT_TEXT(const std::string& text, const std::string& where = "");
  // "255,128,0" -> colour; each piece kept to its low 8 bits.
  static cb::Color3B COLOR_TEXT(const std::string& text, const std::string& where = "");

  // ---- characters, front view
  static void CLOSE_EYES(cb::Node* openEyes, cb::Node* closedEyes, std::string mode);
  static void CHAR_SPEAK_ANIM(cb::Sprite* mouth);
};
