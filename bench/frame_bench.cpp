// One frame step (input, actions, timers, clean-up, drawing into the recording renderer) over a
// scene of 2,000 sprites, each running three actions: a repeat-forever sequence, a scale pulse
// and a long move. The "per_node" counter is the time of one frame divided by the sprites.
//
// Goal: at most 500 ns a sprite, so 2,000 busy sprites take no more than 1 ms of a 16.7 ms frame.
// Timed on this thread's CPU clock (the machine's load does not stop it) in blocks of
// kStepsPerBlock steps; the median block holds the goal.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/action/action.h"
#include "engine/assets/texture_cache.h"
#include "engine/render/image.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "bench/bench_support.h"
#include "platform/headless/harness.h"

namespace {

using namespace cb;

void BM_FrameStep(benchmark::State& state) {
  const int sprites = static_cast<int>(state.range(0));
  headless::HarnessOptions options;
  options.window = {1024, 768};
  headless::Harness h(options);
  Scene* scene = Scene::create();
  h.runScene(scene);

  Image img;
  img.width = 64;
  img.height = 64;
  TexturePtr texture = h.engine().textures().addImage(img, "Bench_Critter.png");
  for (int i = 0; i < sprites; ++i) {
    Sprite* s = Sprite::createWithTexture(texture);
    s->setPosition(static_cast<float>(i % 50) * 20.f, static_cast<float>(i / 50) * 18.f);
    scene->addChild(s, i % 3);
    s->runAction(RepeatForever::create(
        Sequence::create(RotateBy::create(0.4f, 30.f), DelayTime::create(0.1f),
                         RotateBy::create(0.4f, -30.f), CallFunc::create([] {}))));
    s->runAction(RepeatForever::create(
        Sequence::create(ScaleTo::create(0.5f, 1.2f), ScaleTo::create(0.5f, 1.0f))));
    s->runAction(MoveBy::create(1000.f, Vec2(300.f, 0.f)));
  }
  h.step();  // every action started

  constexpr int kStepsPerBlock = 100;
  std::vector<double> perNode;
  int steps = 0;
  double t0 = bench::threadCpuSeconds();
  for (auto _ : state) {
    h.step();
    if (++steps % kStepsPerBlock == 0) {
      const double t1 = bench::threadCpuSeconds();
      perNode.push_back((t1 - t0) / (double(kStepsPerBlock) * sprites) * 1e9);
      t0 = t1;
    }
  }
  const bench::Spread ns = bench::Spread::of(perNode);
  const double perNodeNs = ns.median;
  constexpr double kGoalNs = 500;
  bench::recordFigure({"frame step: time per busy sprite",
                       "2,000 sprites with three actions each, one frame step (actions, timers, "
                       "visit, draw list) on the recording renderer, this thread's CPU time, " +
                           std::to_string(perNode.size()) + " blocks of " +
                           std::to_string(kStepsPerBlock) + " steps",
                       "at most " + bench::fixed(kGoalNs, 0) + " ns", ns.text(0, " ns"),
                       !perNode.empty() && perNodeNs <= kGoalNs});

  state.counters["per_node"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * sprites,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["quads"] = static_cast<double>(h.drawn().size());
}

BENCHMARK(BM_FrameStep)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
