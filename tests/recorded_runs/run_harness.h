#pragma once
// Replays a recorded run (datagen/media/recorded_run.h) in the real game on
// the headless platform: the folder it runs in, the script that drives the
// game from its start-up to the stage and then frame by frame, and what the
// pictures it saved show. The stage-run tests and the run tool share it.
//
// Runs need Allegro with the game's datafiles loaded in the calling process
// (load_game_datafiles): the start bookmark is written by the game's own
// saver and the script waits for samples by their lengths.

#include <string>
#include <vector>

#include "datagen/media/recorded_run.h"
#include "support/program_run.h"

// Lengths of the samples the script waits for.
struct RunSounds {
    long stage_music = 0;  // the last sound the stage's start starts
    long jingle = 0;       // the stage-complete jingle
    long chime = 0;        // its "(B) to continue" chime
    long prompt = 0;       // the chime of the tally and of each cut-scene page
};

// False with a message when a datafile or sample cannot be read.
bool run_sounds(const datagen::RecordedRun& run, RunSounds& sounds, std::string& error);

// The game data linked into `dir`, options at game speed 0 and, for a
// bookmark start, the bookmark of slot 1 written at the stage's start; a
// demo run gets its demo file from `demo` when that is not empty, else from
// the data.
bool prepare_run_folder(const datagen::RecordedRun& run, const std::string& dir, const std::string& demo,
                        std::string& error);

// For trying out a stretch of a map with the run tool only (never in a
// recorded run): the bookmark's player moved to a cell (its centre in
// (col, row)) before it is saved.
struct StartPlace {
    int col = -1, row = -1;
};
void place_start_for_trials(const StartPlace& place);

// Names of what the script saves.
std::string check_picture_name(const datagen::RunCheck& check);
inline constexpr char COMPLETE_PICTURE[] = "complete.bmp";
inline constexpr char TALLY_PICTURE[] = "tally.bmp";
inline constexpr char TITLE_PICTURE[] = "next_title.bmp";
inline constexpr char ENDING_PICTURE[] = "ending.bmp";  // the closing page with the plot path
inline constexpr char PLAY_MARK[] = "play";  // marks the first frame of play

// The headless script of the run. With `until_frame` at 0 it plays the
// whole run; otherwise it stops the game after that many frames of play.
std::string run_script(const datagen::RecordedRun& run, const RunSounds& sounds, int until_frame = 0);

// The environment of a run: the headless platform with its recorder off.
std::vector<std::string> run_environment(const std::string& script_file, const std::string& out_dir);

// What went wrong in a finished run, one line each; empty when it showed
// everything it expects.
std::vector<std::string> run_failures(const datagen::RecordedRun& run, const std::string& out_dir,
                                      const ProgramResult& result);

// ---- the world at the end of a run -------------------------------------------

// The world as it stands: a hash of the npc table, player 1's stores (the
// items carried between stages, the score, the cadets) and the stage's words
// and map, 16 hex digits, the same on every machine.
std::string world_hash();
// The log line that gives the world after a run's last frame of play.
inline constexpr char WORLD_LINE[] = "world";
// What is wrong with the world line of a run's log against the run's own:
// one line each, empty when they agree.
std::vector<std::string> world_failures(const datagen::RecordedRun& run, const std::string& out_dir);
// The run file's text with its world line set to `hash` (added at its end
// when it had none).
std::string with_world_line(const std::string& run_text, const std::string& hash);

// ---- a run played inside this process ------------------------------------------

// What hears of a run played here: each frame of play by its number (1 for
// the first), and the script's marks (and "end CODE WHY" when a step ends
// the run).
struct RunFollower {
    void (*frame)(long frame) = nullptr;
    void (*mark)(const char* text) = nullptr;
};

// Plays the run in the game inside this process, on the headless platform:
// the folder `dir` prepared (as prepare_run_folder), the script written, the
// game started, and the log and pictures in `out`. After the last frame of
// play (or frame `until_frame`) the log gets the world line. `environment`
// adds to the run's own entries. The run's end ends the process with the
// script's exit code; the call returns only when the run could not start,
// with `error` set.
bool play_run_here(const datagen::RecordedRun& run, const std::string& dir, const std::string& out,
                   const std::string& demo, int until_frame, const std::vector<std::string>& environment,
                   const RunFollower& follow, std::string& error);

// A run file of the repository by its name ("stage_01_normal"), and every name.
std::string recorded_runs_dir();
std::vector<std::string> recorded_run_names();
bool read_recorded_run(const std::string& path, datagen::RecordedRun& run, std::string& error);
