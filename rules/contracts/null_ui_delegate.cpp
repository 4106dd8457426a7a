#include "rules/contracts/null_ui_delegate.h"

#include "engine/errors.h"

namespace kt {

NullUIDelegate& NullUIDelegate::staticInstance() {
    // Never destroyed, so it stays usable from other objects' destructors at exit.
    static NullUIDelegate* const instance = new NullUIDelegate();
    return *instance;
}

void SilentUIDelegate::Quit() {
    throw ContractBrokenError(
        "UI delegate Quit: a game without a screen is not quit through its UI delegate");
}

}  // namespace kt
