// Plays a recorded run in the real game inside this process, on the headless
// platform, and tells what player 1 does frame by frame: the tool for
// recording runs. It prints, after the frames of play it is asked about,
// the player's position, centre cell and state, every message the game
// posts, the health of bosses and the deaths of characters, and the map
// round the player; it saves the back buffer of chosen frames; at the last
// frame of play it prints the world's hash, the run's world line. See the
// guide of the stage runs.
//
//   run_tool RUN [--until N] [--every N] [--map F,F..] [--picture F,F..] [--out DIR] [--place C,R] [--view]
//            [--record]
//
// RUN is a run file (tests/recorded_runs/runs/*.run or any other path).
// --until N stops after N frames of play (default: the whole run and what
// follows the exit); --every N prints a line every N frames (default 1, 0
// for none but the events); --map prints the cells round the player after
// those frames; --picture saves frame_F.bmp into --out (default
// /tmp/run_tool); --place puts a bookmark start's player into cell (C, R)
// for trying a stretch of the map (a recorded run always starts at the
// stage's own start); --view prints, at the end, the stretches of play in
// which the hero or an enemy in a fight with him lay outside the view (see
// view_check.h); --record writes the world line into the run file when the
// whole run reached its end.
#include <allegro.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "game/draw/message_line.h"
#include "game/world/game_state.h"
#include "game/world/resources.h"
#include "game/world/world_data.h"
#include "game/world/world_pass.h"
#include "run_harness.h"
#include "view_check.h"

