#pragma once
// The attract mode's demo "qx.dem": a stage number, then the inputs of one
// frame of play after another (up, down, left, right, fire, jump, weapon
// switch, run, and a flag that ends the demo on its frame).

#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

inline constexpr char DEMO_FILE_NAME[] = "qx.dem";
inline constexpr int DEMO_STAGE = 3;  // "The Big Chase": a run east across the canyon

std::vector<std::uint8_t> demo_file_bytes();
void write_demo_file(const std::string& dir);

}  // namespace datagen
