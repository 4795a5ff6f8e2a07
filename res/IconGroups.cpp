#include <array>

#include "res/Resources.h"

namespace res {

namespace {

// A white puzzle piece on a blue tile with a green tick: a library that fits again.
constexpr std::string_view kRepairedLibrarySvg = R"svg(<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
  <defs>
    <linearGradient id="tile" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#4a9bef"/>
      <stop offset="1" stop-color="#1d5bb0"/>
    </linearGradient>
  </defs>
  <rect x="8" y="8" width="240" height="240" rx="48" fill="url(#tile)"/>
  <g fill="#ffffff">
    <rect x="52" y="84" width="120" height="120" rx="12"/>
    <circle cx="112" cy="80" r="26"/>
    <circle cx="176" cy="144" r="26"/>
  </g>
  <circle cx="52" cy="144" r="22" fill="#3076cb"/>
  <circle cx="188" cy="196" r="44" fill="#2fb344" stroke="#ffffff" stroke-width="8"/>
  <path d="M166 196 l16 16 l28 -30" fill="none" stroke="#ffffff" stroke-width="12"
        stroke-linecap="round" stroke-linejoin="round"/>
</svg>
)svg";

constexpr int kIconSizes[] = {16, 32, 48, 64, 96, 128, 256};

constexpr std::array<IconGroup, 2> kIconGroups = {{
    {128, kRepairedLibrarySvg, kIconSizes},
    {131, kRepairedLibrarySvg, kIconSizes},
}};

}  // namespace

const IconGroup* FindIconGroup(int id)
{
    for (const IconGroup& group : kIconGroups) {
        if (group.id == id) {
            return &group;
        }
    }
    return nullptr;
}

}  // namespace res
