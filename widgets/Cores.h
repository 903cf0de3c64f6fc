#pragma once

// Old names of TEstilo's colours, kept only until the print dialogs use
// TEstilo; nothing new includes this.
#include "widgets/TEstilo.h"

inline const QColor &clMaroon = TEstilo::Vinho;
inline const QColor &clNavy = TEstilo::Marinho;
