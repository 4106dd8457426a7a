#pragma once

namespace kt {

// The animation layers' QML types (KessaTarn.BoardAnim); registered once.
void RegisterBoardAnimTypes();

}  // namespace kt
