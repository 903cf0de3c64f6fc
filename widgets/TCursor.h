// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The mouse cursor of long operations. Each call replaces the cursor in
// force; none stacks, so a failure that skips the reset leaks nothing.
class TCursor
{
public:
    static void Ampulheta();
    static void Padrao();
    static bool EmAmpulheta();

    // While a box waits for the user: the normal cursor, and the busy one
    // again afterwards if the work had it up.
    class Normal
    {
    public:
        Normal();
        ~Normal();
        Normal(const Normal &) = delete;
        Normal &operator=(const Normal &) = delete;

    private:
        bool m_ocupado;
    };
};
