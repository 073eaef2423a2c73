// web-pack: the browser's content pack, made from a built desktop pack.
//
//   web-pack --pack DIR --scenes FILE --out DIR --part SCENE[,SCENE...] [--part ...]
//
// - Split: the first part holds what the scenes of the first --part ask for (scene-assets
//   found it by playing them), the next what those of the next ask for beyond it, and the last
//   part everything else; a browser loads the first before the game starts and the others in
//   order behind it, and a scene starts once every part up to its own is there (a scene named in
//   no --part needs them all). The sounds not in the first part go in the second: late, a sound
//   is only skipped, so they ride with the early pictures rather than wait for the last part.
//   An atlas's plist and its page always share a part.
// - Smaller: each PNG becomes a palette PNG (libimagequant) when the difference to the
//   full-colour picture stays within what web_pack::acceptable allows (else it is kept as it
//   is); each MP3 above the phone's bitrate is encoded again (web_pack::reencode) when its
//   loudness stays within kMaxLoudnessChange.
// - Written: OUT/files/NAME (every file of the web pack, for the tests), OUT/pack-N.data (the
//   parts, their files one after another), OUT/pack.json (which file lies where in which part,
//   and which scenes each part serves), OUT/web_pack.txt (what became of each file), and the
//   pack's web icons as they are.

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "content/web_pack/picture.h"
#include "content/web_pack/sound.h"

namespace fs = std::filesystem;

namespace {

bool readFile(const fs::path& path, std::vector<uint8_t>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

bool writeFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return bool(out);
}

bool endsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

std::string stem(const std::string& name) {
  return name.substr(0, name.rfind('.'));
}

struct Entry {
  std::string name;
  std::vector<uint8_t> original;
  std::vector<uint8_t> web;
  std::string note;  // what became of it
  bool failed = false;
};

void makeSmaller(Entry& e) {
  e.web = e.original;
  std::string error;
  if (endsWith(e.name, ".png")) {
    web_pack::Rgba picture;
    web_pack::Quantised q;
    if (!web_pack::readPng(e.original, picture, error) || !web_pack::quantise(picture, q, error)) {
      e.note = "kept: " + error;
      return;
    }
    char what[160];
    std::snprintf(what, sizeof what, "%d colours, mean difference %.2f, %.3f %% of pixels past %d",
                  q.colours, q.difference.mean, q.difference.visible * 100, web_pack::kVisibleStep);
    if (!web_pack::acceptable(q.difference)) {
      e.note = std::string("kept full-colour (") + what + ")";
    } else if (q.png.size() >= e.original.size()) {
      e.note = std::string("kept: not smaller as a palette (") + what + ")";
    } else {
      e.web = std::move(q.png);
      e.note = std::string("palette: ") + what;
    }
  } else if (endsWith(e.name, ".mp3")) {
    web_pack::Sound sound;
    if (!web_pack::decodeMp3(e.original, sound, error)) {
      e.note = "kept: " + error;
      return;
    }
    if (sound.kbps <= web_pack::kPhoneKbps) {
      e.note = "kept: " + std::to_string(sound.kbps) + " kbps already";
      return;
    }
    web_pack::Reencoded r;
    if (!web_pack::reencode(sound, r, error)) {
      e.note = "kept: " + error;
      return;
    }
    char what[120];
    std::snprintf(what, sizeof what, "%d kbps -> %d kbps mono, loudness %+.2f dB", sound.kbps,
                  web_pack::kWebKbps, r.loudnessChange);
    if (std::abs(r.loudnessChange) > web_pack::kMaxLoudnessChange ||
        r.mp3.size() >= e.original.size()) {
      e.note = std::string("kept (") + what + ")";
    } else {
      e.web = std::move(r.mp3);
      e.note = what;
    }
  } else {
    e.note = "as it is";
  }
}

std::vector<std::string> splitCommas(const std::string& s) {
  std::vector<std::string> out;
  std::stringstream in(s);
  std::string part;
  while (std::getline(in, part, ','))
    if (!part.empty()) out.push_back(part);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path pack, scenesFile, outDir;
  std::vector<std::vector<std::string>> groups;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--pack")
      pack = argv[i + 1];
    else if (a == "--scenes")
      scenesFile = argv[i + 1];
    else if (a == "--out")
      outDir = argv[i + 1];
    else if (a == "--part")
      groups.push_back(splitCommas(argv[i + 1]));
    else
      return std::fprintf(stderr, "web-pack: unknown option %s\n", a.c_str()), 2;
  }
  if (pack.empty() || scenesFile.empty() || outDir.empty() || groups.empty()) {
    std::fprintf(stderr,
                 "usage: web-pack --pack DIR --scenes FILE --out DIR --part SCENE[,SCENE] ...\n");
    return 2;
  }

