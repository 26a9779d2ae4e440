#pragma once
// The attract mode's demo "qx.dem": a stage number, then the inputs of one
// frame of play after another (up, down, left, right, fire, jump, weapon
// switch, run, and a flag that ends the demo on its frame).

#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

inline constexpr char DEMO_FILE_NAME[] = "qx.dem";
// The demo as a recorded run (recorded_run.h): the text its bytes are made from.
const char* attract_demo_run();

std::vector<std::uint8_t> demo_file_bytes();
void write_demo_file(const std::string& dir);

}  // namespace datagen
