#pragma once
// Where the object layer draws the pictures of map objects from their cell's
// top-left corner, and what each stands for: the art tests check the
// pictures against these places, the contact sheets draw them there.

#include <ostream>

namespace object_placements {

struct Placement {
    int entry;
    int dx, dy;
    bool stands;   // on the cell's floor (its bottom row is the cell's last)
    bool in_cell;  // kept inside the cell's columns
    const char* what;
};

inline void PrintTo(const Placement& p, std::ostream* os) { *os << p.entry << " " << p.what; }

inline constexpr Placement PLACEMENTS[] = {
    {1, 4, 20, true, true, "clips"},          {2, 4, 20, true, true, "grenades"},
    {3, 4, 20, true, true, "heli ammo"},      {4, 4, 20, true, true, "parachutes"},
    {5, 4, 20, true, true, "rockets"},        {6, 4, 20, true, true, "tank shells"},
    {16, 4, 22, true, true, "charge"},        {17, 4, 4, true, true, "bookmark"},
    {474, 4, 20, true, true, "scanner"},      {372, 4, 4, true, true, "lever off"},
    {373, 4, 4, true, true, "lever on"},      {355, -10, 20, true, false, "X-gun"},
    {585, -10, 20, true, false, "firewood"},  {519, -18, -29, true, false, "tank"},
    {518, -18, -29, true, false, "roller"},   {584, -18, -30, true, false, "car"},
    {367, -18, -28, true, false, "heli"},     {307, 0, 0, false, true, "crumbling"},
};

}  // namespace object_placements
