// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The printer's failures, worded once for the engine and every device.
class TErrosImpressora
{
public:
    static QString EmProcesso();    // a document is already open
    static QString SemPadrao();     // no printer installed, no file chosen
    static QString NaoImprimindo(); // a page or end of document with no document open
};
