#pragma once
// The base set's card data as authored, read once for the tests that build small positions from
// the real designs.

#include <cstdlib>
#include <filesystem>

#include "rules/card_loader.h"

namespace kt::test {

inline const CardBundle& BaseCardBundle() {
    static const CardBundle bundle = [] {
        const char* env = std::getenv("KT_SOURCE_DIR");
        const std::filesystem::path source = env ? env : KT_SOURCE_DIR;
        return CardBundle::Load(source / "assets/bundles/cards");
    }();
    return bundle;
}

}  // namespace kt::test
