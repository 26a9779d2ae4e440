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

// A run file of the repository by its name ("stage_01_normal"), and every name.
std::string recorded_runs_dir();
std::vector<std::string> recorded_run_names();
bool read_recorded_run(const std::string& path, datagen::RecordedRun& run, std::string& error);