  // The pack's files, by name.
  std::vector<Entry> entries;
  std::vector<std::string> icons;
  for (const auto& f : fs::directory_iterator(pack)) {
    if (!f.is_regular_file()) continue;
    const std::string name = f.path().filename().string();
    if (name.rfind("Web_Icon", 0) == 0) {
      icons.push_back(name);
      continue;
    }
    Entry e;
    e.name = name;
    if (!readFile(f.path(), e.original)) {
      std::fprintf(stderr, "web-pack: cannot read %s\n", f.path().c_str());
      return 1;
    }
    entries.push_back(std::move(e));
  }
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.name < b.name; });
  std::map<std::string, size_t> byName;
  for (size_t i = 0; i < entries.size(); ++i) byName[entries[i].name] = i;

  // What each scene asks for.
  std::map<std::string, std::set<std::string>> uses;
  {
    std::ifstream in(scenesFile);
    // "Title_Scene Ask a grown-up.mp3": the scene, one space, the asset's name (spaces and all).
    for (std::string line; std::getline(in, line);) {
      const size_t space = line.find(' ');
      if (space != std::string::npos && space + 1 < line.size())
        uses[line.substr(0, space)].insert(line.substr(space + 1));
    }
    if (uses.empty()) {
      std::fprintf(stderr, "web-pack: %s names no scene's assets\n", scenesFile.c_str());
      return 1;
    }
  }

  // The parts: each file in the first part whose scenes ask for it, the rest in the last.
  const size_t last = groups.size();
  std::vector<size_t> partOf(entries.size(), last);
  for (size_t p = 0; p < groups.size(); ++p) {
    for (const std::string& scene : groups[p]) {
      if (!uses.count(scene)) {
        std::fprintf(stderr, "web-pack: %s asks for nothing in %s\n", scene.c_str(),
                     scenesFile.c_str());
        return 1;
      }
      for (const std::string& name : uses[scene]) {
        auto it = byName.find(name);
        if (it != byName.end()) partOf[it->second] = std::min(partOf[it->second], p);
      }
    }
  }
  const size_t soundPart = std::min<size_t>(1, last);
  for (size_t i = 0; i < entries.size(); ++i)
    if (endsWith(entries[i].name, ".mp3")) partOf[i] = std::min(partOf[i], soundPart);
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!endsWith(entries[i].name, ".plist")) continue;
    auto page = byName.find(stem(entries[i].name) + ".png");
    if (page == byName.end()) continue;
    const size_t p = std::min(partOf[i], partOf[page->second]);
    partOf[i] = partOf[page->second] = p;
  }

  // Smaller files, on several cores.
  std::atomic<size_t> next{0};
  std::vector<std::thread> workers;
  const unsigned n = std::max(1u, std::min(6u, std::thread::hardware_concurrency()));
  for (unsigned w = 0; w < n; ++w)
    workers.emplace_back([&] {
      for (size_t i; (i = next++) < entries.size();) makeSmaller(entries[i]);
    });
  for (std::thread& t : workers) t.join();

  // Written out.
  fs::remove_all(outDir);
  fs::create_directories(outDir / "files");
  std::ostringstream json, report;
  json << "{\"parts\": [\n";
  size_t before = 0, after = 0;
  for (size_t p = 0; p <= last; ++p) {
    std::vector<uint8_t> data;
    std::ostringstream files;
    for (size_t i = 0; i < entries.size(); ++i) {
      if (partOf[i] != p) continue;
      const Entry& e = entries[i];
      files << (files.tellp() > 0 ? ",\n    " : "    ") << "[\"" << e.name << "\", " << data.size()
            << ", " << e.web.size() << "]";
      data.insert(data.end(), e.web.begin(), e.web.end());
      if (!writeFile(outDir / "files" / e.name, e.web)) return 1;
      report << "part " << p << "  " << e.name << "  " << e.original.size() << " -> "
             << e.web.size() << "  " << e.note << "\n";
      before += e.original.size();
      after += e.web.size();
    }
    const std::string file = "pack-" + std::to_string(p) + ".data";
    if (!writeFile(outDir / file, data)) return 1;
    json << "  {\"file\": \"" << file << "\", \"bytes\": " << data.size() << ", \"scenes\": [";
    if (p < last)
      for (size_t s = 0; s < groups[p].size(); ++s)
        json << (s ? ", " : "") << "\"" << groups[p][s] << "\"";
    json << "],\n   \"files\": [\n" << files.str() << "]}" << (p < last ? "," : "") << "\n";
    std::printf("web-pack: %s: %zu bytes\n", file.c_str(), data.size());
  }
  json << "]}\n";
  const std::string text = json.str(), lines = report.str();
  if (!writeFile(outDir / "pack.json", std::vector<uint8_t>(text.begin(), text.end())) ||
      !writeFile(outDir / "web_pack.txt", std::vector<uint8_t>(lines.begin(), lines.end())))
    return 1;
  for (const std::string& icon : icons) fs::copy_file(pack / icon, outDir / icon);
  std::printf("web-pack: %zu files, %zu bytes (the desktop pack's %zu) in %s\n", entries.size(),
              after, before, outDir.c_str());
  return 0;
}
