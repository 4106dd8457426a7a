// The board's frame rate while a game plays on it: one seeded four-seat computer game of every
// set, with leaders and amulets, played to its result on the mounted board in a real window at
// the game's own speed, and the time between the window's frames measured throughout (the mount
// too; the worst frame after warm-up leaves the first half second out).
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" env LIBGL_ALWAYS_SOFTWARE=1 kt-board-play-bench
//
// Any option of kt-soak-visual may follow and overrides the preset (--seed 9, --timescale 4,
// --size 1080x1920). Goal: 60 frames per second at the median at 1920 x 1080.
#include <string>
#include <vector>

#include "debug/visual/soak_scene_root.h"

int main(int argc, char** argv) {
    std::vector<std::string> args = {"--games",   "1",  "--seats",   "4",
                                     "--seed",    "5",  "--sets",    "starwick,briarmoor,skyloom",
                                     "--leaders", "on", "--amulets", "on",
                                     "--list",    "--frame-stats"};
    args.insert(args.end(), argv + 1, argv + argc);
    return kt::RunVisualSoakProgram(argc, argv, args, "kt-board-play-bench", KT_SOURCE_DIR,
                                    KT_DEFAULT_BUNDLES);
}
