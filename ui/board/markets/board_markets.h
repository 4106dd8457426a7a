#pragma once
// The market views' QML types ("KessaTarn.BoardMarkets") and their layouts
// (qrc:/kt/board-markets/, phone variants under +phone/).

namespace kt {

// Registers the types once per process (the QML type system is global).
void RegisterBoardMarketTypes();

}  // namespace kt
