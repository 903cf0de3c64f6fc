// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>
#include <functional>

// How long work in the core reports how far it got: `feito` of `total`
// steps. It returns false when the user asked to stop; work that cannot stop
// safely at that point ignores the answer. An empty function reports nowhere.
using TRelatoProgresso = std::function<bool(qint64 feito, qint64 total)>;
