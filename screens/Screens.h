#pragma once

/// What nearly every window's source needs. For sources only: headers include what they name.
#include "client/modules/AllModuleDefines.h"
#include "engine/Lang.h"
#include "engine/ui/FUIButton.h"
#include "platform/scene/Node.h"
#include "platform/ui/elements/Image.h"
#include "platform/ui/elements/Text.h"
