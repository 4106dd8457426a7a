#pragma once
// The non-owning callable reference lives with the routines it is passed to.
#include "engine/function_ref.h"
