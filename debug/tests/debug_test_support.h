#pragma once
// Shared fixtures of the debug tool tests: a fresh data folder per test and the card bundles of
// the source tree.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/log.h"
#include "foundation/testing/quiet_console.h"
#include "foundation/testing/source_dir.h"

namespace kt::test {

inline std::filesystem::path Bundles() { return SourceDir() / "assets/bundles"; }

// A data folder of its own for each test, removed afterwards.
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        _data = std::filesystem::temp_directory_path() /
                ("kt-debug-test-" + std::string(info->test_suite_name()) + "-" + info->name() +
                 "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(_data);
        std::filesystem::create_directories(_data);
        _consoleLevel = Log::ConsoleLevel();
        Log::SetConsoleLevel(LogLevel::Error);
    }
    void TearDown() override {
        Log::SetConsoleLevel(_consoleLevel);
        std::filesystem::remove_all(_data);
    }
    const std::filesystem::path& Data() const { return _data; }

private:
    std::filesystem::path _data;
    LogLevel _consoleLevel = LogLevel::Warning;
};

}  // namespace kt::test
