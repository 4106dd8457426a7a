#pragma once
// A UI delegate for the rules tests: silent like the shipped one, but it records the board
// updates a player's routines ask for ("PushOnDeck:1", "OnPlayerSpoiled:0", "UpdateUsableCards").

#include <string>
#include <vector>

#include "rules/contracts/null_ui_delegate.h"

namespace kt::test {

class RecordingUIDelegate final : public SilentUIDelegate {
public:
    std::vector<std::string> Log;

    Routine PushOnDeck(int32_t a0, CardRef) override {
        Log.push_back("PushOnDeck:" + std::to_string(a0));
        return {};
    }

    Routine PushToField(int32_t a0, CardRef) override {
        Log.push_back("PushToField:" + std::to_string(a0));
        return {};
    }

    Routine ClearDiscardPile(int32_t a0) override {
        Log.push_back("ClearDiscardPile:" + std::to_string(a0));
        return {};
    }

    Routine OnPlayerSpoiled(int32_t a0) override {
        Log.push_back("OnPlayerSpoiled:" + std::to_string(a0));
        return {};
    }

    Routine OnPlayerUnspoiled(int32_t a0) override {
        Log.push_back("OnPlayerUnspoiled:" + std::to_string(a0));
        return {};
    }

    Routine UpdateCurrency(int32_t a0) override {
        Log.push_back("UpdateCurrency:" + std::to_string(a0));
        return {};
    }

    Routine UpdateUsableCards() override {
        Log.push_back("UpdateUsableCards");
        return {};
    }
};

}  // namespace kt::test
