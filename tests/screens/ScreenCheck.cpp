// The screen check: the built program in a real window of one shape, driven through the X server
// over the screens and dialogs of one walk (ScreenVisits.h), each judged from what its frame drew.
//   screen_check PROGRAM WIDTHxHEIGHT [CAPTURE_FOLDER] [--walk start|progress]
// Every finding names the screen, the shape, the item and its rectangles; the exit code is 1 when
// there is any. With a capture folder each screen's capture and draw report are kept there as
// SHAPE-NN-SCREEN.png and .txt (SHAPE-WALK-NN-SCREEN for a walk other than the first).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "contentgen/ContentManifest.h"

#include "PanelLabels.h"
#include "ScreenDriver.h"
#include "ScreenJudge.h"
#include "ScreenVisits.h"

namespace {

namespace fs = std::filesystem;

struct Shape {
  int width = 0;
  int height = 0;
  std::string name;
};

bool ParseShape(const std::string& text, Shape* shape) {
  if (std::sscanf(text.c_str(), "%dx%d", &shape->width, &shape->height) != 2 ||
      shape->width < 640 || shape->height < 480) {
    return false;
  }
  shape->name = text;
  return true;
}

// The manifest the content was made from: the texts its panel pictures carry.
bool ReadPanelLabels(CPanelLabels* labels) {
  const char* named = std::getenv("ZAN_CONTENT_MANIFEST");
  const std::string path = named != nullptr && named[0] != 0 ? named : ZAN_SCREEN_MANIFEST;
  ContentManifest manifest;
  std::string error;
  if (!manifest.Load(path, &error)) {
    std::printf("the content manifest %s cannot be read: %s\n", path.c_str(), error.c_str());
    return false;
  }
  labels->Read(manifest);
  return true;
}

std::string Numbered(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

struct Arguments {
  std::vector<std::string> positional;
  std::string walk = "start";
};

Arguments ReadArguments(int argc, char** argv) {
  Arguments a;
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    if (word == "--walk" && i + 1 < argc) {
      a.walk = argv[++i];
    } else {
      a.positional.push_back(word);
    }
  }
  return a;
}

}  // namespace

int main(int argc, char** argv) {
  const Arguments args = ReadArguments(argc, argv);
  Shape shape;
  const std::vector<ScreenVisit>* walk = ScreenWalk(args.walk);
  if (args.positional.size() < 2 || args.positional.size() > 3 ||
      !ParseShape(args.positional[1], &shape) || walk == nullptr) {
    std::fprintf(
        stderr,
        "usage: screen_check PROGRAM WIDTHxHEIGHT [CAPTURE_FOLDER] [--walk start|progress]\n");
    return 2;
  }
  const fs::path captures = args.positional.size() > 2 ? fs::path(args.positional[2]) : fs::path();
  std::string tag = shape.name;
  if (args.walk != "start") {
    tag += '-';
    tag += args.walk;
  }
  CPanelLabels labels;
  if (!ReadPanelLabels(&labels)) {
    return 1;
  }
  CScreenDriver driver(fs::absolute(args.positional[0]).string(), shape.width, shape.height, tag);
  std::string why;
  if (!driver.Start(&why)) {
    std::printf("[%s] the program did not start: %s\n", tag.c_str(), why.c_str());
    return 1;
  }
  // Runs at once (other shapes, other builds) each keep their own scratch folder.
  const fs::path scratch =
      fs::temp_directory_path() / ("screen_check_" + tag + "_" + std::to_string(getpid()));
  fs::create_directories(scratch);
  int findings = 0;
  int visited = 0;
  for (const ScreenVisit& visit : *walk) {
    const bool reached = visit.reach(driver);
    DrawReport report = driver.Settled();
    labels.AddTo(&report);
    const std::string stem = tag + "-" + Numbered(++visited) + "-" + visit.screen +
                             (reached ? "" : "-not-reached");
    const fs::path shot = (captures.empty() ? scratch : captures) / (stem + ".png");
    int width = 0;
    int height = 0;
    if (!driver.Capture(shot, &width, &height)) {
      std::printf("[%s] %s: the window could not be captured\n", tag.c_str(), visit.screen);
      ++findings;
      continue;
    }
    if (!captures.empty()) {
      std::ofstream(captures / (stem + ".txt")) << report.Signature();
    }
    if (!reached) {
      // What showed instead is kept with the capture.
      std::printf("[%s] %s: not reached; the screens after it are not checked\n",
                  tag.c_str(), visit.screen);
      ++findings;
      break;
    }
    for (const std::string& finding : JudgeScreen(report, width, height)) {
      std::printf("[%s] %s: %s\n", tag.c_str(), visit.screen, finding.c_str());
      ++findings;
    }
  }
  fs::remove_all(scratch);
  std::printf("[%s] %d screens visited, %d findings\n", tag.c_str(), visited, findings);
  return findings == 0 ? 0 : 1;
}
