#pragma once
// The application this binary runs. Returns nullptr when the command line asks for something the
// app cannot do (an unknown start scene, a value out of range); it has then printed one line
// saying what, and main exits with code 2.

#include <functional>
#include <memory>

#include "apps/critter-boutique/launch_options.h"
#include "engine/core/geometry.h"
#include "engine/runtime/application.h"
#include "engine/scene/scene.h"

std::unique_ptr<cb::Application> makeApplication(const LaunchOptions& options);

// The game (GameApp), opening the title or the --start scene with its values.
std::unique_ptr<cb::Application> makeGameApplication(const LaunchOptions& options);

// An application that shows one scene and nothing else (the sheets).
std::unique_ptr<cb::Application> makeSheetApplication(std::function<cb::Scene*()> scene);

// The contact sheet (--contact-sheet FILE): every animal in every expression and every item icon,
// labelled, on one screen.
std::unique_ptr<cb::Application> makeContactSheetApplication(const LaunchOptions& options);

// The workshop sheet (--workshop-sheet FILE [--line N]): every item of a workshop at each stage
// of its making, labelled, and the window it is drawn in.
std::unique_ptr<cb::Application> makeWorkshopSheetApplication(const LaunchOptions& options);
cb::Size workshopSheetWindow(const LaunchOptions& options);

// The album sheet (--album-sheet FILE): every kind of card the album draws, and the window it is
// drawn in.
std::unique_ptr<cb::Application> makeAlbumSheetApplication(const LaunchOptions& options);
cb::Size albumSheetWindow();
