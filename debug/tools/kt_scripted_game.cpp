// kt-scripted-game: a human seat played by a script on the board against computer seats, to the
// result, its log replayed headless to the same hash (see debug/visual/scripted_game.h).
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" env LIBGL_ALWAYS_SOFTWARE=1
//     kt-scripted-game --seed 43 --sets briarmoor,skyloom --leaders on --amulets on --screenshots shots
#include "debug/visual/scripted_game.h"

int main(int argc, char** argv) {
    return kt::RunScriptedGameProgram(argc, argv, std::vector<std::string>(argv + 1, argv + argc), KT_SOURCE_DIR,
                                      KT_DEFAULT_BUNDLES);
}
