/*
 * Runs short scripts against the focus stack and compares the order of the focus calls, the depth
 * and the scene left active. The scenes of a case write to one shared log, so the order between
 * scenes is checked too. A second test looks at the stack from inside a focus callback.
 */
#include "ui/framework/input_context_manager.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <map>
#include <memory>

#include "engine/log.h"

namespace kt {
namespace {

// Writes "A+" when A gains the focus and "A-" when it loses it.
struct Scene : QObject, IInputHandlerScene {
    Scene(QString n, QStringList* l) : name(std::move(n)), log(l) {}
    void OnFocusLost() override { *log << name + "-"; }
    void OnFocusGained() override { *log << name + "+"; }
    QString name;
    QStringList* log;
};

// Each case runs a script ("+A" push A, "-A" pop A, "*" clear, "~A" destroy A) and expects
// the focus calls after the set-up, the depth and the active scene.
TEST(InputContextManager, FocusStackTable) {
    struct Case {
        const char* name;
        QStringList setUp, script, calls;
        int depth;
        QString active;  // empty: none
    } cases[] = {
        {"push onto empty", {}, {"+A"}, {"A+"}, 1, "A"},
        {"push over another", {"+A"}, {"+B"}, {"A-", "B+"}, 2, "B"},
        {"push the top again", {"+A"}, {"+A"}, {"A-", "A+"}, 2, "A"},
        {"pop the top", {"+A", "+B"}, {"-B"}, {"B-", "A+"}, 1, "A"},
        {"pop the last", {"+A"}, {"-A"}, {"A-"}, 0, ""},
        {"pop one below the top", {"+A", "+B"}, {"-A"}, {}, 1, "B"},
        {"pop one not there", {"+A"}, {"-B"}, {}, 1, "A"},
        {"pop on empty", {}, {"-A"}, {}, 0, ""},
        {"clear three", {"+A", "+B", "+C"}, {"*"}, {"C-", "B-", "A-"}, 0, ""},
        {"destroyed top", {"+A", "+B"}, {"~B"}, {"A+"}, 1, "A"},
        {"destroyed below", {"+A", "+B"}, {"~A"}, {}, 1, "B"},
        {"twice on the stack, popped twice", {"+A", "+A"}, {"-A", "-A"}, {"A-", "A+", "A-"}, 0, ""},
    };
    for (const auto& c : cases) {
        ScopedLogCapture quiet;
        QStringList log;
        std::map<QString, std::unique_ptr<Scene>> scenes;
        // Makes a scene on first use and returns the same object afterwards, so "+A", "+A" pushes
        // one scene twice and not two of the same name.
        auto scene = [&](const QString& n) {
            auto& s = scenes[n];
            if (!s) s = std::make_unique<Scene>(n, &log);
            return s.get();
        };
        // Declared after the scenes and the log, so the manager is destroyed first and the scenes
        // it was given outlive it.
        InputContextManager manager;
        auto run = [&](const QString& step) {
            const QString n = step.mid(1);
            switch (step[0].toLatin1()) {
                case '+': manager.PushContextScene(scene(n)); break;
                case '-': manager.PopContextScene(scene(n)); break;
                case '*': manager.ClearStack(); break;
                // Destroys the scene without popping it. A dead scene can't be told it lost the
                // focus, so "~B" over A expects "A+" alone.
                case '~': scenes.erase(n); break;
            }
        };
        for (const auto& s : c.setUp) run(s);
        // Drops the calls made by the set-up, leaving just those of the script to compare.
        log.clear();
        for (const auto& s : c.script) run(s);
        EXPECT_EQ(log, c.calls) << c.name;
        EXPECT_EQ(manager.Depth(), c.depth) << c.name;
        auto* active = dynamic_cast<Scene*>(manager.ActiveScene());
        // With no active scene the name is a null QString, which compares equal to the table's "".
        EXPECT_EQ(active ? active->name : QString(), c.active) << c.name;
    }
}

TEST(InputContextManager, AFocusedSceneSeesItselfActive) {
    struct Self : QObject, IInputHandlerScene {
        InputContextManager* m = nullptr;
        bool activeInGained = false;
        void OnFocusLost() override {}
        // Holds only if the manager puts the scene on the stack before it calls OnFocusGained.
        void OnFocusGained() override { activeInGained = m->ActiveScene() == this; }
    } s;
    InputContextManager manager;
    s.m = &manager;
    manager.PushContextScene(&s);
    EXPECT_TRUE(s.activeInGained);
    // Opened before the clearing, so the single expected warning is counted over both ClearStack
    // and the ActiveScene query.
    ScopedLogCapture log;
    manager.ClearStack();
    EXPECT_EQ(manager.ActiveScene(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning, "No valid scenes in the input context manager"), 1);
}

}  // namespace
}  // namespace kt
