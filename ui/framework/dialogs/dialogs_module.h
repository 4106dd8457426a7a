#pragma once
// The QML types of the dialogs, settings, help and list pieces (module "KessaTarn.Dialogs") and
// their scenes.

namespace kt {

class SceneRegistry;

// Registers the types (once per process; the QML type system is global).
void RegisterDialogTypes();
// Adds the standard dialog scenes ("ChoiceDialog", "OKDialog", "MsgDialog", "InputDialog") and
// the help scene ("Help") to `registry`.
void RegisterDialogScenes(SceneRegistry& registry);

}  // namespace kt
