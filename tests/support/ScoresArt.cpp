/*
 * Makes the scores screen's pictures as plain one-colour PNG items, ready to be packed into the
 * headless shell's archive. The background's size comes from the caller; the other sizes are fixed
 * here.
 */
#include "ScoresArt.h"

#include <initializer_list>
#include <string>

#include "ShellSim.h"

namespace {

void AddFrames(std::vector<rezfix::Item>* items, const std::string& folder,
               std::initializer_list<int> frames, uint32_t width, uint32_t height) {
  for (const int frame : frames) {
    // The frame's number is its file name, so frame 2 of a board ends in "/2.png".
    items->push_back({folder + "/" + std::to_string(frame) + ".png",
                      ShellSim::Png(width, height, kScoresArtColour)});
  }
}

}  // namespace

std::vector<rezfix::Item> ScoresArt(uint32_t screenWidth, uint32_t screenHeight) {
  std::vector<rezfix::Item> items;
  for (const char* board : {"DELIVERY/LOCAL", "DELIVERY/NET", "RELAX/LOCAL", "RELAX/NET"}) {
    const std::string folder = std::string("SCORES/IMAGES/BOARDS/") + board;
    // Canvas and picture share one size; the title, frame 2, is a narrow strip.
    AddFrames(&items, folder, {0, 1}, 630, 600);
    AddFrames(&items, folder, {2}, 500, 60);
  }
  for (const char* button : {"MAINMENU", "LEFTARROW", "RIGHTARROW"}) {
    AddFrames(&items, std::string("SCORES/IMAGES/BUTTONS/") + button, {1, 2, 3, 4}, 100, 40);
  }
  AddFrames(&items, "SCORES/IMAGES/SCREENS", {1}, screenWidth, screenHeight);
  return items;
}
