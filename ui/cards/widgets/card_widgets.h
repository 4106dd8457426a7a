#pragma once
// The game widgets' QML types ("KessaTarn.CardWidgets") and their layouts (qrc:/kt/card-widgets/,
// with phone variants under +phone/).

namespace kt {

// Registers the types once per process (the QML type system is global).
void RegisterCardWidgetTypes();

}  // namespace kt
