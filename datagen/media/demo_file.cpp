#include "datagen/media/demo_file.h"

#include "datagen/media/recorded_run.h"
#include "datagen/media/wav_writer.h"

namespace datagen {
namespace {

// Recorded by playing stage 1 from its start: the cadet finds the bars, changes
// at the tube, punches out, crawls the ducts, climbs the stair to the lab hall
// and picks up the X-gun and the clips there. The frames in which the player
// cannot act (the change) are busy: the demo holds no input for them.
constexpr char ATTRACT_DEMO_RUN[] = R"(start demo 1
20 -
40 RIGHT
66 LEFT
91 busy
3 -
70 RIGHT
4 FIRE
30 -
20 RIGHT
250 DOWN+RIGHT
20 RIGHT
137 RIGHT+JUMP
2 RIGHT
12 RIGHT+JUMP
4 RIGHT
expect message "You pick up the X-GUN!"
16 RIGHT
15 RIGHT+RUN+JUMP
world 84bdfe86f64ef28e
)";

}  // namespace

const char* attract_demo_run() { return ATTRACT_DEMO_RUN; }

std::vector<std::uint8_t> demo_file_bytes() {
    RecordedRun run;
    std::string error;
    if (!parse_recorded_run(ATTRACT_DEMO_RUN, run, error)) return {};
    return demo_bytes(run);
}

void write_demo_file(const std::string& dir) { write_file(dir + "/" + DEMO_FILE_NAME, demo_file_bytes()); }

}  // namespace datagen
