// kt-lessons: the lesson robot. "--all" plays the nine lessons one after another, each on its own
// tutorial game, headless, through a recording overlay; "--lesson N" plays lesson N (1 Basics to 9
// Amulets). "--layout desktop|phone" picks the layout's scripts. Each lesson prints its messages,
// its checkpoints and what failed; the exit status is 0 only when every lesson passed, and with
// "--all" only when every completion preference is stored at the end.
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "debug/lesson_robot.h"
#include "engine/log.h"
#include "foundation/storage.h"
#include "setup/game_setup.h"
#include "tutorial/completion.h"

namespace {

// Goes to standard output for --help; the errors about unknown or conflicting arguments carry it
// to standard error.
const char* kUsage =
    "kt-lessons (--all | --lesson N) [--layout desktop|phone] [--bundles DIR]\n"
    "  Plays the lessons headless as a new player would and checks each one's messages,\n"
    "  checkpoints, completion preference and end; the moves a lesson must refuse are tried.\n";

// Indexes by the enum's number without a bounds check, so it holds for 0 to 9 only; "none" fills
// slot 0 so that lesson 1 gives "basics". A new lesson needs its name added here at the matching
// place.
const char* LessonName(kt::TutorialType t) {
    static constexpr const char* names[] = {"none", "basics", "advancements 1", "spoiling", "advancements 2",
                                            "tarn cards", "winning", "leaders", "eclipsable cards", "amulets"};
    return names[static_cast<int>(t)];
}

}  // namespace

// Arguments are parsed and checked before the catalogues load. Exit status 1 means the lessons ran
// and something failed; 2 means an exception, bad arguments included, ended the run.
int main(int argc, char** argv) {
    try {
        std::vector<std::string> args(argv + 1, argv + argc);
        bool all = false, phone = false;
        std::optional<int> lesson;
        std::optional<std::filesystem::path> bundles;
        for (std::size_t i = 0; i < args.size(); ++i) {
            const std::string& a = args[i];
            // An option that needs a value but stands last matches no branch below and is reported
            // as an unknown argument.
            const bool more = i + 1 < args.size();
            if (a == "--help" || a == "-h") {
                std::cout << kUsage;
                return 0;
            } else if (a == "--all") {
                all = true;
            } else if (a == "--lesson" && more) {
                // Text that does not start with a number makes stoi throw, which also ends in the
                // handler below with status 2.
                lesson = std::stoi(args[++i]);
                if (*lesson < 1 || *lesson > 9) throw std::invalid_argument("--lesson takes 1 to 9");
            } else if (a == "--layout" && more) {
                const std::string& l = args[++i];
                if (l != "desktop" && l != "phone") throw std::invalid_argument("--layout takes desktop or phone");
                phone = l == "phone";
            } else if (a == "--bundles" && more) {
                bundles = args[++i];
            } else {
                throw std::invalid_argument("unknown argument " + a + "\n" + kUsage);
            }
        }
        // Equal means both or neither were given: "--all --lesson 3" compares true with true and
        // is refused, as is an empty command line.
        if (all == lesson.has_value()) throw std::invalid_argument(std::string("give --all or --lesson N\n") + kUsage);
        kt::Log::SetConsoleLevel(kt::LogLevel::Error);
        const kt::CardCatalogues catalogues(kt::CardCatalogues::FindBundles(bundles, KT_DEFAULT_BUNDLES));
        kt::NullStorage storage;
        // One preference store serves the whole run, so completions from earlier lessons are still
        // there for the check after the loop.
        kt::LocalStoragePlayerPrefs prefs(&storage);
        std::vector<int> lessons;
        if (all)
            for (int l = 1; l <= 9; ++l) lessons.push_back(l);
        else
            lessons.push_back(*lesson);
        bool ok = true;
        for (int l : lessons) {
            // The lesson number is used directly as the enum's value, so the two numberings must
            // stay in step.
            const auto type = static_cast<kt::TutorialType>(l);
            const kt::LessonRun run = kt::RunLesson(catalogues, type, phone, prefs);
            std::cout << "lesson " << l << " (" << LessonName(type) << ", " << (phone ? "phone" : "desktop")
                      << "): " << (run.Ok() ? "passed" : "FAILED") << " in " << run.Frames << " frames, "
                      << run.Messages.size() << " messages, " << run.Checkpoints.size() << " checkpoints, "
                      << run.RefusalsChecked << " refused moves checked\n  messages:";
            for (int32_t m : run.Messages) std::cout << ' ' << m;
            std::cout << "\n  checkpoints:";
            for (int32_t c : run.Checkpoints) std::cout << ' ' << c;
            std::cout << '\n';
            for (const std::string& f : run.Failures) std::cout << "  fault: " << f << '\n';
            // A failed lesson does not stop the run; the later ones are still played, and the flag
            // stays false once cleared.
            ok = ok && run.Ok();
        }
        // After a single lesson the other lessons' keys are not expected, so this check is for the
        // full run only.
        if (all) {
            for (const char* key : kt::kTutorialCompletionKeys)
                if (!kt::IsTutorialComplete(prefs, key)) {
                    std::cout << "fault: " << key << " is not stored after every lesson\n";
                    ok = false;
                }
        }
        std::cout << (ok ? "all lessons passed" : "some lessons FAILED") << std::endl;
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "kt-lessons: " << e.what() << "\n";
        return 2;
    }
}
