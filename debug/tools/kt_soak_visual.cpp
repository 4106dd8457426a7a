// kt-soak-visual: the soak's computer-only games played on the board in a window, each checked
// against the headless game of the same seed (see debug/visual/soak_scene_root.h).
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" env LIBGL_ALWAYS_SOFTWARE=1
//     kt-soak-visual --games 20 --seats random --sets starwick,briarmoor,skyloom --leaders on
//       --amulets on --timescale 100 --fast-mode --check-headless --list
#include "debug/visual/soak_scene_root.h"

int main(int argc, char** argv) {
    return kt::RunVisualSoakProgram(argc, argv, std::vector<std::string>(argv + 1, argv + argc),
                                    "kt-soak-visual", KT_SOURCE_DIR, KT_DEFAULT_BUNDLES);
}
