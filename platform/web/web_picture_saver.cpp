#include "platform/web/web_picture_saver.h"

#include <emscripten.h>

#include <cstdlib>
#include <vector>

#include "platform/core/png_writer.h"

// clang-format off
// Offers the bytes as a download named `name`; '' when offered, else what went wrong.
EM_JS(char*, cb_js_download, (const char* name, const unsigned char* data, int size), {
  var error = Module.cb.download(UTF8ToString(name), HEAPU8.slice(data, data + size));
  var bytes = lengthBytesUTF8(error) + 1;
  var p = _malloc(bytes);
  stringToUTF8(error, p, bytes);
  return p;
});
// clang-format on

namespace cb::web {

bool WebPictureSaver::savePicture(const std::string& name, const Image& picture,
                                  std::string& savedAs, std::string& error) {
  std::vector<unsigned char> png;
  if (!core::encodePng(picture, png, error)) return false;
  char* said = cb_js_download(name.c_str(), png.data(), static_cast<int>(png.size()));
  error = said ? said : "";
  std::free(said);
  if (!error.empty()) return false;
  savedAs = "a download named " + name;
  return true;
}

}  // namespace cb::web
