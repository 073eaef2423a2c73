#include "platform/headless/headless_runner.h"

#include <memory>

#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/view.h"
#include "engine/services/storage.h"
#include "platform/core/host_core.h"
#include "platform/files/file_storage.h"
#include "platform/files/folder_asset_source.h"
#include "platform/files/picture_folder.h"
#include "platform/headless/recording_audio.h"
#include "platform/headless/recording_host.h"
#include "platform/headless/recording_renderer.h"

namespace cb::headless {

int runHeadless(Application& app, const core::RunOptions& options) {
  // Nothing to make here, but the app's order of calls stays the same as in a window.
  core::HostCore::contextAttributes(app);

  RecordingRenderer renderer;
  RecordingAudio audio;
  audio.setKeepCalls(false);  // nobody reads them back in a run of the binary
  RecordingHost host;
  FixedView view(options.window);
  files::FolderAssetSource assets(options.assets);
  audio.setSource(&assets);  // the sounds a window would refuse are refused here too
  std::unique_ptr<Storage> storage = files::makeSettingsStorage(options.dataDir, options.appName);
  std::unique_ptr<Storage> album =
      files::makeRecordStorage(options.dataDir, options.appName, "album.plist", "album");
  files::PictureFolder pictures(
      files::pictureFolder(options.pictureDir, options.dataDir, options.appName));

  core::HostBackends backends;
  backends.renderer = &renderer;
  backends.audio = &audio;
  backends.host = &host;
  backends.view = &view;
  backends.assets = &assets;
  backends.storage = storage.get();
  backends.keepsakes = album.get();
  backends.pictures = &pictures;
  backends.showsPixels = false;
  core::HostCore core(options, backends);
  Director& director = core.engine().director();
  audio.setClock([&director] { return director.getTotalTime(); });

  core.launch(app);
  while (core.tick(core::HostCore::kFixedStep)) {
  }
  return core.finish();
}

}  // namespace cb::headless
