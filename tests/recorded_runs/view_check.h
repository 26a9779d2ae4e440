#pragma once
// Whether the player sees himself and his fights. Over the frames of play
// of a recorded run it finds the stretches in which the hero's picture lies
// wholly outside the view, and those in which an enemy or boss that hits the
// player, or is hit by him, does. It is fed after every picture the run
// shows (the harness's hooks; run_tool --view) and reads the game's own
// state: the npc table, the camera, the screen origins, the zoom and the
// status column. Frames in which the player sees no play are left out by
// what the game says: a faded-out palette, a modal wait (a question or the
// stage complete, shown inside a frame), the stage's opening zoom, the image
// scanner's view and whatever follows the end of the stage.

#include <memory>
#include <string>
#include <vector>

#include "game/world/world_data.h"

// A rectangle of the back buffer: x0 <= x < x1, y0 <= y < y1.
struct ViewBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
bool boxes_meet(const ViewBox& a, const ViewBox& b);

// The part of the scene, in the back buffer's coordinates as the layers
// drew it, that the screen shows: the zoom's window by its insets (all at
// their limits: the whole 320 x 200), less the columns x0 <= x < x1 of the
// screen that the status column covers (none when x0 == x1).
ViewBox shown_part(const int zoom_insets[4], int column_x0, int column_x1);

// Where a record's picture lies in the back buffer, seen from the camera
// (cam_x, cam_y) with the npc origins: the hero by the picture of its pose,
// the other types by the first picture of their walk, placed as the
// renderer places them; the opaque pixels only. A type the renderer has no
// placement for, or a picture that cannot be read, gives the record's own
// box at its screen point.
ViewBox picture_box(const NPC& n, int origin_x, int origin_y, int cam_x, int cam_y);

// A stretch of frames of play in which the hero's picture lay outside the
// view, or a fight did: an enemy out of view from the moment a projectile
// left that was to strike it, or to strike the player from it, to the
// strike (a blow without one: its frame alone).
struct ViewStretch {
    long first = 0;             // its first frame of play
    long length = 0;            // frames, the first and the last included
    bool hero = false;          // the hero's picture; otherwise a fight
    std::vector<int> records;   // a fight's enemies out of view, by record
    std::vector<int> types;     // and their types
    std::string side;           // where they lay: "left", "right", "above", "below", or several joined by '+'
    int distance = 0;           // the farthest they lay from the view's edge, in pixels
    int camera_type = 0;        // the type of the record the camera followed at its start
    int hits_taken = 0;         // a fight's strikes on the player from those enemies
    int hits_given = 0;         // and his on them
    long last() const { return first + length - 1; }
    // "hero", or the names of the enemies' types joined by '+'.
    std::string subject() const;
};

// The name that the table gives a record's type: "hero" for the player,
// then "soldier", "heli" and so on; "typeN" for a type without a name.
std::string view_subject(int record, int type);

// One line of the table, and the line read back (false for any other line).
std::string view_stretch_line(const ViewStretch& s);
bool parse_view_stretch_line(const std::string& line, ViewStretch& s);

// The pictures shown from the start of play, those checked and those left out.
struct ViewCounts {
    long shown = 0, checked = 0;
    long faded = 0, modal = 0, opening = 0, scanner = 0, ended = 0;
};
std::string view_counts_line(const ViewCounts& c);
bool parse_view_counts_line(const std::string& line, ViewCounts& c);

class ViewCheck {
public:
    ViewCheck();
    ~ViewCheck();
    ViewCheck(const ViewCheck&) = delete;
    ViewCheck& operator=(const ViewCheck&) = delete;

    // Just before the first frame of play; pictures after frame
    // `last_frame` are not play (the stage complete, its tally, the next
    // stage's title).
    void start(long last_frame);
    // After every picture shown from the start; `frame` counts them from 1.
    void after_picture(long frame);
    // The stretches found, each by its first frame; and the counts.
    std::vector<ViewStretch> stretches() const;
    ViewCounts counts() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};
