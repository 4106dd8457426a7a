// The board's memory while a game plays on it: the play benchmark's game (one seeded four-seat
// computer game of every set, with leaders and amulets, on the board in a real window), with
// the program's resident memory sampled at the start of each round, its peak, and how much a
// round adds after the first rounds.
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" env LIBGL_ALWAYS_SOFTWARE=1 kt-board-memory-bench
//   (the phone: --size 393x852 with QT_SCALE_FACTOR=3; the tablet: --size 1024x1366 with 2)
//
// Any option of kt-soak-visual may follow and overrides the preset (--timescale 4 plays the same
// game sooner). Goals: under 400 MB mid-game on each device; under 0.5 MiB a round.
#include <string>
#include <vector>

#include "debug/visual/soak_scene_root.h"

int main(int argc, char** argv) {
    std::vector<std::string> args = {"--games",   "1",  "--seats",   "4",
                                     "--seed",    "5",  "--sets",    "starwick,briarmoor,skyloom",
                                     "--leaders", "on", "--amulets", "on",
                                     "--memory"};
    args.insert(args.end(), argv + 1, argv + argc);
    return kt::RunVisualSoakProgram(argc, argv, args, "kt-board-memory-bench", KT_SOURCE_DIR,
                                    KT_DEFAULT_BUNDLES);
}
