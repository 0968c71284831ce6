#pragma once
// Every colour the program stores, as a Windows colour value: 0x00BBGGRR, or 0x80000000 plus a
// system colour index. Models keep these integers; the GUI turns them into QColor at the edge
// (platform/gui/WinColour.h).

#include <cstdint>

namespace wincolour {
constexpr uint32_t Cyan = 0xFFFF00;
constexpr uint32_t Magenta = 0xFF00FF;
constexpr uint32_t Lime = 0x00FF00;
constexpr uint32_t Yellow = 0x00FFFF;
constexpr uint32_t Red = 0x0000FF;
constexpr uint32_t Teal = 0x808000;
constexpr uint32_t White = 0xFFFFFF;
constexpr uint32_t Black = 0x000000;

// System colours.
constexpr uint32_t WindowText = 0x80000008;
constexpr uint32_t BtnFace = 0x8000000F;
constexpr uint32_t BtnShadow = 0x80000010;
constexpr uint32_t BtnHighlight = 0x80000014;
constexpr uint32_t InfoBk = 0x80000018;

// The main window's panels.
// The general registers' group box, to which AX, BX, CX, BP and SP return after a step.
constexpr uint32_t RegistersGroup = 0xC8D0D4;
constexpr uint32_t AluPanel = 0xC8D0D4;
// The memory panel, whose colour the grid's fixed cells share.
constexpr uint32_t MemoryPanel = 0xBAE2C5;
// The device group at rest; the engine flashes it on monitor output.
constexpr uint32_t DevicesAtRest = 0xF0DBD2;
} // namespace wincolour
