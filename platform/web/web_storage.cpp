/*
 * Keeps the settings record by calling JavaScript, with an in-memory store as the fallback. The
 * constructor probes the browser's storage once, and read, write and keepAside follow that choice
 * from then on. Text crosses from JavaScript as a malloc'd UTF-8 copy that takeString frees. A
 * read reports its outcome through a status number, a write through an error text that is empty on
 * success.
 */
#include "platform/web/web_storage.h"

#include <emscripten.h>

#include <cstdlib>

#include "engine/core/log.h"

// clang-format off
// The record, or null when there is none; *status 0 read, 1 absent, 2 the storage cannot be used
// (then the text says why).
EM_JS(char*, cb_js_storage_read, (int* status), {
  var text = null;
  var code = 0;
  try {
    text = Module.cb.storageRead();
    // An empty string is still a record and keeps code 0; only null means absent.
    if (text === null) code = 1;
  } catch (e) {
    code = 2;
    text = String(e && e.name ? e.name + ': ' + e.message : e);
  }
  HEAP32[status >> 2] = code;
  if (text === null) return 0;
  var size = lengthBytesUTF8(text) + 1;
  var p = _malloc(size);
  stringToUTF8(text, p, size);
  return p;
});
// '' when written, else what went wrong.
EM_JS(char*, cb_js_storage_write, (const char* key, const char* text), {
  var error = Module.cb.storageWrite(UTF8ToString(key), UTF8ToString(text));
  var size = lengthBytesUTF8(error) + 1;
  var p = _malloc(size);
  stringToUTF8(error, p, size);
  return p;
});
EM_JS(void, cb_js_storage_remove, (const char* key), {
  try { window.localStorage.removeItem(UTF8ToString(key)); } catch (e) {}
});
EM_JS(char*, cb_js_settings_key, (), {
  var key = Module.cb.settingsKey;
  var size = lengthBytesUTF8(key) + 1;
  var p = _malloc(size);
  stringToUTF8(key, p, size);
  return p;
});
// clang-format on

namespace cb::web {

namespace {

// Takes ownership of p. Null becomes an empty string, so an absent record and an empty one differ
// only by the status.
std::string takeString(char* p) {
  std::string s = p ? p : "";
  std::free(p);
  return s;
}

std::string settingsKey() {
  return takeString(cb_js_settings_key());
}

}  // namespace

WebStorage::WebStorage() {
  int status = 0;
  std::string text = takeString(cb_js_storage_read(&status));
  // Status 1, no record yet, still counts as working storage.
  if (status == 2) {
    persistent_ = false;
    log("settings: the browser keeps no storage for this page (%s); they last for this visit",
        text.c_str());
  }
}

std::string WebStorage::describe() const {
  return persistent_ ? "the browser's localStorage (" + settingsKey() + ")" : memory_.describe();
}

Storage::Read WebStorage::read(std::vector<char>& out, std::string& error) {
  if (!persistent_) return memory_.read(out, error);
  int status = 0;
  const std::string text = takeString(cb_js_storage_read(&status));
  switch (status) {
    case 0:
      out.assign(text.begin(), text.end());
      return Read::Ok;
    case 1:
      return Read::Absent;
    default:
      error = text;
      return Read::Failed;
  }
}

bool WebStorage::write(const std::string& data, std::string& error) {
  if (!persistent_) return memory_.write(data, error);
  // The temporary key string lives until the call returns, so its c_str() stays valid.
  error = takeString(cb_js_storage_write(settingsKey().c_str(), data.c_str()));
  return error.empty();
}

bool WebStorage::keepAside(std::string& keptAs, std::string& error) {
  if (!persistent_) return memory_.keepAside(keptAs, error);
  std::vector<char> bytes;
  // With no record this returns false and leaves error untouched.
  if (read(bytes, error) != Read::Ok) return false;
  const std::string key = settingsKey();
  keptAs = key + ".corrupt";
  error = takeString(
      cb_js_storage_write(keptAs.c_str(), std::string(bytes.begin(), bytes.end()).c_str()));
  // The original is removed only after its copy is written, so a failed write leaves the record in
  // place.
  if (!error.empty()) return false;
  cb_js_storage_remove(key.c_str());
  return true;
}

}  // namespace cb::web