namespace {

struct Options {
    std::string run_file;
    int until = 0;
    int every = 1;
    std::set<int> maps, pictures;
    std::string out = "/tmp/run_tool";
    bool view = false;
    long frames_of_play = 0;
    bool record = false;
};

struct Follow {
    std::string run_path;
    long last_frame = 0;  // of play, the world's
    long frame = 0;       // the last frame of play shown
    std::string world;    // as the last frame of play left it
    std::string message;
    int score = 0;
    int type = -1;
    int health = -1;
    int stage_state = 0;
    int rescued = 0;
    int boss_health[NPC_COUNT] = {};
    bool gone[NPC_COUNT] = {};
};

Options opt;
Follow follow;
ViewCheck view_check;

void print_view_table() {
    for (const ViewStretch& s : view_check.stretches()) std::printf("%s\n", view_stretch_line(s).c_str());
    std::printf("%s\n", view_counts_line(view_check.counts()).c_str());
}

std::set<int> frame_list(const char* text) {
    std::set<int> frames;
    std::stringstream s(text);
    for (std::string f; std::getline(s, f, ',');) frames.insert(std::atoi(f.c_str()));
    return frames;
}

int rescued_cadets() {
    int n = 0;
    for (int i = 1; i < NPC_COUNT; ++i) n += npc[i].type == NPC_CADET && npc[i].rescued == 1 && npc[i].dead == 0;
    return n;
}

char code_at(int col, int row) {
    if (col < 0 || row < 0 || col >= MAP_COLS || row >= MAP_ROWS) return ' ';
    return static_cast<char>(tile_map[row][col]);
}

void print_map(long frame) {
    const NPC& p = npc[0];
    const int pc = centre_col(p), pr = centre_row(p);
    std::printf("map after frame %ld, player at column %d row %d ('@'; other npcs '*')\n", frame, pc, pr);
    std::printf("     ");
    for (int c = pc - 30; c <= pc + 30; ++c) std::putchar(c >= 0 && c % 10 == 0 ? '0' + (c / 10) % 10 : ' ');
    std::printf("\n     ");
    for (int c = pc - 30; c <= pc + 30; ++c) std::putchar(c >= 0 ? '0' + c % 10 : ' ');
    std::putchar('\n');
    for (int r = pr - 10; r <= pr + 6; ++r) {
        std::printf("%4d ", r);
        for (int c = pc - 30; c <= pc + 30; ++c) {
            char ch = code_at(c, r);
            for (int i = 1; i < NPC_COUNT; ++i)
                if (npc[i].active != 0 && npc[i].dead == 0 && npc[i].type > 0 && npc[i].type < NPC_BULLET &&
                    centre_col(npc[i]) == c && centre_row(npc[i]) == r)
                    ch = '*';
            if (c == pc && r == pr) ch = '@';
            std::putchar(ch);
        }
        std::putchar('\n');
    }
}

// What the next stage's run starts with, as its lines.
void print_carried(long frame) {
    const NPC& p = npc[0];
    std::printf("%6ld  the stage is complete; the next stage's run starts with:\n", frame);
    std::printf("        carry grenades %d rockets %d gun %d charges %d heli %d shells %d weapon %d xgun %d\n",
                p.grenades, p.ammo[2], p.ammo[1], p.ammo[0], p.heli_ammo, p.tank_shells, p.weapon, p.has_xgun);
    std::printf("        cadets %d\n        score (the tally's final score)\n", rescued_cadets());
}

void save_picture(long frame) {
    PALETTE pal;
    get_palette(pal);
    const std::string name = opt.out + "/frame_" + std::to_string(frame) + ".bmp";
    save_bmp(name.c_str(), back_buffer, pal);
}

// After every frame of play: what changed.
void on_frame(long frame) {
    follow.frame = frame;
    const NPC& p = npc[0];
    if (std::strcmp(message_line, follow.message.c_str()) != 0) {
        follow.message = message_line;
        if (!follow.message.empty()) std::printf("%6ld  message \"%s\"\n", frame, message_line);
        if (follow.message == "= Stage Complete! =") print_carried(frame);
    }
    if (score != follow.score) std::printf("%6ld  score %d (%+d)\n", frame, score, score - follow.score);
    follow.score = score;
    if (p.type != follow.type) std::printf("%6ld  player type %d\n", frame, p.type);
    follow.type = p.type;
    if (stage_state != follow.stage_state) std::printf("%6ld  stage state %d\n", frame, stage_state);
    follow.stage_state = stage_state;
    const int rescued = rescued_cadets();
    if (rescued != follow.rescued) std::printf("%6ld  cadets rescued and alive: %d\n", frame, rescued);
    follow.rescued = rescued;
    if (p.health != follow.health && follow.health >= 0)
        std::printf("%6ld  health %d (%+d)\n", frame, p.health, p.health - follow.health);
    follow.health = p.health;
    // Bosses by their health, every other character when it dies.
    for (int i = 1; i < NPC_COUNT; ++i) {
        const NPC& n = npc[i];
        if (n.active == 0 || n.type <= NPC_HERO || n.type >= NPC_BULLET) continue;
        const bool boss = n.type >= NPC_SECURITY_ROBOT && n.type <= NPC_POWER_GENERATOR;
        if (boss && n.health != follow.boss_health[i])
            std::printf("%6ld  npc %d (type %d) health %d at column %d row %d\n", frame, i, n.type, n.health,
                        centre_col(n), centre_row(n));
        follow.boss_health[i] = n.health;
        const bool gone = n.dead != 0;
        if (gone && !follow.gone[i])
            std::printf("%6ld  npc %d (type %d) dead at column %d row %d\n", frame, i, n.type, centre_col(n),
                        centre_row(n));
        follow.gone[i] = gone;
    }
    if (opt.every > 0 && frame % opt.every == 0) {
        const int c = centre_col(p), r = centre_row(p);
        std::printf("%6ld  x %5d y %5d  cell %3d,%2d '%c' below '%c'  vx %3d vy %3d%s%s%s%s w%d\n", frame, p.x, p.y,
                    c, r, code_at(c, r), code_at(c, r + 1), p.vx, p.vy, p.airborne ? " air" : "",
                    p.crouch ? " crouch" : "", p.in_water ? " water" : "",
                    p.transform_step || p.use_action || p.plant_action || p.panic || p.dying || p.dead ? " busy" : "",
                    p.weapon);
        for (int i = 1; i < NPC_COUNT; ++i)
            if (npc[i].active != 0 && npc[i].dead == 0 && npc[i].type >= NPC_SECURITY_ROBOT &&
                npc[i].type <= NPC_POWER_GENERATOR)
                std::printf("        boss %d at x %5d y %5d health %d\n", i, npc[i].x, npc[i].y, npc[i].health);
    }
    if (opt.maps.count(static_cast<int>(frame))) print_map(frame);
    if (opt.pictures.count(static_cast<int>(frame))) save_picture(frame);
    if (opt.view) view_check.after_picture(frame);
    if (frame == follow.last_frame) {
        follow.world = world_hash();
        std::printf("%6ld  world %s\n", frame, follow.world.c_str());
    }
    std::fflush(stdout);
}

// The run file with the world line of this replay.
void record_world() {
    std::ifstream in(follow.run_path);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in || text.str().empty()) {
        std::printf("        %s: the run file could not be read again\n", follow.run_path.c_str());
        return;
    }
    in.close();
    std::ofstream file(follow.run_path);
    file << with_world_line(text.str(), follow.world);
    file.close();
    if (!file) {
        std::printf("        %s: the world line could not be written\n", follow.run_path.c_str());
        return;
    }
    std::printf("        %s: world %s recorded\n", follow.run_path.c_str(), follow.world.c_str());
}

