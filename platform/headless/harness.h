#pragma once
// The test harness: a real Engine on the recording backend, with a virtual clock, a scripted
// random source and touch injection. A test builds a real scene, plays it as a child would and
// asserts on what the child sees and hears.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "engine/core/random.h"
#include "engine/runtime/engine.h"
#include "engine/scene/touch.h"

namespace cb {
class Node;
class Renderer;
class Scene;
}  // namespace cb

namespace cb::headless {

class RecordingRenderer;
class RecordingAudio;
class RecordingHost;

struct HarnessOptions {
  Size window{1024, 768};
  // Content pack folder; "" = the CB_ASSETS environment variable, else the build's pack.
  std::string assets;
  // Settings folder (the album beside them, saved pictures in its "album" folder); "" = a fresh
  // temporary folder, removed when the harness goes.
  std::string dataDir;
  // The scripted random numbers (cycled); empty = a SeededRandom(1).
  std::vector<uint32_t> random;
  float frameStep = 1.0f / 60.0f;
  // Draw one frame in this many (a soak that follows the game's state, not its pictures: what
  // drawn() returns is then the last frame that was drawn).
  int drawEvery = 1;
  // Decode pictures for real (the pixels are thrown away, but what they say is known: which
  // frames are opaque). Off, pictures are sized and checked only, as in a headless run.
  bool decodePixels = false;
  // Draw with this renderer instead of the recording one (not owned; a real GL renderer for the
  // benchmarks that replay real scenes). Pictures are then decoded for real, and the recording
  // renderer records nothing.
  Renderer* renderer = nullptr;
};

// One quad of the last frame that was drawn, as the child sees it.
struct DrawnQuad {
  std::string label;            // frame or picture name, label text
  Rect rect;                    // bounds in window pixels (y up)
  Color4B color;                // colour and opacity it was drawn with
  const Node* node = nullptr;   // valid while that node lives
  bool inRenderTarget = false;  // drawn into a render texture (a stamp), not on screen
  bool placeholder = false;     // the stand-in of a missing or broken picture
};

struct PlayedSound {
  double time;       // game seconds
  std::string name;  // file name
  bool loop;
  unsigned id;
};

struct AudioRecord {
  double time;
  std::string what;  // "effect", "stop", "stopAll", "music", "pause", "resume", "musicStop"
  std::string name;
  bool loop = false;
  unsigned id = 0;
};

class Harness {
 public:
  explicit Harness(HarnessOptions options = {});
  ~Harness();

  Engine& engine();
  ScriptedRandom* scriptedRandom();  // nullptr when options.random was empty
  // The recording backends under the engine.
  RecordingRenderer& renderer();
  RecordingAudio& audioDevice();
  RecordingHost& hostBridge();
  const HarnessOptions& options() const;

  // The window takes a new size (a resized window, a turned phone): scenes built from now on lay
  // themselves out for it.
  void setWindowSize(Size size);

  // Shows a scene at once (no fade).
  void runScene(Scene* scene);
  // Steps frames of options.frameStep until `seconds` of game time have passed.
  void advance(float seconds);
  void step();  // one frame
  double time() const;

  // Touches in window pixels, y up. They are dispatched on the next frame step.
  void touchDown(Vec2 p, int finger = 0);
  void touchMove(Vec2 p, int finger = 0);
  void touchUp(Vec2 p, int finger = 0);
  // Down, one frame, up, one frame, at a point or at the centre of a node's on-screen box.
  void tap(Vec2 p, int finger = 0);
  void tap(const Node* node, int finger = 0);
  void backKey();
  // The mouse (finger 0, seen by the game as a mouse, not a finger) and the keys, dispatched on
  // the next frame step like touches.
  void mouseDown(Vec2 p);
  void mouseMove(Vec2 p);
  void mouseUp(Vec2 p);
  void keyDown(KeyCode key);
  void keyUp(KeyCode key);

  // ---- what the child sees: the last frame drawn
  std::vector<DrawnQuad> drawn() const;
  std::vector<DrawnQuad> drawnNamed(const std::string& label) const;
  bool isDrawn(const std::string& label) const;  // on screen (not in a render target), alpha > 0
  // Stamps drawn into render targets since the harness started.
  std::vector<DrawnQuad> stamps() const;
  // The window-pixel box of a node as drawn (its bounding box in world space).
  static Rect worldBox(const Node* node);

  // ---- what the child hears
  std::vector<PlayedSound> soundsPlayed() const;  // effects that actually played
  bool played(const std::string& name) const;
  size_t playCount(const std::string& name) const;
  const std::vector<AudioRecord>& audioLog() const;
  bool musicPlaying() const;
  std::string currentMusic() const;
  void clearAudioLog();

  // ---- what the host was asked
  const std::vector<std::string>& hostCalls() const;

  // Forgets everything recorded so far (sounds, device and host calls, stamps, scenes shown), so
  // a long run holds only what the game itself holds.
  void clearRecords();

  // ---- flow
  Scene* runningScene() const;
  std::string runningSceneName() const;
  std::vector<std::string> scenesShown() const;  // scene names, in order

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace cb::headless
