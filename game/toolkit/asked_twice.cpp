#include "game/toolkit/asked_twice.h"

#include <memory>

#include "engine/scene/label.h"
#include "engine/scene/node.h"

namespace {

constexpr const char* kAskingKey = "asked-twice";

struct Asking {
  std::string word;
  std::string question;
  bool asking = false;
};

}  // namespace

std::function<void()> askedTwice(cb::Node* button, cb::Label* word, std::string question,
                                 std::function<void()> run) {
  auto state = std::make_shared<Asking>();
  state->word = word->getString();
  state->question = std::move(question);
  return [button, word, state, run = std::move(run)] {
    if (!state->asking) {
      state->asking = true;
      word->setString(state->question);
      button->scheduleOnce(
          [word, state](float) {
            state->asking = false;
            word->setString(state->word);
          },
          ASKED_TWICE_SECONDS, kAskingKey);
      return;
    }
    button->unschedule(kAskingKey);
    state->asking = false;
    word->setString(state->word);
    if (run) run();
  };
}
