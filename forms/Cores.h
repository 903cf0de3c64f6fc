#pragma once

#include <QColor>

// The two colours of every form: maroon for captions and deleted cards,
// navy for values and active cards.
inline const QColor clMaroon(128, 0, 0);
inline const QColor clNavy(0, 0, 128);