void on_mark(const char* text) {
    if (std::strcmp(text, PLAY_MARK) == 0) {
        std::printf("     0  play begins\n");
        if (opt.view) view_check.start(opt.until > 0 ? std::min<long>(opt.until, opt.frames_of_play) : opt.frames_of_play);
    } else if (std::strncmp(text, "end ", 4) == 0) {
        std::printf("%6ld  the run ends: %s%s\n", follow.frame, text,
                    std::strncmp(text, "end 4", 5) == 0 ? " (the stage completed before the run's last frame)"
                    : std::strncmp(text, "end 3", 5) == 0 ? " (the stage did not complete on the run's last frame)"
                                                          : "");
        if (opt.view) print_view_table();
        if (opt.record && std::strncmp(text, "end 0 ", 6) == 0 && !follow.world.empty()) record_world();
    }
    std::fflush(stdout);
}

bool parse_options(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool has_value = i + 1 < argc;
        if (a == "--until" && has_value) opt.until = std::atoi(argv[++i]);
        else if (a == "--every" && has_value) opt.every = std::atoi(argv[++i]);
        else if (a == "--map" && has_value) opt.maps = frame_list(argv[++i]);
        else if (a == "--picture" && has_value) opt.pictures = frame_list(argv[++i]);
        else if (a == "--out" && has_value) opt.out = argv[++i];
        else if (a == "--view") opt.view = true;
        else if (a == "--record") opt.record = true;
        else if (a == "--place" && has_value) {
            StartPlace place;
            if (std::sscanf(argv[++i], "%d,%d", &place.col, &place.row) != 2) return false;
            place_start_for_trials(place);
        }
        else if (opt.run_file.empty() && a[0] != '-') opt.run_file = a;
        else return false;
    }
    return !opt.run_file.empty();
}

}  // namespace

int main(int argc, char** argv) {
    if (!parse_options(argc, argv) || (opt.record && opt.until > 0)) {
        std::fprintf(stderr,
                     "usage: run_tool RUN [--until N] [--every N] [--map F,F] [--picture F,F] [--out DIR] "
                     "[--place C,R] [--view] [--record] (a whole run is recorded)\n");
        return 2;
    }
    datagen::RecordedRun run;
    std::string error;
    std::string path = opt.run_file;
    if (path.find('/') == std::string::npos && path.find(".run") == std::string::npos)
        path = recorded_runs_dir() + "/" + path + ".run";
    if (!read_recorded_run(path, run, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    // The game plays in a folder of its own: the file is written back by its full path.
    char full[PATH_MAX];
    follow.run_path = realpath(path.c_str(), full) ? full : path;
    follow.last_frame = opt.until > 0 ? opt.until : run.frames();
    opt.frames_of_play = run.frames();
    const std::string dir = make_temp_dir("qx-run-tool-");
    const std::string out = dir + "/out";
    mkdir(out.c_str(), 0755);
    mkdir(opt.out.c_str(), 0755);
    // A demo run plays the demo file written from the run itself.
    const std::string demo = dir + "/recorded.dem";
    if (run.start == datagen::RunStart::Demo) {
        const std::vector<std::uint8_t> bytes = datagen::demo_bytes(run);
        std::ofstream(demo, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
    }
    std::printf("run %s: %d frames of play, folder %s\n", path.c_str(), run.frames(), dir.c_str());
    std::fflush(stdout);
    play_run_here(run, dir, out, run.start == datagen::RunStart::Demo ? demo : "", opt.until, {},
                  RunFollower{on_frame, on_mark}, error);
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
}
