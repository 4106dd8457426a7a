#pragma once
// The player area's QML types ("KessaTarn.BoardArea") and its layouts (qrc:/kt/board-area/,
// with the phone variant under +phone/).

namespace kt {

// Registers the types once per process (the QML type system is global), the markets' too.
void RegisterBoardAreaTypes();

}  // namespace kt
