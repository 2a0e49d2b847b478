#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "RezFixtures.h"

// The archive items of one ship type below "SHIPS": hull frames 1 and 2, three thrust frames,
// numbered tech and decal pictures, the SHIPINFO info text, the cargo layout and its blocker
// layouts (layout i blocks the i-th hold cell, row-major). Parts can be left out on request.
struct ShipTypeSpec {
  std::string sName = "SHUTTLE";
  std::vector<const char*> hold = {"3000", "0000", "4003"};
  int32_t nBlockerLayouts = 2;
  std::vector<int32_t> techs = {1, 2};
  std::vector<int32_t> decals = {1};
  std::string sInfo;  // empty: ShipInfoText()
  int32_t nHullWidth = 160;
  int32_t nHullHeight = 120;
  int32_t nPartSide = 0;  // 0: the usual sizes; else every thrust, tech and decal picture is a
                          // square of that side
  bool bHull = true;
  bool bThrust = true;
  bool bInfo = true;
  bool bCargo = true;
};

// An info file with offsets and the given ShipLook records (each the lines of one record).
std::string ShipInfoText(const std::vector<std::string>& looks = {
                             "Color=200 20 10\nTech=1\nDecal=1\nName=Red\n",
                             "Color=10 20 200\nTech=2\nDecal=1\n"});
std::vector<rezfix::Item> ShipTypeItems(const ShipTypeSpec& spec);
// SHUTTLE, TRANSPORT, CRUISER and STARSHIP, each with the given number of blocker layouts.
std::vector<rezfix::Item> StandardShipTypes(int32_t blockerLayouts = 6);
