// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

// A magnifying glass in the colours of the other tool bar glyphs, for the
// find button.
QIcon IconeLupa();
